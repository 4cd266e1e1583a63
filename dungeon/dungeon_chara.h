#pragma once
#include "dungeon/steering_choice.h"
#include "platform/instance.h"

namespace dungeon {

// The player's figure on a dungeon floor: it walks from cell centre to
// cell centre, one cell a step in the four main directions, steered by the
// movement stick. It is the floor's clock: every active monster takes a
// step whenever the walker starts one. It is made frozen and facing down,
// and keeps the cell it stands on or steps into as its position of record.
class objDungeonChara : public plat::Instance {
 public:
  ZL_KIND(objDungeonChara)
  // Images advanced per 1/60 s standing and walking.
  static constexpr double kStandImageSpeed = 0.1;
  static constexpr double kWalkImageSpeed = 0.18;
  // Custom events: a step starts; the check on arriving at a cell.
  static constexpr int kStepStartEvent = 0;
  static constexpr int kArrivalEvent = 5;

  int move_enabled = 0;  // 1 while the player may steer it
  int stop = 0;          // 1 once a monster has touched it
  int doMove = 0;        // 1 while a step is under way
  // Centre of the cell it stands on or steps into (room pixels).
  double dest_x_ = 0, dest_y_ = 0;
  // The step under way, each -1, 0 or 1.
  int step_x = 0, step_y = 0;
  // Where it is drawn and the camera looks: its position at whole pixels.
  double draw_x = 0, draw_y = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user_event(int n) override;

  // Whether the player cannot steer it.
  bool frozen() const { return move_enabled == 0; }
  // Shows the standing or walking figure of its facing.
  void show_figure(bool walking);

 private:
  // The direction the stick asks for this frame, or -1 for none.
  int chosen_direction() const;
  void start_step();
  void arrival_check();
  // Moves along the step and ends it on reaching the destination; `chosen`
  // is this frame's choice, which decides whether the overshoot is kept.
  void advance(int chosen);

  double figure_speed_ = kStandImageSpeed;
};

// The movement stick the walker reads: made with the floor and made ready
// once the floor starts. A drag on a touch screen steers once it has gone
// more than 20 GUI units from where it began; on the desktop the arrow keys
// steer, two of them giving the diagonals.
class objScreenController : public plat::Instance {
 public:
  ZL_KIND(objScreenController)
  // How far (GUI units) a touch moves before it steers.
  static constexpr double kDragThreshold = 20;

  int ready = 0;               // 1 once play on the floor has started
  double press_direction = 0;  // degrees, 0 right, 90 up
  double press_strength = 0;   // 1 while a direction is held
  // The touch: where it began, where it is now and whether one is held.
  double touch_start_x = 0, touch_start_y = 0;
  double touch_x = 0, touch_y = 0;
  int touching = 0;
  // Whether a touch steers (touch devices) rather than the arrow keys.
  bool touch_steering = false;

  void on_create() override;
  void on_begin_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  void read_touch(double gx, double gy);
  void read_keys();
};

// The direction (degrees, 0 right, 90 up, y growing downwards) from one
// point to another, 0 to 360.
double point_direction(double fx, double fy, double tx, double ty);
// How far a figure walks in one frame: a cell in 12 frames at 60 frames
// per second, never more than 12 pixels.
double step_pixels();
// Whether a step has reached or passed its destination: on each axis it
// moves along, the rounded distance left (destination minus position) no
// longer has the step's sign.
bool step_reached(double left_x, double left_y, int step_x, int step_y);
// The step vector of a facing (x right, y down).
struct StepVector {
  int x = 0, y = 0;
};
StepVector step_vector(int facing);

// The walker of the current room, or nullptr.
objDungeonChara* dungeon_walker();
// The movement stick of the current room, or nullptr.
objScreenController* movement_stick();

}  // namespace dungeon
