/*
 * Runs the home room by text commands: when user event 10 arrives, the command in valueReturn is
 * looked up in a table and its handler runs, often sending the next command. Entry passes from
 * on_create through mnGraphLoaded and a soft alarm to the growth check, or straight to mnMain on a
 * visit. Handlers that open an overlay clear the buttons and lock panning, and mnRestart builds
 * the screen again. The commands and the pan code share p_move, which permits a pan to start, and
 * moving, which marks one under way.
 */
#include "home/ctrl_refugio.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "creature_screens/zorlet_growing_screen.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/obj_zorlet_menu.h"
#include "creature_screens/pet_builders.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/state.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "frame/fonts.h"
#include "frame/graphic_loader.h"
#include "frame/keyed_map.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "gamedata/dungeon_progress.h"
#include "gamedata/state.h"
#include "home/ctrl_decorado.h"
#include "home/obj_refuge_menu.h"
#include "home/rooms.h"
#include "home/state.h"
#include "home/tutorial_gate.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/log.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/rooms.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace home {

namespace {

namespace flags = startup::flags;

// Where the team's figures stand in the room, by slot.
struct FigurePlace {
  double x, y;
};
constexpr std::array<FigurePlace, 2> kFigurePlaces = {{{300, 190}, {430, 198}}};
// Given to the figures by slot at creation; the words must stay equal to the keys in handler_of.
constexpr std::array<const char*, 2> kFigureCommands = {"zl_1", "zl_2"};

// The main buttons: the creatures button bottom left and the right-hand
// column, from the bottom.
constexpr double kEdgeInset = 40, kBottomY = 440, kColumnPitch = 70;
// The buttons come in one after another: the creatures button at 2, the column at 4, 6 and 8 from
// the bottom up.
constexpr double kButtonDelayStep = 2;
struct ColumnButton {
  const char* icon;
  const char* command;
};
constexpr std::array<ColumnButton, 3> kColumn = {{
    {"spr_icon_home", "mnMenu"},
    {"spr_icon_adventure", "mnAdventure"},
    {"spr_icon_decorate", "mnRefuge"},
}};
constexpr double kDimmed = 0.5;

// The tutorial bubbles by number: the GUI point they stand on (x from the
// left edge, or from the right edge when `from_right`) and the side their
// box extends to (corner 0 right, 1 left).
struct BubblePlace {
  double x, y;
  bool from_right;
  int corner;
};
constexpr std::array<BubblePlace, 4> kBubbles = {{
    {520, 300, false, 0},
    {520, 300, false, 0},
    {80, 395, false, 0},
    {90, 300, true, 1},
}};

// The visit banner: a plate at the top right with the title, the avatar
// icon and the visited rescuer's name.
constexpr const char* kVisitPlate = "spr_home_visit_plate";
constexpr const char* kAvatarIcons = "spr_avatar_icons";
constexpr double kPlateHalfWidth = 140, kPlateY = 70;
constexpr double kBannerNotifSpace = 56;
constexpr int kAvatarIconCount = 10;

constexpr int kDeepFloorFirst = 1, kDeepFloorSecond = 2;

void set_flag(const char* name) { startup::control_var_set(name, plat::Value(1)); }

// A negative id is an empty team slot and is ruled out before its stage is asked for; a stage
// below 0 is not hatched yet.
bool hatched(int zorlet) { return zorlet >= 0 && creatures::zorlet_get_stage(zorlet) >= 0; }

// Figures are kept as ids and looked up again on each use, so callers must test the result for
// null.
creature_screens::objPet* figure(plat::InstanceId id) { return plat::rt().get<creature_screens::objPet>(id); }

}  // namespace

// Id 0 is a real visit; on_return_dungeon writes -1 to end one.
bool CTRLRefugio::visiting() { return startup::state().refuge_visit_id >= 0; }

int CTRLRefugio::team_size() {
  if (!visiting()) return creatures::team_used_slots();
  // The upper limit matters because the figure places, commands and ids all have just two slots.
  return frame::zl_map_find_int(startup::state().current_rescuer_team, "team_zorlets", 1) > 1 ? 2 : 1;
}

