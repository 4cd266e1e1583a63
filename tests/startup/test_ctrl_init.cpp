/*
 * Runs the start controller in its init room and checks what it leaves in the frame, gamedata and
 * startup states. The fixture resets the states, points the data directory at a fresh folder and
 * starts the room; the tests then prepare files, step frames until the room changes, or read the
 * states at once. The paths covered are a first start, both saved sets rejected, only the main one
 * rejected, and a save that stopped halfway and is finished from its journal. One test without the
 * fixture checks the recommended quality.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
#include "startup/save_journal.h"
#include "startup/save_set.h"
#include "startup/settings.h"
#include "startup/state.h"
#include "tests/support/test_env.h"

namespace {

// The platform counts as well as the height: 1000 gives 3 on a desktop, while 1080 gives 2
// elsewhere. No height appears twice, so the height printed on a failure is enough to find its
// case.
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
  // Order matters: the states are reset and the data directory is set before the room starts,
  // because starting it already gives the globals their first values, which a later reset would
  // wipe out, and the frames that follow look for saved files.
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
    // Frames are counted from 1, so the result is the number of frames run and -1 cannot be
    // mistaken for a count.
    for (int f = 1; f <= limit; ++f) {
      rt.frame(1.0 / 60);
      if (rt.room_name() != startup::kRoomInit) return f;
    }
    return -1;
  }
  // An empty suffix names the main profile and "_bk" the backup's. Only the profile is written;
  // the other files of a set stay as they are.
  void write_rejected_profile(const std::string& suffix) {
    plat::write_text("savedata/profile" + suffix, "{\"game_version\":5}\n0000000000000000000000000000000000000000");
  }
  plat::Runtime rt;
};

TEST_F(StartController, AFirstStartBuildsANewGameSilentlyAndMovesOn) {
  // More than 20 also rules out the -1 of a run that hit its limit, and shows that the start is
  // spread over many frames instead of being done in one.
  EXPECT_GT(run_until_room_changes(200), 20);
  EXPECT_EQ(rt.room_name(), startup::kRoomWarnings);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
  EXPECT_EQ(frame::state().rescuer, "Zorlets Pigmora");
  EXPECT_EQ(plat::list_get(gamedata::state().inventory_list)->size(), 5);
  EXPECT_FALSE(plat::double_tap_right_click());
}

// The first value of every shared global the start controller gives one.
struct FirstValue {
  const char* global;
  // A function and not a stored value, so that the global is read when the check runs and can be
  // read again for the failure text.
  std::function<plat::Value()> read;
  plat::Value expected;
};

// Numbers, colours and yes/no answers all go through double, so that both sides of a comparison
// hold the same kind of Value; a list or map that exists reads as 1.
plat::Value number(double v) { return plat::Value(v); }

std::vector<FirstValue> first_values() {
  // The getters below keep references to the state objects and not to anything local, so they
  // still read the live values after the vector has been returned.
  const frame::State& f = frame::state();
  const frame::Palette& p = f.palette;
  const gamedata::State& g = gamedata::state();
  const startup::State& s = startup::state();
  return {
      {"color_orange", [&p] { return number(p.color_orange); }, number(0xFFC947)},
      {"color_back", [&p] { return number(p.color_back); }, number(0x112833)},
      {"color_back_new", [&p] { return number(p.color_back_new); }, number(0x5788AE)},
      {"color_back_green", [&p] { return number(p.color_back_green); }, number(0x113328)},
      {"color_back_red", [&p] { return number(p.color_back_red); }, number(0x331128)},
      {"color_blue_border", [&p] { return number(p.color_blue_border); }, number(0xB3F6FF)},
      {"color_error", [&p] { return number(p.color_error); }, number(0xFD73A1)},
      {"color_info_green", [&p] { return number(p.color_info_green); }, number(0xB5F46B)},
      {"color_yellow", [&p] { return number(p.color_yellow); }, number(0xFFD972)},
      {"color_pink", [&p] { return number(p.color_pink); }, number(0xFF3E67)},
      {"color_green_header", [&p] { return number(p.color_green_header); }, number(0xC2F678)},
      {"color_getitem", [&p] { return number(p.color_getitem); }, number(0xFF6A6A)},
      {"shader_color_blend[0]", [&p] { return number(p.shader_color_blend[0]); }, number(0xFF2B99)},
      {"shader_color_blend[1]", [&p] { return number(p.shader_color_blend[1]); }, number(0xFF852B)},
      {"not_shader_color_blend[0]", [&p] { return number(p.not_shader_color_blend[0]); }, number(0xFF1B9C)},
      {"not_shader_color_blend[1]", [&p] { return number(p.not_shader_color_blend[1]); }, number(0xFFA11B)},
      {"area_color_blend[0]", [&p] { return number(p.area_color_blend[0]); }, number(0xFF2EC2)},
      {"battlelog_color[1]", [&p] { return number(p.battlelog_color[1]); }, number(0xC9D1E6)},
      {"current_world", [&g] { return number(g.current_world); }, number(0)},
      {"dungeon_id", [&g] { return number(g.dungeon_id); }, number(0)},
      {"current_crystal_color", [&g] { return number(g.current_crystal_color); }, number(0)},
      {"refuge_visit_id", [&s] { return number(s.refuge_visit_id); }, number(-1)},
      {"current_rescuer_team", [&s] { return number(s.current_rescuer_team); }, number(-1)},
      {"current_rescuer_refuge", [&s] { return number(s.current_rescuer_refuge); }, number(-1)},
      {"dg_EventScreen_last_event", [&f] { return number(f.dg_EventScreen_last_event); }, number(-1)},
      {"dg_EventScreen_last_fest", [&f] { return number(f.dg_EventScreen_last_fest); }, number(-1)},
      {"dg_rightMenu_last_return", [&f] { return plat::Value(f.dg_rightMenu_last_return); }, plat::Value("none")},
      {"dg_zorletMenu_last_return", [&f] { return plat::Value(f.dg_zorletMenu_last_return); }, plat::Value("none")},
      {"dg_noticicationScreen_last_return", [&f] { return plat::Value(f.dg_noticicationScreen_last_return); },
       plat::Value("none")},
      {"dg_festival_event_id", [&f] { return number(f.dg_festival_event_id); }, number(-1)},
      {"dg_festival_id", [&f] { return number(f.dg_festival_id); }, number(-1)},
      {"dg_monster_destroy", [&f] { return number(f.dg_monster_destroy); }, number(-1)},
      {"wvr_srvKey", [&s] { return plat::Value(s.wvr_srvKey); },
       plat::Value(std::string(startup::settings::kServerRequestKeyBase64))},
      {"orequest_account", [&s] { return number(s.orequest_account); }, number(-1)},
      {"orequest_update", [&s] { return number(s.orequest_update); }, number(-1)},
      {"orequest_fest_update", [&s] { return number(s.orequest_fest_update); }, number(-1)},
      {"orequest_dungeon_rescuers", [&s] { return number(s.orequest_dungeon_rescuers); }, number(-1)},
      {"orequest_rescuer_notifications", [&s] { return number(s.orequest_rescuer_notifications); }, number(-1)},
      {"orequest_rescuer_festivals", [&s] { return number(s.orequest_rescuer_festivals); }, number(-1)},
      {"orequest_rescuer_festivals_results", [&s] { return number(s.orequest_rescuer_festivals_results); },
       number(-1)},
      {"orequest_update_time", [&s] { return number(s.orequest_update_time); }, number(0)},
      {"orequest_fest_update_time", [&s] { return number(s.orequest_fest_update_time); }, number(0)},
      {"orequest_notif_time", [&s] { return number(s.orequest_notif_time); }, number(0)},
      {"orequest_festivals_time", [&s] { return number(s.orequest_festivals_time); }, number(0)},
      {"orequest_festivals_results_time", [&s] { return number(s.orequest_festivals_results_time); }, number(0)},
      {"current_dateevent", [&f] { return number(f.current_dateevent); }, number(-1)},
      {"required_notif_display", [&f] { return number(f.required_notif_display); }, number(0)},
      {"notif_space_y", [&s] { return number(s.notif_space_y); }, number(0)},
      {"notif_list_ydiff", [&s] { return number(s.notif_list_ydiff); }, number(0)},
      {"notif_list_ydiff_real", [&s] { return number(s.notif_list_ydiff_real); }, number(0)},
      {"notif_list_ydiff2", [&s] { return number(s.notif_list_ydiff2); }, number(0)},
      {"notif_list_ydiff_real2", [&s] { return number(s.notif_list_ydiff_real2); }, number(0)},
      {"notif_id_to_change_bt", [&s] { return number(s.notif_id_to_change_bt); }, number(-1)},
      {"notification_list", [&s] { return number(plat::list_exists(s.notification_list)); }, number(1)},
      {"fact_move", [&f] { return number(f.fact_move); }, number(0)},
      {"minimap_data", [&g] { return number(plat::map_exists(g.minimap_data)); }, number(1)},
      {"chara_version", [&s] { return number(s.chara_version); }, number(2)},
      {"game_events", [&s] { return number(s.game_events); }, number(14)},
  };
}

// No frame is stepped here: the values must be in place as soon as SetUp has started the room. A
// mismatch does not end the loop, so one run reports all the wrong globals together.
TEST_F(StartController, GivesEverySharedGlobalItsFirstValue) {
  for (const FirstValue& v : first_values())
    EXPECT_EQ(v.read(), v.expected) << v.global << " is " << v.read().str() << ", not " << v.expected.str();
}

TEST_F(StartController, TheLoadStepMakesTheTemplateRecordAndTheSellPrices) {
  // Right after the room starts the record is still missing, which tells the load step apart from
  // the values given at the start of the room.
  EXPECT_FALSE(plat::map_exists(gamedata::state().room_model_map));
  run_until_room_changes(200);
  const gamedata::State& g = gamedata::state();
  ASSERT_TRUE(plat::map_exists(g.room_model_map));
  EXPECT_EQ(plat::map_get(g.room_model_map)->size(), 0u) << "the capture fills it, after start-up";
  // Existence is asserted before the size is read, since a missing list would leave the next line
  // without a list to ask.
  ASSERT_TRUE(plat::list_exists(g.items_sell_price));
  EXPECT_EQ(plat::list_get(g.items_sell_price)->size(), 0);
  EXPECT_EQ(g.items_sell_time, -1);
  EXPECT_EQ(g.game_dateevents, 1);
}

TEST_F(StartController, BothSetsRejectedShowTheMessageOnceThenGoOn) {
  write_rejected_profile("");
  write_rejected_profile("_bk");
  EXPECT_EQ(run_until_room_changes(120), -1);  // the message holds the start
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 1);
  EXPECT_EQ(rt.count<frame::Message>(), 1);
  auto* ctrl = rt.first<startup::CTRLinit>();
  ASSERT_NE(ctrl, nullptr);
  // The controller can still be found because 120 frames did not leave its room; sms_resolved
  // stays 0 while the message is unanswered.
  EXPECT_EQ(ctrl->sms_resolved, 0);
  // The tap on the box is played by hand: the message is destroyed first, then its answer goes
  // straight to the controller.
  rt.each<frame::Message>([](frame::Message& m) { plat::rt().destroy(&m); });
  ctrl->send_command("mnContinue");
  EXPECT_EQ(run_until_room_changes(5), 2);  // two frames after the box closed
  EXPECT_EQ(rt.room_name(), startup::kRoomWarnings);
}

TEST_F(StartController, ARejectedMainSetAndAGoodBackupShowNoMessage) {
  // A whole set written as the backup, then a damaged main profile.
  frame::state().rescuer = "Backed Up";
  // No frame has run yet, so the test makes this call itself before it saves.
  startup::create_saved_game_containers();
  // Both sets are written from the same state, so main and backup hold the same name until the
  // main profile is damaged below.
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  write_rejected_profile("");
  // A file damaged on disk is rewritten at the start from the main set's
  // journal; without its slots the damaged profile stays for the load.
  for (const std::string& slot : startup::journal_slot_names(0)) plat::file_delete(slot);
  // Cleared so that the name found after the start must come from a saved set and not from memory.
  frame::state().rescuer.clear();
  EXPECT_GT(run_until_room_changes(200), 0);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
  EXPECT_EQ(frame::state().rescuer, "Backed Up");
}

TEST_F(StartController, FinishesASaveStoppedAfterItsJournalBeforeLoading) {
  // This first save succeeds and leaves a whole older set on disk, which the interrupted save then
  // overwrites in part.
  frame::state().rescuer = "Before";
  startup::create_saved_game_containers();
  ASSERT_TRUE(startup::zl_game_save_all());
  frame::state().rescuer = "After";
  // The journal holds the new set, the first file is rewritten, the second
  // write fails: the set on disk is neither the old one nor the new one
  // until the start finishes it.
  int writes = 0;
  // Returning true makes the operation fail. The short circuit counts WriteFile operations only,
  // and as the count runs on past 2, just the second of them fails.
  startup::set_file_fault([&writes](startup::FileOp op, const std::string&) {
    return op == startup::FileOp::WriteFile && ++writes == 2;
  });
  EXPECT_FALSE(startup::zl_game_save_all());
  // The fault is removed before the start, which has to write the remaining files; the hook also
  // refers to the local counter and must not outlive it.
  startup::set_file_fault({});
  frame::state().rescuer.clear();
  EXPECT_GT(run_until_room_changes(200), 0);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
  // Reading "Before" here would mean that the interrupted save had been dropped and the old set
  // kept.
  EXPECT_EQ(frame::state().rescuer, "After");
}

}  // namespace
