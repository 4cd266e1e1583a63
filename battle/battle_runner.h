#pragma once
#include <string>

#include "battle/battle_state.h"
#include "platform/instance.h"

// A stand-in for the battle screen, to be replaced by it: the battle room
// runs the rules engine with every member's default choice and answers
// each request at once, so a battle entered from a floor or the map is
// fought and left in one frame, once the time of the battle's intro has
// passed.

namespace battle {

// How a battle driven on default choices stopped.
enum class RunEnd {
  // The request asked to stop at came (it is left at the front): an exit
  // asking to enter a room, unless told otherwise.
  Exit,
  // The server's answer to an online result is awaited.
  AwaitingServer,
  // No request left and no exit: the rules stopped on their own.
  Stalled,
  // More requests than any battle makes: given up.
  Runaway,
};

// Answers the battle's requests in order until one of kind `stop` comes
// (the exit's request to enter a room, by default): a choice with the
// member's default choice, every other request with its acknowledgement.
RunEnd run_on_default_choices(BattleState& s, RequestKind stop = RequestKind::Exit);

// The battle room's controller while the battle screen is not there.
// TEMPORARY: the battle screen replaces it.
class objBattleRunner : public plat::Instance {
 public:
  ZL_KIND(objBattleRunner)

  // Soft alarm: the intro is over and the first round starts.
  static constexpr int kIntroAlarm = 0;
  // The longest intro: the colours appear 120 units in, the action bar
  // starts to slide in 15 units later and is in 10 units after that.
  static constexpr double kIntroUnits = 145;

  void on_step() override;
  void on_alarm(int timer) override;
  void on_async(const plat::AsyncEvent& ev) override;
  void on_draw() override {}

  BattleState battle;

 private:
  void set_up();
  void go_on();

  bool started_ = false;
};

}  // namespace battle
