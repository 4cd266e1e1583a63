// The battle background: which pictures each set lays out, which layers
// stand in front of the combatants, and how the layers follow the camera.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_bg.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/image_io.h"
#include "startup/battle_handover.h"
#include "tests/frame/widget_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using battle::BattleBG;
using battle::kBattleBgLayers;

constexpr int kRoomWidth = 854;

class BattleBackground : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    ASSERT_TRUE(plat::assets_load_manifests());
    startup::reset_battle_handover();
    // A 480-line picture: two pixels a room unit.
    frame::state().config_quality = 1;
  }
  // Enters a fresh room whose background is laid out for a hand-over value.
  BattleBG& enter_with(int background) {
    startup::battle_handover().axu_battle_bg = background;
    enter_room("rm_battle_bg_test");
    return *rt.create<BattleBG>(0, 0);
  }
};

// Each set's pictures by layer, "" for a hidden layer; other values of the
// hand-over give the dungeon set.
TEST_P(BattleBackground, EachValueLaysOutItsSetsPictures) {
  using Layers = std::array<std::string, kBattleBgLayers>;
  const Layers dungeon{"", "spr_battle_bg_0_1", "spr_battle_bg_0_2", "spr_battle_bg_0_3", "spr_battle_bg_0_4",
                       "spr_battle_bg_0_5", "spr_battle_bg_0_6"};
  const Layers second{"", "spr_battle_bg_0_1", "spr_battle_bg_0_2", "spr_battle_bg_1_3", "spr_battle_bg_1_4",
                      "spr_battle_bg_1_5", "spr_battle_bg_1_6"};
  const Layers third{"spr_battle_bg_2_0", "spr_battle_bg_2_1", "spr_battle_bg_2_2", "spr_battle_bg_2_3",
                     "spr_battle_bg_2_4", "spr_battle_bg_2_5", "spr_battle_bg_2_6"};
  struct Case {
    int value;
    const Layers& want;
  };
  for (const Case& c : {Case{0, dungeon}, Case{1, second}, Case{2, third}, Case{-1, dungeon}, Case{3, dungeon},
                        Case{-2, dungeon}, Case{250, dungeon}}) {
    enter_with(c.value);
    for (int layer = 0; layer < kBattleBgLayers; ++layer) {
      const plat::BackgroundLayer& bg = rt.background(layer);
      EXPECT_EQ(bg.image, c.want[static_cast<size_t>(layer)]) << "value " << c.value << " layer " << layer;
      EXPECT_EQ(bg.visible, !c.want[static_cast<size_t>(layer)].empty()) << "value " << c.value << " layer " << layer;
      EXPECT_NE(plat::sprite(bg.image.empty() ? "spr_battle_bg_0_1" : bg.image), nullptr) << bg.image;
    }
  }
}

// Layers 5 and 6 stand in front of the combatants, and only layer 6 is a
// single piece; nothing repeats upwards.
TEST_P(BattleBackground, FrontLayersAndTiling) {
  for (int set : {0, 1, 2}) {
    enter_with(set);
    for (int layer = 0; layer < kBattleBgLayers; ++layer) {
      const plat::BackgroundLayer& bg = rt.background(layer);
      EXPECT_EQ(bg.foreground, layer >= 5) << "set " << set << " layer " << layer;
      EXPECT_EQ(bg.htiled, layer != 6) << "set " << set << " layer " << layer;
      EXPECT_FALSE(bg.vtiled) << "set " << set << " layer " << layer;
      if (layer >= 5) {
        EXPECT_TRUE(bg.visible) << "set " << set << " layer " << layer;
      }
    }
    EXPECT_EQ(rt.background(0).visible, set == 2) << "the backdrop shows in set 2 only";
  }
}

