/*
 * Runs a browsing screen over an owner: it shows one entry at a time and fades itself out when
 * closed. Choices come back as text commands in user event 10; a slot or stage command stores the
 * new number and then sends a load or update command, which reads the entry and makes its figure
 * anew. Alarms drive the slide in and out, while each step moves the slot bar, the stat bars and
 * the swipe. The slot count and the figure's place must be known before the first load, so open()
 * sets them first.
 */
#include "creature_screens/zorldex_screen.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "creature_screens/command_number.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/pet_builders.h"
#include "creature_screens/screen_backdrop.h"
#include "creature_screens/zorldex_particle_generator.h"
#include "creature_screens/zorldex_sparks.h"
#include "creatures/zorldex.h"
#include "frame/boton.h"
#include "frame/fade.h"
#include "frame/obj_menu_bar.h"
#include "frame/overlays.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// Indices into alarm[]. The release handler in the swipe code arms the tap-outside timer through
// its own constant of 5, so the two must stay equal.
constexpr int kSlideInTimer = 0, kSlideOutTimer = 1, kTapOutsideTimer = 5;
constexpr int kFigureFadeOutEvent = 12;
// Amounts for one unit of the speed factor, matched to end together: 20 units make 20 x 0.05 = 1
// of fade, 20 x 5 = 100 of side slide and 20 x 3 = 60 of bottom slide, which are the hidden
// offsets below.
constexpr double kFade = 0.05, kSideSlide = 5, kBottomSlide = 3;
constexpr double kSideHidden = -100, kBottomHidden = 60;

// The screen draws in front of the hub; its figure and sparkles just in
// front of its backdrop.
constexpr double kDepth = -8000, kBackdropDepth = -600;
// The camera moves aside so the entry stands right of the panel.
constexpr double kCameraShift = 75, kPlaceSpan = 104, kPlaceTop = 167;
// The stage column at the right edge, stage 0 lowest.
constexpr double kStageColumnInset = 35, kStageBottomY = 352, kStageStep = 56;
constexpr double kButtonMargin = 40;
constexpr const char* kSectionTitle = "Zorldex";
constexpr const char* kUnregisteredIcon = "spr_icon_unregistered";

const plat::Sprite* icon_or_unregistered(const plat::Sprite* icon) {
  return icon ? icon : plat::sprite(kUnregisteredIcon);
}

}  // namespace

// The bar makes its cells through the captured this, so the screen must keep its address for as
// long as the bar can call back.
Zorldex::Zorldex() : bar(HexBarLayout{}, [this](int cell, double gx, double delay) {
  return make_slot_cell(cell, gx, delay);
}) {}

Zorldex* zorldex_open(plat::InstanceId owner, const std::string& answer) {
  auto* z = plat::rt().create<Zorldex>(0, 0, kDepth);
  z->myCTRL = owner;
  z->valueToMenu = answer;
  z->open();
  return z;
}

void Zorldex::on_create() {
  ok = 0;
  moving = 0;
  p_move = 0;
}

void Zorldex::open() {
  auto& r = plat::rt();
  ok = 1;
  p_move = 1;
  frame::set_onbar(kSectionTitle);
  const auto& v = r.view();
  const frame::objMenuBar* mb = frame::menu_bar();
  saved_camera = mb ? mb->centro_camara : v.x + v.w / 2;
  // The shift goes toward the middle of the room: in a room 1000 wide, a centre at 300 gives +75,
  // one at 500 or beyond gives -75.
  const double shift = saved_camera < r.room_width() / 2.0 ? kCameraShift : -kCameraShift;
  frame::set_camera(shift);
  // Half the view plus 52, then the shift: a view at 0 that is 480 wide gives 292, and 367 with a
  // shift of +75.
  place_x = v.x + plat::round_half_even((v.w + kPlaceSpan) / 2) + shift;
  place_y = v.y + kPlaceTop;
  auto* b = r.create<frame::objBackgroundViewer>(place_x, v.y, kBackdropDepth);
  place_backdrop(*b, plat::sprite("spr_zorldex_backdrop"), place_x);
  backdrop = b->id;
  registered_kinds = creatures::zorldex_get_slots();
  registered_stages = creatures::zorldex_get_stages();
  // Must be set before the bar is built, because make_slot_cell() tells slots from fillers by it.
  slots = zorldex_slot_count();
  // The slot bar starts at its left end each time the screen opens.
  bar.target = 0;
  bar.reset(slots);
  bar.build();
  send_command("mnZorletLoad");
  sparkle_field_create(place_x, v.y, kBackdropDepth - 1);
  alarm[kSlideInTimer] = 1;
}

