/*
 * Walks through the warnings shown on entering the first room by sending the controller the
 * commands its boxes would send. Each answer removes the open box, sends the command and runs one
 * frame, so that the next notice or room change can follow. The controller's notices_shown
 * counters and the platform log record what happened.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "creatures/state.h"
#include "frame/message.h"
#include "frame/state.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/ctrl_warnings.h"
#include "startup/rooms.h"

namespace {

class Warnings : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    creatures::reset_state();
    startup::register_startup_rooms();
    // Addresses go to the log and no browser opens; the count of open_url lines below relies on
    // this.
    plat::set_open_url_log_only(true);
  }
  startup::CTRL_WarningsDemo* enter() {
    rt.start_room(startup::kRoomWarnings);
    return rt.first<startup::CTRL_WarningsDemo>();
  }
  // Answers the open box as its button would, then lets it close.
  void answer(startup::CTRL_WarningsDemo* c, const std::string& command) {
    rt.each<frame::Message>([](frame::Message& m) { plat::rt().destroy(&m); });
    c->send_command(command);
    rt.frame(1.0 / 60);
  }
  plat::Runtime rt;
};

TEST_F(Warnings, ReadingTheTermsTwiceShowsTheSecondNoticeThreeTimes) {
  auto* c = enter();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(rt.count<frame::Message>(), 1);
  answer(c, "mnSMS1");
  EXPECT_EQ(rt.count<frame::MessageChoice>(), 1);
  plat::log_clear();
  answer(c, "mnToS");
  answer(c, "mnToS");
  const auto& log = plat::log_lines();
  EXPECT_EQ(std::count(log.begin(), log.end(), "open_url " + startup::terms_of_service_url()), 2);
  answer(c, "mnSMS2");
  EXPECT_EQ(c->notices_shown[0], 1);
  // The second notice appears once after mnSMS1 and again after each of the two mnToS commands: 1
  // + 2 = 3.
  EXPECT_EQ(c->notices_shown[1], 3);
  EXPECT_EQ(c->notices_shown[2], 1);
  answer(c, "mnSMS3");  // the room changes at the end of this frame
  EXPECT_EQ(rt.room_name(), startup::kRoomFirstTime);
}

TEST_F(Warnings, APlayerWithATeamPassesStraightOn) {
  creatures::state().team_zorlets = 1;
  enter();
  EXPECT_EQ(rt.count<frame::Message>(), 0);
  rt.frame(1.0 / 60);
  EXPECT_EQ(rt.room_name(), startup::kRoomFirstTime);
}

}  // namespace
