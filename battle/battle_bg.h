#pragma once
#include <string>

#include "platform/instance.h"

namespace battle {

// The battle room's background layers, 0 (a full backdrop) to 6.
inline constexpr int kBattleBgLayers = 7;

// The background set a hand-over value names: 0, 1 or 2 as they stand,
// any other value the dungeon set 0.
int battle_bg_set(int value);

// The image of a layer in a set, empty when that set leaves the layer
// hidden (layer 0 of sets 0 and 1).
std::string battle_bg_image(int set, int layer);

// Lays out the seven background layers of the running room for a set:
// images, visibility, which layers stand in front of the combatants and
// which repeat sideways.
void set_battle_bg(int set);

// Where the parallax puts each layer for one camera: the view's left edge
// and width, the room's width and layer 1's drift.
struct BattleBgCamera {
  double view_left = 0, view_width = 0, room_width = 0, drift = 0;
};

// The x of a layer for that camera.
double battle_bg_layer_x(int layer, const BattleBgCamera& camera);

// The drift of layer 1 after `units` of time: it falls steadily and wraps
// by the layer's repeat so it never runs away.
double battle_bg_drift_after(double drift, double units);

// The battle background: lays out the hand-over's set when created and
// moves the layers with the camera every frame.
class BattleBG : public plat::Instance {
 public:
  ZL_KIND(BattleBG)

  void on_create() override;
  // After the step, so the layers follow the camera where it ends the frame.
  void on_end_step() override;

  double drift() const { return drift_; }

 private:
  void place_layers();

  double drift_ = 0;
};

}  // namespace battle