// The camera moves every frame and the layers follow it: the far ones by a
// share of its distance from the room's centre, the front ones against it.
// Layer 1 also drifts 0.15 a unit.
TEST_P(BattleBackground, LayersFollowTheCameraEveryFrame) {
  struct Case {
    double left, width;
    std::array<double, kBattleBgLayers> x;  // layer 1 without its drift
  };
  const std::vector<Case> cases = {
      {227, 400, {0, 0, 0, 0, 0, -68.1, 572.1}},
      {0, 400, {-227, -170.25, -90.8, -45.4, 0, 0, 640.2}},
      {454, 400, {227, 170.25, 90.8, 45.4, 0, -136.2, 504}},
      {100, 600, {-27, -20.25, -10.8, -5.4, 0, -30, 550.2}},
      {227, 400, {0, 0, 0, 0, 0, -68.1, 572.1}},
  };
  enter_with(2);
  ASSERT_EQ(rt.room_width(), kRoomWidth);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    rt.view().x = c.left;
    rt.view().w = c.width;
    frames(1);
    const double drift = -0.15 * unit() * static_cast<double>(i + 1);
    for (int layer = 0; layer < kBattleBgLayers; ++layer) {
      const double want = c.x[static_cast<size_t>(layer)] + (layer == 1 ? drift : 0);
      EXPECT_NEAR(rt.background(layer).x, want, 1e-9) << "case " << i << " layer " << layer;
    }
  }
}

// The drift falls by 0.15 a unit and comes back by 700 whenever it passes
// -700, so layer 1 (which repeats every 700) never jumps on screen.
TEST_P(BattleBackground, DriftFallsAndWraps) {
  struct Case {
    double from, units, want;
  };
  for (const Case& c : {Case{0, 1, -0.15}, Case{0, 3, -0.45}, Case{-10, 20, -13}, Case{-699.9, 1, -0.05},
                        Case{-700, 0, -700}, Case{-699.97, 0.2, -700}}) {
    EXPECT_NEAR(battle::battle_bg_drift_after(c.from, c.units), c.want, 1e-9) << c.from << " + " << c.units;
  }
  // In the room: 120 units of drift at either frame rate, and a wrap after
  // 700 / 0.15 units.
  BattleBG& bg = enter_with(0);
  const double base = rt.background(1).x;
  frames(static_cast<int>(std::lround(120 / unit())));
  EXPECT_NEAR(rt.background(1).x - base, -18, 1e-6);
  frames(static_cast<int>(std::lround((4680 - 120) / unit())));
  EXPECT_NEAR(bg.drift(), -4680 * 0.15 + 700, 1e-6);
  EXPECT_NEAR(rt.background(1).x - base, -4680 * 0.15 + 700, 1e-6);
}

// A stand-in combatant: a flat block the front layers must cover.
class StandIn : public plat::Instance {
 public:
  ZL_KIND(StandIn)
  static constexpr uint32_t kColour = 0xFF00FF;
  static constexpr double kLeft = 60, kTop = 150, kRight = 380, kBottom = 240;
  void on_draw() override { plat::draw::rect(x + kLeft, kTop, x + kRight, kBottom, kColour); }
};

// A layer's picture as read from its file.
struct LayerPicture {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
};

