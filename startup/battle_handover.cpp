/*
 * Holds the single record through which a screen and a battle exchange data. Enemies and rewards
 * come in as lists of structs but are kept as parallel arrays, one for each field. The setters
 * therefore rebuild a whole group of arrays with its count, and the getters put entry i together
 * again from the same index in each array.
 */
#include "startup/battle_handover.h"

#include <cstddef>

#include "frame/state.h"
#include "platform/process_state.h"
#include "startup/state.h"

namespace startup {

namespace {

// A negative index or one past the end reads as 0, so the getters need no check of their own for
// the int arrays.
int at(const std::vector<int>& a, int i) {
  return i >= 0 && static_cast<size_t>(i) < a.size() ? a[static_cast<size_t>(i)] : 0;
}

}  // namespace

BattleHandover& battle_handover() { return plat::process_state<BattleHandover>(); }
void reset_battle_handover() { plat::reset_process_state<BattleHandover>(); }

// Resets only part of the record: the enemy and reward lists, the background, the rival's name and
// the return room keep their last values. Three of the fields reset here live in startup::State
// and one in frame::State.
void battle_handover_reset_for_map() {
  BattleHandover& h = battle_handover();
  h.battle_flee_enabled = 0;
  h.battle_kind = kBattleWildMonster;
  frame::state().dg_monster_destroy = -1;
  h.dg_chara_status_change = -1;
  h.dg_chara_id = -1;
  h.dg_chara_bresult = kBattleResultNone;
  h.dg_chara_status_change_id_act = -1;
  h.dg_chara_refuge_return = 0;
  h.current_battle_level_id = -1;
  State& s = state();
  s.refuge_visit_id = -1;
  s.notif_id_to_change_bt = -1;
  s.notif_space_y = 0;
}

// An empty list is valid and leaves a count of 0 with empty arrays. A new field of HandoverEnemy
// needs its own clear and push_back here, or the arrays no longer line up.
void handover_set_enemies(const std::vector<HandoverEnemy>& enemies) {
  BattleHandover& h = battle_handover();
  h.aux_battle_enemies = static_cast<int>(enemies.size());
  h.aux_battle_enemy_type.clear();
  h.aux_battle_enemy_kind.clear();
  h.aux_battle_enemy_stage.clear();
  h.aux_battle_enemy_version.clear();
  h.aux_battle_enemy_level.clear();
  h.aux_battle_enemy_crystal.clear();
  for (const HandoverEnemy& e : enemies) {
    h.aux_battle_enemy_type.push_back(e.type);
    h.aux_battle_enemy_kind.push_back(e.kind);
    h.aux_battle_enemy_stage.push_back(e.stage);
    h.aux_battle_enemy_version.push_back(e.version);
    h.aux_battle_enemy_level.push_back(e.level);
    h.aux_battle_enemy_crystal.push_back(e.crystal);
  }
}

void handover_set_rewards(const std::vector<HandoverReward>& rewards) {
  BattleHandover& h = battle_handover();
  h.aux_battle_items = static_cast<int>(rewards.size());
  h.aux_battle_item_kind.clear();
  h.aux_battle_item.clear();
  h.aux_battle_item_amount.clear();
  h.aux_battle_item_version.clear();
  for (const HandoverReward& r : rewards) {
    h.aux_battle_item_kind.push_back(r.kind);
    h.aux_battle_item.push_back(r.id);
    h.aux_battle_item_amount.push_back(r.amount);
    h.aux_battle_item_version.push_back(r.version);
  }
}

// An index out of range gives all zeros, which looks like an enemy of type kEnemyZorlet; only
// aux_battle_enemies tells the two apart.
HandoverEnemy handover_enemy(int i) {
  const BattleHandover& h = battle_handover();
  return HandoverEnemy{at(h.aux_battle_enemy_type, i),    at(h.aux_battle_enemy_kind, i),
                       at(h.aux_battle_enemy_stage, i),   at(h.aux_battle_enemy_version, i),
                       at(h.aux_battle_enemy_level, i),   at(h.aux_battle_enemy_crystal, i)};
}

HandoverReward handover_reward(int i) {
  const BattleHandover& h = battle_handover();
  // Amounts are doubles and at() takes int arrays, so the same bounds test is written out here.
  const bool held = i >= 0 && static_cast<size_t>(i) < h.aux_battle_item_amount.size();
  return HandoverReward{at(h.aux_battle_item_kind, i), at(h.aux_battle_item, i),
                        held ? h.aux_battle_item_amount[static_cast<size_t>(i)] : 0,
                        at(h.aux_battle_item_version, i)};
}

}  // namespace startup
