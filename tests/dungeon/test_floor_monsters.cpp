// The wandering monsters: how they choose and take their step with the
// walker's, and how a touch hands a wild battle over.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "dungeon/dungeon_save.h"
#include "dungeon/room_adjust.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "tests/dungeon/walker_fixture.h"

namespace {

using namespace dungeon;
using plat::Key;

// The battle transition, as the battle library makes it.
class objBattlePrepare : public plat::Instance {
 public:
  ZL_KIND(objBattlePrepare)
  void on_draw() override {}
};

class FloorMonsters : public WalkerFixture {
 protected:
  void SetUp() override {
    WalkerFixture::SetUp();
    plat::kind_register<objBattlePrepare>();
  }

  DO_Monster* monster_at(int n, Cell cell) {
    MonsterRecord r;
    r.pos = centre_of(cell.x, cell.y);
    return spawn_monster(n, r);
  }

  Cell cell_of(const DO_Monster& m) const { return grid_cell_at(m.dest_x_, m.dest_y_); }
  bool battle_started() const { return rt.any<objBattlePrepare>(); }
};

TEST_F(FloorMonsters, TheStepTriesTheFirstChoiceThenQuarterTurnsInOneSense) {
  struct Case {
    const char* name;
    int first, sense;
    std::set<int> blocked;
    int facing;
  } cases[] = {
      {"open ahead", 0, 90, {}, 0},
      {"ahead blocked, counter-clockwise: up", 0, 90, {0}, 90},
      {"ahead and left blocked, counter-clockwise: back, though right is free", 0, 90, {0, 90}, 180},
      {"up, ahead and right blocked, clockwise: back down", 90, -90, {90, 0}, 270},
      {"only the last try free", 270, -90, {270, 180, 90}, 0},
      {"boxed in", 180, 90, {0, 90, 180, 270}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(monster_step_facing(c.first, c.sense, [&](int f) { return c.blocked.count(f) > 0; }), c.facing);
  }
}

TEST_F(FloorMonsters, ABoxedInMonsterNeverMovesAndKeepsItsFacing) {
  walk_from(1, 1, {2, 2});
  DO_Monster* m = monster_at(0, {10, 8});
  wall({{11, 8}, {9, 8}, {10, 7}});
  DO_Monster* neighbour = monster_at(1, {10, 9});  // another monster closes the last side
  wall({{11, 9}, {9, 9}, {10, 10}});
  const double facing = m->direction;
  for (int i = 0; i < 30; ++i) {
    hold({i % 2 ? Key::Left : Key::Right});
    frames(12);
    EXPECT_EQ(cell_of(*m), (Cell{10, 8}));
    EXPECT_EQ(m->doMove, 0);
    EXPECT_EQ(m->direction, facing);
  }
  EXPECT_EQ(cell_of(*neighbour), (Cell{10, 9}));
  EXPECT_EQ(ctrl->enemy_at({10, 8}), 1);
}

TEST_F(FloorMonsters, OnlyMonstersOfTheScreensRoundTheWalkerStep) {
  walk_from(4, 1, {5, 5});
  DO_Monster* near = monster_at(0, {25, 5});   // the next screen
  DO_Monster* far = monster_at(1, {65, 5});    // three screens on
  room_adjust_instances2();
  hold({Key::Right});
  frames(1);
  EXPECT_EQ(near->doMove, 1);
  EXPECT_EQ(far->doMove, 0);
  EXPECT_EQ(far->dest_x_, centre_of(65, 5).x);
}

TEST_F(FloorMonsters, OfTwoMonstersBesideOneFreeCellOnlyTheFirstEntersIt) {
  // A free cell (10, 8) with a monster each side, each closed in otherwise.
  walk_from(1, 1, {2, 2});
  DO_Monster* a = monster_at(0, {9, 8});
  DO_Monster* b = monster_at(1, {11, 8});
  wall({{9, 7}, {9, 9}, {8, 8}, {11, 7}, {11, 9}, {12, 8}, {10, 7}, {10, 9}});
  hold({Key::Right});
  frames(1);
  EXPECT_EQ(cell_of(*a), (Cell{10, 8}));
  EXPECT_EQ(cell_of(*b), (Cell{11, 8}));
  EXPECT_EQ(b->doMove, 0);
  EXPECT_EQ(ctrl->enemy_at({9, 8}), 0);
  EXPECT_EQ(ctrl->enemy_at({10, 8}), 1);
  EXPECT_EQ(ctrl->enemy_at({11, 8}), 1);
  // The monster moves in the walker's frame and lands with it.
  frames(11);
  EXPECT_DOUBLE_EQ(a->x, centre_of(10, 8).x);
  EXPECT_EQ(a->doMove, 0);
}

TEST_F(FloorMonsters, ATouchHandsTheTeamOverForAWildBattleOnlyOnceTheWalkerIsFree) {
  struct Case {
    const char* name;
    int members;
    std::vector<startup::HandoverReward> rewards;
  } cases[] = {{"a generated pair, no rewards", 2, {}},
               {"one creature with rewards", 1, {{1, 27, 3, 0}, {0, 5, 1, 2}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    objDungeonChara& w = walk_from(1, 1, {6, 6});
    w.move_enabled = 0;
    frame::state().dg_festival_id = 4;
    startup::battle_handover().battle_flee_enabled = 0;
    startup::battle_handover().battle_kind = startup::kBattleOfflineRescuer;
    MonsterRecord r;
    r.pos = centre_of(6, 6);  // on the walker: they overlap
    r.team_members = c.members;
    r.members[0] = {7, 1, 2, 9, 0};
    r.members[1] = {3, 0, 1, 5, 1};
    for (const auto& reward : c.rewards)
      r.rewards.push_back({reward.kind, reward.id, static_cast<int>(reward.amount), reward.version});
    DO_Monster* m = spawn_monster(5, r);
    wall({{5, 6}, {7, 6}, {6, 5}, {6, 7}});
    frames(30);
    EXPECT_FALSE(battle_started());
    EXPECT_EQ(m->toDie, 0);

    w.move_enabled = 1;
    frames(1);
    ASSERT_TRUE(battle_started());
    EXPECT_EQ(rt.count<objBattlePrepare>(), 1);
    EXPECT_EQ(m->toDie, 1);
    EXPECT_EQ(w.stop, 1);
    EXPECT_EQ(w.move_enabled, 0);
    const startup::BattleHandover& h = startup::battle_handover();
    EXPECT_EQ(h.battle_kind, startup::kBattleWildMonster);
    EXPECT_EQ(h.battle_flee_enabled, 1);
    EXPECT_EQ(h.axu_battle_bg, 0);
    EXPECT_EQ(h.dg_chara_status_change, -1);
    EXPECT_EQ(frame::state().dg_monster_destroy, 5);
    EXPECT_EQ(frame::state().dg_festival_id, -1);
    EXPECT_EQ(frame::state().dg_festival_event_id, -1);
    ASSERT_EQ(h.aux_battle_enemies, c.members);
    for (int k = 0; k < c.members; ++k) {
      const startup::HandoverEnemy e = startup::handover_enemy(k);
      const MonsterMember& want = r.members[static_cast<size_t>(k)];
      EXPECT_EQ(e.type, startup::kEnemyZorlet);
      EXPECT_EQ(e.kind, want.kind);
      EXPECT_EQ(e.stage, want.stage);
      EXPECT_EQ(e.version, want.version);
      EXPECT_EQ(e.level, want.level);
      EXPECT_EQ(e.crystal, want.crystal);
    }
    ASSERT_EQ(h.aux_battle_items, static_cast<int>(c.rewards.size()));
    for (size_t k = 0; k < c.rewards.size(); ++k) {
      const startup::HandoverReward got = startup::handover_reward(static_cast<int>(k));
      EXPECT_EQ(got.kind, c.rewards[k].kind);
      EXPECT_EQ(got.id, c.rewards[k].id);
      EXPECT_EQ(got.amount, c.rewards[k].amount);
      EXPECT_EQ(got.version, c.rewards[k].version);
    }
    // The touch happens once.
    frames(10);
    EXPECT_EQ(rt.count<objBattlePrepare>(), 1);
  }
}

TEST_F(FloorMonsters, ATouchInMidStepLeavesTheWalkerOnItsDestinationAndStopsEveryMonster) {
  objDungeonChara& w = walk_from(1, 1, {6, 5});
  // The monster ahead can only step up, out of the walker's way; the walker
  // walks through monster cells.
  DO_Monster* m = monster_at(0, {7, 5});
  wall({{8, 5}, {7, 6}});
  ctrl->set_enemy({6, 5}, 1);
  DO_Monster* wanderer = monster_at(1, {12, 10});
  hold({Key::Right});
  frames(2);
  EXPECT_FALSE(battle_started());
  frames(3);  // the two draw near on the diagonal
  ASSERT_TRUE(battle_started());
  EXPECT_EQ(w.doMove, 1);
  EXPECT_EQ(w.stop, 1);
  EXPECT_EQ(grid_cell_at(w.dest_x_, w.dest_y_), (Cell{7, 5}));
  // The monster's destination becomes the walker's: the stored floor puts
  // neither back on the cell the monster was stepping into.
  EXPECT_EQ(m->dest_x_, w.dest_x_);
  EXPECT_EQ(m->dest_y_, w.dest_y_);
  // The floor stored for the battle puts the walker back on that cell.
  const int objects = dungeon::state().dungeon_objects_map;
  store_walker_and_stairs(objects);
  EXPECT_EQ(frame::zl_map_find_int(objects, "chara_x", 0), centre_of(7, 5).x);
  EXPECT_EQ(frame::zl_map_find_int(objects, "chara_y", 0), centre_of(7, 5).y);
  EXPECT_EQ(wanderer->doMove, 0);
  const double wx = w.x, wander_x = wanderer->x, wander_y = wanderer->y;
  frames(20);
  // The walker stands still in mid-step; the monster ran at it and stopped.
  EXPECT_EQ(w.x, wx);
  EXPECT_EQ(wanderer->x, wander_x);
  EXPECT_EQ(wanderer->y, wander_y);
  EXPECT_EQ(m->gotochara, 0);
  EXPECT_LT(std::hypot(m->x - w.x, m->y - w.y), 24);
}

}  // namespace
