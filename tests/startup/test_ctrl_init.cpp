#include <gtest/gtest.h>

#include "creatures/state.h"
#include "frame/message.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"
#include "startup/save_io.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/support/test_env.h"

namespace {

TEST(RecommendedQuality, ByPlatformAndDisplayHeight) {
  const struct {
    bool desktop;
    int h, quality;
  } cases[] = {{true, 1440, 4}, {true, 1000, 3}, {true, 800, 2}, {false, 1080, 2},
               {false, 720, 1}, {false, 400, 0}, {true, 479, 0},  {false, 900, 2}};
  for (const auto& c : cases) EXPECT_EQ(startup::recommended_quality(c.desktop, c.h), c.quality) << c.h;
}

class StartController : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    creatures::reset_state();
    gamedata::reset_state();
    startup::reset_state();
    plat::set_data_dir(testenv::fresh_dir("ctrl_init"));
    startup::register_startup_rooms();
    rt.start_room(startup::kRoomInit);
  }
  // Steps until the room changes or the limit is reached.
  int run_until_room_changes(int limit) {
    for (int f = 1; f <= limit; ++f) {
      rt.frame(1.0 / 60);
      if (rt.room_name() != startup::kRoomInit) return f;
    }
    return -1;
  }
  void write_rejected_profile(const std::string& suffix) {
    plat::write_text("savedata/profile" + suffix, "{\"game_version\":5}\n0000000000000000000000000000000000000000");
  }
  plat::Runtime rt;
};

TEST_F(StartController, AFirstStartBuildsANewGameSilentlyAndMovesOn) {
  EXPECT_GT(run_until_room_changes(200), 20);
  EXPECT_EQ(rt.room_name(), startup::kRoomWarnings);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
  EXPECT_EQ(frame::state().rescuer, "Zorlets Pigmora");
  EXPECT_EQ(plat::list_get(gamedata::state().inventory_list)->size(), 5);
  EXPECT_FALSE(plat::double_tap_right_click());
}

TEST_F(StartController, BothSetsRejectedShowTheMessageOnceThenGoOn) {
  write_rejected_profile("");
  write_rejected_profile("_bk");
  EXPECT_EQ(run_until_room_changes(120), -1);  // the message holds the start
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 1);
  EXPECT_EQ(rt.count<frame::Message>(), 1);
  auto* ctrl = rt.first<startup::CTRLinit>();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_EQ(ctrl->sms_resolved, 0);
  rt.each<frame::Message>([](frame::Message& m) { plat::rt().destroy(&m); });
  ctrl->send_command("mnContinue");
  EXPECT_EQ(run_until_room_changes(5), 2);  // two frames after the box closed
  EXPECT_EQ(rt.room_name(), startup::kRoomWarnings);
}

TEST_F(StartController, ARejectedMainSetAndAGoodBackupShowNoMessage) {
  // A whole set written as the backup, then a damaged main profile.
  frame::state().rescuer = "Backed Up";
  startup::create_saved_game_containers();
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  write_rejected_profile("");
  frame::state().rescuer.clear();
  EXPECT_GT(run_until_room_changes(200), 0);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
  EXPECT_EQ(frame::state().rescuer, "Backed Up");
}

TEST_F(StartController, FinishesASaveStoppedAfterItsRenamesBeganBeforeLoading) {
  frame::state().rescuer = "Before";
  startup::create_saved_game_containers();
  ASSERT_TRUE(startup::zl_game_save_all());
  frame::state().rescuer = "After";
  // The first file is replaced, the second rename fails: the set on disk
  // is neither the old one nor the new one until the start finishes it.
  int renames = 0;
  startup::set_file_fault([&renames](startup::FileOp op, const std::string&) {
    return op == startup::FileOp::Rename && ++renames == 2;
  });
  EXPECT_FALSE(startup::zl_game_save_all());
  startup::set_file_fault({});
  frame::state().rescuer.clear();
  EXPECT_GT(run_until_room_changes(200), 0);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
  EXPECT_EQ(frame::state().rescuer, "After");
}

}  // namespace
