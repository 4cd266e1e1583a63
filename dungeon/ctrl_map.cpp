/*
 * Runs the world map as a chain of text commands: event 10 brings one in valueReturn, and it picks
 * a handler from a table or names an area as "lv" plus its number. On entry the chain waits for
 * the map graph, then passes through the start alarm, the plate's fade, the discoveries and the
 * growth check before the main buttons and the area bar appear. Overlays and walks take that
 * display apart and "displayMap" builds it again. A drag can start only while ok and p_move are
 * both 1.
 */
#include "dungeon/ctrl_map.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_team.h"
#include "dungeon/area_panel.h"
#include "dungeon/boton_map.h"
#include "dungeon/boton_map_action.h"
#include "dungeon/hooks.h"
#include "dungeon/map_chara.h"
#include "dungeon/map_room.h"
#include "dungeon/map_rooms.h"
#include "dungeon/obj_map_menu.h"
#include "dungeon/state.h"
#include "dungeon/team_growth.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "frame/fonts.h"
#include "frame/loading_screen.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/log.h"
#include "platform/path.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/exploration_progress.h"
#include "startup/rooms.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace dungeon {

namespace {

// The main buttons: the creatures button bottom left, options and home in
// the right-hand column.
constexpr double kCreaturesX = 40, kCreaturesY = 440;
constexpr double kColumnInset = 35, kOptionsY = 445, kHomeY = 385;
constexpr double kButtonDelayStep = 2;
constexpr double kDimmed = 0.5;
// The decoration's room position: half the GUI width across, this far down.
constexpr double kTopInfoY = 80;
// The world plate at the top right and its three lines.
constexpr const char* kPlateImage = "spr_map_top_info";
constexpr double kPlateHalfWidth = 280, kPlateScale = 0.5, kPlateInset = 6;
constexpr double kPlateTextInset = 24, kWorldLineY = 14, kNameLineY = 32, kPercentLineY = 22;

int world() { return gamedata::state().current_world; }

// Null while the room holds no avatar, so callers test it before use.
MapChara* avatar() { return plat::rt().first<MapChara>(); }

// Every button back to full strength, or dimmed (which also disables it).
void set_buttons_alpha(double alpha) {
  plat::rt().each<frame::Boton>([alpha](frame::Boton& b) { b.alpha_factor = alpha; });
}

// Called only once a walk has been accepted, so a refused walk leaves the area buttons in place.
void dismiss_area_buttons() { plat::rt().user_event_all<BotonMap>(10); }

// The area of an "lv<area>" command; -1 for anything else.
int area_of_command(const std::string& command) {
  if (command.size() <= 2 || command.compare(0, 2, "lv") != 0) return -1;
  int area = -1;
  const char* first = command.data() + 2;
  const char* last = command.data() + command.size();
  // from_chars stops at the first character that is no digit, so the end must be the end of the
  // text: "lv12" gives 12, "lv3x" gives -1. "lv-2" parses as -2 and fails the sign test, and a
  // number too large for int fails on err.
  const auto [end, err] = std::from_chars(first, last, area);
  return err == std::errc() && end == last && area >= 0 ? area : -1;
}

void save_main_set() {
  // A failed save has told the player; the last whole save is kept.
  if (!startup::zl_game_save_all()) plat::log_line("map: the main save set was not written whole");
}

}  // namespace

// --- Entry -----------------------------------------------------------------------

void CTRLMap::on_create() {
  startup::battle_handover().current_battle_level_id = -1;
  // With ok at 0 no drag starts until the entry chain has reached the main buttons.
  ok = 0;
  p_move = 1;
  intro_id_area = -1;
  state().area_discovering_id = -1;
  // Marks that this visit has no path yet, so on_room_end deletes only an index set after this
  // point.
  state().path_found = -1;
  str_current_progress = startup::exploration_percentage_text(world());
  startup::battle_handover_reset_for_map();
  cover = frame::loading_screen_enter(id);
  // Worlds count from 0 inside and from 1 on the plate: world 0 reads as 1.
  str_world = frame::replace_all(frame::system_string_get("s_world"), "%WORLD%", std::to_string(world() + 1));
  str_world_name = frame::system_string_get("world_name_" + std::to_string(world()));
  plat::rt().create<objTopInfo>(plat::rt().gui_width() / 2, kTopInfoY);
  alarm[kPlaceAvatarTimer] = 1;
  // Layer 2 starts hidden; the first swap comes after half the room's
  // frame rate in units.
  plat::Runtime& rt = plat::rt();
  rt.background(1).visible = true;
  rt.background(2).visible = false;
  // At a room speed of 60 this is 30 units, the same as every later swap; at 30 the first one
  // comes after 15.
  frame::set_alarm(id, kBackdropAlarm, rt.room_speed() / 2.0, frame::kAlarmEventFamily, kBackdropAlarm, "");
}

