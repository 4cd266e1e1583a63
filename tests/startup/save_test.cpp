/*
 * Builds the fresh game that the save tests run in, fills it with sample data and reads the save
 * files back as text. SetUp moves the data folder to one of the test's own and calls start_up,
 * which resets the global states and then builds tables and empty containers; the fill functions
 * need those containers to exist. Two variants give two distinguishable games, so a test can tell
 * which save it got back. TearDown restores the folder that was in use before.
 */
#include "tests/startup/save_test.h"

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_lists.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/room_templates.h"
#include "gamedata/world_graph.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/control_flags.h"
#include "startup/save_cache.h"
#include "startup/save_io.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/support/test_env.h"

namespace {

// The order is the chain order that set_files hands out, with the profile last, so a test that
// walks the chain depends on it.
const std::vector<std::string> kSetFiles = {"savedata/zorlets",       "savedata/decor",
                                            "savedata/inventory",     "savedata/zorldex",
                                            "savedata/notifications", "savedata/specialevents",
                                            "savedata/profile"};

void push_all(int list, const std::vector<double>& items) {
  for (double v : items) plat::list_get(list)->push_back(v);
}

// Map keys are an id and a field name, so the ids 0 to 2 match the entries of zorlet_list. Id 1 is
// the one in the egg list and has stage -1. The level of id 2 is fractional (12.5 for variant 0)
// so that a save which drops fractions shows up.
void fill_zorlets(int v) {
  creatures::State& c = creatures::state();
  frame::zl_map_add(c.zorlet_map, "0_kind", 3 + v);
  frame::zl_map_add(c.zorlet_map, "0_name", v == 0 ? "Pip" : "Brisa");
  frame::zl_map_add(c.zorlet_map, "1_kind", 8);
  frame::zl_map_add(c.zorlet_map, "1_stage", -1);
  frame::zl_map_add(c.zorlet_map, "2_level", 12.5 + v);
  push_all(c.zorlet_list, {2, 1, 0});
  push_all(c.zorlet_list_eggs, {1});
  push_all(c.zorlet_list_favourites, {0});
  c.nzorlets = 3;
  c.zorletMaxID = 3 + v;
  c.team_zorlets = 2;
  c.team_zorlet = {2, v};
}

void fill_zorldex(int v) {
  creatures::zorldex_register(3 + v, 0);
  creatures::zorldex_register(9, 1);
  creatures::zorldex_zorlet_set_seen(17);
}

void fill_inventory(int v) {
  gamedata::inventory_add(14, 3 + v);
  gamedata::inventory_add(0, 8);
  gamedata::inventory_add(5, 2);
}

// The fourth argument-dependent call adds the pair 4, v: variants 0 and 1 make a new pair beside
// 4, 2, while variant 2 would add to that same pair again.
void fill_decor(int v) {
  gamedata::decor_add(3, 0, 1);
  gamedata::decor_add(4, 2, 1);
  gamedata::decor_add(4, v, 1);
  gamedata::decor_add(1, 0, 1 + v);
  gamedata::decor_add(0, 1, 2);
  gamedata::decor_add(2, 0, 1);
  gamedata::State& g = gamedata::state();
  frame::zl_map_add(g.refuge_decor_map, "carpet_id", 2);
  frame::zl_map_add(g.refuge_decor_map, "curtain_id", 0);
  gamedata::decor_save_ext(0, 1, 439, 143 + v);
  gamedata::decor_save_ext(2, 0, 345, 233);
}

// The counts grow with the variant, but the flag follows only its parity: variants 0 and 2 share
// it and differ by dungeon_floor, 7 against 9.
void fill_progress(int v) {
  gamedata::State& g = gamedata::state();
  g.dungeon_floor[0] = 7 + v;
  g.dungeon_floor_record[0] = 9;
  g.dungeon_upstairs[0] = 0;
  g.dungeon_session_eggs[0] = 2;
  g.dungeon_check_shrine[0] = 0;
  g.level_unlocked[0][2] = 1;
  g.level_intro_unlock[0][2] = v % 2;  // flags are 0 or 1
}

void fill_notifications(int v) {
  startup::State& s = startup::state();
  frame::zl_map_add(s.notification_map, "7_title", "Welcome back");
  frame::zl_map_add(s.notification_map, "7_kind", 2);
  s.notifications_last_id = 7 + v;
  s.notifications_last_news_id = 4;
  // Writing 3.0 makes the sum a double; a plain int variable in a braced list of doubles would be
  // a narrowing and not compile.
  push_all(s.notification_list_inv, {7, 3.0 + v});
  push_all(s.notification_list_ingame, {3});
  s.unread_notifications = 1;
  s.unread_notifications_real = 1;
  s.unread_events = v % 2;
}

void fill_festivals(int v) {
  frame::State& f = frame::state();
  frame::zl_map_add(f.festival_map, "2_choice", 1);
  frame::zl_map_add(f.festival_map, "2_points", 340 + v);
  frame::zl_map_add(f.festival_map, "fest_item_name_2", "Moon shells");
  push_all(startup::state().festival_list, {2});
  push_all(f.festival_results_list, {2, 1.0 + v});
  f.current_dateevent = 2;
}

// Names only tell variant 0 from the rest, so variants 1 and 2 both give KESTREL and differ in
// coins (1235 and 1236) and playtime hours.
void fill_profile(int v) {
  frame::State& f = frame::state();
  gamedata::State& g = gamedata::state();
  startup::State& s = startup::state();
  f.rescuer = v == 0 ? "LUMI" : "KESTREL";
  f.rescuer_id = 4521;
  g.coins = 1234 + v;
  g.hearts = 5;
  g.magmarocks = 450;
  g.chromacrystals = 3;
  s.chara_version = 7;
  f.game_playtime_secs = 1234;
  f.game_playtime_hours = 5 + v;
  s.osec_code = "k3y-of-rescuer-4521";
  s.last_shop_day = 45000.25;
  f.config_language_type = 1;
  f.config_bgm_enabled = 0;
  f.config_sfx_enabled = 1;
  s.config_notifications = 0;
  f.config_saving = 1;
  f.config_quality = 2;
  s.last_chara_position = {4};
  s.game_event_done[0] = 1;
  s.game_event_done[13] = 1;
  s.game_event_done[6] = v % 2;
  startup::control_var_set("g_tutorial_0", 1);
  startup::control_var_set("shrine_enabled_2", 1);
  frame::zl_map_add(s.charas_cached_map, "12_name", v == 0 ? "Rival" : "Other");
}

std::string read_or_empty(const std::string& name) { return plat::read_text(name).value_or(""); }

}  // namespace

