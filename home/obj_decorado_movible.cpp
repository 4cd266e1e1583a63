/*
 * Lets the player lift a piece of decor with a long press, drag it over the grid and drop it.
 * on_press only selects; on_step counts the hold and, once it is complete, runs drag_frame each
 * step until on_global_release drops the piece or cancel puts it back. The id of the selected
 * piece is shared through state().decor_select_object, and the home controller's p_move is 0
 * during a drag. A piece out of storage joins through start_from_storage with placed at 0, so a
 * refused drop or a cancel returns it to storage.
 */
#include "home/obj_decorado_movible.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/boton_hex.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "gamedata/decor_storage.h"
#include "gamedata/home_layout.h"
#include "home/ctrl_decorado.h"
#include "home/state.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"

namespace home {

namespace {

constexpr double kFirstRow = 17;
constexpr double kRowPitch = 18;
constexpr double kHoldSeconds = 0.5;
constexpr uint32_t kRemoveTint = 0xFF5050;
constexpr double kFootprintAlpha = 0.5;

// Pieces are picked up only once the first steps at home are done.
constexpr std::array<const char*, 3> kPickUpFlags = {startup::flags::kTutorial1, startup::flags::kTutorial3,
                                                    startup::flags::kTutorial2};

bool flag_set(const char* name) { return startup::control_var_get(name, plat::Value(0)).number() == 1; }

frame::Owner* home_controller(plat::InstanceId id) { return frame::owner_of(id); }

CTRLDecorado* decorating() { return plat::rt().first<CTRLDecorado>(); }

// Every piece takes its picture, or while one is held its precise shape,
// as the shape it is hit and blocked by.
void all_pieces_use_precise(bool precise) {
  // A null mask stands for the picture's own shape; on_made keeps the precise one in `precise`.
  plat::rt().each<objDecoradoMovible>(
      [precise](objDecoradoMovible& p) { p.mask_index = precise ? p.precise : nullptr; });
}

}  // namespace

double decor_grid_x(double x) { return std::ceil(x); }

// y = 50 gives 33 / 18 = 1.83, rounded to 2, so row 53. By default nearbyint sends halves to the
// even row: 26 goes to 17, but 44 goes to 53.
double decor_grid_y(double y) { return kFirstRow + std::nearbyint((y - kFirstRow) / kRowPitch) * kRowPitch; }

// At 60 frames a second the limit is 30. At 25 it is 13 whole frames of 2.4 units, 31.2. The
// minimum of 1 keeps a zero room speed out of the division.
double decor_hold_limit() {
  const double fps = std::max(1, plat::rt().room_speed());
  return std::ceil(kHoldSeconds * fps) * (60.0 / fps);
}

void decor_save_own() {
  if (startup::state().refuge_visit_id >= 0) return;
  gamedata::decor_save();
}

void objMaskDraw::on_draw() {
  if (visible) plat::draw::sprite(sprite_index, 0, x, y, 1, 1, 0, 0xFFFFFF, kFootprintAlpha);
}

// A smaller depth is in front, so pieces lower in the room cover those above. x only orders pieces
// within a row: the whole room width weighs as much as one unit of y, while rows are 18 apart.
double objDecoradoMovible::depth_at(double px, double py) {
  const double w = plat::rt().room_width(), h = plat::rt().room_height();
  return -(py / h + px / (w * h));
}

void objDecoradoMovible::on_made() {
  // The precise shape must be saved before mask_index is cleared, since this is the only place it
  // is taken from.
  precise = mask_index;
  mask_index = nullptr;
  image_speed = 0;
  x = decor_grid_x(x);
  y = decor_grid_y(y);
  depth = depth_at(x, y);
}

bool objDecoradoMovible::pick_up_allowed() const {
  if (startup::state().refuge_visit_id >= 0 || frame::message_box_exists()) return false;
  // A press on the decorating bar belongs to its cells, whatever lies
  // behind them in the room.
  plat::Runtime& rt = plat::rt();
  if (rt.input().pointer(0).gui_y >= rt.gui_height() - CTRLDecorado::kBarStrip && rt.any<frame::BotonHex>())
    return false;
  const frame::Owner* home = home_controller(myCTRL);
  // drag_frame holds p_move at 0, so no other piece can be picked up during a drag.
  if (!home || home->ok != 1 || home->p_move != 1 || home->moving != 0) return false;
  return std::all_of(kPickUpFlags.begin(), kPickUpFlags.end(), flag_set);
}

// Unlike pick_up_allowed this does not test p_move: the drag itself sets it to 0, and testing it
// would cancel every drag on its second step.
bool objDecoradoMovible::holding_allowed() const {
  const frame::Owner* home = home_controller(myCTRL);
  return home && home->ok == 1 && home->moving == 0 && !frame::message_box_exists();
}

void objDecoradoMovible::on_press() {
  if (!pick_up_allowed()) return;
  double& chosen = state().decor_select_object;
  const auto* current = plat::rt().get<objDecoradoMovible>(static_cast<plat::InstanceId>(chosen));
  // Of overlapping pieces under the press the one drawn in front wins.
  if (current && current->depth <= depth) return;
  // At most one piece may be selected, or several would count their hold and follow the pointer
  // together.
  plat::rt().each<objDecoradoMovible>([](objDecoradoMovible& p) { p.selected = 0; });
  chosen = id;
  selected = 1;
  hold_time = 0;
  dragging = false;
  // Where the piece returns after a blocked drop or a cancel.
  last_x = x;
  last_y = y;
  remove_footprint();
}

void objDecoradoMovible::start_from_storage() {
  // The new piece takes over the press from any piece it had picked.
  plat::rt().each<objDecoradoMovible>([this](objDecoradoMovible& p) {
    if (p.id != id && p.selected == 1 && !p.dragging) p.release_early();
  });
  state().decor_select_object = id;
  selected = 1;
  // With the hold already full, the next on_step goes straight to dragging, without the pick-up
  // sound.
  hold_time = decor_hold_limit();
  placed = 0;
  last_x = x;
  last_y = y;
}

void objDecoradoMovible::on_pointer_leave() {
  // Leaving the piece ends the press only while the hold is still counting; after that the pointer
  // may run ahead of it.
  if (selected == 1 && !dragging && hold_time < decor_hold_limit()) release_early();
}

void objDecoradoMovible::on_step() {
  if (selected != 1) return;
  if (!holding_allowed()) {
    cancel();
    return;
  }
  const double limit = decor_hold_limit();
  if (hold_time < limit) {
    // Clamping to the limit makes the sound play once, on the step that completes the hold; later
    // steps skip this block.
    hold_time = std::min(limit, hold_time + frame::state().sys_speed);
    if (hold_time < limit) return;
    frame::sfx_play(kSfxPiece);
  }
  drag_frame();
}

void objDecoradoMovible::first_drag_frame() {
  dragging = true;
  // The free-place test has to compare precise shapes, so all the pieces switch, not just the held
  // one.
  all_pieces_use_precise(true);
  // One deeper than the piece, so the footprint is drawn behind it.
  auto* print = plat::rt().create<objMaskDraw>(x, y, depth + 1);
  print->sprite_index = precise;
  footprint = print->id;
  // Keeps the piece from jumping to the pointer: with the piece at 100 and the pointer at 108 the
  // grip is 8, and a pointer at 150 puts the piece at 142.
  grip_x = plat::rt().pointer_room_x() - x;
  grip_y = plat::rt().pointer_room_y() - y;
  if (CTRLDecorado* d = decorating()) d->send_command("mnHide");
}

void objDecoradoMovible::drag_frame() {
  if (frame::Owner* home = home_controller(myCTRL)) home->p_move = 0;
  if (!dragging) first_drag_frame();
  plat::Runtime& rt = plat::rt();
  x = decor_grid_x(rt.pointer_room_x() - grip_x);
  // kLift is negative, so adding it raises the piece: landing row 53 is held at 43, and y - kLift
  // gives 53 again.
  y = decor_grid_y(rt.pointer_room_y() - grip_y) + kLift;
  show_place();
  frame::set_camera_range(rt.pointer_room_x(), kCameraMargin);
  depth = depth_at(x, y - kLift);
}

void objDecoradoMovible::judge_place() {
  // This compares the lifted y. Landing row 71 is held at 61 and counts as removal; row 89 is held
  // at 79 and does not.
  in_remove_zone = y < kRemoveLine;
  // The test is made at the landing row, not at the lifted position, and the piece itself does not
  // count as an obstacle.
  place_is_free = !in_remove_zone &&
                  plat::rt().place_free(*this, x, y - kLift, precise, [this](const plat::Instance& other) {
                    return other.id != id && dynamic_cast<const objDecoradoMovible*>(&other) != nullptr;
                  });
}

void objDecoradoMovible::show_place() {
  const double landing = y - kLift;
  judge_place();
  if (CTRLDecorado* d = decorating()) {
    d->remove_zone = 1;
    d->remove_zone_red = in_remove_zone;
  }
  image_blend = in_remove_zone ? kRemoveTint : 0xFFFFFF;
  // Over the remove zone the tint is the signal, so the piece stays opaque there; only a blocked
  // place fades it.
  image_alpha = in_remove_zone || place_is_free ? 1 : kBlockedAlpha;
  if (plat::Instance* print = plat::rt().find(footprint)) {
    print->x = x;
    print->y = landing;
    print->depth = depth + 1;
    print->visible = place_is_free;
  }
}

void objDecoradoMovible::on_global_release() {
  if (selected == 1) {
    if (dragging) drop();
    else release_early();
  }
  state().decor_select_object = -1;
}

void objDecoradoMovible::release_early() {
  selected = 0;
  hold_time = 0;
  if (frame::Owner* home = home_controller(myCTRL)) home->p_move = 1;
  back_to_rest();
}

// The look at rest: picture shapes, full opacity, untinted, on its row.
void objDecoradoMovible::back_to_rest() {
  all_pieces_use_precise(false);
  image_alpha = 1;
  image_blend = 0xFFFFFF;
  // Depth comes from the current y, so a piece that stays must be back on its row before this is
  // called.
  depth = depth_at(x, y);
  remove_footprint();
}

void objDecoradoMovible::back_to_storage() {
  gamedata::decor_add(myKind, myID, 1);
  plat::rt().destroy(this);
}

void objDecoradoMovible::drop() {
  if (frame::Owner* home = home_controller(myCTRL)) home->p_move = 1;
  CTRLDecorado* d = decorating();
  if (d) d->remove_zone = 0;
  selected = 0;
  hold_time = 0;
  dragging = false;
  frame::tap_notify();
  // Judged while y is still lifted and the precise shapes are still in use; back_to_rest undoes
  // the shapes, so it comes after.
  judge_place();
  if (in_remove_zone) {
    // The record is rewritten once this piece is gone.
    if (d) d->alarm[CTRLDecorado::kSaveTimer] = 1;
    // Though this piece is about to go, the call is needed to give the other pieces their picture
    // shapes back.
    back_to_rest();
    back_to_storage();
  } else if (!place_is_free) {
    // A piece that was already placed is back where the record has it, so nothing is saved.
    x = last_x;
    y = last_y;
    back_to_rest();
    if (placed == 0) back_to_storage();
  } else {
    y -= kLift;
    placed = 1;
    frame::sfx_play(kSfxPiece);
    back_to_rest();
    // Saved last, once y is on the landing row, so that the lifted position is not recorded.
    decor_save_own();
  }
  if (d) d->send_command("mnDisplay");
}

void objDecoradoMovible::cancel() {
  // Read before the flag is cleared: only a drag has hidden the menu and shown the remove zone, so
  // only then are they reset.
  const bool was_dragging = dragging;
  selected = 0;
  hold_time = 0;
  dragging = false;
  state().decor_select_object = -1;
  if (frame::Owner* home = home_controller(myCTRL)) home->p_move = 1;
  x = last_x;
  y = last_y;
  back_to_rest();
  CTRLDecorado* d = decorating();
  if (d && was_dragging) d->remove_zone = 0;
  if (placed == 0) back_to_storage();
  // The bar and buttons the drag hid come back, as after a refused drop.
  if (d && was_dragging) d->send_command("mnDisplay");
}

void objDecoradoMovible::remove_footprint() {
  if (footprint != plat::kNoone) plat::rt().destroy(footprint);
  // Clearing the handle lets this be called again with nothing to remove.
  footprint = plat::kNoone;
}

// A piece destroyed in mid-drag would otherwise leave its footprint in the room.
void objDecoradoMovible::on_destroy() { remove_footprint(); }

void register_decor_pieces() {
  plat::kind_register<objDecoradoMovible>();
  plat::kind_register<objMaskDraw>();
  // The game data layer creates pieces through this function, so those it makes are of the
  // draggable class.
  gamedata::set_decor_piece_maker(
      [](double px, double py) -> gamedata::objDecoradoMovible* { return plat::rt().create<objDecoradoMovible>(px, py); });
}

}  // namespace home
