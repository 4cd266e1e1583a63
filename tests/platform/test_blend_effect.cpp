// The blend effect: its two looks pixel by pixel, both drawings giving the
// same picture of it, and nothing drawn while it is turned off.
#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/blend_effect.h"
#include "platform/draw.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

using plat::Rgba;

// The white blend moves a colour towards the blend colour by the amount and
// keeps its opacity; the crystal look recolours by light: a third of the
// colour in black, the colour at about two thirds light, whitened facets
// in the brightest quarter, opacity kept.
TEST(BlendEffect, EachLookGivesItsPixels) {
  const struct Case {
    const char* what;
    plat::BlendEffect effect;
    Rgba in, out;
  } cases[] = {
      {"white at 0.9 on red", plat::white_blend(0xFFFFFF, 0.9), {200, 0, 0, 255}, {250, 230, 230, 255}},
      {"white at 0.4 on blue", plat::white_blend(0xFFFFFF, 0.4), {0, 0, 100, 255}, {102, 102, 162, 255}},
      {"white at 0 keeps the colour", plat::white_blend(0xFFFFFF, 0), {10, 20, 30, 128}, {10, 20, 30, 128}},
      {"white keeps a half-clear edge", plat::white_blend(0xFFFFFF, 1), {0, 0, 0, 60}, {255, 255, 255, 60}},
      {"crystal on black", plat::crystal_blend(0xFF2B99, 1), {0, 0, 0, 255}, {85, 14, 51, 255}},
      {"crystal on mid grey", plat::crystal_blend(0xFF2B99, 1), {128, 128, 128, 255}, {180, 30, 108, 255}},
      {"crystal on white: a facet", plat::crystal_blend(0xFF2B99, 1), {255, 255, 255, 255}, {255, 203, 232, 255}},
      {"crystal keeps opacity", plat::crystal_blend(0xFF852B, 0.5), {0, 0, 0, 90}, {85, 44, 14, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rgba got = plat::blend_effect_pixel(plat::blend_effect_code(c.effect), c.in);
    EXPECT_EQ(got.r, c.out.r);
    EXPECT_EQ(got.g, c.out.g);
    EXPECT_EQ(got.b, c.out.b);
    EXPECT_EQ(got.a, c.out.a);
  }
}

// The crystal look's opacity is the draw's; the white blend's amount
// decides its picture instead.
TEST(BlendEffect, TheCrystalOpacityIsTheDrawsAndTheWhiteAmountItsPicture) {
  EXPECT_EQ(plat::blend_effect_code(plat::crystal_blend(0xFF2B99, 0.3)),
            plat::blend_effect_code(plat::crystal_blend(0xFF2B99, 1)));
  EXPECT_DOUBLE_EQ(plat::blend_effect_opacity(plat::crystal_blend(0xFF2B99, 0.3)), 0.3);
  EXPECT_NE(plat::blend_effect_code(plat::white_blend(0xFFFFFF, 0.4)),
            plat::blend_effect_code(plat::white_blend(0xFFFFFF, 0.9)));
  EXPECT_DOUBLE_EQ(plat::blend_effect_opacity(plat::white_blend(0xFFFFFF, 0.4)), 1);
  EXPECT_NE(plat::blend_effect_code(plat::crystal_blend(0xFF2B99, 1)),
            plat::blend_effect_code(plat::crystal_blend(0xFF852B, 1)));
}

// Turns the effect off for one test.
struct EffectOff {
  EffectOff() { plat::set_blend_effect_supported(false); }
  ~EffectOff() { plat::set_blend_effect_supported(true); }
};

class EffectScene : public plat::Instance {
 public:
  const plat::Sprite* spr = nullptr;
  void on_draw() override {
    plat::draw::rect(0, 0, 160, 90, 0x204060);
    plat::draw::sprite_effect(spr, 0, 40, 45, 1, 1, 0, plat::crystal_blend(0x2040FF, 1));
    plat::draw::sprite_effect(spr, 0, 100, 45, -1, 1, 0, plat::crystal_blend(0x2040FF, 0.5));
  }
};

// The output pixels at the middle of the two copies.
std::pair<Rgba, Rgba> draw_effects(plat::Drawing drawing) {
  plat::RoomDef r;
  r.name = "rmBlendEffectTest";
  r.view = plat::View{0, 0, 160, 90, 0, true};
  plat::room_add(r);
  plat::Backend backend(plat::BackendOptions{true, 320, 180, "t", drawing});
  EXPECT_TRUE(backend.ok());
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.start_room(r.name);
  rt.set_surface_size(160, 90);
  rt.set_gui_size(320, 180);
  plat::Sprite s;
  s.name = "spr_blend_effect_square";
  s.width = s.height = 8;
  s.xorigin = s.yorigin = 4;
  s.masks_loaded = true;
  s.masks.assign(1, std::vector<uint8_t>(64, 1));
  rt.create<EffectScene>(0, 0)->spr = plat::sprite_add(s);
  rt.frame(1.0 / 60);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(backend.gfx()->read_output(px, w, h));
  plat::assets_release_gpu();
  const auto at = [&](int x, int y) {
    const uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  return {at(80, 90), at(200, 90)};
}

class BlendEffectDrawing : public ::testing::TestWithParam<plat::Drawing> {};

// A code sprite is white: its crystal look is the look of a white pixel,
// whole, and at half opacity over the background.
TEST_P(BlendEffectDrawing, BothDrawingsShowTheEffectsPicture) {
  const Rgba want = plat::blend_effect_pixel(plat::blend_effect_code(plat::crystal_blend(0x2040FF, 1)),
                                             Rgba{255, 255, 255, 255});
  const auto [whole, half] = draw_effects(GetParam());
  EXPECT_NEAR(whole.r, want.r, 1);
  EXPECT_NEAR(whole.g, want.g, 1);
  EXPECT_NEAR(whole.b, want.b, 1);
  EXPECT_NEAR(half.r, (want.r + 0x20) / 2, 2);
  EXPECT_NEAR(half.g, (want.g + 0x40) / 2, 2);
  EXPECT_NEAR(half.b, (want.b + 0x60) / 2, 2);
}

TEST_P(BlendEffectDrawing, NothingIsDrawnWhileTheEffectIsOff) {
  EffectOff off;
  EXPECT_FALSE(plat::draw::shaders_supported());
  const auto [whole, half] = draw_effects(GetParam());
  EXPECT_EQ(whole, (Rgba{0x20, 0x40, 0x60, 255}));
  EXPECT_EQ(half, (Rgba{0x20, 0x40, 0x60, 255}));
}

INSTANTIATE_TEST_SUITE_P(BothDrawings, BlendEffectDrawing,
                         ::testing::Values(plat::Drawing::Pixman, plat::Drawing::Renderer));

}  // namespace
