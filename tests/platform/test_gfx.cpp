#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/crypto.h"
#include "platform/draw.h"
#include "platform/layer_transform.h"
#include "platform/log.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

// Draws a world rectangle through the view, a sprite, its white silhouette
// and a text on the GUI layer, then reads the picture back.
class Scene : public plat::Instance {
 public:
  const plat::Sprite* spr = nullptr;
  void on_draw() override {
    plat::draw::rect(0, 0, 160, 90, 0x204060);          // the whole view
    plat::draw::sprite(spr, 0, 40, 45, 1, 1, 0, 0xFF0000, 1);  // red square at 36..44
    plat::draw::sprite_silhouette(spr, 0, 100, 45, 1, 1, 0, 0xFFFFFF, 1);
  }
  void on_draw_gui() override { plat::draw::text(10, 10, "Hi", {}); }
};

std::vector<uint8_t> render_once(int& w, int& h, plat::Drawing drawing = plat::Drawing::Pixman) {
  plat::RoomDef r;
  r.name = "rmGfxTest";
  r.view = plat::View{0, 0, 160, 90, 0, true};
  plat::room_add(r);
  plat::Backend backend(plat::BackendOptions{true, 320, 180, "t", drawing});
  EXPECT_TRUE(backend.ok());
  EXPECT_EQ(backend.drawing(), drawing);
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.start_room("rmGfxTest");
  rt.set_surface_size(160, 90);
  rt.set_gui_size(320, 180);
  plat::Sprite s;
  s.name = "spr_gfx_square";
  s.width = s.height = 8;
  s.xorigin = s.yorigin = 4;
  s.masks_loaded = true;
  s.masks.assign(1, std::vector<uint8_t>(64, 1));
  auto* scene = rt.create<Scene>(0, 0);
  scene->spr = plat::sprite_add(s);
  rt.frame(1.0 / 60);
  std::vector<uint8_t> px;
  EXPECT_TRUE(backend.gfx()->read_output(px, w, h));
  plat::assets_release_gpu();
  return px;
}

// Both drawings, pixman and SDL's renderer (forced headless), give the
// same picture where it is opaque and flat.
class Graphics : public ::testing::TestWithParam<plat::Drawing> {};

TEST_P(Graphics, WorldThroughTheViewGuiOnTopAndRepeatable) {
  int w = 0, h = 0;
  auto px = render_once(w, h, GetParam());
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 180);
  const auto at = [&](int x, int y) { return &px[static_cast<size_t>((y * w + x) * 4)]; };
  // The 160x90 view is drawn twice as large: the sprite at room 40,45 covers
  // output 72..88 x 82..98 (code sprites are white, tinted red).
  EXPECT_EQ(at(80, 90)[0], 255);
  EXPECT_EQ(at(80, 90)[1], 0);
  EXPECT_EQ(at(200, 90)[1], 255);  // the silhouette is white
  EXPECT_EQ(at(300, 170)[0], 0x20);
  int white_text = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 60; ++x)
      if (at(x, y)[0] > 200 && at(x, y)[2] > 200) ++white_text;
  EXPECT_GT(white_text, 10);
  int w2 = 0, h2 = 0;
  auto again = render_once(w2, h2, GetParam());
  std::string a(px.begin(), px.end()), b(again.begin(), again.end());
  EXPECT_EQ(plat::sha1_hex(a), plat::sha1_hex(b));
}

INSTANTIATE_TEST_SUITE_P(BothDrawings, Graphics, ::testing::Values(plat::Drawing::Pixman, plat::Drawing::Renderer));

// A layer drawn over pixels that are the layer at one scale, give or take
// the pixel lost by rounding the width, takes that scale on both axes (a
// GUI image at scale 1 lands pixel for pixel); other shapes are stretched.
TEST(LayerScale, OneScaleWhenThePixelsAreTheLayerRoundedElseStretched) {
  const struct {
    double layer_w, layer_h;
    int pixels_w, pixels_h;
    double kx, ky;
  } cases[] = {
      {480 * 16.0 / 9.0, 480, 853, 480, 1, 1},        // GUI of a 16:9 display on its window
      {480 * 16.0 / 9.0, 480, 1280, 720, 1.5, 1.5},   // the same on a full-screen desktop
      {427, 240, 853, 480, 853.0 / 427, 2},           // rounding lost more than a pixel
      {240 * 16.0 / 9.0, 240, 427, 240, 1, 1},        // the view on a low render size
      {640, 480, 800, 480, 1.25, 1},                  // another shape: stretched
  };
  for (const auto& c : cases) {
    double kx = 0, ky = 0;
    plat::layer_scale(c.layer_w, c.layer_h, c.pixels_w, c.pixels_h, kx, ky);
    EXPECT_DOUBLE_EQ(kx, c.kx) << c.layer_w << " on " << c.pixels_w;
    EXPECT_DOUBLE_EQ(ky, c.ky) << c.layer_w << " on " << c.pixels_w;
  }
}

// A sprite or a font that cannot be turned into an image draws nothing,
// says so once in the log, and never stops the game.
TEST(Graphics, WhatCannotBeDrawnIsLoggedOnceAndSkipped) {
  plat::RoomDef r;
  r.name = "rmGfxBroken";
  plat::room_add(r);
  plat::Backend backend(plat::BackendOptions{true, 64, 48, "t"});
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.start_room(r.name);
  plat::Sprite s;
  s.name = "spr_gfx_missing_file";
  s.file = "/nonexistent/image.png";
  s.width = s.height = 8;
  const plat::Sprite* spr = plat::sprite_add(s);
  plat::Font f;
  f.name = "fnt_gfx_missing";
  f.file = "/nonexistent/font.ttf";
  const plat::Font* font = plat::font_add(f);
  plat::log_clear();
  class Broken : public plat::Instance {
   public:
    const plat::Sprite* spr = nullptr;
    const plat::Font* font = nullptr;
    void on_draw_gui() override {
      plat::draw::sprite(spr, 0, 10, 10);
      plat::draw::sprite_silhouette(spr, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
      plat::TextStyle st;
      st.font = font;
      plat::draw::text(10, 10, "Hi", st);
    }
  };
  auto* b = rt.create<Broken>(0, 0);
  b->spr = spr;
  b->font = font;
  for (int i = 0; i < 3; ++i) {
    rt.frame(1.0 / 60);
    backend.gfx()->flush_textures();  // as at a room change: images are made anew
  }
  rt.frame(1.0 / 60);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(backend.gfx()->read_output(px, w, h));
  for (size_t i = 0; i < px.size(); i += 4) ASSERT_EQ(px[i] + px[i + 1] + px[i + 2], 0) << "pixel " << i / 4;
  int sprite_lines = 0, font_lines = 0;
  for (const auto& line : plat::log_lines()) {
    sprite_lines += line.find("spr_gfx_missing_file") != std::string::npos;
    font_lines += line.find("/nonexistent/font.ttf") != std::string::npos;
  }
  EXPECT_EQ(sprite_lines, 1);
  EXPECT_EQ(font_lines, 1);
  plat::assets_release_gpu();
}

}  // namespace
