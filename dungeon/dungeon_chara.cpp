/*
 * Walks the player's figure across the floor in whole-cell steps. The stick turns a touch or the
 * arrow keys into a direction and a strength at the start of a frame; the walker's step then picks
 * a facing, starts a step if none is under way and moves along it until the destination is
 * reached. The destination is advanced when a step starts, so dest_x_ and dest_y_ name a cell
 * centre even while x and y lie between cells.
 */
#include "dungeon/dungeon_chara.h"

#include <algorithm>
#include <cmath>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_element.h"
#include "dungeon/floor_figures.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_monster.h"
#include "dungeon/floor_objects_at.h"
#include "dungeon/room_adjust.h"
#include "frame/boton.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace dungeon {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A cell in this many frames at 60 frames per second.
constexpr double kFramesPerCell = 12;
constexpr double kMostPixelsPerFrame = 12;
// The separators between screens: every 20th column and 16th row.
constexpr int kSeparatorColumn = kScreenPitchW - 1;
constexpr int kSeparatorRow = kScreenPitchH - 1;

int sign_of(double v) { return (v > 0) - (v < 0); }

// Whether a step from cell a to cell b enters a screen: from a separator
// column onto another column, or from a separator row onto another row.
bool enters_screen(Cell a, Cell b) {
  // With screens 20 columns apart, going from column 19 to 20 or back to 18 enters a screen; going
  // from 18 to 19, or along column 19, does not.
  const bool from_column = a.x % kScreenPitchW == kSeparatorColumn && b.x % kScreenPitchW != kSeparatorColumn;
  const bool from_row = a.y % kScreenPitchH == kSeparatorRow && b.y % kScreenPitchH != kSeparatorRow;
  return from_column || from_row;
}

// The arrow keys' steering, by horizontal (-1 left, +1 right) and
// vertical (-1 up, +1 down) part: exact multiples of 45 degrees.
double key_direction(int h, int v) {
  // Right and up (1, -1) reads row 2, column 0: 45. The -1 in the middle stands for no key, which
  // read_keys has already turned away.
  static constexpr double kByVector[3][3] = {{135, 180, 225}, {90, -1, 270}, {45, 0, 315}};
  return kByVector[h + 1][v + 1];
}

}  // namespace

double step_pixels() {
  return std::min(kMostPixelsPerFrame, kCellPixels / kFramesPerCell * frame::state().sys_speed);
}

double point_direction(double fx, double fy, double tx, double ty) {
  // The y difference is negated because room y grows downwards: a point straight above gives 90,
  // and one straight below gives -90, returned as 270.
  const double d = std::atan2(-(ty - fy), tx - fx) * 180 / kPi;
  return d < 0 ? d + 360 : d;
}

bool step_reached(double left_x, double left_y, int step_x, int step_y) {
  // An axis the step does not use counts as passed. Moving right, 0.6 pixels left rounds to 1 and
  // goes on; 0.4 rounds to 0 and has arrived, as has any overshoot.
  const auto passed = [](double left, int step) { return step == 0 || sign_of(plat::round_half_even(left)) != step; };
  return passed(left_x, step_x) && passed(left_y, step_y);
}