// --- Entry ---------------------------------------------------------------------

void CTRLRefugio::on_create() {
  startup::battle_handover().current_battle_level_id = -1;
  valueReturn = plat::Value("mnMain");
  frame::set_alarm(id, kBackdropAlarm, kBackdropUnits, frame::kAlarmEventFamily, kBackdropAlarm, "");
  startup::state().notif_space_y = 0;
  // The entry goes on only when mnGraphLoaded comes in, as its handler sets the start alarm.
  frame::load_graphics(id);
  set_entry_flags();
  banner = 0;
  // Without a loading screen cover stays kNoone, and the start alarm passes it on just the same.
  if (frame::state().create_load_screen == 1) cover = frame::loading_screen_new()->id;
  state().decor_select_object = -1;
  build_figures();
  ok = 0;
  // Panning stays locked until a later command, normally mnMain, opens it.
  p_move = 0;
  decorado = plat::rt().create<CTRLDecorado>(0, 0)->id;
  // The link back can be set only after create returns, so the decorating controller builds its
  // pictures without relying on it.
  if (auto* d = plat::rt().get<CTRLDecorado>(decorado)) d->myCTRL = id;
}

// Brings the tutorial flags up to the player's progress. Flags 2 and 3 need both a hatched first
// team member and a zorletMaxID above 1.
void CTRLRefugio::set_entry_flags() {
  if (hatched(creatures::team_member_id(0))) {
    set_flag(flags::kTutorial1);
    set_flag(flags::kTutorial0);
    if (creatures::state().zorletMaxID > 1) {
      set_flag(flags::kTutorial2);
      set_flag(flags::kTutorial3);
    }
  }
  // The comparison is strict: a record of 1 sets neither floor flag, 2 sets the first and 3 sets
  // both.
  const int deepest = gamedata::dungeon_get_floor_record(0);
  if (deepest > kDeepFloorFirst) set_flag(flags::kFirstDungeonFloor);
  if (deepest > kDeepFloorSecond) set_flag(flags::kSecondDungeonFloor);
}

// --- Figures ---------------------------------------------------------------------

void CTRLRefugio::build_figures() {
  // Clearing first lets the growth check and mnRestart call this repeatedly without doubling the
  // figures.
  remove_figures();
  const int n = team_size();
  for (int slot = 0; slot < n; ++slot) {
    const FigurePlace& at = kFigurePlaces[static_cast<size_t>(slot)];
    // A visited figure is built from its slot alone, since the visited team is not in the player's
    // own creature records; an own figure needs its Zorlet id.
    creature_screens::objPet* made =
        visiting() ? creature_screens::pet_create_object_other(id, at.x, at.y, slot, kFigureCommands[slot])
                   : creature_screens::pet_create_object(id, at.x, at.y, creatures::team_member_id(slot),
                                                         kFigureCommands[slot]);
    // A figure that could not be made leaves kNoone in its slot, which the other methods skip.
    figures[static_cast<size_t>(slot)] = made ? made->id : plat::kNoone;
  }
}

// Goes by owner rather than by the stored ids, so a figure no longer listed in the array is
// removed too, while those of other controllers stay.
void CTRLRefugio::remove_figures() {
  plat::rt().each<creature_screens::objPet>([this](creature_screens::objPet& f) {
    if (f.myCTRL == id) plat::rt().destroy(&f);
  });
  figures = {plat::kNoone, plat::kNoone};
}

// The stored ids are kept; build_figures replaces the figures when the overlay or ceremony
// returns.
void CTRLRefugio::fade_out_figures() {
  for (plat::InstanceId f : figures)
    if (figure(f)) plat::rt().user_event(f, 12);
}

// The default of -1 matches no slot, so both figures are told to close.
void CTRLRefugio::close_panels(int except_slot) {
  for (size_t slot = 0; slot < figures.size(); ++slot)
    if (static_cast<int>(slot) != except_slot && figure(figures[slot])) plat::rt().user_event(figures[slot], 14);
}

