/*
 * Builds and runs the detail view: opening, the slide of its panel, loading the member shown, its
 * figure, prompt and buttons, and closing. zorlet_view_open fills in the opener's fields and then
 * fires event 11, which builds the cycle and sends the load command. Commands arrive through event
 * 10 with their name in valueReturn; the skills window and the give-away part are asked first,
 * then a table of the view's own. Frame timers that set themselves again each frame move the
 * panel, and closing answers the opener at once while the view fades and then destroys itself.
 */
#include "creature_screens/zorlet_view.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <unordered_map>

#include "creature_screens/hatching_window.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/pet_builders.h"
#include "creature_screens/screen_backdrop.h"
#include "creature_screens/view_cycle.h"
#include "creatures/state.h"
#include "creatures/zorlet_team.h"
#include "frame/asset_registry.h"
#include "frame/boton_txt.h"
#include "frame/fade.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/overlays.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "gamedata/home_layout.h"
#include "gamedata/home_styles.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// Engine alarms (frame timers) and soft alarms of the view.
constexpr int kPanelInTimer = 0, kClosingTimer = 1, kPanelOutTimer = 2, kTapOutsideTimer = 5;
constexpr int kStatusAlarm = 11;
constexpr int kFigureFadeOutEvent = 12;
constexpr double kStatusUnits = 60;
// At speed 1 the slide from -100 to 0 takes 100 / 5 = 20 steps, the same as a fade from 0 to 1 in
// steps of 0.05, so both end together.
constexpr double kPanelFade = 0.05, kPanelSlide = 5, kPanelHidden = -100;

// Where the figure and the backdrop stand, in room units.
constexpr double kCameraShift = 55, kFigureSpan = 144, kFigureTop = 180, kPromptTop = 110;
// The view draws in front of the room's own GUI; its figure just in front of its backdrop.
constexpr double kViewDepth = -7000, kBackdropDepth = -600;

// Buttons, in GUI units from the bottom corners.
constexpr double kButtonMargin = 40, kButtonRise = 40;
constexpr double kSkillsX = 148, kSkillsY = 400;

constexpr const char* kHomeRoom = "rm_Refuge";

// The ids of the Zorlet list; an entry a damaged save left that cannot be
// an id (not a whole number from 0 up to the largest int) is skipped.
std::vector<int> zorlet_list_ids() {
  std::vector<int> ids;
  if (const plat::ValueList* list = plat::list_get(creatures::state().zorlet_list))
    for (int i = 0; i < list->size(); ++i) {
      const double v = list->at(i).real();
      // The range is tested before the cast, since converting a double that does not fit an int is
      // undefined. NaN fails the first comparison, and 3.5 fails the floor test.
      if (v >= 0 && v <= std::numeric_limits<int>::max() && v == std::floor(v)) ids.push_back(static_cast<int>(v));
    }
  return ids;
}

// In the home room the chosen style's thumbnail is used; a style without one falls through to the
// meadow, as does every other room.
const plat::Sprite* backdrop_picture() {
  if (plat::rt().room_name() == kHomeRoom) {
    const int style = gamedata::home_layout_style(gamedata::state().refuge_decor_map);
    if (const plat::Sprite* thumb = frame::sprite_by_number(gamedata::refuge_style_get_thumbnail(style))) return thumb;
  }
  return plat::sprite("spr_meadow_backdrop");
}

}  // namespace

ZorletView* zorlet_view_open(plat::InstanceId owner, int target_zl, const std::vector<int>* cycle_list) {
  if (owner != plat::kNoone) frame::dismiss_buttons(owner);
  if (frame::Owner* o = frame::owner_of(owner)) o->p_move = 0;
  auto* view = plat::rt().create<ZorletView>(0, 0, kViewDepth);
  view->myCTRL = owner;
  view->target_zl = target_zl;
  view->current_zorlet_list = cycle_list ? *cycle_list : zorlet_list_ids();
  // Must come last: building the cycle reads target_zl and current_zorlet_list, and loading the
  // member follows from it at once.
  view->on_user_event(11);
  return view;
}

void ZorletView::on_create() {
  ok = 0;
  moving = 0;
  p_move = 1;
  auto& r = plat::rt();
  const auto& v = r.view();
  const frame::objMenuBar* bar = frame::menu_bar();
  // Kept for close_view, so it has to be read before the camera is shifted below.
  saved_camera = bar ? bar->centro_camara : v.x + v.w / 2;
  const bool left_half = saved_camera < r.room_width() / 2.0;
  frame::set_camera(left_half ? kCameraShift : -kCameraShift);
  // The figure gets the same signed shift as the camera. With v.x 0 and a view 400 wide, in the
  // left half of the room, that is (400 + 144) / 2 + 55 = 327.
  figure_x = v.x + plat::round_half_even((v.w + kFigureSpan) / 2) + (left_half ? kCameraShift : -kCameraShift);
  figure_y = v.y + kFigureTop;
  auto* b = r.create<frame::objBackgroundViewer>(figure_x, v.y, kBackdropDepth);
  place_backdrop(*b, backdrop_picture(), figure_x);
  backdrop = b->id;
  alarm[kPanelInTimer] = 1;
}