StepVector step_vector(int facing) {
  static constexpr StepVector kByFacing[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  // The four main facings divide to 0 to 3, in the order right, up, left, down: 270 gives index 3,
  // one cell down.
  return kByFacing[main_facing(facing) / 90];
}

void objDungeonChara::on_create() {
  dest_x_ = x;
  dest_y_ = y;
  // The facing must be set before show_figure, which picks the sprite by it.
  direction = kFacingDown;
  draw_x = plat::round_half_even(x);
  draw_y = plat::round_half_even(y);
  depth = floor_depth(y);
  show_figure(false);
}

void objDungeonChara::show_figure(bool walking) {
  sprite_index = avatar_sprite(startup::state().chara_version, direction, walking);
  figure_speed_ = walking ? kWalkImageSpeed : kStandImageSpeed;
}

int objDungeonChara::chosen_direction() const {
  const objScreenController* stick = movement_stick();
  if (!move_enabled || !stick || !stick->ready || stick->press_strength != 1) return -1;
  const CTRL_Dungeon* ctrl = dungeon_controller();
  // The choice is given a test for blocked ways; without a floor controller no way counts as
  // blocked.
  return steering_choice(stick->press_direction,
                         [&](int facing) { return ctrl && ctrl->walker_blocked(x, y, facing); });
}

void objDungeonChara::on_step() {
  image_speed = stop ? 0 : figure_speed_ * frame::state().sys_speed;
  const int chosen = chosen_direction();
  if (!doMove && chosen >= 0) {
    direction = chosen;
    on_user_event(kStepStartEvent);
  } else if (!doMove && move_enabled && chosen < 0) {
    // The stick is held but no way is open: the figure turns towards it without taking a step.
    const objScreenController* stick = movement_stick();
    if (stick && stick->ready && stick->press_strength == 1) {
      direction = steering_turn(stick->press_direction);
      show_figure(false);
    }
  }
  // Runs in the same frame that starts a step, so the figure moves at once.
  if (!stop) advance(chosen);
  draw_x = plat::round_half_even(x);
  draw_y = plat::round_half_even(y);
  depth = floor_depth(y);
}

void objDungeonChara::advance(int chosen) {
  if (!doMove) return;
  const double px = step_pixels();
  x += step_x * px;
  y += step_y * px;
  if (!step_reached(dest_x_ - x, dest_y_ - y, step_x, step_y)) return;
  plat::Instance* trigger = floor_object_at(kSceneTriggerKinds, grid_cell_at(dest_x_, dest_y_));
  // Holding the same direction keeps the overshoot, so walking on shows no hitch: 3 pixels past
  // the centre leave 3 fewer for the next step. A turn, a halt or a scene trigger snaps to the
  // centre.
  if (chosen != main_facing(direction) || trigger) {
    x = dest_x_;
    y = dest_y_;
  }
  if (trigger) plat::rt().user_event(trigger->id, kSceneTriggerEvent);
  doMove = 0;
  show_figure(false);
  // Tested after the trigger's event, so a trigger that freezes the walker also skips the arrival
  // check.
  if (move_enabled) on_user_event(kArrivalEvent);
}

void objDungeonChara::on_user_event(int n) {
  if (n == kStepStartEvent) start_step();
  if (n == kArrivalEvent) arrival_check();
}

void objDungeonChara::start_step() {
  const Cell from = grid_cell_at(dest_x_, dest_y_);
  const StepVector v = step_vector(static_cast<int>(direction));
  doMove = 1;
  step_x = v.x;
  step_y = v.y;
  // Counted from the last destination, not from x, so a kept overshoot never adds up over several
  // steps.
  dest_x_ += v.x * kCellPixels;
  dest_y_ += v.y * kCellPixels;
  if (enters_screen(from, grid_cell_at(dest_x_, dest_y_))) room_adjust_instances2();
  show_figure(true);
  // Sent last, so the monsters find the walker's destination already on its new cell.
  plat::rt().each<DO_Monster>([](DO_Monster& m) { m.on_user_event(DO_Monster::kStepEvent); });
}

void objDungeonChara::arrival_check() {
  if (!move_enabled) return;
  if (arrive_at_action_cell(dest_x_, dest_y_)) return;
  CTRL_Dungeon* ctrl = dungeon_controller();
  // Reached when the new cell holds no action: a stair prompt still showing is withdrawn, and
  // clearing show_stair keeps the command from going out again at each later cell.
  if (!ctrl || ctrl->show_stair != 1) return;
  ctrl->send_command("mnHideUP", id);
  ctrl->show_stair = 0;
  ctrl->last_actionAsk_id = plat::kNoone;
}

void objDungeonChara::on_draw() { draw_figure_on_cell(sprite_index, image_index, draw_x, draw_y, image_alpha); }

void objScreenController::on_create() {
  visible = true;
  touch_steering = !plat::is_desktop();
}

void objScreenController::on_begin_step() {
  if (!ready) return;
  const objDungeonChara* walker = dungeon_walker();
  const plat::Pointer& touch = plat::rt().input().pointer(0);
  // While the walker is frozen a touch is let go, so a finger still down afterwards counts as a
  // new touch with a new starting point.
  if (touch_steering && touch.down && walker && walker->move_enabled) {
    read_touch(touch.gui_x, touch.gui_y);
    return;
  }
  touching = 0;
  press_strength = 0;
  if (!touch_steering) read_keys();
}

void objScreenController::read_touch(double gx, double gy) {
  if (!touching) {
    touching = 1;
    touch_start_x = touch_x = gx;
    touch_start_y = touch_y = gy;
    return;
  }
  // The distance must exceed 20: a finger 12 across and 16 down is at exactly 20 and does not
  // steer yet. Coming back inside the circle keeps the last direction held.
  if (std::hypot(gx - touch_start_x, gy - touch_start_y) <= kDragThreshold) return;
  press_direction = point_direction(touch_start_x, touch_start_y, gx, gy);
  press_strength = 1;
  touch_x = gx;
  touch_y = gy;
  frame::deselect_buttons();
}

void objScreenController::read_keys() {
  const plat::Input& in = plat::rt().input();
  // With opposite keys held, right wins over left and up over down.
  const int h = in.key_down(plat::Key::Right) ? 1 : in.key_down(plat::Key::Left) ? -1 : 0;
  const int v = in.key_down(plat::Key::Up) ? -1 : in.key_down(plat::Key::Down) ? 1 : 0;
  if (h == 0 && v == 0) return;
  press_direction = key_direction(h, v);
  press_strength = 1;
}

void objScreenController::on_draw_gui() {
  // Keys never set touching, so the arrow shows for touch steering only, at the point where the
  // drag began.
  if (!touching || press_strength <= 0.5) return;
  plat::draw::sprite(plat::sprite("spr_move_arrow"), 0, touch_start_x, touch_start_y, 1, 1, press_direction);
}

objDungeonChara* dungeon_walker() {
  // The runtime is checked before it is used, so a call with none current gets nullptr.
  return plat::Runtime::has_current() ? plat::rt().first<objDungeonChara>() : nullptr;
}

objScreenController* movement_stick() {
  return plat::Runtime::has_current() ? plat::rt().first<objScreenController>() : nullptr;
}

}  // namespace dungeon
