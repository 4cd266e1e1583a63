#pragma once
#include <string>
#include <vector>

#include "battle/battle_flow.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "startup/battle_handover.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"
#include "tests/battle/battle_test.h"

// A fresh game for battle rules: the battle, creature and item tables, an
// empty team and inventory, a neutral hand-over and a fixed seed.
class BattleFlowTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    creatures::reset_state();
    gamedata::reset_state();
    startup::reset_state();
    startup::reset_battle_handover();
    plat::random_reset_all(kSeed);
    creatures::zorlets_load();
    creatures::create_containers();
    creatures::zorldex_create();
    gamedata::db_inventory_create();
    gamedata::inventory_create();
    // Past the first floors unless a test says otherwise.
    startup::control_var_set(startup::flags::kFirstDungeonFloor, 1);
  }

  // A hatched Zorlet of the kind at the level, put in the next team slot;
  // its id.
  static int add_member(int kind = 0, int level = 1) {
    const int id = add_egg(kind);
    creatures::zorlet_grow(id);
    if (level > 1) creatures::zorlet_levelup(id, level - 1);
    return id;
  }

  // An egg in the next team slot; its id.
  static int add_egg(int kind = 0) {
    creatures::zorlet_new(plat::Value(kind), plat::Value(0));
    const int id = creatures::state().zorletMaxID - 1;
    auto& cr = creatures::state();
    // A new Zorlet went to the front of the list and the team followed.
    cr.team_zorlet[static_cast<size_t>(cr.team_zorlets)] = 0;
    ++cr.team_zorlets;
    return id;
  }

  // Wild Zorlet enemies of kind 0, stage 0, at these levels.
  static void wild_enemies(const std::vector<int>& levels, int battle_kind = startup::kBattleWildMonster) {
    std::vector<startup::HandoverEnemy> enemies;
    for (int l : levels) enemies.push_back({startup::kEnemyZorlet, 0, 0, 0, l, 0});
    startup::handover_set_enemies(enemies);
    startup::battle_handover().battle_kind = battle_kind;
  }

  // A battle of `members` level-5 members of kind 0 against wild enemies
  // of these levels, set up.
  static battle::BattleState battle(int members, const std::vector<int>& enemy_levels) {
    for (int m = 0; m < members; ++m) add_member(0, 5);
    wild_enemies(enemy_levels);
    battle::BattleState s;
    EXPECT_TRUE(battle::battle_setup(s));
    return s;
  }

  // Acknowledges requests until one of that kind is at the front (true), or
  // none is left (false).
  static bool ack_until(battle::BattleState& s, battle::RequestKind kind) {
    while (const battle::Request* r = battle::battle_front(s)) {
      if (r->kind == kind) return true;
      if (r->kind == battle::RequestKind::Choose) return false;
      battle::battle_ack(s);
    }
    return false;
  }

  // The keys of the log's lines, in order.
  static std::vector<std::string> line_keys(const battle::BattleState& s) {
    std::vector<std::string> keys;
    for (const battle::LogLine& l : s.log.lines) keys.push_back(l.key);
    return keys;
  }
};
