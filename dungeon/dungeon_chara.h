#pragma once
#include "platform/instance.h"

namespace dungeon {

// The player's figure on a dungeon floor: it stands on a cell centre, is
// made frozen and facing down, and keeps the cell it stands on or steps
// into as its position of record. Steering and steps belong to floor play.
class objDungeonChara : public plat::Instance {
 public:
  ZL_KIND(objDungeonChara)
  // Images advanced per 1/60 s standing and walking.
  static constexpr double kStandImageSpeed = 0.1;
  static constexpr double kWalkImageSpeed = 0.18;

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

  // Whether the player cannot steer it.
  bool frozen() const { return move_enabled == 0; }
  // Shows the standing or walking figure of its facing.
  void show_figure(bool walking);

 private:
  double figure_speed_ = kStandImageSpeed;
};

// The movement stick the walker reads: made with the floor and made ready
// once the floor starts; the steering is read from it every frame.
class objScreenController : public plat::Instance {
 public:
  ZL_KIND(objScreenController)

  int ready = 0;              // 1 once play on the floor has started
  double press_direction = 0;  // degrees, 0 right, 90 up
  double press_strength = 0;   // 1 while a direction is held
  // The touch: where it began, where it is now and whether one is held.
  double touch_start_x = 0, touch_start_y = 0;
  double touch_x = 0, touch_y = 0;
  int touching = 0;

  void on_create() override { visible = false; }
  void on_draw() override {}
};

// The walker of the current room, or nullptr.
objDungeonChara* dungeon_walker();
// The movement stick of the current room, or nullptr.
objScreenController* movement_stick();

}  // namespace dungeon
