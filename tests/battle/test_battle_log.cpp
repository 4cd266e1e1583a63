/*
 * Checks the battle log as a small state machine: lines are added with the Step to answer, time
 * makes the log ready, and a press followed by a release shows the next line or gives the answer.
 * Adding with log_add_ext queues lines, while log_add shows all of them at once.
 */
#include "battle/battle_log.h"
#include "tests/battle/battle_test.h"

using namespace battle;

using BattleLogTest = BattleTest;

namespace {

LogLine line(const std::string& text) { return {"k", text, LineColour::White}; }

// A press and a release; what the log answers.
Step tap(BattleLog& log) {
  log_press(log);
  return log_release(log);
}

// Taps, letting the log become ready before each, until it answers; the
// number of taps.
int taps_to_answer(BattleLog& log, Step& answer) {
  // Each wait is long enough for the log to become ready again. A log that never answers gives -1
  // after 49 taps, so a test fails and does not hang.
  for (int taps = 1; taps < 50; ++taps) {
    log_tick(log, kLogNextLineUnits);
    answer = tap(log);
    if (answer != Step::None) return taps;
  }
  return -1;
}

}  // namespace

// One of the five lines shows at once; four taps bring out the rest and the fifth tap answers.
TEST_F(BattleLogTest, ExtendedLinesQueueBehindTheFirstAndTheLastTapAnswers) {
  BattleLog log;
  for (int i = 0; i < 5; ++i) log_add_ext(log, line("l" + std::to_string(i)), Step::ShowDamage);
  EXPECT_EQ(log.shown, 1);
  EXPECT_EQ(log_queued(log), 4);
  Step answer = Step::None;
  EXPECT_EQ(taps_to_answer(log, answer), 5);
  EXPECT_EQ(answer, Step::ShowDamage);
  EXPECT_EQ(log.shown, 5);
}

TEST_F(BattleLogTest, PlainAddShowsEveryLineAtOnce) {
  BattleLog log;
  log_add_ext(log, line("a"), Step::ShowDamage);
  log_add_ext(log, line("b"), Step::None);
  // This also brings out the queued "b", hence three lines shown, and its Step replaces the
  // earlier answer.
  log_add(log, line("c"), Step::Back, true);
  EXPECT_EQ(log.shown, 3);
  Step answer = Step::None;
  EXPECT_EQ(taps_to_answer(log, answer), 1);
  EXPECT_EQ(answer, Step::Back);
}

// An empty text adds no line but still sets the answer and starts the wait, which ends exactly at
// kLogReadyUnits.
TEST_F(BattleLogTest, EmptyReadyAddReplacesTheAnswerWithoutALine) {
  BattleLog log;
  log_add(log, line("shown"), Step::ExpShow, false);
  log_add(log, line(""), Step::CheckSkills, true);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(log.ok);
  log_tick(log, kLogReadyUnits - 1);
  EXPECT_FALSE(log.ok);
  log_tick(log, 1);
  EXPECT_TRUE(log.ok);
  EXPECT_EQ(tap(log), Step::CheckSkills);
}

TEST_F(BattleLogTest, APressWhileNotReadyIsForgotten) {
  BattleLog log;
  log_add_ext(log, line("a"), Step::Back);
  // Pressed before the log is ready, so the later release finds no press to complete.
  log_press(log);
  log_tick(log, kLogReadyUnits);
  ASSERT_TRUE(log.ok);
  EXPECT_EQ(log_release(log), Step::None);
  // A whole tap now answers.
  EXPECT_EQ(tap(log), Step::Back);
}

// Added without ready, the log stays closed to taps however much time passes; log_advance gives
// the answer regardless.
TEST_F(BattleLogTest, AddWithoutReadyLeavesTheLogUnready) {
  BattleLog log;
  log_add(log, line("uses"), Step::None, false);
  log_tick(log, 100);
  EXPECT_FALSE(log.ok);
  EXPECT_EQ(tap(log), Step::None);
  // The owner advances it itself.
  log.answer = Step::Start;
  EXPECT_EQ(log_advance(log), Step::Start);
}

TEST_F(BattleLogTest, ColouredLineKeepsItsColourAndPlainAddsAreWhite) {
  BattleLog log;
  log_add_color(log, {"k", "leave", LineColour::Orange}, Step::ShowDamage, true);
  // The colour given here is ignored: log_add turns the line white, and log_add_color is the way
  // to keep one.
  log_add(log, {"k", "plain", LineColour::Orange}, Step::None, false);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].colour, LineColour::Orange);
  EXPECT_EQ(log.lines[1].colour, LineColour::White);
}

TEST_F(BattleLogTest, LineTextFillsThePlaceholders) {
  add_text("bl_test", "%ZORLETNAME% takes %POINTS%.");
  const LogLine l = log_line("bl_test", {{"%ZORLETNAME%", "Ana"}, {"%POINTS%", "12"}});
  EXPECT_EQ(l.key, "bl_test");
  EXPECT_EQ(l.text, "Ana takes 12.");
}
