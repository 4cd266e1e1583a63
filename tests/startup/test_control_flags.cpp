/*
 * Checks that control flags, kept by name in the map whose handle is startup::state().control_map,
 * can be set and read back, are saved and loaded with the profile, and end up as an empty map when
 * the profile's flag text is unusable. Reads and writes go through control_var_get and
 * control_var_set; the tests look at the map itself where its size matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/containers.h"
#include "platform/textfile.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/save_profile.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

namespace {

using ControlFlags = SaveTest;

TEST_F(ControlFlags, SetInsertsOrReplacesAndGetFallsBackToTheCallersDefault) {
  EXPECT_EQ(startup::control_var_get(startup::flags::kTutorial0, 0).real(), 0);
  EXPECT_EQ(startup::control_var_get(startup::flags::kTutorial0, 7).real(), 7);
  startup::control_var_set(startup::flags::kTutorial0, 1);
  startup::control_var_set(startup::flags::kTutorial0, 1);
  startup::control_var_set(startup::flags::shrine_enabled(3), 1);
  EXPECT_EQ(startup::control_var_get(startup::flags::kTutorial0, 0).real(), 1);
  // Three sets leave two entries, kTutorial0 and shrine 3; a second entry for the repeated name
  // would make it 3.
  EXPECT_EQ(plat::map_get(startup::state().control_map)->size(), 2u) << "the same flag is stored once";
}

TEST_F(ControlFlags, NumberedNamesHaveNoDecimals) {
  EXPECT_EQ(startup::flags::shrine_enabled(2), "shrine_enabled_2");
  EXPECT_EQ(startup::flags::zorlet_fight(0, 2), "zorlet_fight_0_2");
}

TEST_F(ControlFlags, AFlagSetBeforeTheMapExistsIsKept) {
  plat::map_destroy(startup::state().control_map);
  // With the old map destroyed and its handle gone, the set below has to bring a map into being
  // itself, or the value would be lost.
  startup::state().control_map = -1;
  startup::control_var_set(startup::flags::kShopWelcome, 1);
  EXPECT_EQ(startup::control_var_get(startup::flags::kShopWelcome, 0).real(), 1);
}

TEST_F(ControlFlags, FlagsTravelWithTheProfileAndReplaceTheOnesInMemory) {
  startup::control_var_set(startup::flags::kFirstDungeonFloor, 1);
  startup::control_var_set(startup::flags::zorlet_fight(0, 2), 1);
  ASSERT_TRUE(startup::zl_game_save_all());
  start_up();
  // Set after the save, so it is missing from the file: reading 0 below shows that the load
  // replaces the map instead of merging into it.
  startup::control_var_set(startup::flags::kTutorial5, 1);
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(startup::control_var_get(startup::flags::kFirstDungeonFloor, 0).real(), 1);
  EXPECT_EQ(startup::control_var_get(startup::flags::zorlet_fight(0, 2), 0).real(), 1);
  EXPECT_EQ(startup::control_var_get(startup::flags::kTutorial5, 0).real(), 0);
}

// An old profile (no chain line) whose flag text is absent or damaged.
struct DamagedFlags {
  const char* label;
  const char* profile;
};

class DamagedFlagMap : public SaveTest, public ::testing::WithParamInterface<DamagedFlags> {};

TEST_P(DamagedFlagMap, IsAcceptedWithNoFlagSet) {
  // A flag already in memory gives the size check its meaning: a load that left the old map alone
  // would report 1.
  startup::control_var_set(startup::flags::kTutorial1, 1);
  put_file("savedata/profile", GetParam().profile);
  EXPECT_EQ(startup::zl_load_profile(0), 1);
  const plat::KeyedMap* flags = plat::map_get(startup::state().control_map);
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, DamagedFlagMap,
    ::testing::Values(DamagedFlags{"Absent", R"({"game_version":3})"},
                      DamagedFlags{"NotJson", R"({"game_version":3,"control_map":"{\"g_tutorial_1\":"})"},
                      DamagedFlags{"ANumber", R"({"game_version":3,"control_map":5})"},
                      DamagedFlags{"NotAnObject", R"({"game_version":3,"control_map":"[1,2]"})"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
