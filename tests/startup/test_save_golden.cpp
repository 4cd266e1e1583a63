#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/decor_storage.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/state.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/save_cache.h"
#include "startup/save_io.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

#ifndef ZL_SOURCE_DIR
#define ZL_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

// Save sets written by earlier builds and committed as test data: the salts
// and the file formats must keep reading them. The first holds sample
// values set by hand; the second a short game played through the game's
// own code.
const fs::path kGoldenDir = fs::path(ZL_SOURCE_DIR) / "tests/startup/golden";
const fs::path kPlayedDir = fs::path(ZL_SOURCE_DIR) / "tests/startup/golden_played";

constexpr uint64_t kPlayedSeed = 7031;

// A short game: a new game's starter decor and items, the starter egg
// hatched and raised, a second egg found, items and a decor piece gained,
// coins, play time and the first tutorial flags.
void play_a_short_game() {
  plat::random_reset_all(kPlayedSeed);
  startup::new_game();
  frame::State& f = frame::state();
  f.rescuer = "Lumi";
  creatures::zorlet_new(3, 0);
  creatures::zorlet_grow(0);
  creatures::zorlet_levelup(0, 4);
  creatures::State& c = creatures::state();
  c.team_zorlets = 1;
  c.team_zorlet[0] = 0;
  creatures::zorlet_new(9, 0);
  gamedata::inventory_add(0, 2);
  gamedata::inventory_add(7, 1);
  gamedata::decor_add(0, 4, 1);
  gamedata::state().coins = 180;
  gamedata::state().magmarocks = 35;
  f.game_playtime_secs = 1312;
  f.game_playtime_hours = 1;
  startup::control_var_set("g_tutorial_0", 1);
  startup::control_var_set("g_tutorial_1", 1);
}

class GoldenSet : public SaveTest {
 protected:
  // Both sets and the cache.
  static std::vector<std::string> golden_files() {
    std::vector<std::string> names;
    for (int bk : {0, 1}) {
      const auto set = set_files(bk);
      names.insert(names.end(), set.begin(), set.end());
    }
    names.push_back(startup::kCacheFile);
    return names;
  }

  static void write_golden(const fs::path& dir) {
    ASSERT_TRUE(startup::zl_game_save_all());
    ASSERT_TRUE(startup::zl_game_save_all_bk());
    for (const std::string& name : golden_files()) {
      const fs::path to = dir / name;
      fs::create_directories(to.parent_path());
      fs::copy_file(plat::data_path(name), to, fs::copy_options::overwrite_existing);
    }
  }

  // Puts the committed files into the data folder; their texts by name.
  static std::map<std::string, std::string> put_golden(const fs::path& dir) {
    std::map<std::string, std::string> texts;
    for (const std::string& name : golden_files()) {
      const auto text = plat::read_text_path((dir / name).string());
      EXPECT_TRUE(text.has_value()) << name;
      put_file(name, text.value_or(""));
      texts[name] = text.value_or("");
    }
    return texts;
  }

  // Loads set bk; the state read saves to the very texts committed.
  static void load_and_compare(int bk, const std::map<std::string, std::string>& golden) {
    start_up();
    ASSERT_EQ(bk == 0 ? startup::zl_game_load_all() : startup::zl_game_load_all_bk(), 1) << "set " << bk;
    EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
    const auto written = without_cache(texts_of_state());
    for (const auto& [name, text] : written)
      EXPECT_EQ(text, golden.at(startup::save_file_name(name, bk))) << name << " of set " << bk;
  }
};

// Run by hand, only when the save format changes on purpose:
// startup_tests --gtest_also_run_disabled_tests --gtest_filter=GoldenSet.DISABLED_WriteIt
// The first golden set is never written again: it stands for the saves of
// earlier versions, which must keep loading.
TEST_F(GoldenSet, DISABLED_WriteIt) {
  start_up();
  play_a_short_game();
  write_golden(kPlayedDir);
}

