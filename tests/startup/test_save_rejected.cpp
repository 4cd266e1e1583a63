#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "startup/save_rejected.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

namespace {

using RejectedSets = SaveTest;

// A new game after a rejected saved game keeps both rejected sets beside
// them before its first save overwrites them; after an accepted load
// there is nothing to keep.
TEST_F(RejectedSets, AreKeptUnderTheirSuffixOnlyAfterARejection) {
  const struct {
    int rejected;
    bool kept;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& k : cases) {
    fill_sample_state(0);
    ASSERT_TRUE(startup::zl_game_save_all());
    ASSERT_TRUE(startup::zl_game_save_all_bk());
    const auto old_main = set_texts(0), old_backup = set_texts(1);
    for (int bk : {0, 1})
      for (const std::string& name : set_files(bk)) put_file(name + startup::kRejectedSuffix, "");
    startup::state().error_loading_saved_data_init = k.rejected;
    fill_sample_state(1);
    ASSERT_TRUE(startup::zl_game_save_all());
    ASSERT_TRUE(startup::zl_game_save_all());  // a later save leaves the copies
    for (int bk : {0, 1}) {
      const auto& old = bk == 0 ? old_main : old_backup;
      for (const std::string& name : set_files(bk)) {
        const std::string kept = file_text(name + startup::kRejectedSuffix);
        EXPECT_EQ(kept, k.kept ? old.at(name) : "") << name << " after a rejection: " << k.rejected;
      }
    }
    EXPECT_NE(set_texts(0), old_main);  // the new game's save went ahead
    start_up();
  }
}

// A rejected saved game whose copy cannot be written is not overwritten:
// the save fails (and says so), the rejected files stay as they were.
TEST_F(RejectedSets, ASaveThatCannotKeepThemDoesNotGoAhead) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  const auto rejected = set_texts(0);
  std::filesystem::create_directories(plat::data_path(std::string("savedata/profile") + startup::kRejectedSuffix));
  startup::state().error_loading_saved_data_init = 1;
  fill_sample_state(1);
  EXPECT_FALSE(startup::zl_game_save_all());
  EXPECT_EQ(set_texts(0), rejected);
  EXPECT_FALSE(startup::state().rejected_sets_kept);
}

}  // namespace