void CTRLRefugio::tap_figure(int slot) {
  creature_screens::objPet* f = figure(figures[static_cast<size_t>(slot)]);
  if (!f) return;
  frame::set_camera_abs(f->x);
  plat::rt().user_event(f->id, 9);
  // Closing the other figure's panel leaves at most one open.
  close_panels(slot);
}

void CTRLRefugio::open_view(int slot) {
  // The view is opened by own team member id, which would name the wrong Zorlet during a visit.
  if (visiting()) return;
  frame::dismiss_buttons();
  if (slot == 0) close_bubbles();
  fade_out_figures();
  creature_screens::zorlet_view_open(id, creatures::team_member_id(slot));
  p_move = 0;
}

// --- Bubbles and buttons -----------------------------------------------------------

void CTRLRefugio::show_bubble(int n) {
  // There is no range check: n must be 0 to 3. With a GUI 800 wide, bubble 3 stands at x 710, 90
  // in from the right edge.
  const BubblePlace& at = kBubbles[static_cast<size_t>(n)];
  const double x = at.from_right ? plat::rt().gui_width() - at.x : at.x;
  bubble = tutorial_bubble_open(n, x, at.y, at.corner);
}

void CTRLRefugio::close_bubbles() {
  frame::tutorials_close_all();
  bubble = plat::kNoone;
}

// Puts the creatures button at the left and stacks the column upward at y 440, 370 and 300.
// Callers dismiss the old buttons first, as nothing here removes them.
void CTRLRefugio::make_main_buttons(bool column_dimmed) {
  frame::Boton* creatures_button = frame::boton_new(id, kEdgeInset, kBottomY, 1, plat::sprite("spr_icon_creature_menu"),
                                                    -1, "mnZorlets", kButtonDelayStep);
  creatures_button->notif_enabled = startup::state().unread_notifications != 0 ? 1 : 0;
  button_notify = creatures_button->id;
  const double x = plat::rt().gui_width() - kEdgeInset;
  for (size_t i = 0; i < kColumn.size(); ++i) {
    frame::Boton* b = frame::boton_mm_new(id, x, kBottomY - kColumnPitch * static_cast<double>(i), -1,
                                          plat::sprite(kColumn[i].icon), 1, kColumn[i].command,
                                          kButtonDelayStep * static_cast<double>(i + 2));
    // Dimming changes the look only; the button keeps its command.
    if (column_dimmed) b->alpha_factor = kDimmed;
  }
}

// --- Commands ----------------------------------------------------------------------

CTRLRefugio::Handler CTRLRefugio::handler_of(const std::string& command) {
  // Built once, on the first call. A word missing here gives a null handler, and on_user_event
  // then does nothing for it.
  static const std::unordered_map<std::string, Handler> kHandlers = {
      {"mnGraphLoaded", &CTRLRefugio::on_graph_loaded},
      {"mnCheckGrow", &CTRLRefugio::on_check_grow},
      {"mnCheckGrowReturn", &CTRLRefugio::on_check_grow_return},
      {"mnMain", &CTRLRefugio::on_main},
      {"mnZorlets", &CTRLRefugio::on_zorlets},
      {"mnMenu", &CTRLRefugio::on_menu},
      {"mnAdventure", &CTRLRefugio::on_adventure},
      {"mnMapGo", &CTRLRefugio::on_map_go},
      {"mnRefuge", &CTRLRefugio::on_refuge},
      {"mnRestart", &CTRLRefugio::on_restart},
      {"zl_1", &CTRLRefugio::on_zl_1},
      {"zl_2", &CTRLRefugio::on_zl_2},
      {"zl_1_view", &CTRLRefugio::on_zl_1_view},
      {"zl_2_view", &CTRLRefugio::on_zl_2_view},
      {"mnReturnDungeon", &CTRLRefugio::on_return_dungeon},
      {"mnReturnDungeonGo", &CTRLRefugio::on_return_dungeon_go},
  };
  const auto it = kHandlers.find(command);
  return it == kHandlers.end() ? nullptr : it->second;
}