int CTRLMap::avatar_area() const {
  const MapChara* c = avatar();
  return c ? c->current_level : -1;
}

void CTRLMap::place_avatar() {
  const auto& last = startup::state().last_chara_position;
  const auto& defaults = gamedata::state().default_chara_position;
  const size_t w = static_cast<size_t>(world());
  // The saved area comes first, then the world's default, then 0. A list too short for this world
  // counts as having no entry.
  double area = w < last.size() ? last[w] : -1;
  if (area < 0) area = w < defaults.size() ? defaults[w] : 0;
  // An area outside the world (a damaged save) puts the avatar on its start.
  if (area >= gamedata::world_get_levels(world())) area = w < defaults.size() ? defaults[w] : 0;
  MapChara* c = avatar();
  if (!c) return;
  c->myCTRL = id;
  c->stand_on(world(), static_cast<int>(area));
  frame::set_camera_abs(c->x);
  frame::set_camera_instant();
}

// The avatar's area is stored before the save, so the set written here already holds it. Clearing
// path_found after the delete keeps the same path from being deleted twice.
void CTRLMap::on_room_end() {
  if (state().path_found >= 0) plat::path_delete(state().path_found);
  state().path_found = -1;
  store_avatar_area();
  save_main_set();
}

void CTRLMap::store_avatar_area() {
  auto& last = startup::state().last_chara_position;
  const size_t w = static_cast<size_t>(world());
  // Without an avatar the area would read as -1, so the stored value is left alone then.
  if (w < last.size() && avatar()) last[w] = avatar_area();
}

// --- Timers, backgrounds and the plate ----------------------------------------------

void CTRLMap::on_alarm(int timer) {
  // Alarms set through frame::set_alarm and the counters in alarm[] both arrive here, so their
  // numbers share one range and must stay distinct.
  switch (timer) {
    // Armed by "mnGraphLoaded", so the cover stays up until the graph is there. Setting
    // plate_fading hands the chain on to on_step.
    case kStartAlarm:
      frame::loading_screen_lift(cover);
      frame::bgm_play(frame::kTrackWorldMap);
      plate_fading = 1;
      break;
    case kBackdropAlarm: {
      plat::Runtime& rt = plat::rt();
      // Swapping alternates the two layers only because on_create shows one and hides the other;
      // two equal flags would never change. The alarm fires once, so it is set again each time.
      std::swap(rt.background(1).visible, rt.background(2).visible);
      frame::set_alarm(id, kBackdropAlarm, kBackdropUnits, frame::kAlarmEventFamily, kBackdropAlarm, "");
      break;
    }
    case kCeremonyAlarm:
      // "mnCheckGrow" is the command passed along for the ceremony to answer with. It repeats the
      // growth check, so Zorlets that are ready follow one another until none is left.
      if (hooks().growth_ceremony_open) hooks().growth_ceremony_open(id, grow_target, "mnCheckGrow");
      break;
    case kPlaceAvatarTimer: place_avatar(); break;
    case kNextDiscoveryTimer: look_for_discovery(); break;
    default: break;
  }
}

void CTRLMap::on_step() {
  scroll_backdrops();
  fade_plate_in();
  // The target is set again each frame because the avatar's x changes as it walks; "displayMap"
  // ends the following.
  if (follow_chara == 1)
    if (const MapChara* c = avatar()) frame::set_camera_abs(c->x);
}

