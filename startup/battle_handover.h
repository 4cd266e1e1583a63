#pragma once
#include <string>
#include <vector>

// The Battle hand-over: the globals a screen fills before it starts a
// battle, and those the battle writes back for the room it returns to. It
// lives below the dungeon and the world map, which fill it, and below the
// battle, which reads it. A few of its fields have older homes and stay
// there: `dg_monster_destroy`, `dg_festival_id`, `dg_festival_event_id` and
// `current_dateevent` (frame::State), `current_crystal_color`
// (gamedata::State), `current_rescuer_team` and `notif_id_to_change_bt`
// (startup::State).

namespace startup {

// Battle kinds: who the enemy is and where the battle returns.
inline constexpr int kBattleFestival = -2;
inline constexpr int kBattleAreaFight = -1;
inline constexpr int kBattleWildMonster = 0;
inline constexpr int kBattleOnlineRival = 1;
inline constexpr int kBattleOfflineRescuer = 2;

// Enemy types: a Zorlet kind, or a monster of the monster table.
inline constexpr int kEnemyZorlet = 0;
inline constexpr int kEnemyMonster = 1;

// The battle's result: won (or fled), lost, none yet.
inline constexpr int kBattleResultWon = 1;
inline constexpr int kBattleResultLost = -1;
inline constexpr int kBattleResultNone = -2;

// The battle room, which the transitions enter, and the two transitions:
// from a generated dungeon floor, and from any other room.
inline constexpr const char* kRoomBattle = "rm_Battle";
inline constexpr const char* kKindBattlePrepare = "objBattlePrepare";
inline constexpr const char* kKindBattlePrepareMap = "objBattlePrepareMap";

// Every hand-over field without an older home, at its neutral value. The
// enemy arrays hold `aux_battle_enemies` entries, the reward arrays
// `aux_battle_items` entries; entries past the count are never read.
struct BattleHandover {
  // Inputs, filled by the screen that starts the battle.
  int battle_kind = kBattleWildMonster;
  int aux_battle_enemies = 0;
  std::vector<int> aux_battle_enemy_type;
  std::vector<int> aux_battle_enemy_kind;
  std::vector<int> aux_battle_enemy_stage;
  std::vector<int> aux_battle_enemy_version;
  std::vector<int> aux_battle_enemy_level;
  std::vector<int> aux_battle_enemy_crystal;
  int aux_battle_items = 0;
  std::vector<int> aux_battle_item_kind;
  std::vector<int> aux_battle_item;
  std::vector<double> aux_battle_item_amount;
  std::vector<int> aux_battle_item_version;
  int axu_battle_bg = 0;
  int battle_flee_enabled = 0;
  int current_battle_level_id = -1;
  std::string rival_rescuer_name;
  double dg_chara_id = -1;
  double dg_chara_status_change = -1;
  double dg_chara_status_change_id_act = -1;
  int dg_chara_refuge_return = 0;
  double dg_battle_id_online = -1;
  // The room the battle returns to, set by the transition ("" before any).
  std::string dg_room_from;
  // Result, written by the battle.
  int dg_chara_bresult = kBattleResultNone;
};

// The one hand-over of the process.
BattleHandover& battle_handover();
// Puts every field above back to its neutral value (a fresh game; tests).
void reset_battle_handover();

// What the world map resets each time it starts: the battle kind, flight,
// the floor monster and rescuer being fought, the rival, the result, the
// area fight, the home visit, the rematch notification and the room left
// free above notification pop-ups.
void battle_handover_reset_for_map();

// One enemy of the hand-over: its type, kind (or monster id), stage,
// version, level and whether it looks crystal.
struct HandoverEnemy {
  int type = kEnemyZorlet;
  int kind = 0, stage = 0, version = 0, level = 0;
  int crystal = 0;
};
// One Reward entry granted on a victory: Reward kind, id, amount, version.
struct HandoverReward {
  int kind = 0, id = 0;
  double amount = 0;
  int version = 0;
};

// Replaces the enemies (and `aux_battle_enemies`) by these, in wave order.
void handover_set_enemies(const std::vector<HandoverEnemy>& enemies);
// Replaces the rewards (and `aux_battle_items`) by these, in grant order.
void handover_set_rewards(const std::vector<HandoverReward>& rewards);
// Enemy i as the hand-over holds it (neutral values past the arrays).
HandoverEnemy handover_enemy(int i);
// Reward i as the hand-over holds it (neutral values past the arrays).
HandoverReward handover_reward(int i);

}  // namespace startup