// What the background model predicts at a room point: the topmost layer
// (or the stand-in, as layer -1) that is opaque there.
class LayerModel {
 public:
  LayerModel(plat::Runtime& rt, double stand_in_x) : rt_(rt), stand_in_x_(stand_in_x) {
    for (int layer = 0; layer < kBattleBgLayers; ++layer) {
      const plat::BackgroundLayer& bg = rt.background(layer);
      const plat::Sprite* s = bg.visible ? plat::sprite(bg.image) : nullptr;
      if (!s) continue;
      EXPECT_TRUE(plat::image_read_rgba(s->file, pics_[layer].px, pics_[layer].w, pics_[layer].h)) << s->file;
    }
  }
  // The texel a layer shows at a room point (alpha 0 outside its picture).
  std::array<int, 4> texel(int layer, double rx, double ry) const {
    if (layer < 0) {
      const bool in = rx >= stand_in_x_ + StandIn::kLeft && rx < stand_in_x_ + StandIn::kRight && ry >= StandIn::kTop;
      return {255, 0, 255, in ? 255 : 0};
    }
    const plat::BackgroundLayer& bg = rt_.background(layer);
    const LayerPicture& p = pics_[layer];
    if (p.w == 0) return {0, 0, 0, 0};
    int tx = static_cast<int>(std::floor(rx - bg.x));
    const int ty = static_cast<int>(std::floor(ry - bg.y));
    if (bg.htiled) tx = ((tx % p.w) + p.w) % p.w;
    if (tx < 0 || tx >= p.w || ty < 0 || ty >= p.h) return {0, 0, 0, 0};
    const uint8_t* t = &p.px[(static_cast<size_t>(ty) * static_cast<size_t>(p.w) + static_cast<size_t>(tx)) * 4];
    return {t[0], t[1], t[2], t[3]};
  }
  // The drawing order from the front: the front layers, the combatant,
  // then the layers behind.
  static constexpr std::array<int, 8> kFrontToBack{6, 5, -1, 4, 3, 2, 1, 0};
  // The topmost opaque layer at a point, when it is opaque and alone over a
  // flat patch around it (so scaling cannot blend in a neighbour); -2 else.
  int clean_top(double rx, double ry, std::array<int, 4>& colour) const {
    int top = -2;
    for (int layer : kFrontToBack) {
      if (texel(layer, rx, ry)[3] == 255) {
        top = layer;
        break;
      }
      if (texel(layer, rx, ry)[3] != 0) return -2;
    }
    if (top == -2) return -2;
    colour = texel(top, rx, ry);
    for (double dy : {-1.0, 0.0, 1.0})
      for (double dx : {-1.0, 0.0, 1.0}) {
        for (int layer : kFrontToBack) {
          if (layer == top) break;
          if (texel(layer, rx + dx, ry + dy)[3] != 0) return -2;
        }
        const std::array<int, 4> n = texel(top, rx + dx, ry + dy);
        if (n[3] != 255) return -2;
        for (int ch = 0; ch < 3; ++ch)
          if (std::abs(n[ch] - colour[ch]) > 12) return -2;
      }
    return top;
  }

 private:
  plat::Runtime& rt_;
  double stand_in_x_;
  std::array<LayerPicture, kBattleBgLayers> pics_;
};

// Each set drawn with the camera off the room's centre: across the view,
// every clean point shows the colour of the layer the order and the
// parallax put on top, the combatant in front of layers 0 to 4 and behind
// 5 and 6.
TEST_P(BattleBackground, ShotOfEachSetShowsItsLayersInOrder) {
  if (fps() != 60) GTEST_SKIP() << "one shot a set is enough";
  struct Case {
    int set;
    double view_left;
  };
  for (const Case& c : {Case{0, 250}, Case{1, 320}, Case{2, 427}}) {
    enter_with(c.set);
    rt.view().x = c.view_left;
    const double stand_in_x = c.view_left;
    rt.create<StandIn>(stand_in_x, 0, 0);
    const testshot::Shot shot = testshot::shot_of_frames(rt, "battle_bg_set_" + std::to_string(c.set), 854, 480,
                                                         [this] { frames(2); });
    const LayerModel model(rt, stand_in_x);
    std::map<int, int> checked, matched;
    const plat::View& v = rt.view();
    for (double ry = 2.5; ry < v.h - 2; ry += 4)
      for (double rx = v.x + 2.5; rx < v.x + v.w - 2; rx += 4) {
        std::array<int, 4> colour{};
        const int top = model.clean_top(rx, ry, colour);
        if (top == -2) continue;
        ++checked[top];
        matched[top] += static_cast<bool>(testshot::shows_colour(shot, rt.room_to_gui_x(rx), rt.room_to_gui_y(ry),
                                                                 {colour[0], colour[1], colour[2]}, 40));
      }
    for (int layer : LayerModel::kFrontToBack) {
      const bool shown = layer < 0 || rt.background(layer).visible;
      if (!shown) {
        EXPECT_EQ(checked[layer], 0) << "set " << c.set << " layer " << layer;
        continue;
      }
      EXPECT_GE(checked[layer], 3) << "set " << c.set << " layer " << layer << " barely shows";
      EXPECT_GE(matched[layer], checked[layer] * 9 / 10)
          << "set " << c.set << " layer " << layer << ": " << matched[layer] << " of " << checked[layer];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BattleBackground, ::testing::Values(60, 20));

}  // namespace