void CTRLMap::scroll_backdrops() {
  plat::BackgroundLayer& clouds = plat::rt().background(0);
  clouds.x -= kCloudDrift * frame::state().sys_speed;
  // Adding the wrap width instead of setting 0 keeps the overshoot, so the drift shows no jump:
  // -700.1 becomes -0.1. At a sys_speed of 1 a full turn takes about 4375 frames.
  if (clouds.x < -kCloudWrap) clouds.x += kCloudWrap;
}

// The fade takes about 20 frames at a sys_speed of 1. Its end also drives the entry chain: the
// flag is cleared before the discoveries are looked for, so that happens once.
void CTRLMap::fade_plate_in() {
  if (plate_fading != 1) return;
  plate_alpha += kPlateFade * frame::state().sys_speed;
  if (plate_alpha < 1) return;
  plate_alpha = 1;
  plate_fading = 0;
  look_for_discovery();
}

// --- Discoveries and growth ----------------------------------------------------------

void CTRLMap::look_for_discovery() {
  intro_id_area = map_next_discovery(world());
  if (intro_id_area >= 0)
    send_command("mnDiscoverArea");
  else
    on_user_event(kGrowthCheckEvent);
}

void CTRLMap::check_growth() {
  // The hook is tested first, so without a ceremony to open the team is not asked and grow_target
  // keeps its value. Index 0 is a valid Zorlet, hence the test against 0.
  if (hooks().growth_ceremony_open && (grow_target = team_first_ready_to_grow()) >= 0) {
    frame::set_alarm(id, kCeremonyAlarm, kCeremonyUnits, frame::kAlarmEventFamily, kCeremonyAlarm, "");
    return;
  }
  // Any value but "none" takes the player straight to the creatures menu. The main and area
  // buttons are then made when it closes, by on_close_overlay.
  if (frame::state().dg_zorletMenu_last_return != "none") {
    send_command("mnZorlets");
    return;
  }
  ok = 1;
  send_command("mnMain");
  send_command("displayMap");
}

// --- Commands ----------------------------------------------------------------------

CTRLMap::Handler CTRLMap::handler_of(const std::string& command) {
  static const std::unordered_map<std::string, Handler> kHandlers = {
      {"mnGraphLoaded", &CTRLMap::on_graph_loaded},   {"mnDiscoverArea", &CTRLMap::on_discover_area},
      {"mnNewAreaDone", &CTRLMap::on_new_area_done},  {"mnCheckGrow", &CTRLMap::on_check_grow},
      {"mnMain", &CTRLMap::on_main},                  {"displayMap", &CTRLMap::on_display_map},
      {"mnZoneInfo", &CTRLMap::on_zone_info},         {"mnZorlets", &CTRLMap::on_zorlets},
      {"mnOptions", &CTRLMap::on_options},            {"mnZLClose", &CTRLMap::on_close_overlay},
      {"mnRefuge", &CTRLMap::on_refuge},              {"mnRefugeGo", &CTRLMap::on_refuge_go},
      {"mnStoreGo", &CTRLMap::on_store_go},           {"mnDungeonGo", &CTRLMap::on_dungeon_go},
  };
  // An unknown command gives nullptr, not an error, so that on_user_event can still try it as an
  // area.
  const auto it = kHandlers.find(command);
  return it == kHandlers.end() ? nullptr : it->second;
}

void CTRLMap::on_user_event(int n) {
  if (n == kGrowthCheckEvent) {
    check_growth();
    return;
  }
  if (n != 10) return;
  const std::string command = valueReturn.str();
  if (Handler h = handler_of(command)) {
    (this->*h)();
    return;
  }
  // Text that is neither in the table nor an area command is dropped without effect.
  const int area = area_of_command(command);
  if (area >= 0) walk_or_open(area);
}

void CTRLMap::on_graph_loaded() {
  frame::set_alarm(id, kStartAlarm, kStartUnits, frame::kAlarmEventFamily, kStartAlarm, "");
}

void CTRLMap::on_discover_area() { map_discover_area(intro_id_area); }

void CTRLMap::on_new_area_done() {
  // The area is marked as done first; the search for the next one runs from the timer, not inside
  // this command.
  map_discovery_done(world());
  alarm[kNextDiscoveryTimer] = 1;
}