// Cell 0 sends "zl0" and is labelled "1". A cell past the last slot has no image and carries
// "none", which is not in the command table.
frame::BotonHex* Zorldex::make_slot_cell(int cell, double gx, double delay) {
  frame::BotonHex* b = nullptr;
  if (cell < slots) {
    const int kind = zorldex_slot_kind(cell);
    const bool registered = creatures::zorldex_zorlet_is_registered(kind) == 1;
    b = frame::boton_hex_new(id, gx, bar.y(), registered ? icon_or_unregistered(zorldex_mini_icon(kind, 0))
                                                                : plat::sprite(kUnregisteredIcon),
                             "zl" + std::to_string(cell), delay, std::to_string(cell + 1));
  } else {
    b = frame::boton_hex_new(id, gx, bar.y(), nullptr, "none", delay, "");
  }
  b->perma = 1;
  b->depth = depth - 1;
  // A cell made again for the current slot has to be selected again. With no slots, filler cell 0
  // would equal current_slot, hence the second test.
  if (cell == current_slot && slots > 0) frame::set_button_selected_ext(0, b->id);
  return b;
}

void Zorldex::highlight_current_slot() {
  frame::set_button_selected_ext(0, slots > 0 ? bar.cell_button(current_slot) : plat::kNoone);
}

void Zorldex::on_user_event(int n) {
  if (n != 10) return;
  // Cancels a pending tap-outside check, so a release that worked a button does not also close the
  // screen.
  alarm[kTapOutsideTimer] = -1;
  const std::string command = valueReturn.str();
  // Built at the first command and shared by every later one, so the handlers take the screen as
  // an argument instead of capturing it.
  static const std::unordered_map<std::string, std::function<void(Zorldex&)>> kCommands{
      {"mnZorletLoad", [](Zorldex& z) { z.load_entry(); }},
      {"mnZorletUpdate", [](Zorldex& z) { z.update_entry(); }},
      {"mnClose", [](Zorldex& z) { z.close(); }},
  };
  if (const auto it = kCommands.find(command); it != kCommands.end()) {
    it->second(*this);
  } else if (const int slot = command_number(command, "zl"); slot >= 0 && slot < slots) {
    select_slot(slot);
  } else if (const int stage = command_number(command, "st"); stage >= 0 && stage < kStages) {
    select_stage(stage);
  }
}

// The old stage buttons go first, since make_stage_buttons() overwrites their ids. The entry is
// read before the new ones are made, because it decides which of them are open.
void Zorldex::load_entry() {
  current_stage = 0;
  dismiss_stage_buttons();
  update_entry();
  frame::deselect_buttons();
  highlight_current_slot();
  make_stage_buttons();
  frame::set_button_selected_ext(1, entry.visible ? stage_buttons[0] : plat::kNoone);
}

void Zorldex::update_entry() {
  auto& r = plat::rt();
  // The old figure fades out by itself. Its id is dropped at once, so the swipe and
  // figure_offset() deal with the new figure.
  if (r.exists(figure)) r.user_event(figure, kFigureFadeOutEvent);
  figure = plat::kNoone;
  entry = zorldex_entry_read(current_slot, current_stage);
  // Only the targets change here; bar_shown keeps its widths, and bars_step() glides from the old
  // entry to the new.
  for (size_t i = 0; i < bar_target.size(); ++i)
    bar_target[i] = zorldex_stat_bar_width(entry.stats[i], kZorldexStatRows[i].cap);
  if (slots <= 0) return;
  objPet* p = entry.visible ? pet_create_bykind(id, place_x, place_y, entry.kind, current_stage, 0)
                            : pet_create_none(id, place_x, place_y);
  // Taking the absolute value first gives a negative scale whichever way the figure was made to
  // face.
  p->image_xscale = -std::fabs(p->image_xscale);
  p->depth = kBackdropDepth - 2;
  figure = p->id;
}

void Zorldex::make_stage_buttons() {
  const double x = plat::rt().gui_width() - kStageColumnInset;
  for (int i = 0; i < kStages; ++i) {
    const bool open = entry.visible && creatures::zorldex_stage_is_registered(entry.kind, i);
    // Stages 0 to 3 stand at y 352, 296, 240 and 184, with delays of 3, 6, 9 and 12, so the lowest
    // has the shortest.
    frame::BotonHex* b =
        open ? frame::boton_hex_new(id, x, kStageBottomY - kStageStep * i,
                                    icon_or_unregistered(zorldex_mini_icon(entry.kind, i)), "st" + std::to_string(i),
                                    3 + 3 * i, "")
             : frame::boton_hex_new(id, x, kStageBottomY - kStageStep * i, nullptr, "none", 3 + 3 * i, "");
    b->id_buton_sys = 1;
    b->perma = 1;
    b->depth = depth - 1;
    stage_buttons[static_cast<size_t>(i)] = b->id;
  }
}

