#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/save_io.h"
#include "startup/save_set.h"
#include "tests/startup/save_test.h"

namespace {

// A failed save names the file it could not write, with the folder it is
// in, so the player's data folder can be looked at.
class SaveFailureLog : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    plat::RoomDef r;
    r.name = "rmSaveLogTest";
    plat::room_add(r);
    rt.start_room("rmSaveLogTest");
    plat::log_set_quiet(true);
    plat::log_clear();
  }
  void TearDown() override {
    startup::set_file_fault({});
    plat::log_set_quiet(false);
    SaveTest::TearDown();
  }
  static bool logged(const std::string& line) {
    const auto& lines = plat::log_lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  plat::Runtime rt;
};

TEST_F(SaveFailureLog, EachFailingStepIsLoggedWithTheFilesPath) {
  const struct {
    startup::FileOp op;
    const char* name;
    const char* step;
  } cases[] = {
      // The first save writes the first slot; one whose flush failed is
      // taken back, so the next save writes that slot again.
      {startup::FileOp::WriteSlot, "savedata/journal_a", "writing"},
      {startup::FileOp::FlushSlot, "savedata/journal_a", "flushing"},
      {startup::FileOp::WriteFile, "savedata/zorlets", "writing"},
      {startup::FileOp::WriteFile, "savedata/profile", "writing"},
  };
  for (const auto& c : cases) {
    plat::log_clear();
    startup::set_file_fault([&c](startup::FileOp op, const std::string& name) { return op == c.op && name == c.name; });
    EXPECT_FALSE(startup::zl_game_save_all()) << c.name;
    EXPECT_TRUE(logged("cannot save " + plat::data_path(c.name) + ": " + c.step + " failed")) << c.name;
  }
  startup::set_file_fault({});
  plat::log_clear();
  EXPECT_TRUE(startup::zl_game_save_all());
  for (const std::string& line : plat::log_lines()) EXPECT_EQ(line.find("cannot save"), std::string::npos) << line;
}

}  // namespace
