#include <gtest/gtest.h>

#include <string>

#include "dungeon/map_rooms.h"
#include "frame/message.h"
#include "home/rooms.h"
#include "platform/room.h"
#include "startup/rooms.h"
#include "tests/home/home_room.h"

namespace {

using hometest::HomeRoom;
namespace flags = startup::flags;

class HomeLeaving : public HomeRoom {
 protected:
  void all_steps_done() {
    set_flags({flags::kTutorial0, flags::kTutorial1, flags::kTutorial2, flags::kTutorial3});
  }
  static std::string profile_on_disk() { return testenv::read_file(plat::data_dir() + "/savedata/profile"); }
  // Runs until the room changes to `room`; false when it does not.
  bool runs_into(const std::string& room) {
    return frames_until([&] { return rt.room_name() == room; }, 600) > 0;
  }
  // A visited rescuer's team of `members` ("team_zorlets" left out for 0).
  void visit_team_of(int members) {
    auto& st = startup::state();
    st.refuge_visit_id = 7;
    st.current_rescuer_team = plat::map_create();
    st.current_rescuer_refuge = plat::map_create();
    if (members > 0) frame::zl_map_add(st.current_rescuer_team, "team_zorlets", members);
    for (int i = 0; i < 2; ++i) {
      frame::zl_map_add(st.current_rescuer_team, std::to_string(i) + "_kind", 3);
      frame::zl_map_add(st.current_rescuer_team, std::to_string(i) + "_stage", 0);
    }
    startup::battle_handover().rival_rescuer_name = "Kiri";
    startup::battle_handover().dg_room_from = home::kRoomMap;
  }
};

// The refusal box of an adventure with an egg leader, once answered, leaves
// exactly one figure per team slot and the home as it was.
TEST_P(HomeLeaving, ARefusedAdventureLeavesOneFigurePerSlot) {
  add_member(0, false);
  add_member(1, true);
  all_steps_done();
  enter();
  units(30);
  tap_button("mnAdventure");
  frame::Message* box = rt.first<frame::Message>();
  ASSERT_NE(box, nullptr);
  ASSERT_GT(frames_until([&] { return rt.exists(box->bt_ok); }), 0);
  tap_when_ready(box->bt_ok);
  ASSERT_GT(frames_until([&] { return !rt.any<frame::Message>(); }), 0);
  units(30);
  EXPECT_EQ(figure_count(), 2);
  EXPECT_NE(figure(0), nullptr);
  EXPECT_NE(figure(1), nullptr);
  EXPECT_EQ(rt.room_name(), startup::kRoomRefuge);
  EXPECT_NE(button("mnAdventure"), nullptr);
  EXPECT_TRUE(profile_on_disk().empty()) << "nothing saved";
}

// With a hatched leader the adventure button writes the main save set and
// enters the world map's room.
TEST_P(HomeLeaving, AnAdventureSavesAndEntersTheMap) {
  add_member(0, true);
  all_steps_done();
  enter();
  units(30);
  ASSERT_TRUE(profile_on_disk().empty());
  tap_button("mnAdventure");
  ASSERT_TRUE(runs_into(home::kRoomMap));
  EXPECT_FALSE(profile_on_disk().empty());
}

// During a visit the home shows the visited team (one figure without a
// count), ignores the second figure's command of a team of one and the
// detail view, and the back button ends the visit where it started with
// the main set written.
TEST_P(HomeLeaving, AVisitShowsTheVisitedTeamAndGoesBack) {
  struct Case {
    int members;
    int figures;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
    new_home_game();
    add_member(0, true);
    all_steps_done();
    visit_team_of(c.members);
    enter();
    SCOPED_TRACE(c.members);
    EXPECT_EQ(figure_count(), c.figures);
    EXPECT_EQ(home_->banner, 1);
    EXPECT_EQ(startup::state().notif_space_y, 56);
    EXPECT_EQ(button("mnZorlets"), nullptr);
    units(30);
    const double camera = camera_target();
    home_->send_command("zl_2");
    frames(1);
    EXPECT_EQ(camera_target() != camera, c.figures == 2) << "zl_2 acts only with a team of two";
    home_->send_command("zl_1_view");
    EXPECT_EQ(home_->p_move, 1) << "no detail view during a visit";
    ASSERT_TRUE(profile_on_disk().empty());
    tap_button("mnReturnDungeon");
    EXPECT_EQ(startup::state().refuge_visit_id, -1);
    ASSERT_TRUE(runs_into(home::kRoomMap));
    EXPECT_FALSE(profile_on_disk().empty());
    plat::set_data_dir(testenv::fresh_dir("home"));
  }
}

// A visit whose way back names no room ends in the player's own home.
TEST_P(HomeLeaving, AVisitWithNoRoomToGoBackToEndsAtHome) {
  add_member(0, true);
  all_steps_done();
  visit_team_of(1);
  startup::battle_handover().dg_room_from = "rm_Nowhere";
  enter();
  units(30);
  const plat::InstanceId first_home = home_->id;
  tap_button("mnReturnDungeon");
  ASSERT_GT(frames_until([&] {
              const home::CTRLRefugio* now = rt.first<home::CTRLRefugio>();
              return now && now->id != first_home;
            }),
            0);
  EXPECT_EQ(rt.room_name(), startup::kRoomRefuge);
  EXPECT_EQ(startup::state().refuge_visit_id, -1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HomeLeaving, ::testing::Values(60, 20));

// The home's stand-in for the world map never replaces the world map
// itself, whichever registers its rooms first.
TEST(HomeRooms, TheWorldMapKeepsItsRoomWhenTheHomeRegistersAfterIt) {
  auto has_map_controller = [] {
    const plat::RoomDef* map = plat::room_find(home::kRoomMap);
    if (!map) return false;
    for (const auto& p : map->instances)
      if (p.kind == "CTRLMap") return true;
    return false;
  };
  dungeon::register_map_rooms();
  home::register_home_rooms();
  EXPECT_TRUE(has_map_controller());
  // The home's tests run into the bare room: put it back.
  plat::room_add(startup::screen_room(home::kRoomMap, nullptr));
  home::register_home_rooms();
  EXPECT_FALSE(has_map_controller());
}

}  // namespace
