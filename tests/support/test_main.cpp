#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "tests/support/test_env.h"

// Every test process reads the game's files from the build tree and writes
// into a temporary data folder of its own, removed at the end.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  plat::set_game_dir(testenv::game_dir());
  plat::set_data_dir(testenv::fresh_dir("data"));
  plat::log_set_quiet(true);
  int rc = RUN_ALL_TESTS();
  plat::assets_shutdown();
  std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                              ("zorlets-test-" + std::to_string(::getpid())));
  return rc;
}
