/*
 * Chooses and runs the way out of a finished battle. exit_leave records the result in the
 * hand-over and picks a command from the battle kind; exit_run later carries it out, changing the
 * creature records and progress first and saving the game after. The functions don't change rooms
 * themselves: they return the room to enter, or a request number when an online result must be
 * answered first. The hand-over, the game data and the startup state are shared, so the order of
 * reading and resetting them matters.
 */
#include "battle/battle_exits.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/return_music.h"
#include "creatures/zorlet_record.h"
#include "dungeon/floor_files.h"
#include "frame/keyed_map.h"
#include "frame/music.h"
#include "frame/resizer.h"
#include "gamedata/state.h"
#include "platform/value.h"
#include "startup/battle_handover.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/rooms.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace battle {

namespace {

using startup::battle_handover;

constexpr double kHappinessGain = 0.5;
constexpr double kHappinessMax = 100;
// The rematch notification's result: won, lost.
constexpr int kRevengeWon = 1;
constexpr int kRevengeLost = 2;

struct ExitRow {
  int battle_kind;
  ExitCommand won, lost;
};
// A battle kind without a row here gets the defaults at the end of exit_command. A lost battle
// against an offline rescuer returns to the dungeon, so it skips the healing and reset of
// refuge_go.
constexpr std::array<ExitRow, 5> kExits = {{
    {startup::kBattleFestival, ExitCommand::kMapGo, ExitCommand::kRefugeGo},
    {startup::kBattleAreaFight, ExitCommand::kMapGo, ExitCommand::kRefugeGo},
    {startup::kBattleWildMonster, ExitCommand::kDungeonGo, ExitCommand::kRefugeGo},
    {startup::kBattleOnlineRival, ExitCommand::kOnlineWin, ExitCommand::kOnlineLost},
    {startup::kBattleOfflineRescuer, ExitCommand::kDungeonGo, ExitCommand::kDungeonGo},
}};

// The room the battle came from; the home when the battle was entered
// from nowhere the hand-over knows.
std::string return_room() {
  const std::string& from = battle_handover().dg_room_from;
  return from.empty() ? startup::kRoomRefuge : from;
}

// The battle's confusion flag is stored as the record's stressed status.
void set_statuses(int id, bool paralysis, bool poison, bool sleep, bool confusion) {
  creatures::zorlet_set_paralyzed(id, paralysis);
  creatures::zorlet_set_poisoned(id, poison);
  creatures::zorlet_set_sleeping(id, sleep);
  creatures::zorlet_set_stressed(id, confusion);
}

// The living keep their statuses and grow happier; the fallen lose their
// statuses; every member keeps its battle HP (at least 1) and AP.
void write_back(const std::vector<TeamSlotResult>& team) {
  for (const TeamSlotResult& s : team) {
    if (s.zorlet < 0) continue;
    if (s.enabled) {
      set_statuses(s.zorlet, s.paralysis, s.poison, s.sleep, s.confusion);
      const double happiness = creatures::zorlet_get_happiness(s.zorlet);
      // The gain stops at the maximum: 99.8 becomes 100, not 100.3.
      creatures::zorlet_set_stat(s.zorlet, "happiness", std::min(happiness + kHappinessGain, kHappinessMax));
    } else {
      set_statuses(s.zorlet, false, false, false, false);
    }
    // A fallen member has 0 HP in battle and is stored with 1.
    creatures::zorlet_set_stat(s.zorlet, "HP", std::max(1.0, s.hp));
    creatures::zorlet_set_stat(s.zorlet, "AP", s.ap);
  }
}

// Callers must finish their changes before this call, or the save would miss them. The room is
// only handed back; the battle flow requests the change.
ExitResult save_and_enter(const std::string& room) {
  ExitResult out;
  out.saved = startup::zl_game_save_all();
  out.room = room;
  return out;
}

ExitResult dungeon_go(const std::vector<TeamSlotResult>& team, bool fled) {
  frame::flush_memory();
  // online_result needs this id for the rematch status, so it reads it before it comes here.
  startup::state().notif_id_to_change_bt = -1;
  if (fled) frame::bgm_play(get_bgm_room(return_room()));
  write_back(team);
  return save_and_enter(return_room());
}

ExitResult map_go(const std::vector<TeamSlotResult>& team) {
  frame::flush_memory();
  // A negative area means there is no fight to mark, and the return goes on without setting a
  // flag.
  const int area = battle_handover().current_battle_level_id;
  if (area >= 0)
    startup::control_var_set(startup::flags::zorlet_fight(gamedata::state().current_world, area), plat::Value(1));
  write_back(team);
  return save_and_enter(return_room());
}

// An index outside the list, such as a dungeon id of -1, is ignored.
void set_progress(std::vector<int>& values, int dungeon, int value) {
  if (dungeon >= 0 && static_cast<size_t>(dungeon) < values.size()) values[static_cast<size_t>(dungeon)] = value;
}

// A lost wild-monster battle sends the dungeon back to its entrance and
// drops the stored floor; every defeat heals the whole team at home.
ExitResult refuge_go(const std::vector<TeamSlotResult>& team) {
  frame::flush_memory();
  gamedata::State& g = gamedata::state();
  // The comparison also takes in battle kinds numbered above the wild monster.
  const bool wild = battle_handover().battle_kind >= startup::kBattleWildMonster;
  if (wild) {
    set_progress(g.dungeon_floor, g.dungeon_id, 0);
    set_progress(g.dungeon_upstairs, g.dungeon_id, 1);
  }
  // The battle's HP, AP and statuses aren't written back on this path; the stored creatures are
  // healed instead, and nobody gains happiness.
  for (const TeamSlotResult& s : team)
    if (s.zorlet >= 0) creatures::zorlet_healing(s.zorlet);
  if (wild) {
    dungeon::delete_floor_files(g.dungeon_id);
    set_progress(g.dungeon_check_shrine, g.dungeon_id, 1);
  }
  return save_and_enter(startup::kRoomRefuge);
}

ExitResult online_result(bool won, const std::vector<TeamSlotResult>& team) {
  const auto& send = end_hooks().battle_result;
  // Without a hook the request is -1, and the exit goes on at once further down.
  const int64_t request = send ? send(battle_handover().dg_chara_id, won ? 1 : 0) : -1;
  battle_handover().dg_chara_bresult = won ? startup::kBattleResultWon : startup::kBattleResultLost;
  // The music is started here after a defeat because dungeon_go is called with fled false and
  // would leave it alone.
  if (!won) frame::bgm_play(get_bgm_room(return_room()));
  const double rematch = startup::state().notif_id_to_change_bt;
  if (rematch >= 0)
    frame::zl_map_add(startup::state().notification_map, plat::real_text(rematch) + "_revenge_status",
                      plat::Value(won ? kRevengeWon : kRevengeLost));
  // With a request under way nothing is written back or saved yet; the empty room makes the battle
  // flow wait, and its answer runs dungeon_go.
  if (request < 0) return dungeon_go(team, false);
  ExitResult waiting;
  waiting.request = request;
  return waiting;
}

}  // namespace