void ZorletView::on_destroy() {
  // The soft alarms are registered by instance id, apart from the alarm[] timers, so they are
  // stopped here rather than left pending for a view that is gone.
  for (int a : {3, 4, 6, kStatusAlarm}) frame::stop_alarm(id, a);
}

void ZorletView::on_alarm(int timer) {
  const double f = frame::state().sys_speed;
  switch (timer) {
    case kPanelInTimer: panel_in(f); break;
    case kClosingTimer:
      panel_out(f);
      if (panel_alpha <= 0) plat::rt().destroy(this);
      else alarm[kClosingTimer] = 1;
      break;
    case kPanelOutTimer:
      panel_out(f);
      if (panel_alpha > 0) alarm[kPanelOutTimer] = 1;
      break;
    case 3: flash_up(f); break;
    case 4: flash_down(f); break;
    case kTapOutsideTimer: tap_outside_check(); break;
    case 6: open_keyboard(); break;
    case 7:
    case 8: skills.on_alarm(timer); break;
    case kStatusAlarm:
      // With fewer than two statuses there is nothing to turn to, and the alarm is left unset
      // until the list is rebuilt.
      if (status_list.size() < 2) break;
      status_index = view_cycle_step(status_index, static_cast<int>(status_list.size()), 1);
      frame::set_alarm(id, kStatusAlarm, kStatusUnits, frame::kAlarmEventFamily, kStatusAlarm, "");
      break;
    default: break;
  }
}

// Runs once a frame until the panel is opaque. Only then does the view accept input on opening and
// get its side buttons. name_chosen starts it again after the keyboard has pushed the panel out.
void ZorletView::panel_in(double f) {
  panel_alpha = frame::fade_up(panel_alpha, kPanelFade * f);
  panel_offset = std::min(0.0, panel_offset + kPanelSlide * f);
  if (panel_alpha < 1) {
    alarm[kPanelInTimer] = 1;
    return;
  }
  panel_offset = 0;
  ok = 1;
  make_side_buttons();
}

void ZorletView::panel_out(double f) {
  panel_alpha = frame::fade_down(panel_alpha, kPanelFade * f);
  panel_offset = std::max(kPanelHidden, panel_offset - kPanelSlide * f);
}

void ZorletView::make_side_buttons() {
  auto& r = plat::rt();
  const double y = r.gui_height() - kButtonRise;
  // The checks let this run again after the keyboard, which dismissed the buttons, without making
  // a second pair.
  if (!r.exists(bt_close))
    bt_close = frame::boton_new(id, kButtonMargin, y, 1, plat::sprite("spr_icon_exit"), 1, "mnClose", 0)->id;
  if (!r.exists(bt_options))
    bt_options =
        frame::boton_new(id, r.gui_width() - kButtonMargin, y, -1, plat::sprite("spr_icon_options"), 1, "mnMenu", 0)->id;
  for (plat::InstanceId b : {bt_close, bt_options})
    if (plat::Instance* inst = r.find(b)) inst->depth = depth - 1;
}

void ZorletView::on_user_event(int n) {
  if (n == 9) rebuild_status_cycle();
  if (n == 11) build_cycle();
  if (n != 10) return;
  // Drops a waiting tap-outside check, which could otherwise close the view or cancel the options
  // on top of the command now being handled.
  alarm[kTapOutsideTimer] = -1;
  if (skills.command(valueReturn.str()) || give_away.command(valueReturn.str())) return;
  static const std::unordered_map<std::string, std::function<void(ZorletView&)>> kCommands{
      {"mnZorletLoad", [](ZorletView& v) { v.load_member(); }},
      {"mnClose", [](ZorletView& v) { v.close_view(); }},
      {"mnPetTouch", [](ZorletView& v) { v.pet_touch(); }},
      {"mnHatchEgg", [](ZorletView& v) { v.hatch_egg(); }},
      {"mnNameChoose", [](ZorletView& v) { v.name_chosen(); }},
  };
  const auto it = kCommands.find(valueReturn.str());
  if (it != kCommands.end()) it->second(*this);
}

void ZorletView::build_cycle() {
  cycle = view_cycle_build(current_zorlet_list, creatures::team_ids());
  // With no team and an empty list the view still shows the Zorlet it was opened on.
  if (cycle.empty() && target_zl >= 0) cycle.push_back(target_zl);
  // load_member uses this index on the cycle directly, so both are always set together here.
  cycle_index = view_cycle_index_of(cycle, target_zl);
  send_command("mnZorletLoad", id);
}