void CTRLMap::on_check_grow() { on_user_event(kGrowthCheckEvent); }

void CTRLMap::on_main() {
  // The three buttons get delays of 2, 4 and 6, so they come in one after another. On a GUI 800
  // wide the right-hand column stands at x 765.
  frame::Boton* creatures_button = frame::boton_new(id, kCreaturesX, kCreaturesY, 1,
                                                    plat::sprite("spr_icon_creature_menu"), -1, "mnZorlets",
                                                    kButtonDelayStep);
  creatures_button->notif_enabled = startup::state().unread_notifications == 1 ? 1 : 0;
  button_notify = creatures_button->id;
  const double x = plat::rt().gui_width() - kColumnInset;
  frame::boton_mm_new(id, x, kOptionsY, -1, plat::sprite("spr_icon_options"), 1, "mnOptions", 2 * kButtonDelayStep);
  frame::boton_mm_new(id, x, kHomeY, -1, plat::sprite("spr_icon_home"), 1, "mnRefuge", 3 * kButtonDelayStep);
}

void CTRLMap::fill_area_texts() {
  const MapAreaTexts t = map_area_texts(world(), avatar_area());
  str_zone_level = t.level;
  str_zone_kind = t.kind;
  str_zone_name = t.name;
  icon_zone = t.icon;
}

void CTRLMap::on_display_map() {
  // The old bar goes before a new one is made, or two would stand on the map. The lookup covers an
  // id whose bar no longer exists.
  if (plat::rt().find(area_bar)) plat::rt().user_event(area_bar, 10);
  set_buttons_alpha(1);
  map_places_show_buttons();
  // The texts must be refreshed before the bar is made from them, since the avatar may have
  // reached another area.
  fill_area_texts();
  ok = 1;
  follow_chara = 0;
  area_bar = boton_map_action_new(id, {str_zone_level, str_zone_kind, str_zone_name, icon_zone}, "mnZoneInfo")->id;
  info_display = 1;
  startup::state().notif_space_y = kNotifSpace;
}

void CTRLMap::walk_or_open(int area) {
  MapChara* c = avatar();
  if (!c) return;
  // A tap on the avatar's own area needs no walk: the camera centres on it and its panel or shop
  // opens.
  if (area == c->current_level) {
    frame::set_camera_abs(c->x);
    send_command("mnZoneInfo");
    return;
  }
  // An area no route joins starts no walk: the map stays as it is.
  if (!c->walk_to(world(), area)) return;
  dismiss_area_buttons();
  // From here until "displayMap" the map is dimmed and takes no new drag, and the camera follows
  // the avatar.
  ok = 0;
  set_buttons_alpha(kDimmed);
  if (plat::rt().find(area_bar)) plat::rt().user_event(area_bar, 10);
  follow_chara = 1;
}

void CTRLMap::hide_map() {
  frame::dismiss_buttons();
  // Clearing p_move also halts a drag already under way, since on_global_hold tests it each time.
  // on_close_overlay sets it back to 1.
  p_move = 0;
  info_display = 0;
  startup::state().notif_space_y = 0;
}

void CTRLMap::on_zone_info() {
  ok = 0;
  hide_map();
  const int area = avatar_area();
  // A shop is entered directly only when its area is unlocked; a locked one opens the area panel
  // like any other place.
  const bool shop = gamedata::level_is_unlocked(world(), area) == 1 &&
                    gamedata::world_area_get_kind(world(), area, gamedata::kAreaShop) == gamedata::kAreaShop;
  if (shop)
    frame::loading_screen_leave(id, "mnStoreGo");
  else
    area_panel_open(id, world(), area, "mnZLClose");
}

void CTRLMap::on_zorlets() {
  hide_map();
  frame::set_onbar_default();
  // The map stands no Zorlet figures, so no status panel is left to close.
  if (hooks().creature_hub_open)
    hooks().creature_hub_open(id, "mnZLClose");
  else
    send_command("mnZLClose");
}

void CTRLMap::on_options() {
  hide_map();
  frame::set_onbar_default();
  map_menu_open(id, "mnZLClose");
}

