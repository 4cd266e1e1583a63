/*
 * Holds one round's lines with a count of how many are shown, a countdown to readiness and one
 * answer step. The adds drop readiness and, as asked, restart the countdown; log_tick turns an
 * expired countdown into ok, and a press and release while ok lead to log_advance. That shows the
 * next queued line or, with none left, hands back the answer.
 */
#include "battle/battle_log.h"

#include "frame/ui_text.h"

namespace battle {

namespace {

void append(BattleLog& log, const LogLine& line) { log.lines.push_back(line); }

void show_all(BattleLog& log) { log.shown = static_cast<int>(log.lines.size()); }

void arm_ready(BattleLog& log, int units) {
  // A new call overwrites a countdown still running, so the wait starts again from the latest
  // line.
  log.ready_in = units;
  ++log.arms;
}

}  // namespace

std::string log_text(const std::string& key, const LineSubs& subs) {
  std::string text = frame::system_string_get(key);
  // The pairs are applied in order to the same text, so a value that contains a later pair's tag
  // has that tag replaced too.
  for (const auto& [tag, with] : subs) text = frame::replace_all(text, tag, with);
  return text;
}

LogLine log_line(const std::string& key, const LineSubs& subs, LineColour colour) {
  return {key, log_text(key, subs), colour};
}

void log_add(BattleLog& log, const LogLine& line, Step answer, bool ready) {
  log.ok = false;
  if (!line.text.empty()) {
    LogLine white = line;
    white.colour = LineColour::White;
    append(log, white);
    show_all(log);
  }
  if (answer != Step::None) log.answer = answer;
  if (ready) arm_ready(log, kLogReadyUnits);
}

void log_add_color(BattleLog& log, const LogLine& line, Step answer, bool ready) {
  log.ok = false;
  append(log, line);
  show_all(log);
  if (answer != Step::None) log.answer = answer;
  if (ready) arm_ready(log, kLogReadyUnits);
}

void log_add_ext(BattleLog& log, const LogLine& line, Step answer) {
  log.ok = false;
  if (!line.text.empty()) append(log, line);
  // This has to be tested before arm_ready, which makes ready_in non-negative: the first line
  // shows at once, a second added before the countdown ends stays queued.
  if (log.ready_in < 0) show_all(log);
  arm_ready(log, kLogReadyUnits);
  if (answer != Step::None) log.answer = answer;
}

Step log_advance(BattleLog& log) {
  log.ok = false;
  if (log_queued(log) > 0) {
    ++log.shown;
    arm_ready(log, kLogNextLineUnits);
    return Step::None;
  }
  // Readiness stays off here, so a second tap can't give the same answer until something arms the
  // log again.
  return log.answer;
}

void log_tick(BattleLog& log, int units) {
  if (log.ready_in < 0) return;
  log.ready_in -= units;
  if (log.ready_in <= 0) {
    // Back to -1, because 0 would still count as pending in log_add_ext and queue its next line.
    log.ready_in = -1;
    log.ok = true;
  }
}

void log_press(BattleLog& log) {
  if (log.ok && !log.refuse_taps) log.click_got = true;
}

Step log_release(BattleLog& log) {
  const bool tap = log.ok && log.click_got && !log.refuse_taps;
  log.click_got = false;
  return tap ? log_advance(log) : Step::None;
}

int log_queued(const BattleLog& log) { return static_cast<int>(log.lines.size()) - log.shown; }

}  // namespace battle
