#include <gtest/gtest.h>

#include <string>

#include "platform/textfile.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

namespace {

// How the sets on the disk fail before the new game is set up.
enum class Failure {
  // The main profile is accepted under the old-version rule (every field
  // applied) but the set lacks its Zorldex file; there is no backup.
  OldProfileSetIncomplete,
  // Both sets apply their first six files and then fail the chain.
  BothSetsRejected,
};

struct FailedSetCase {
  const char* label;
  Failure failure;
  int error_flag;
};

class NewGameAfterAFailedSet : public SaveTest, public ::testing::WithParamInterface<FailedSetCase> {
 protected:
  // The profile's first line as an old version wrote it: no chain value.
  static void make_profile_old(const std::string& name) {
    std::string line = file_text(name).substr(0, file_text(name).find('\n'));
    const std::string version = "\"game_version\":13";
    ASSERT_NE(line.find(version), std::string::npos) << line;
    put_file(name, line.replace(line.find(version), version.size(), "\"game_version\":3"));
  }
};

TEST_P(NewGameAfterAFailedSet, ResetsEveryFieldASaveFileCanSet) {
  startup::load_saved_game_or_new_game();
  const auto new_game = texts_of_state();

  start_up();
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  switch (GetParam().failure) {
    case Failure::OldProfileSetIncomplete:
      make_profile_old("savedata/profile");
      ASSERT_TRUE(plat::file_delete("savedata/zorldex"));
      for (const std::string& name : set_files(1)) ASSERT_TRUE(plat::file_delete(name));
      break;
    case Failure::BothSetsRejected:
      for (const char* name : {"savedata/profile", "savedata/profile_bk"}) put_file(name, file_text(name) + "0");
      break;
  }

  start_up();
  startup::load_saved_game_or_new_game();
  EXPECT_EQ(startup::state().error_loading_saved_data_init, GetParam().error_flag);
  EXPECT_EQ(texts_of_state(), new_game) << "nothing of the failed sets is left";
}

INSTANTIATE_TEST_SUITE_P(
    Sets, NewGameAfterAFailedSet,
    ::testing::Values(FailedSetCase{"OldProfileSetIncomplete", Failure::OldProfileSetIncomplete, 0},
                      FailedSetCase{"BothSetsRejected", Failure::BothSetsRejected, 1}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