TEST_F(GoldenSet, APlayedGameStillLoads) {
  const auto golden = put_golden(kPlayedDir);
  for (int bk : {0, 1}) {
    load_and_compare(bk, golden);
    const creatures::State& c = creatures::state();
    EXPECT_EQ(values(c.zorlet_list), (std::vector<double>{1, 0}));
    EXPECT_EQ(values(c.zorlet_list_eggs), (std::vector<double>{1}));
    ASSERT_EQ(c.team_zorlets, 1);
    EXPECT_EQ(creatures::team_member_id(0), 0) << "the hatched starter leads";
    EXPECT_EQ(creatures::zorlet_get_kind(0), 3);
    EXPECT_EQ(creatures::zorlet_get_stage(0), 0) << "hatched";
    EXPECT_EQ(creatures::zorlet_get_level(0), 5);
    EXPECT_EQ(creatures::zorlet_get_kind(1), 9);
    EXPECT_EQ(creatures::zorlet_get_stage(1), -1) << "still an egg";
    EXPECT_EQ(c.zorletMaxID, 2);
    EXPECT_EQ(c.zorldex_total_entries, 1);
    const gamedata::State& g = gamedata::state();
    EXPECT_EQ(values(g.inventory_list), (std::vector<double>{7, 5, 12, 0, 18, 14}));
    EXPECT_EQ(values(g.inventory_list_units), (std::vector<double>{1, 2, 6, 10, 5, 3}));
    EXPECT_EQ(values(g.decor_inventory_furniture), (std::vector<double>{4}));
    EXPECT_EQ(frame::zl_map_find(g.refuge_decor_map, "decor_n", 0).real(), 5);
    EXPECT_EQ(g.coins, 180);
    EXPECT_EQ(frame::state().rescuer, "Lumi");
    EXPECT_EQ(frame::state().game_playtime_secs, 1312);
    EXPECT_EQ(startup::control_var_get("g_tutorial_1", 0).real(), 1);
  }
}

TEST_F(GoldenSet, StillLoads) {
  const auto golden = put_golden(kGoldenDir);
  for (int bk : {0, 1}) {
    load_and_compare(bk, golden);

    const creatures::State& c = creatures::state();
    EXPECT_EQ(values(c.zorlet_list), (std::vector<double>{2, 1, 0}));
    EXPECT_EQ(frame::zl_map_find(c.zorlet_map, "0_name", "").str(), "Pip");
    EXPECT_EQ(c.team_zorlets, 2);
    EXPECT_EQ(c.zorldex_total_entries, 2);
    const gamedata::State& g = gamedata::state();
    EXPECT_EQ(values(g.inventory_list), (std::vector<double>{5, 0, 14}));
    EXPECT_EQ(values(g.decor_inventory_carpet), (std::vector<double>{0, 2}));
    EXPECT_EQ(frame::zl_map_find(g.refuge_decor_map, "decor_n", 0).real(), 2);
    EXPECT_EQ(g.coins, 1234);
    EXPECT_EQ(g.dungeon_floor[0], 7);
    EXPECT_EQ(g.level_unlocked[0][2], 1);
    const frame::State& f = frame::state();
    EXPECT_EQ(f.rescuer, "LUMI");
    EXPECT_EQ(f.config_language_type, 1);
    EXPECT_EQ(frame::zl_map_find(f.festival_map, "2_points", 0).real(), 340);
    const startup::State& s = startup::state();
    EXPECT_EQ(s.chara_version, 7);
    EXPECT_EQ(s.notifications_last_id, 7);
    EXPECT_EQ(s.game_event_done[13], 1);
    EXPECT_EQ(startup::control_var_get("g_tutorial_0", 0).real(), 1);
    EXPECT_EQ(frame::zl_map_find(s.charas_cached_map, "12_name", "").str(), "Rival");
  }
}

}  // namespace