void CTRLRefugio::on_user_event(int n) {
  if (n != 10) return;
  const std::string command = valueReturn.str();
  // Recorded even when no handler matches, because the release check asks whether the latest
  // command was a figure tap.
  last_command = command;
  if (Handler h = handler_of(command)) (this->*h)();
}

void CTRLRefugio::on_graph_loaded() {
  // 20 units, a third of a second, pass before the loading screen lifts.
  frame::set_alarm(id, kStartAlarm, kStartUnits, frame::kAlarmEventFamily, kStartAlarm, "");
}

void CTRLRefugio::on_check_grow() {
  if (visiting()) return;
  const int n = creatures::team_used_slots();
  for (int slot = 0; slot < n; ++slot) {
    const int zorlet = creatures::team_member_id(slot);
    // Only the first Zorlet that is ready is taken. If both are, slot 0 has its ceremony,
    // mnCheckGrowReturn checks again and finds slot 1, and the third check finds none and goes on
    // to mnMain.
    if (creatures::zorlet_is_ready_togrow(zorlet) == 1) {
      grow_target = zorlet;
      frame::set_alarm(id, kCeremonyAlarm, kCeremonyUnits, frame::kAlarmEventFamily, kCeremonyAlarm, "");
      return;
    }
  }
  ok = 1;
  send_command("mnMain");
}

void CTRLRefugio::on_check_grow_return() {
  // The ceremony began by fading the figures out, so they are made anew before the next check.
  build_figures();
  on_check_grow();
}

// Sets up the resting screen by the first case that applies: a visit, a closed tutorial gate, an
// overlay to reopen, or the main buttons. The old buttons go first, so the command can be sent
// again without stacking them.
void CTRLRefugio::on_main() {
  frame::dismiss_buttons();
  frame::set_onbar_default();
  banner = 0;
  if (visiting()) {
    frame::boton_new(id, kEdgeInset, kBottomY, 1, plat::sprite("spr_icon_back"), -1, "mnReturnDungeon",
                     kButtonDelayStep);
    banner = 1;
    startup::state().notif_space_y = kBannerNotifSpace;
    ok = p_move = 1;
    return;
  }
  const HomeGate gate = home_gate();
  // While the gate withholds the buttons, its bubble number is used unchecked and must be a real
  // one. Panning is still allowed.
  if (!gate.buttons) {
    show_bubble(gate.bubble);
    ok = p_move = 1;
    return;
  }
  // The word none means no overlay was open. If both are recorded, the creatures menu wins.
  // Returning straight after the command keeps the p_move of 0 that its handler sets.
  if (frame::state().dg_zorletMenu_last_return != "none") {
    send_command("mnZorlets");
    return;
  }
  if (frame::state().dg_rightMenu_last_return != "none") {
    send_command("mnMenu");
    return;
  }
  make_main_buttons(gate.column_dimmed);
  // With the buttons shown a bubble is optional, and a negative number means none.
  if (gate.bubble >= 0) show_bubble(gate.bubble);
  ok = p_move = 1;
}

void CTRLRefugio::on_zorlets() {
  close_bubbles();
  set_flag(flags::kTutorial2);
  frame::dismiss_buttons();
  fade_out_figures();
  frame::set_onbar_default();
  // mnRestart is the command the menu is given for its return; it brings back the figures and
  // buttons taken away here.
  creature_screens::zorlet_menu_open(id, "mnRestart");
  p_move = 0;
}

void CTRLRefugio::on_menu() {
  close_bubbles();
  set_flag(flags::kTutorial3);
  frame::dismiss_buttons();
  close_panels();
  fade_out_figures();
  frame::set_onbar_default();
  refuge_menu_open(id, "mnRestart");
  p_move = 0;
}

void CTRLRefugio::on_refuge() {
  close_bubbles();
  set_flag(flags::kTutorial3);
  frame::dismiss_buttons();
  if (auto* d = plat::rt().get<CTRLDecorado>(decorado)) {
    d->myCTRL = id;
    // Both fields are set before the command is sent, so they are in place when the decorating
    // controller handles it. The figures are not faded, unlike for the two menus.
    d->from_menu = 1;
    d->send_command("mnMain");
  }
  frame::set_camera_previous();
  p_move = 0;
}

