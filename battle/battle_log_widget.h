#pragma once
#include <string>
#include <vector>

#include "battle/battle_log.h"
#include "platform/instance.h"

// The battle log on screen: the strip at the bottom of the GUI layer that
// shows the newest three lines of its line model, takes the player's taps
// through that model and answers its owner by the talk answer protocol.

namespace battle::ui {

// The answer name a step is sent under ("lgShowDamage" for ShowDamage);
// "none" for a step the log never answers with.
std::string log_answer_name(Step step);

// The widget. Its owner creates it, sets `myCTRL`, adds lines through the
// handle functions below and closes it with frame timer 1.
class BattleLog : public plat::Instance {
 public:
  ZL_KIND(BattleLog)

  static constexpr int kCloseTimer = 1;
  static constexpr int kAdvanceEvent = 0;
  static constexpr int kReadyEvent = 15;
  static constexpr int kReadyAlarm = 13;
  static constexpr int kOwnerAdvanceAlarm = 12;

  battle::BattleLog model;
  plat::InstanceId myCTRL = plat::kNoone;
  double last_width = 0;
  double opacity = 0;
  double slide = 60;
  double indicator_frame = 0;
  // The GUI size when the log was made; the strip keeps to it.
  double gui_w = 0, gui_h = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_global_press() override;
  void on_global_release() override;
  // 0 the advance, 15 ready.
  void on_user_event(int n) override;
  void on_draw_gui() override;

  // True from the close on (the timer set counts): the log takes no lines
  // or taps any more.
  bool closing() const { return closing_ || alarm[kCloseTimer] > 0; }
  // Index of the oldest visible line: only the newest three show.
  int first_visible() const;
  // The UI text keys of the visible lines, oldest first.
  std::vector<std::string> visible_keys() const;
  // Sets last_width from a line's text in the log font.
  void measure(const std::string& text);
  // Arms the readiness timer whenever the model armed readiness anew.
  void follow_readiness();
  // Takes the rules' line model whole; its readiness is timed afresh, as
  // the counts of arms of the two models need not agree.
  void take_lines(const battle::BattleLog& lines);
  // Runs the advance; `tapped` plays the advance sound.
  void advance(bool tapped);

 private:
  bool closing_ = false;
  int arms_seen_ = 0;
};

// The log behind a handle, or null when it is gone or closing: a log closed
// at a wave change or a round start is never used.
BattleLog* log_checked(plat::InstanceId log);

// The adds of the line model, on the log behind a handle; false, and
// nothing done, when the handle is not a log in use.
bool log_add(plat::InstanceId log, const LogLine& line, Step answer, bool ready);
bool log_add_color(plat::InstanceId log, const LogLine& line, Step answer, bool ready);
bool log_add_ext(plat::InstanceId log, const LogLine& line, Step answer);
// Makes the log advance by itself `units` later, as a tap would (without
// its sound); false when the handle is not a log in use.
bool log_advance_in(plat::InstanceId log, double units);
// Starts the log's fade-out; false when it is gone or already closing.
bool log_close(plat::InstanceId log);

}  // namespace battle::ui
