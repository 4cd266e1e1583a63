/*
 * Starts the program and brings a playable state into memory, either from the saved game or as a
 * new one. CTRLinit moves from timer to timer: the display, then the tables and the load, then a
 * check once the texts are in, and last either the way onward or a message that the data was not
 * loaded. The free functions do the work on the shared states, so another owner can prepare the
 * game too. Their order matters, since containers and tables must be there before a load fills
 * them.
 */
#include "startup/ctrl_init.h"

#include <functional>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_lists.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "gamedata/conversation_table.h"
#include "gamedata/currencies.h"
#include "gamedata/daily_prices.h"
#include "gamedata/date_events.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/home_styles.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/record_maps.h"
#include "gamedata/npc_table.h"
#include "gamedata/room_templates.h"
#include "gamedata/shrine_table.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "startup/hooks.h"
#include "startup/profile_fields.h"
#include "startup/rooms.h"
#include "startup/save_record.h"
#include "startup/save_recovery.h"
#include "startup/save_set.h"
#include "startup/settings.h"
#include "startup/state.h"
#include "startup/strings_loader.h"

namespace startup {

namespace {

constexpr double kMasterGain = 0.9;
constexpr const char* kNewRescuerName = "Zorlets Pigmora";

// A hook may be unset; calling an empty std::function would throw, so it is skipped.
void run(const std::function<void()>& f) {
  if (f) f();
}

// The static tables, in the one order start-up builds them. The battle's
// three are built by the battle, which registers them when it starts.
void run_builders() {
  const auto& h = hooks();
  // The hooks are copied into this array, so one has to be set before this runs for its table to
  // be built.
  const std::function<void()> builders[] = {
      gamedata::db_dateevent_create, gamedata::db_worlds_create,       gamedata::db_inventory_create,
      creatures::zorlets_load,       gamedata::decor_load,             gamedata::inventory_create,
      creatures::zorldex_create,     h.skills_load,                    gamedata::db_level_rooms_create,
      gamedata::db_npc_create,       gamedata::db_conversation_create, h.monsters_load,
      gamedata::db_shrines_create,   gamedata::db_refuge_style_create, h.type_matrix_create,
      gamedata::room_models_construct,
  };
  for (const auto& build : builders) run(build);
}

// Starter items of a new game: (item, units), in the order they are added.
constexpr std::pair<int, double> kStarterItems[] = {{14, 3}, {18, 5}, {0, 8}, {12, 6}, {5, 2}};

// Empties the map but keeps its id, so other holders of the id still reach it; an id without a map
// is ignored.
void clear_map(int id) {
  if (plat::KeyedMap* m = plat::map_get(id)) m->clear();
}

void clear_list(int id) {
  if (plat::ValueList* l = plat::list_get(id)) l->clear();
}

}  // namespace

// The tests run from the top down and the first match wins. A desktop display 1440 high gets 4,
// the same height elsewhere gets 2, as 3 and 4 need a desktop; a height of 720 gives 2 on a
// desktop but 1 elsewhere.
int recommended_quality(bool desktop, int h) {
  if (desktop && h >= 1440) return 4;
  if (desktop && h >= 960) return 3;
  if ((desktop && h >= 720) || h >= 900) return 2;
  if (h >= 480) return 1;
  return 0;
}

void build_static_tables() { run_builders(); }

// Interrupted saves are settled before anything is read, the error flag is cleared so that a later
// check sees this load's result, and the language is taken after the load. The function returns
// before the texts are in: the owner must wait for the command mnSystemStringsLoaded.
void prepare_saved_game(plat::InstanceId owner) {
  recover_interrupted_saves();
  create_load_containers();
  state().error_loading_saved_data_init = 0;
  build_static_tables();
  create_player_containers();
  load_saved_game_or_new_game();
  gamedata::store_prices_load();
  frame::state().game_lang = frame::get_game_lang();
  plat::rt().create<objSystemStringsLoader>(0, 0)->myCTRL = owner;
}

void create_player_containers() {
  creatures::state().team_zorlets = 0;
  gamedata::renew_map(state().control_map);
  creatures::create_containers();
  gamedata::decor_storage_create();
  gamedata::home_layout_create();
  gamedata::State& g = gamedata::state();
  gamedata::renew_list(g.items_sell_price);
  g.items_sell_time = -1;
}

void create_load_containers() {
  gamedata::renew_map(gamedata::state().room_model_map);
  create_saved_game_containers();
}

// Builds the same containers and tables as prepare_saved_game(), but from reset states, without
// recovering or loading files and without starting the texts loader.
void reset_and_prepare_saved_game() {
  frame::reset_state();
  creatures::reset_state();
  gamedata::reset_state();
  reset_state();
  create_load_containers();
  build_static_tables();
  create_player_containers();
}

void load_saved_game_or_new_game() {
  // A set that failed may have applied its first files, and an accepted
  // profile of an old version all of its fields, before the set was found
  // incomplete: the new game starts from the profile fields as they were
  // before the load (the other files' contents it clears itself).
  LineRecord first_values;
  profile_fields_write(first_values.id());
  // The second load is tried only when the first does not return 1. Either success keeps the
  // loaded profile and skips both the restore and new_game().
  if (zl_game_load_all() == 1 || zl_game_load_all_bk() == 1) return;
  profile_fields_apply(first_values.id());
  new_game();
}

// Clears as well as sets, since a failed load may already have filled some of these containers.
void new_game() {
  auto& st = state();
  auto& fr = frame::state();
  st.notifications_last_news_id = 0;
  fr.config_language_type = 0;
  gamedata::inventory_clear();
  for (int map : {st.charas_cached_map, st.notification_map, fr.festival_map}) clear_map(map);
  for (int list : {st.notification_list_inv, st.notification_list_ingame, st.notification_list_official,
                   st.festival_list, fr.festival_results_list})
    clear_list(list);
  fr.current_dateevent = -1;
  auto& gd = gamedata::state();
  gd.coins = gd.hearts = gd.magmarocks = gd.chromacrystals = 0;
  std::fill(st.last_chara_position.begin(), st.last_chara_position.end(), -1);
  std::fill(st.game_event_done.begin(), st.game_event_done.end(), 0);
  st.config_notifications = 1;
  fr.config_saving = 0;
  fr.config_quality = recommended_quality(plat::is_desktop(), plat::display_height());
  // Stands until CTRL_FirstTime stores the name the player types.
  fr.rescuer = kNewRescuerName;
  fr.rescuer_id = -1;
  st.osec_code.clear();
  creatures::clear_containers();
  clear_map(st.control_map);
  fr.game_playtime_secs = fr.game_playtime_hours = 0;
  st.last_shop_day = 0;
  st.notifications_last_id = 0;
  creatures::zorldex_create();
  gamedata::decor_start_new_game();
  // Relies on the inventory_clear() above; without it, units from a partly applied save could
  // remain beside these.
  for (const auto& [item, units] : kStarterItems) gamedata::inventory_add(item, units);
}

// --- The controller ----------------------------------------------------------------

void CTRLinit::on_create() {
  ok = 1;
  moving = 0;
  p_move = 1;
  valueReturn = plat::Value("none");
  // Counts as resolved until the check timer finds a load error.
  sms_resolved = 1;
  auto& fr = frame::state();
  // Early values for the time before the load; prepare_saved_game() sets the language again.
  fr.config_quality = recommended_quality(plat::is_desktop(), plat::display_height());
  fr.game_lang = "en";
  state().wvr_srvKey = settings::kServerRequestKeyBase64;
  gamedata::renew_list(state().notification_list);
  gamedata::renew_map(gamedata::state().minimap_data);
  plat::datetime_set_mode(plat::DateMode::Utc);
  plat::rules_random().reseed_from_clock();
  plat::set_double_tap_right_click(false);
  frame::loading_screen_new();
  // The display timer runs out first, after 1 step against 20, so the window is set up before the
  // tables and the load begin.
  alarm[kTablesTimer] = 20;
  alarm[kDisplayTimer] = 1;
  plat::audio().set_master_gain(kMasterGain);
}

void CTRLinit::on_alarm(int timer) {
  switch (timer) {
    case kDisplayTimer: set_display(); break;
    case kTablesTimer: build_tables_and_load(); break;
    case kCheckTimer:
      // The start timer is set with or without an error; this field alone makes start_or_report()
      // pick the message.
      if (state().error_loading_saved_data_init == 1) sms_resolved = 0;
      alarm[kStartTimer] = 2;
      break;
    case kStartTimer: start_or_report(); break;
    default: break;
  }
}

void CTRLinit::set_display() {
  if (plat::is_desktop()) {
    plat::window_center();
    plat::window_set_fullscreen(true);
  }
  auto& st = state();
  st.battleFX_shader_enabled = plat::draw::shaders_supported() ? 1 : 0;
  st.blend_shader_enabled = plat::draw::shaders_supported() ? 1 : 0;
}

void CTRLinit::build_tables_and_load() {
  // Before anything of the saved game is read: the files a stopped save
  // left different from its journal are rewritten, so the load finds one
  // set whole.
  prepare_saved_game(id);
}

void CTRLinit::start_or_report() {
  if (sms_resolved == 1) {
    // The capture (of the dungeon) visits the templates, then enters the
    // warnings screen; without it, start-up goes there directly.
    if (hooks().start_capture) hooks().start_capture();
    else plat::rt().goto_room(kRoomWarnings);
    return;
  }
  plat::rt().create<frame::objAlarm>(0, 0);
  plat::rt().create<frame::objMenuBar>(0, 0);
  frame::message_new(id, frame::system_string_get("al_header_notloaded_gamedata"),
                     frame::system_string_get("al_body_notloaded_gamedata"), "mnContinue");
  // The loading cover is still up and would hide the message, so each one is moved back and its
  // icon turned off.
  plat::rt().each<frame::objLoadingDisplay>([](frame::objLoadingDisplay& cover) {
    cover.depth = 100000;  // behind everything
    cover.draw_loading_icon = 0;
  });
}

void CTRLinit::on_user_event(int n) {
  if (n != 10) return;
  const std::string cmd = valueReturn.str();
  if (cmd == "mnSystemStringsLoaded") {
    // The check waits for the texts because the error message is made from them.
    alarm[kCheckTimer] = 1;
  } else if (cmd == "mnContinue") {
    // Marks the failure as answered, so the next start_or_report() goes onward instead of showing
    // the message again.
    sms_resolved = 1;
    alarm[kStartTimer] = 2;
  }
}

}  // namespace startup
