#pragma once
#include "gamedata/home_objects.h"
#include "platform/sprite.h"

namespace home {

// Where a piece may stand: x on whole units, y on rows 18 units apart with
// the first at 17.
double decor_grid_x(double x);
double decor_grid_y(double y);

// The hold that picks a piece up, in units of 1/60 s: half a second at the
// room's frame rate, counted in whole frames of it.
double decor_hold_limit();

// Rewrites the player's home layout record from the pieces standing in the
// room; during a visit the room shows another rescuer's home, and nothing
// is written.
void decor_save_own();

// The footprint of a held piece: its precise shape drawn on the row where
// it would land, shown only while that place is free.
class objMaskDraw : public plat::Instance {
 public:
  ZL_KIND(objMaskDraw)
  void on_draw() override;
};

// A furniture piece, plant or toy standing in the home. In the player's own
// home a long press picks it up; the player drags it over the room on the
// grid, 10 units above the row it would land on, and lets go: on a free
// place it stays, on a blocked one it goes back, and above the room's
// remove line it returns to storage. Every change of the placed pieces
// rewrites the home layout record in memory.
class objDecoradoMovible : public gamedata::objDecoradoMovible {
 public:
  ZL_KIND(objDecoradoMovible)

  // Above this lifted y a dropped piece goes back into storage.
  static constexpr double kRemoveLine = 70;
  // While held the piece is drawn this far above its landing row.
  static constexpr double kLift = -10;
  // The opacity of a piece over a blocked place.
  static constexpr double kBlockedAlpha = 0.6;
  // The camera follows a held piece this near the view's edges.
  static constexpr double kCameraMargin = 64;
  // The sound of a pick-up and of a landing.
  static constexpr int kSfxPiece = 8;

  const plat::Sprite* precise = nullptr;  // the precise shape
  int selected = 0;          // the piece the current press picked
  double hold_time = 0;      // units the press has lasted
  int placed = 1;            // 0 for a piece just out of storage
  double last_x = 0, last_y = 0;
  double grip_x = 0, grip_y = 0;
  bool dragging = false;
  bool in_remove_zone = false;
  bool place_is_free = false;
  plat::InstanceId footprint = plat::kNoone;

  void on_made() override;
  void on_press() override;
  void on_pointer_leave() override;
  void on_step() override;
  void on_global_release() override;
  void on_destroy() override;

  // Takes a piece fresh from storage into the drag: its hold is complete
  // and it is not placed yet.
  void start_from_storage();
  // The drawing order of a piece whose landing row is y.
  static double depth_at(double x, double y);

 private:
  bool pick_up_allowed() const;
  bool holding_allowed() const;
  void drag_frame();
  void first_drag_frame();
  void judge_place();
  void show_place();
  void drop();
  void cancel();
  void release_early();
  void back_to_rest();
  void back_to_storage();
  void remove_footprint();
};

// Makes the home's pieces pick-up-able from now on.
void register_decor_pieces();

}  // namespace home
