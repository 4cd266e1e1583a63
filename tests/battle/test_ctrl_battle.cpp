// The battle room's controller: the intro's timing, the slots' places,
// the drags, the exits by Battle kind and the wait for the server's answer
// to an online result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/ctrl_battle.h"
#include "battle/obj_battle_creature.h"
#include "battle/rooms.h"
#include "frame/graphic_loader.h"
#include "frame/loading_screen.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/rooms.h"
#include "tests/battle/battle_room_fixture.h"
#include "tests/support/english_texts.h"

namespace {

using battletest::kFloorRoom;

using battle::CTRLBattle;
using battle::StandPlace;

class BattleRoom : public battletest::BattleRoomFixture, public ::testing::WithParamInterface<int> {};

// Colours come at the sting's end with music on, 60 units in without
// music, and never later than 120 units.
TEST_P(BattleRoom, TheColoursAppearAtTheStingsEndOrAtSixtyUnitsWithoutMusicNeverAfter120) {
  struct Case {
    bool music;
    double sting;  // units; -1 for a sting that never ends
    double colours;
  };
  for (const Case& k : {Case{false, -1, 60}, Case{true, -1, 120}, Case{true, 40, 40}, Case{true, 90, 90},
                        Case{false, 40, 40}}) {
    SCOPED_TRACE(testing::Message() << "music " << k.music << ", sting " << k.sting);
    CTRLBattle* c = enter(1, 1, GetParam(), k.music);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(all_coloured(c));
    int frame = 0;
    const int n = frames_until([&] {
      ++frame;
      if (k.sting >= 0 && frame == static_cast<int>(std::ceil(k.sting / unit())))
        c->on_user_event(CTRLBattle::kIntroEndEvent);
      return all_coloured(c);
    });
    // Timer 5 sees the intro's end in the frame after.
    EXPECT_NEAR(n * unit(), k.colours, 2 * unit() + 1e-9);
    // The bar starts to slide in 15 units later and takes 10.
    const int bar = frames_until([c] { return c->ok == 1; });
    EXPECT_NEAR(bar * unit(), 25, 2 * unit() + 1e-9);
  }
}

TEST_P(BattleRoom, TheWhiteFlashFadesThirtyUnitsInOnlyOnceTheImagesAreLoaded) {
  for (const bool loaded : {true, false}) {
    SCOPED_TRACE(loaded ? "images loaded" : "images never loaded");
    CTRLBattle* c = enter(1, 1, GetParam());
    if (!loaded) rt.each<frame::objGraphicLoader>([this](frame::objGraphicLoader& g) { rt.destroy(&g); });
    const int n = frames_until([c] { return c->white_alpha < 1; }, static_cast<int>(100 / unit()));
    if (loaded) {
      EXPECT_NEAR(n * unit(), 30, unit() + 1e-9);
      EXPECT_GT(frames_until([c] { return c->white_alpha <= 0; }), 0);
    } else {
      EXPECT_EQ(n, -1);
      EXPECT_DOUBLE_EQ(c->figure(1)->x, CTRLBattle::kRoomWidth - 72) << "the enemy waits at its arrival spot";
    }
  }
}

// Two members against one enemy: slots 0 and 1 the team, 2 the enemy, who
// waits as a silhouette at the arrival spot and jumps to its place.
TEST_P(BattleRoom, TwoMembersAgainstOneEnemyTakeSlotsZeroToTwo) {
  CTRLBattle* c = enter(2, 1, GetParam());
  ASSERT_EQ(c->battle.n_creatures, 3);
  ASSERT_EQ(c->battle.team_count, 2);
  const double mid = CTRLBattle::kRoomWidth / 2.0;
  const StandPlace places[] = {{mid - 118, 190}, {mid - 65, 154}, {mid + 96, 172}};
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    ASSERT_NE(c->figure(s), nullptr);
    ASSERT_NE(c->panel(s), nullptr);
    EXPECT_EQ(c->figure(s)->battle_id, s);
    EXPECT_EQ(c->panel(s)->battle_id, s);
    EXPECT_EQ(c->figure(s)->valueReturn.str(), "mnCreatureSelect" + std::to_string(s));
    EXPECT_EQ(c->figure(s)->def_b_xs, s < 2 ? 1 : -1);
  }
  EXPECT_EQ(c->figure(3), nullptr);
  EXPECT_TRUE(c->figure(2)->showing_black);
  EXPECT_DOUBLE_EQ(c->figure(2)->x, CTRLBattle::kRoomWidth - 72);
  EXPECT_DOUBLE_EQ(c->figure(2)->y, 170);
  ASSERT_GT(frames_until([c] { return all_coloured(c) && !c->figure(2)->jumping; }), 0);
  for (int s = 0; s < 3; ++s) {
    EXPECT_DOUBLE_EQ(c->figure(s)->x, places[s].x) << s;
    EXPECT_DOUBLE_EQ(c->figure(s)->y, places[s].y) << s;
  }
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, BattleRoom, ::testing::Values(60, 20));