void CTRLRefugio::on_adventure() {
  close_bubbles();
  set_flag(flags::kTutorial3);
  // Without a hatched Zorlet in the first slot the map stays closed: a message appears instead,
  // and its mnRestart restores the buttons.
  if (hatched(creatures::team_member_id(0))) {
    ok = 0;
    frame::loading_screen_leave(id, "mnMapGo");
    return;
  }
  frame::dismiss_buttons();
  ok = 0;
  frame::message_new(id, frame::system_string_get("al_header_danger_map"),
                     frame::system_string_get("al_body_danger_map"), "mnRestart");
}

void CTRLRefugio::on_map_go() {
  frame::flush_memory();
  // A save that was not written whole has told the player so; the map is
  // entered all the same, with the last whole save kept.
  if (!startup::zl_game_save_all()) plat::log_line("home: the main save set was not written whole");
  plat::rt().goto_room(kRoomMap);
}

void CTRLRefugio::on_restart() {
  frame::dismiss_buttons();
  frame::set_onbar_default();
  build_figures();
  send_command("mnMain");
  p_move = 1;
}

void CTRLRefugio::on_zl_1() {
  if (!first_figure_taps_open()) return;
  close_bubbles();
  // A flag never set reads as 0, so bubble 1 returns on each tap until the flag is 1. The earlier
  // bubbles are closed above so that it stands alone.
  if (startup::control_var_get(flags::kTutorial1, plat::Value(0)).number() != 1) {
    show_bubble(1);
    ok = p_move = 1;
  }
  tap_figure(0);
}

void CTRLRefugio::on_zl_2() {
  // With one figure shown, slot 1 is empty and the command is ignored.
  if (team_size() < 2) return;
  tap_figure(1);
}

void CTRLRefugio::on_zl_1_view() { open_view(0); }
void CTRLRefugio::on_zl_2_view() { open_view(1); }

void CTRLRefugio::on_return_dungeon() {
  ok = 0;
  // Cleared before leaving starts, so visiting() is already false when mnReturnDungeonGo saves.
  startup::state().refuge_visit_id = -1;
  frame::loading_screen_leave(id, "mnReturnDungeonGo");
}

void CTRLRefugio::on_return_dungeon_go() {
  if (!startup::zl_game_save_all()) plat::log_line("home: the main save set was not written whole");
  frame::flush_memory();
  // A room that does not exist (a damaged hand-over) leads home instead.
  const std::string& from = startup::battle_handover().dg_room_from;
  plat::rt().goto_room(plat::room_find(from) ? from : std::string(startup::kRoomRefuge));
}

// --- Timers, input and drawing -------------------------------------------------------

void CTRLRefugio::on_alarm(int timer) {
  switch (timer) {
    case kStartAlarm:
      frame::loading_screen_lift(cover);
      frame::bgm_play(frame::kTrackHome);
      // Only the player's own team can grow, so a visit skips the check.
      send_command(visiting() ? "mnMain" : "mnCheckGrow");
      break;
    case kCeremonyAlarm:
      fade_out_figures();
      creature_screens::growth_ceremony_open(id, grow_target, "mnCheckGrowReturn");
      break;
    case kBackdropAlarm: {
      // A style with a second image alternates its two; one with a single
      // image stops here.
      plat::Runtime& rt = plat::rt();
      if (rt.background(3).image.empty()) break;
      // The soft alarm runs once per setting, so it is set again each time; at 30 units each image
      // shows for half a second.
      frame::set_alarm(id, kBackdropAlarm, kBackdropUnits, frame::kAlarmEventFamily, kBackdropAlarm, "");
      // Swapping alternates the images only while exactly one of the two layers is visible.
      std::swap(rt.background(2).visible, rt.background(3).visible);
      break;
    }
    case kReleaseCheckTimer:
      if (last_command != "zl_1" && last_command != "zl_2") close_panels();
      // Emptied so that a later release with no new command counts as a tap elsewhere and closes
      // the panels.
      last_command.clear();
      break;
    case kMovingClearTimer: moving = 0; break;
    default: break;
  }
}

