#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "creatures/state.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/control_flags.h"
#include "startup/save_cache.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

#ifndef ZL_SOURCE_DIR
#define ZL_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

// A save set written by an earlier build and committed as test data: the
// salts and the file formats must keep reading it.
const fs::path kGoldenDir = fs::path(ZL_SOURCE_DIR) / "tests/startup/golden";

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
};

// Run by hand, only when the save format changes on purpose:
// startup_tests --gtest_also_run_disabled_tests --gtest_filter=GoldenSet.DISABLED_WriteIt
TEST_F(GoldenSet, DISABLED_WriteIt) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  for (const std::string& name : golden_files()) {
    const fs::path to = kGoldenDir / name;
    fs::create_directories(to.parent_path());
    fs::copy_file(plat::data_path(name), to, fs::copy_options::overwrite_existing);
  }
}

TEST_F(GoldenSet, StillLoads) {
  for (const std::string& name : golden_files()) {
    const auto text = plat::read_text_path((kGoldenDir / name).string());
    ASSERT_TRUE(text.has_value()) << name;
    put_file(name, *text);
  }
  for (int bk : {0, 1}) {
    start_up();
    ASSERT_EQ(bk == 0 ? startup::zl_game_load_all() : startup::zl_game_load_all_bk(), 1) << "set " << bk;
    EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);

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
