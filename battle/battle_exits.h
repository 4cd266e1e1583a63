#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The ways out of a decided battle: which exit a Battle kind takes after a
// victory (or a flight) and after a defeat, and what each one writes back
// into the Zorlet team's records and the game state before it saves the
// main set and names the room to enter.

namespace battle {

// The exits, in the order of the Battle kind table's columns.
enum class ExitCommand { kDungeonGo, kMapGo, kRefugeGo, kOnlineWin, kOnlineLost };

// The command's name as the battle controller knows it ("mnDungeonGo" ...).
const char* exit_command_name(ExitCommand command);

// The exit of a Battle kind: after a victory or a flight, or after a
// defeat. A kind outside the table leaves as a wild-monster battle.
ExitCommand exit_command(int battle_kind, bool won);

// What an exit reads of one team slot.
struct TeamSlotResult {
  int zorlet = -1;
  bool enabled = false;
  double hp = 0, ap = 0;
  bool paralysis = false, poison = false, sleep = false, confusion = false;
};

// Where an exit leads: the room to enter, "" while the server's answer to
// the battle result is awaited (its request id in `request`).
struct ExitResult {
  std::string room;
  int64_t request = -1;
  bool saved = false;
};

// Calls into the online services, which are built above the battle. An
// unset hook sends nothing.
struct EndHooks {
  // Sends the order "result+battle" for the rival (1 won, 0 lost) and
  // gives its request id, -1 when nothing was sent.
  std::function<int64_t(double rival, int won)> battle_result;
};
// The process-wide hooks.
EndHooks& end_hooks();

// The leaving step of the log ("lgToDungeon" after a victory or flight,
// "lgToRefuge" after a defeat): writes `dg_chara_bresult` (1 or -1) and
// gives the exit the loading screen then runs.
ExitCommand exit_leave(bool won);

// Runs an exit over the team's slots (`fled` after a successful flight):
// the online exits report the result and, when nothing was sent, go on at
// once to "mnDungeonGo"; every other exit writes back, saves the main set
// and names the next room.
ExitResult exit_run(ExitCommand command, const std::vector<TeamSlotResult>& team, bool fled);

}  // namespace battle