void CTRLRefugio::on_step() {
  plat::BackgroundLayer& sky = plat::rt().background(1);
  sky.x -= kSkyDrift * frame::state().sys_speed;
  // Adding the wrap rather than resetting to 0 keeps the overshoot: -512.25 becomes -0.25, so the
  // drift stays even.
  if (sky.x < -kSkyWrap) sky.x += kSkyWrap;
}

// A press goes through two stages: it is first tracked, then turns into a pan once it has moved
// far enough. Until then it can still end as a tap.
void CTRLRefugio::on_global_hold() {
  plat::Runtime& rt = plat::rt();
  const plat::Pointer& p = rt.input().pointer(0);
  frame::State& fs = frame::state();
  if (!pan_tracked) {
    const bool bar_free = p.gui_y < kCellBarTop || !rt.any<frame::BotonHex>();
    // A new press is not tracked while another drag holds the busy flag, while the last pan is
    // still settling, or while an overlay has locked panning.
    if (fs.instance_moving_busy == 0 && moving == 0 && p_move == 1 && bar_free) {
      pan_tracked = true;
      pan_x = p.gui_x;
      fs.instance_moving_busy = 1;
    }
    return;
  }
  if (moving == 0) {
    // A press at x 300 does not pan at 315 but does at 316. p_move is tested again because a
    // command may have locked panning since the press began.
    if (p_move != 1 || std::fabs(p.gui_x - pan_x) <= kPanSlop) return;
    start_pan();
  }
  follow_pan(p.gui_x);
}

void CTRLRefugio::start_pan() {
  close_panels();
  moving = 1;
  // A button pressed at the start of the drag loses its selection, so that the drag does not end
  // as a tap on it.
  frame::deselect_buttons();
}

void CTRLRefugio::follow_pan(double gui_x) {
  plat::Runtime& rt = plat::rt();
  // Turns GUI units into room units, with the sign reversed so the room follows the finger. With a
  // view half as wide as the GUI, a drag of 20 to the left moves the camera 10 to the right.
  frame::set_camera((pan_x - gui_x) * (rt.view().w / rt.gui_width()));
  if (frame::objMenuBar* bar = frame::menu_bar()) bar->previa_camara = bar->centro_camara;
  // Each step is measured from the last one. The first still counts from the press point, so the
  // distance spent on the slop is made up at once.
  pan_x = gui_x;
}

void CTRLRefugio::on_global_release() {
  pan_tracked = false;
  pan_x = 0;
  // moving is cleared by a timer rather than here, so code handling this same release can still
  // tell a pan from a tap.
  if (moving != 0) alarm[kMovingClearTimer] = 1;
  // The check waits for the timer so that a figure's tap command, sent on this release, is
  // recorded before last_command is read.
  alarm[kReleaseCheckTimer] = 1;
}

void CTRLRefugio::on_draw_gui() {
  if (banner != 1) return;
  plat::Runtime& rt = plat::rt();
  // The banner is laid out from the right edge: at a GUI width of 800 the plate's centre is x 654,
  // the title starts at 526 and the name at 556, with 220 units to fit into.
  const double cx = rt.gui_width() - kPlateHalfWidth - 6;
  plat::draw::sprite(plat::sprite(kVisitPlate), 0, cx, kPlateY, 0.5, 0.5);
  const double left = cx - kPlateHalfWidth + 12;
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_onbar_color(left, kPlateY - 12, frame::system_string_get("s_visiting_rescuer"),
                          frame::state().palette.color_orange);
  // Keeps the image index within the ten icons: -1 draws icon 0 and 12 draws icon 9.
  const int avatar = std::clamp(startup::state().rival_rescuer_avatar, 0, kAvatarIconCount - 1);
  plat::draw::sprite(plat::sprite(kAvatarIcons), avatar, left + 12, kPlateY + 10, 0.25, 0.25);
  frame::draw_onbar_adjust(left + 30, kPlateY + 10, startup::battle_handover().rival_rescuer_name, 2 * kPlateHalfWidth - 60);
}

}  // namespace home