void CTRLMap::on_close_overlay() {
  // Clears the overlay's buttons first, because the two commands below make the map's own set
  // anew.
  frame::dismiss_buttons();
  send_command("displayMap");
  send_command("mnMain");
  p_move = 1;
}

void CTRLMap::on_refuge() {
  ok = 0;
  frame::loading_screen_leave(id, "mnRefugeGo");
}

// The save has to come before goto_room. Callers that pass false rely on the save in on_room_end.
void CTRLMap::leave_for(const char* room, bool save) {
  frame::flush_memory();
  if (save) save_main_set();
  plat::rt().goto_room(room);
}

void CTRLMap::on_refuge_go() {
  store_avatar_area();
  leave_for(startup::kRoomRefuge, false);
}

void CTRLMap::on_store_go() {
  if (plat::room_find(kRoomStore)) {
    leave_for(kRoomStore, true);
    return;
  }
  // A map run without the shop's room (the map on its own) lifts the
  // cover and shows the map again.
  plat::rt().each<frame::objLoadingDisplay>([this](frame::objLoadingDisplay& d) {
    // Only the covers that belong to this controller are lifted.
    if (d.myCTRL == id) d.fade_out();
  });
  send_command("mnZLClose");
}

void CTRLMap::on_dungeon_go() { leave_for(kRoomFloor, true); }

// --- Drag --------------------------------------------------------------------------

void CTRLMap::on_global_press() {
  // Whether a press may pan is settled here once, so a press begun while the map was busy never
  // turns into a drag later.
  drag_tracked = ok == 1 && p_move == 1 && !plat::rt().any<frame::BotonHex>();
  drag_x = plat::rt().input().pointer(0).gui_x;
}

void CTRLMap::on_global_hold() {
  if (!drag_tracked || p_move != 1) return;
  plat::Runtime& rt = plat::rt();
  const double gx = rt.input().pointer(0).gui_x;
  if (moving == 0) {
    // drag_x stays at the press point inside the slop, so the first pan covers the whole way:
    // pressed at 100, a finger at 110 does nothing and at 118 pans by 18.
    if (std::fabs(gx - drag_x) <= kDragSlop) return;
    frame::deselect_buttons();
    moving = 1;
  }
  // The camera moves against the finger, scaled from GUI to room units: with a view 960 wide on a
  // GUI of 800, 10 units to the left move it 12 to the right.
  frame::set_camera((drag_x - gx) * (rt.view().w / rt.gui_width()));
  if (frame::objMenuBar* bar = frame::menu_bar()) bar->previa_camara = bar->centro_camara;
  drag_x = gx;
}

void CTRLMap::on_global_release() {
  drag_tracked = false;
  // If this stayed 1, the next press would pan without passing the slop.
  moving = 0;
}

// --- The world plate ------------------------------------------------------------------

void CTRLMap::on_draw_gui() {
  if (info_display != 1 || plate_alpha <= 0) return;
  const double right = plat::rt().gui_width() - kPlateInset;
  // The sprite is drawn at half size, so it spans 280 units. On a GUI 800 wide, right is 794, cx
  // 654 and left 514, which puts the names at 538 and the percentage's right edge at 770.
  const double cx = right - kPlateHalfWidth * kPlateScale, left = cx - kPlateHalfWidth * kPlateScale;
  plat::draw::sprite(plat::sprite(kPlateImage), 0, cx, 0, kPlateScale, kPlateScale, 0, 0xFFFFFF, plate_alpha);
  frame::draw_set_alpha(plate_alpha);
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_font(frame::font_of(frame::FontRole::Small));
  frame::draw_onbar_color(left + kPlateTextInset, kWorldLineY, str_world, frame::state().palette.color_orange);
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_onbar(left + kPlateTextInset, kNameLineY, str_world_name);
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_set_font(frame::font_of(frame::FontRole::Title));
  frame::draw_onbar_color(right - kPlateTextInset, kPercentLineY, str_current_progress,
                          frame::state().palette.color_orange);
  // The text alpha is shared drawing state; left faded, it would carry over to whatever is drawn
  // next.
  frame::draw_set_alpha(1);
}

}  // namespace dungeon