void Zorldex::dismiss_stage_buttons() {
  auto& r = plat::rt();
  // By reference, so that clearing the id reaches the array even when the button no longer exists.
  for (plat::InstanceId& b : stage_buttons) {
    if (plat::Instance* inst = r.find(b)) inst->on_user_event(10);
    b = plat::kNoone;
  }
}

void Zorldex::select_slot(int slot) {
  current_slot = slot;
  bar.scroll_into_view(slot);
  send_command("mnZorletLoad");
}

void Zorldex::select_stage(int stage) {
  frame::set_button_selected_ext(1, stage_buttons[static_cast<size_t>(stage)]);
  current_stage = stage;
  // An update keeps the stage just chosen; a load would set it back to 0 and rebuild the column.
  send_command("mnZorletUpdate");
}

void Zorldex::on_alarm(int timer) {
  const double f = frame::state().sys_speed;
  switch (timer) {
    case kSlideInTimer: slide_in(f); break;
    case kSlideOutTimer: slide_out(f); break;
    case kTapOutsideTimer: tap_outside_check(); break;
    default: break;
  }
}

void Zorldex::slide_in(double f) {
  alpha = frame::fade_up(alpha, kFade * f);
  side_offset = std::min(0.0, side_offset + kSideSlide * f);
  bottom_offset = std::max(0.0, bottom_offset - kBottomSlide * f);
  if (alpha < 1) {
    alarm[kSlideInTimer] = 1;
    return;
  }
  // Lands both offsets exactly on 0, even if alpha filled up before they arrived.
  side_offset = bottom_offset = 0;
  auto& r = plat::rt();
  frame::Boton* b = frame::boton_new(id, kButtonMargin, r.gui_height() - kButtonMargin, 1,
                                     plat::sprite("spr_icon_exit"), 1, "mnClose", 0);
  b->depth = depth - 1;
  close_button = b->id;
}

void Zorldex::slide_out(double f) {
  alpha = frame::fade_down(alpha, kFade * f);
  side_offset = std::max(kSideHidden, side_offset - kSideSlide * f);
  bottom_offset = std::min(kBottomHidden, bottom_offset + kBottomSlide * f);
  if (alpha <= 0) plat::rt().destroy(this);
  else alarm[kSlideOutTimer] = 1;
}

void Zorldex::close() {
  auto& r = plat::rt();
  if (closing_) return;
  // Closing can be asked for by the exit button and by a tap outside, so a second request during
  // the slide out is ignored.
  closing_ = true;
  frame::dismiss_buttons(id);
  r.each<ZorldexParticleGenerator>([&r](ZorldexParticleGenerator& g) { r.destroy(&g); });
  r.each<ZorldexSparks>([&r](ZorldexSparks& s) { r.destroy(&s); });
  // A slide in still under way would raise alpha against slide_out() and later add an exit button.
  alarm[kSlideInTimer] = -1;
  ok = 0;
  // The owner is answered as the slide out starts, while this screen is still drawn.
  frame::answer_owner(myCTRL, valueToMenu);
  alarm[kSlideOutTimer] = 1;
  if (auto* b = r.get<frame::objBackgroundViewer>(backdrop)) b->fade_out();
  if (r.exists(figure)) r.user_event(figure, kFigureFadeOutEvent);
  frame::set_camera_abs(saved_camera);
}

void Zorldex::tap_outside_check() {
  if (ok != 1 || frame::state().action_tap != 0) return;
  const double w = plat::rt().gui_width();
  const double gx = release_gui_x_, gy = release_gui_y_;
  // The column's bounds match those it is drawn with. In a GUI 800 wide, a release at (500, 200)
  // closes the screen, while (750, 200) lies in the column and does not.
  const bool in_stage_column = gx > w - 70 && gy > 135 && gy < 380;
  if (gx > 295 && gy > 70 && gy < 420 && !in_stage_column) send_command("mnClose");
}

void Zorldex::on_step() {
  if (closing_) return;
  if (bar.glide(frame::state().sys_speed)) highlight_current_slot();
  bars_step();
  // Polled before the swipe moves, so a target set in this step is used in the same step.
  pointer_poll();
  if (swipe_running_) swipe_step(frame::state().sys_speed);
}

void Zorldex::bars_step() {
  // Per frame, not scaled: the bars settle a little sooner at 20 frames per second.
  for (size_t i = 0; i < bar_target.size(); ++i) {
    // A fifth of the gap each frame: from 0 toward 100 it shows 20, 36, 48.8. The snap below
    // relies on whole targets, which zorldex_stat_bar_width() gives for the present rows.
    bar_shown[i] += (bar_target[i] - bar_shown[i]) * 0.2;
    if (plat::round_half_even(bar_shown[i]) == bar_target[i]) bar_shown[i] = bar_target[i];
  }
}

}  // namespace creature_screens