TEST(BattlePlaces, AWaveOfTwoStandsAtItsTwoPlacesAndPanelsStack) {
  struct Case {
    int i, wave;
    double x, y;
  };
  for (const Case& k : {Case{0, 1, 96, 172}, Case{0, 2, 65, 154}, Case{1, 2, 118, 190}}) {
    const StandPlace p = battle::enemy_place(k.i, k.wave, 854);
    EXPECT_DOUBLE_EQ(p.x, 427 + k.x);
    EXPECT_DOUBLE_EQ(p.y, k.y);
  }
  EXPECT_DOUBLE_EQ(battle::team_panel_place(0, 2).y, 65);
  EXPECT_DOUBLE_EQ(battle::team_panel_place(1, 2).x, -2);
  EXPECT_DOUBLE_EQ(battle::enemy_panel_place(0, 2, 853).x, 853 - 313.5 - 28);
  EXPECT_DOUBLE_EQ(battle::enemy_panel_place(1, 2, 853).y, 65);
}

TEST(BattleExits, EachKindLeavesByItsOwnCommands) {
  struct Case {
    int kind;
    const char* win;
    const char* lose;
  };
  for (const Case& k : {Case{startup::kBattleFestival, "mnMapGo", "mnRefugeGo"},
                        Case{startup::kBattleAreaFight, "mnMapGo", "mnRefugeGo"},
                        Case{startup::kBattleWildMonster, "mnDungeonGo", "mnRefugeGo"},
                        Case{startup::kBattleOnlineRival, "mnOnlineWin", "mnOnlineLost"},
                        Case{startup::kBattleOfflineRescuer, "mnDungeonGo", "mnDungeonGo"},
                        Case{7, "mnDungeonGo", "mnRefugeGo"}}) {
    SCOPED_TRACE(k.kind);
    EXPECT_STREQ(battle::winning_exit_command(k.kind), k.win);
    EXPECT_STREQ(battle::losing_exit_command(k.kind), k.lose);
  }
}

TEST(BattleDrags, TheItemBarTargetStaysBetweenItsLowestPositionAndZero) {
  struct Case {
    double target, moved, lowest, result;
  };
  for (const Case& k : {Case{0, 30, -224, -30}, Case{-200, 100, -224, -224}, Case{-10, -40, -224, 0},
                        Case{0, 30, 50, 0}, Case{0, -30, 50, 0}}) {
    EXPECT_DOUBLE_EQ(battle::item_bar_drag_target(k.target, k.moved, k.lowest), k.result)
        << k.target << " " << k.moved << " " << k.lowest;
  }
}

class BattleRoomAt60 : public battletest::BattleRoomFixture {};

// A drag shorter than its threshold is a tap: 15 GUI units on the screen
// while a target is chosen, 25 on the item bar.
TEST_F(BattleRoomAt60, DragsStartPastTheirThresholds) {
  CTRLBattle* c = enter(1, 1, 60);
  frames(2);
  struct Case {
    bool item_bar;
    double dx;
    bool drags;
  };
  for (const Case& k : {Case{false, 15, false}, Case{false, 16, true}, Case{true, 25, false}, Case{true, 26, true},
                        Case{true, -26, true}}) {
    SCOPED_TRACE(testing::Message() << (k.item_bar ? "item bar " : "screen ") << k.dx);
    c->battle_look = !k.item_bar;
    c->enabled_list = k.item_bar;
    c->list_lowest = -224;
    c->list_target = -100;
    const double y = k.item_bar ? 450 : 200;
    rt.input().pointer_move(0, 400, y);
    rt.input().pointer_press(0, 400, y);
    frames(1);
    rt.input().pointer_move(0, 400 - k.dx, y);
    frames(1);
    EXPECT_EQ(c->moving, k.drags ? 1 : 0);
    if (k.item_bar) {
      EXPECT_DOUBLE_EQ(c->list_target, k.drags ? -100 - k.dx : -100);
    }
    rt.input().pointer_release(0, 400 - k.dx, y);
    frames(1);
    EXPECT_EQ(c->moving, 0);
  }
}

