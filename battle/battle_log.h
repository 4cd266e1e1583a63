#pragma once
#include <string>
#include <utility>
#include <vector>

// The battle log's model: the lines of a round in the order added, how many
// are shown, whether the log is ready for a tap, and the answer it gives
// when the player taps past the last line. Time runs in units of 1/60 s
// through log_tick, so the pacing is the same headless and on screen.

namespace battle {

// The steps of a battle; a log answer, a request's answer and the turn
// flow's dispatch all name one of these. Other battle files add their own
// steps here, a line each.
enum class Step {
  None,
  // Turn flow.
  NormalizeTurn,
  Choose,
  EnemyActions,
  NextAction,
  CenterZorlet,
  AnnounceDone,
  ActionStart,
  Start,
  CreateAction,
  AttacksDone,
  ShowDamage,
  Back,
  ReturnDone,
  TurnEndCheck,
  CheckLast,
  BattleEnd,
  WaveIntroDone,
  // End of the battle.
  EndDecided,
  ExpShow,
  // The panels' feed has been shown; a level gained is announced next.
  ExpFed,
  CheckSkills,
  // Every skill of a level is learned: the next level, or the rewards.
  ExpContinue,
  ToDungeon,
  ToRefuge,
  EndExit,
  // Flight.
  Flee,
  FleeAction,
  // The roll after "bl_try_to_flee".
  FleeRoll,
  FleeSuccess,
  FleeFail,
  // The growth ceremony's two lines were tapped past.
  GrowTapped,
  GrowEnd,
};

// Line colours of the UI palette the battle uses.
enum class LineColour { White, Orange, InfoGreen, GetItem };

// One line: the UI text key it was made from (tests and the dump read it)
// and the text shown, placeholders filled.
struct LogLine {
  std::string key;
  std::string text;
  LineColour colour = LineColour::White;
};

// Units the log waits after a line before it takes a tap; after a tap
// that shows a queued line.
inline constexpr int kLogReadyUnits = 5;
inline constexpr int kLogNextLineUnits = 20;

// The log of one round.
struct BattleLog {
  std::vector<LogLine> lines;
  // Lines 0 .. shown-1 are on screen; the rest are queued.
  int shown = 0;
  // The step answered when the player taps past the last line.
  Step answer = Step::None;
  // Ready for a tap.
  bool ok = false;
  // Units left until the log becomes ready; -1 when no readiness is
  // pending.
  int ready_in = -1;
  // A press came while the log was ready.
  bool click_got = false;
  // The log no longer takes taps (the battle advances it by itself).
  bool refuse_taps = false;
  // How often readiness was armed, so a timer on screen can follow it.
  int arms = 0;
};

// Placeholder and value pairs for a line's text.
using LineSubs = std::vector<std::pair<std::string, std::string>>;

// The text of a UI text key with each placeholder replaced.
std::string log_text(const std::string& key, const LineSubs& subs = {});
// A line of that key and its filled-in text.
LogLine log_line(const std::string& key, const LineSubs& subs = {}, LineColour colour = LineColour::White);

// Clears the readiness; a line with text is appended in white and every
// line is shown; a non-None answer replaces the log's answer; with `ready`
// the log takes a tap kLogReadyUnits later.
void log_add(BattleLog& log, const LogLine& line, Step answer, bool ready);
// As log_add, but the line is appended in its own colour even when empty.
void log_add_color(BattleLog& log, const LogLine& line, Step answer, bool ready);
// Clears the readiness; a line with text is appended; only while no
// readiness is pending every line is shown (so a line added while an
// earlier one waits is queued); readiness is always armed anew; a non-None
// answer replaces the log's answer.
void log_add_ext(BattleLog& log, const LogLine& line, Step answer);
// Advances the log: shows the next queued line (ready again
// kLogNextLineUnits later) and returns Step::None, or, with nothing
// queued, returns the answer for the owner to run.
Step log_advance(BattleLog& log);
// Lets `units` of time pass: the readiness timer may fire.
void log_tick(BattleLog& log, int units);
// A press at the screen: noted only while the log is ready.
void log_press(BattleLog& log);
// A release: advances when the press came while ready and the log is
// still ready, returning what log_advance returns; every release forgets
// the press.
Step log_release(BattleLog& log);
// Lines still queued behind the shown ones.
int log_queued(const BattleLog& log);

}  // namespace battle