// Reads the current member afresh and brings button, prompt, statuses and figure in line with it.
// Without new_figure the standing figure is kept.
void ZorletView::load_member(bool new_figure) {
  auto& r = plat::rt();
  if (cycle.empty()) return;
  if (!skills_open && !r.exists(bt_skills)) {
    auto* b = frame::boton_mini_new(id, kSkillsX, kSkillsY, 1, frame::system_string_get("s_skills"), 1, "mnSkills", 0);
    b->depth = depth - 1;
    bt_skills = b->id;
  }
  // The old prompt goes before the new member is read, so a hatched Zorlet never keeps an egg's
  // prompt; a new one is made below if needed.
  if (r.exists(prompt)) r.user_event(prompt, 0);
  prompt = plat::kNoone;
  member = view_member_read(cycle[static_cast<size_t>(cycle_index)]);
  rebuild_status_cycle();
  if (auto* skills = r.get<frame::Boton>(bt_skills)) skills->alpha_factor = member.egg ? 0.5 : 1;
  if (new_figure) {
    // The egg bursting under the flash stays until its burst ends.
    if (!hatching && r.exists(figure)) r.user_event(figure, kFigureFadeOutEvent);
    make_figure();
  }
  // The skills window stays open for the next member; an egg's prompt
  // returns when it closes.
  if (skills_open) {
    send_command("mnSkills", id);
  } else if (member.egg) {
    HatchingWindow* w = hatching_window_new(id, figure_x, r.view().y + kPromptTop, member.hatch_cost);
    w->depth = depth - 1;
    prompt = w->id;
  }
}

void ZorletView::make_figure() {
  objPet* p = pet_create_basic(id, figure_x, figure_y, member.id);
  p->depth = kBackdropDepth - 1;
  // Taking the absolute value first makes a hatched figure end up mirrored whichever sign the
  // builder gave it: 0.5 and -0.5 both become -0.5.
  if (!member.egg) p->image_xscale = -std::fabs(p->image_xscale);
  p->valueReturn = plat::Value("mnPetTouch");
  p->myCTRL = id;
  figure = p->id;
}

void ZorletView::rebuild_status_cycle() {
  status_list.clear();
  // The previous member's index may not fit the new list, so the turn starts over.
  status_index = 0;
  for (int i = 0; i < kViewStatusCount; ++i)
    if (member.status_enabled[static_cast<size_t>(i)]) status_list.push_back(i);
  show_status = !status_list.empty();
  if (show_status) frame::set_alarm(id, kStatusAlarm, kStatusUnits, frame::kAlarmEventFamily, kStatusAlarm, "");
  else frame::stop_alarm(id, kStatusAlarm);
}

std::string ZorletView::status_text() const {
  if (!show_status) return "";
  return frame::system_string_get(kViewStatusKeys[static_cast<size_t>(status_list[static_cast<size_t>(status_index)])]);
}

void ZorletView::pet_touch() {
  // While the skills window or the options are up, a tap on the figure does nothing. Otherwise an
  // egg goes to hatching and a hatched Zorlet to its skills.
  if (skills_open || options_shown) return;
  send_command(member.egg ? "mnHatchEgg" : "mnSkills", id);
}

void ZorletView::close_view() {
  auto& r = plat::rt();
  frame::dismiss_buttons(id);
  if (r.exists(prompt)) r.user_event(prompt, 0);
  // Were this timer still running, panel_in would work against the fade-out and, at full alpha,
  // set ok and make the buttons again.
  alarm[kPanelInTimer] = -1;
  alarm[3] = -1;
  frame::answer_owner(myCTRL, "mnRestart");
  alarm[kClosingTimer] = 1;
  if (auto* b = r.get<frame::objBackgroundViewer>(backdrop)) b->fade_out();
  if (r.exists(figure)) r.user_event(figure, 12);
  ok = 0;
  frame::set_camera_abs(saved_camera);
}

void ZorletView::tap_outside_check() {
  // Taps count only while the view takes input, no name keyboard is open and nothing is moving.
  if (ok != 1 || frame::name_keyboard_open() || moving != 0) return;
  if (frame::state().action_tap != 0) return;
  if (options_shown) {
    send_command("mnMenuCancel", id);
    return;
  }
  // With the skills window open, releases at GUI y 420 or lower on the screen are left alone:
  // (350, 430) closes the view when the window is shut but does nothing when it is open, while
  // (350, 200) closes the window first.
  if (release_gui_x > kPanelRight && (release_gui_y < 420 || !skills_open))
    send_command(skills_open ? "mnSkillsExit" : "mnClose", id);
}

}  // namespace creature_screens