// One shared set of hooks for the whole program; online_result checks battle_result before calling
// it, so it may stay unset.
EndHooks& end_hooks() {
  static EndHooks hooks;
  return hooks;
}

const char* exit_command_name(ExitCommand command) {
  switch (command) {
    case ExitCommand::kDungeonGo: return "mnDungeonGo";
    case ExitCommand::kMapGo: return "mnMapGo";
    case ExitCommand::kRefugeGo: return "mnRefugeGo";
    case ExitCommand::kOnlineWin: return "mnOnlineWin";
    case ExitCommand::kOnlineLost: return "mnOnlineLost";
  }
  return "mnDungeonGo";
}

ExitCommand exit_command(int battle_kind, bool won) {
  for (const ExitRow& row : kExits)
    if (row.battle_kind == battle_kind) return won ? row.won : row.lost;
  // A kind missing from the table returns to the dungeon after a victory and goes home after a
  // defeat.
  return won ? ExitCommand::kDungeonGo : ExitCommand::kRefugeGo;
}

// The kind comes from the hand-over, not from the battle state, so the hand-over must still
// describe this battle.
ExitCommand exit_leave(bool won) {
  startup::BattleHandover& h = battle_handover();
  h.dg_chara_bresult = won ? startup::kBattleResultWon : startup::kBattleResultLost;
  return exit_command(h.battle_kind, won);
}

// The fled flag matters only to the dungeon exit, where it restarts the room's music.
ExitResult exit_run(ExitCommand command, const std::vector<TeamSlotResult>& team, bool fled) {
  switch (command) {
    case ExitCommand::kMapGo: return map_go(team);
    case ExitCommand::kRefugeGo: return refuge_go(team);
    case ExitCommand::kOnlineWin: return online_result(true, team);
    case ExitCommand::kOnlineLost: return online_result(false, team);
    case ExitCommand::kDungeonGo: break;
  }
  return dungeon_go(team, fled);
}

}  // namespace battle
