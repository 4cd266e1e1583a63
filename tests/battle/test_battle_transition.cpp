/*
 * Checks the passage from a room into the battle room: the camera zoom, the white cover, the
 * toasts, the save and the music. The fixture registers a plain room and a generated floor room;
 * start_in enters one of them and starts the transition, and the tests then step frame by frame
 * until the room name changes. Timings are given in units of a sixtieth of a second, so a frame at
 * 20 frames per second counts as three. The last tests check the battle room's contents and the
 * music track of each room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/obj_battle_prepare.h"
#include "battle/return_music.h"
#include "battle/rooms.h"
#include "creatures/state.h"
#include "frame/music.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/battle_handover_fills.h"
#include "startup/hooks.h"
#include "startup/rooms.h"
#include "startup/save_io.h"
#include "startup/state.h"
#include "tests/support/test_env.h"

namespace {

using battle::BattleTransition;

constexpr const char* kTestRoom = "rmTransitionTest";
// The transition is chosen by room name, so this must match the game's own name for the floor,
// spelling included.
constexpr const char* kFloorRoom = "rm_GereratedLevel";

// A screen room of its own (frame service and status bar) and a generated
// floor room, on a 16:9 display, with a fresh game and data folder.
class Transition : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::containers_reset();
    frame::reset_state();
    creatures::reset_state();
    gamedata::reset_state();
    startup::reset_state();
    // The old data folder is kept before it is replaced, so that TearDown can put it back for
    // later tests.
    saved_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("transition"));
    plat::set_display_size(1920, 1080);
    startup::register_startup_rooms();
    battle::register_battle_rooms();
    for (const char* name : {kTestRoom, kFloorRoom}) {
      plat::RoomDef r = startup::screen_room(name, nullptr);
      // Sized well beyond the view, which leaves space for the camera to be moved to other places.
      r.width = 2000;
      r.height = 1000;
      plat::room_add(r);
    }
    // Counts the calls in place of storing a real floor. The hook holds a pointer to this fixture,
    // so TearDown must clear it before the fixture goes away.
    startup::hooks().store_floor = [this] { ++floor_stores; };
  }
  void TearDown() override {
    startup::hooks() = {};
    // Removes the write fault that a test may have set, which would otherwise make saves fail in
    // later tests.
    startup::set_file_fault({});
    plat::containers_reset();
    plat::set_data_dir(saved_dir_);
  }

  // Enters the room at 60 or (battery saving) 20 frames per second, lets
  // the status bar settle and starts the transition there.
  BattleTransition* start_in(const char* room, int fps) {
    frame::state().config_saving = fps == 20 ? 1 : 0;
    rt.start_room(room);
    frames(3);
    EXPECT_TRUE(startup::start_battle_transition());
    return rt.first<BattleTransition>();
  }
  void frames(int n) {
    // The time step follows the room's current speed, so one call is one frame at either rate.
    for (int i = 0; i < n; ++i) rt.frame(1.0 / rt.room_speed());
  }
  // Frames run until the battle room is entered (at most `limit`).
  int frames_to_battle(int limit = 400) {
    // The count starts at 1 and -1 means that the limit ran out, so callers can test for a result
    // above 0.
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (rt.room_name() == startup::kRoomBattle) return i;
    }
    return -1;
  }

  int floor_stores = 0;
  plat::Runtime rt;

 private:
  std::string saved_dir_;
};

TEST_F(Transition, EachRoomGetsItsOwnTransition) {
  const struct {
    const char* room;
    const char* kind;
  } cases[] = {{kFloorRoom, "objBattlePrepare"}, {kTestRoom, "objBattlePrepareMap"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    BattleTransition* t = start_in(c.room, 60);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->kind_name(), c.kind);
    // Starting the second room must leave no transition behind from the first.
    EXPECT_EQ(rt.count<BattleTransition>(), 1);
  }
}

TEST_F(Transition, FromTheMapTheViewOnlyClosesInFromAFloorItWidensForFourFrames) {
  const struct {
    const char* room;
    int fps;
    int widening_frames;
    double lowest;  // the smallest view height before the battle room
  } cases[] = {{kTestRoom, 60, 0, 64}, {kTestRoom, 20, 0, 157.5}, {kFloorRoom, 60, 4, 64}, {kFloorRoom, 20, 4, 223.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " at " + std::to_string(c.fps));
    start_in(c.room, c.fps);
    frame::objMenuBar* bar = frame::menu_bar();
    ASSERT_NE(bar, nullptr);
    // The camera was on its way elsewhere: the view is put there at once.
    frame::set_camera_abs(700);
    bar->centro_camara_v = 300;
    const double f = 60.0 / c.fps;
    double h = rt.view().h;
    // The first steps the view grows by: +2, +1.5, +1, +0.5 (floor) or 0,
    // -0.5 ... (map), times the frame-time factor.
    double step = c.widening_frames ? 2 : 0;
    int widened = 0;
    double lowest = h;
    while (rt.room_name() != startup::kRoomBattle) {
      frames(1);
      // The battle room has a view of its own, so it must not be measured against the transition's
      // steps.
      if (rt.room_name() == startup::kRoomBattle) break;
      const auto& v = rt.view();
      if (v.h > h) ++widened;
      // The exact height is checked while the step is above its limit of -10 and the result stays
      // at 64 or more; past that point the checks below still hold the view to its minimum, shape
      // and centre.
      if (step > -10 && h + step * f >= 64) {
        EXPECT_DOUBLE_EQ(v.h, h + step * f);
      }
      step = std::max(-10.0, step - 0.5);
      EXPECT_GE(v.h, 64);
      EXPECT_DOUBLE_EQ(v.w, v.h * 1920 / 1080);
      EXPECT_DOUBLE_EQ(v.x + v.w / 2, bar->centro_camara);
      EXPECT_DOUBLE_EQ(v.y + v.h / 2, bar->centro_camara_v);
      lowest = std::min(lowest, v.h);
      h = v.h;
    }
    EXPECT_EQ(widened, c.widening_frames);
    EXPECT_DOUBLE_EQ(lowest, c.lowest);
  }
}

TEST_F(Transition, TheCoverRisesFromFifteenUnitsAndTheBattleRoomFollowsOneUnitAfterIt) {
  const struct {
    int fps;
    int clear_frames;   // frames before 15 units have passed
    // At 60 frames per second the cover gains 0.05 a frame from frame 14, so frame 33 is the
    // twentieth step and reaches 1. At 20 it gains 0.15 from frame 4; frame 9 stands at 0.9 and
    // frame 10 would give 1.05, which is held at 1.
    int opaque_frame;   // the frame the cover is first opaque in
  } cases[] = {{60, 14, 33}, {20, 4, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " frames per second");
    BattleTransition* t = start_in(kTestRoom, c.fps);
    const double step = 0.05 * 60 / c.fps;
    std::vector<double> alphas;
    for (int i = 0; i <= c.opaque_frame; ++i) {
      frames(1);
      alphas.push_back(t->white_alpha);
    }
    for (int i = 0; i < c.clear_frames; ++i) EXPECT_EQ(alphas[static_cast<size_t>(i)], 0) << "frame " << i;
    for (int i = c.clear_frames; i < c.opaque_frame; ++i)
      EXPECT_NEAR(alphas[static_cast<size_t>(i)], step * (i - c.clear_frames + 1), 1e-9) << "frame " << i;
    EXPECT_EQ(alphas.back(), 1);
    EXPECT_EQ(rt.room_name(), kTestRoom);
    // The room changes on the very next frame, so the cover is fully opaque for one frame before
    // the battle appears.
    EXPECT_EQ(frames_to_battle(), 1);
  }
}

TEST_F(Transition, OnAFloorTheToastsStayAboveTheCover) {
  const struct {
    const char* room;
    bool in_front;
  } cases[] = {{kFloorRoom, true}, {kTestRoom, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    frame::state().config_saving = 0;
    rt.start_room(c.room);
    frames(2);
    // Both toasts exist before the transition starts, so their place relative to the cover has to
    // be settled by the transition itself.
    frame::objFloatingInfo* older = frame::floating_text_new(100, 100, "a", nullptr, nullptr, 0xFFFFFF);
    frame::objFloatingInfo* newer = frame::floating_text_new(100, 140, "b", nullptr, nullptr, 0xFFFFFF);
    ASSERT_TRUE(startup::start_battle_transition());
    BattleTransition* t = rt.first<BattleTransition>();
    frames(2);
    for (frame::objFloatingInfo* toast : {older, newer}) {
      ASSERT_TRUE(rt.exists(toast->id));
      // The GUI layer draws lower depths last, in front.
      EXPECT_EQ(toast->depth < t->depth, c.in_front);
    }
    EXPECT_LT(newer->depth, older->depth) << "the newer toast stays in front of the older";
  }
}

TEST_F(Transition, EnteringStoresTheFloorSavesAndRemembersTheRoom) {
  const struct {
    const char* room;
    int floor_stores;
  } cases[] = {{kFloorRoom, 1}, {kTestRoom, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    // Both rooms run within one fixture, so the counter and the save folder are cleared here;
    // otherwise the first room's results could pass for the second's.
    floor_stores = 0;
    std::filesystem::remove_all(plat::data_path("savedata"));
    start_in(c.room, 60);
    // Checked before any further frame runs: the music changes as the transition starts, not on
    // entering the battle room.
    EXPECT_EQ(frame::state().bgm_index, frame::kTrackBattleIntro) << "the battle music starts with its sting";
    EXPECT_GT(frames_to_battle(), 0);
    EXPECT_EQ(floor_stores, c.floor_stores);
    EXPECT_TRUE(std::filesystem::exists(plat::data_path("savedata/profile")));
    EXPECT_EQ(startup::battle_handover().dg_room_from, c.room);
  }
}

TEST_F(Transition, AFailedSaveIsShownOverTheCoverBeforeTheBattle) {
  startup::set_file_fault([](startup::FileOp op, const std::string&) { return op == startup::FileOp::WriteSlot; });
  BattleTransition* t = start_in(kTestRoom, 60);
  // Without the fault, the battle room would be entered on frame 35, one after the cover turns
  // opaque on the 34th.
  frames(35);
  ASSERT_EQ(rt.room_name(), kTestRoom) << "the room waits while the notice shows";
  ASSERT_TRUE(t->showing_save_failure);
  const frame::objFloatingInfo* notice = rt.first<frame::objFloatingInfo>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->str, frame::system_string_get("s_game_not_saved"));
  EXPECT_LT(notice->depth, t->depth) << "the notice is drawn over the cover";
  // The notice holds the room for more than 30 further frames, but a failed save does not stop the
  // battle from starting.
  EXPECT_GT(frames_to_battle(), 30);
  EXPECT_EQ(startup::battle_handover().dg_room_from, kTestRoom);
}

TEST_F(Transition, TheBattleRoomIsAScreenRoomWithTheBattleController) {
  const plat::RoomDef* room = plat::room_find(startup::kRoomBattle);
  ASSERT_NE(room, nullptr);
  std::vector<std::string> kinds;
  for (const auto& p : room->instances) kinds.push_back(p.kind);
  // The comparison includes the order in which the room lists its instances.
  EXPECT_EQ(kinds, (std::vector<std::string>{"Resizer", "objMenuBar", "CTRLBattle"}));
}

TEST(ReturnMusic, EachRoomHasItsTrack) {
  const struct {
    const char* room;
    int track;
  } cases[] = {{"rm_GereratedLevel", 12}, {"rm_Refuge", 2}, {"rm_Map1", 11}, {"rm_Store", 11}, {"", 11}};
  // A generated floor and the refuge have tracks of their own; an empty room name gets 11, the
  // same as the map and the store.
  for (const auto& c : cases) EXPECT_EQ(battle::get_bgm_room(c.room), c.track) << c.room;
}

}  // namespace
