#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/crypto.h"
#include "platform/draw.h"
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

std::vector<uint8_t> render_once(int& w, int& h) {
  plat::RoomDef r;
  r.name = "rmGfxTest";
  r.view = plat::View{0, 0, 160, 90, 0, true};
  plat::room_add(r);
  plat::Backend backend(plat::BackendOptions{true, 320, 180, "t"});
  EXPECT_TRUE(backend.ok());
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

TEST(Graphics, WorldThroughTheViewGuiOnTopAndRepeatable) {
  int w = 0, h = 0;
  auto px = render_once(w, h);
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
  auto again = render_once(w2, h2);
  std::string a(px.begin(), px.end()), b(again.begin(), again.end());
  EXPECT_EQ(plat::sha1_hex(a), plat::sha1_hex(b));
}

}  // namespace