// The old folder is remembered before it is replaced, and any file fault left set is cleared
// before start_up runs. A fixture that overrides SetUp must call this one first, since its own
// steps rely on the states made here.
void SaveTest::SetUp() {
  saved_data_dir_ = plat::data_dir();
  plat::set_data_dir(testenv::fresh_dir("save"));
  startup::set_file_fault({});
  start_up();
}

void SaveTest::TearDown() {
  startup::set_file_fault({});
  plat::containers_reset();
  plat::set_data_dir(saved_data_dir_);
}

// The resets come before the creators because the states hold the ids of the containers; a reset
// afterwards would lose them. It can be called again within a test to imitate a restart: memory
// starts empty while the files in the data folder stay.
void SaveTest::start_up() {
  plat::containers_reset();
  frame::reset_state();
  creatures::reset_state();
  gamedata::reset_state();
  startup::reset_state();
  creatures::zorlets_load();
  gamedata::db_inventory_create();
  gamedata::inventory_create();
  creatures::zorldex_create();
  gamedata::db_worlds_create();
  gamedata::decor_load();
  gamedata::decor_storage_create();
  gamedata::home_layout_create();
  gamedata::db_level_rooms_create();
  gamedata::room_models_construct();
  creatures::create_containers();
  startup::create_saved_game_containers();
}

void SaveTest::fill_sample_state(int variant) {
  fill_zorlets(variant);
  fill_decor(variant);
  fill_progress(variant);
  fill_zorldex(variant);
  fill_inventory(variant);
  fill_notifications(variant);
  fill_festivals(variant);
  fill_profile(variant);
}

std::vector<std::string> SaveTest::set_files(int bk) {
  std::vector<std::string> out;
  for (const std::string& f : kSetFiles) out.push_back(startup::save_file_name(f, bk));
  return out;
}

// A missing file gives no entry while an empty one gives an entry with "", so comparing two maps
// also compares which files exist.
std::map<std::string, std::string> SaveTest::set_texts(int bk) {
  std::map<std::string, std::string> out;
  std::vector<std::string> names = set_files(bk);
  names.push_back(startup::kCacheFile);
  for (const std::string& name : names)
    if (auto text = plat::read_text(name)) out[name] = *text;
  return out;
}

// The map is taken by value, so the caller's copy keeps its cache entry.
std::map<std::string, std::string> SaveTest::without_cache(std::map<std::string, std::string> texts) {
  texts.erase(startup::kCacheFile);
  return texts;
}

// A failed ASSERT leaves only this helper; the calling test is marked failed but carries on.
void SaveTest::put_file(const std::string& name, const std::string& text) {
  ASSERT_TRUE(plat::write_text(name, text)) << name;
}

// A missing file and an empty one look the same here; set_texts tells them apart.
std::string SaveTest::file_text(const std::string& name) { return read_or_empty(name); }

// An unknown list gives an empty vector, and a string entry reads as 0, so this suits lists of
// numbers.
std::vector<double> SaveTest::values(int list) {
  std::vector<double> out;
  if (const plat::ValueList* l = plat::list_get(list))
    for (const plat::ListSlot& s : l->slots()) out.push_back(s.value.real());
  return out;
}

// The data folder is switched only for the save and the read, and put back before the check, so
// the test's own files are not touched. Comparing the result with an earlier one shows whether two
// states would be saved alike.
std::map<std::string, std::string> SaveTest::texts_of_state() {
  const std::string dir = plat::data_dir();
  plat::set_data_dir(testenv::fresh_dir("scratch"));
  const bool whole = startup::zl_game_save_all();
  std::map<std::string, std::string> texts = set_texts(0);
  plat::set_data_dir(dir);
  EXPECT_TRUE(whole);
  return texts;
}
