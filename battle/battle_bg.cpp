#include "battle/battle_bg.h"

#include <array>

#include "frame/state.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"

namespace battle {

namespace {

constexpr int kSets = 3;
constexpr int kFirstForeground = 5;
constexpr int kUntiledLayer = 6;

// Which set draws each layer's image: -1 none. Set 1 borrows the dungeon's
// two far layers.
constexpr std::array<std::array<int, kBattleBgLayers>, kSets> kImageSet{{
    {-1, 0, 0, 0, 0, 0, 0},
    {-1, 0, 0, 1, 1, 1, 1},
    {2, 2, 2, 2, 2, 2, 2},
}};

// How far each of layers 0 to 3 follows the camera off the room's centre.
constexpr std::array<double, 4> kFollow{1.0, 0.75, 0.4, 0.2};
// The near foreground runs against the camera.
constexpr double kForegroundRate = 0.3;
// The lone foreground piece stands this far in from the room's right edge.
constexpr double kRightPieceInset = 350;
// Layer 1's drift per unit of time, and the repeat of its picture.
constexpr double kDriftRate = 0.15;
constexpr double kDriftWrap = 700;

}  // namespace

int battle_bg_set(int value) { return value >= 0 && value < kSets ? value : 0; }

std::string battle_bg_image(int set, int layer) {
  if (layer < 0 || layer >= kBattleBgLayers) return {};
  const int from = kImageSet[static_cast<size_t>(battle_bg_set(set))][static_cast<size_t>(layer)];
  if (from < 0) return {};
  return "spr_battle_bg_" + std::to_string(from) + "_" + std::to_string(layer);
}

void set_battle_bg(int set) {
  plat::Runtime& rt = plat::rt();
  for (int layer = 0; layer < kBattleBgLayers; ++layer) {
    plat::BackgroundLayer& bg = rt.background(layer);
    bg.image = battle_bg_image(set, layer);
    bg.visible = !bg.image.empty();
    bg.foreground = layer >= kFirstForeground;
    bg.htiled = layer != kUntiledLayer;
    bg.vtiled = false;
    bg.stretch = false;
    bg.x = bg.y = bg.hspeed = bg.vspeed = 0;
  }
}

double battle_bg_layer_x(int layer, const BattleBgCamera& c) {
  const double d = c.view_left + c.view_width / 2 - c.room_width / 2;
  switch (layer) {
    case 0: case 2: case 3: return kFollow[static_cast<size_t>(layer)] * d;
    case 1: return kFollow[1] * d + c.drift;
    case 5: return -kForegroundRate * c.view_left;
    case 6: return c.room_width - kRightPieceInset + kForegroundRate * (c.room_width - (c.view_left + c.view_width));
    default: return 0;
  }
}

double battle_bg_drift_after(double drift, double units) {
  drift -= kDriftRate * units;
  while (drift < -kDriftWrap) drift += kDriftWrap;
  return drift;
}

void BattleBG::on_create() {
  set_battle_bg(startup::battle_handover().axu_battle_bg);
  place_layers();
}

void BattleBG::on_end_step() {
  drift_ = battle_bg_drift_after(drift_, frame::state().sys_speed);
  place_layers();
}

void BattleBG::place_layers() {
  plat::Runtime& rt = plat::rt();
  const BattleBgCamera camera{rt.view().x, rt.view().w, static_cast<double>(rt.room_width()), drift_};
  for (int layer = 0; layer < kBattleBgLayers; ++layer) rt.background(layer).x = battle_bg_layer_x(layer, camera);
}

}  // namespace battle