TEST_F(BattleRoomAt60, TheWinningAndLosingExitsOpenTheLoadingScreenWithTheirCommand) {
  struct Case {
    int kind;
    int alarm;
    const char* command;
  };
  for (const Case& k : {Case{startup::kBattleWildMonster, CTRLBattle::kWinExitAlarm, "mnDungeonGo"},
                        Case{startup::kBattleAreaFight, CTRLBattle::kWinExitAlarm, "mnMapGo"},
                        Case{startup::kBattleOnlineRival, CTRLBattle::kLoseExitAlarm, "mnOnlineLost"},
                        Case{startup::kBattleWildMonster, CTRLBattle::kLoseExitAlarm, "mnRefugeGo"}}) {
    SCOPED_TRACE(k.command);
    CTRLBattle* c = enter(1, 1, 60);
    c->battle.battle_kind = k.kind;
    c->on_alarm(k.alarm);
    const auto* cover = rt.get<frame::objLoadingDisplay>(c->loading);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->myCTRL, c->id);
    EXPECT_EQ(cover->command(), k.command);
    EXPECT_EQ(c->ok, 0);
  }
}

// Waiting for the server's answer to an online result: an answer to
// another order is ignored; a completed answer, a failed one and the
// platform's time-out (a failed answer) all lead back to the room the
// battle came from.
TEST_F(BattleRoomAt60, TheServersAnswerOrItsTimeOutLeadsBackToTheRoomItCameFrom) {
  struct Case {
    int64_t id;
    bool ok;
    int status;
    const char* error;
    bool leaves;
  };
  for (const Case& k : {Case{41, true, 200, "", false}, Case{42, true, 200, "", true},
                        Case{42, false, 0, "time-out", true}, Case{42, true, 500, "", true}}) {
    SCOPED_TRACE(testing::Message() << k.id << " " << k.status << " " << k.error);
    CTRLBattle* c = enter(1, 1, 60);
    ASSERT_NE(c, nullptr);
    c->battle.battle_kind = startup::kBattleOnlineRival;
    c->battle.end.online_request = 42;
    c->orequest_inform = 42;
    c->wait = battle::PumpWait::Server;
    plat::AsyncEvent ev;
    ev.id = k.id;
    ev.ok = k.ok;
    ev.status = k.status;
    ev.error = k.error;
    c->on_async(ev);
    EXPECT_EQ(rt.pending_room() == kFloorRoom, k.leaves) << rt.pending_room();
    EXPECT_EQ(c->orequest_inform, k.leaves ? -1 : 42);
    EXPECT_EQ(c->wait, k.leaves ? battle::PumpWait::Done : battle::PumpWait::Server);
  }
}

}  // namespace

// A panel shows the fighter as the rules hold it, so after a level-up it
// reads the new level, and at the top level it has nothing left to feed.
TEST_F(BattleRoomAt60, APanelShowsTheLevelTheRulesHoldNow) {
  struct Case {
    int level;
    const char* text;
    int level_up_available;
  };
  CTRLBattle* c = enter(1, 1, 60);
  ASSERT_NE(c->panel(0), nullptr);
  for (const Case& k : {Case{20, "Lv 20", 1}, Case{21, "Lv 21", 1}, Case{30, "Lv 30", 0}}) {
    battle::Fighter fi = c->battle.fighters[0];
    fi.level = k.level;
    battle::panel_show_fighter(*c->panel(0), fi);
    EXPECT_EQ(c->panel(0)->str_lv, k.text);
    EXPECT_EQ(c->panel(0)->level_up_available, k.level_up_available);
  }
}
