/*
 * Puts a line model on screen and ties its countdown to a soft alarm. The handle functions change
 * the model, measure the newest line and then call follow_readiness, which sets the alarm; when it
 * fires, the ready event ticks the model to ok. A tap or the owner's own alarm ends in advance,
 * which shows a queued line or sends the answer's name to myCTRL. Once closing starts, lines, taps
 * and alarms are ignored while the strip fades and slides out, and the instance then destroys
 * itself.
 */
#include "battle/battle_log_widget.h"

#include <algorithm>
#include <cstdint>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "frame/text_draw.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace battle::ui {

namespace {

constexpr double kHiddenSlide = 60;
constexpr double kAlphaStep = 0.1;
// Ten steps of 6 cover the 60 of kHiddenSlide, as ten steps of 0.1 cover the full opacity, so
// slide and fade keep pace with each other.
constexpr double kSlideStep = 6;
constexpr double kLineWidth = 420;
constexpr double kLineLeft = 210;  // left of the GUI's centre
constexpr double kStripAbove = 50;  // the strip's centre above the bottom
constexpr double kFirstRowBelow = 12;
constexpr double kRowPitch = 24;
constexpr int kRows = 3;
constexpr double kIndicatorGap = 8;
constexpr double kIndicatorBelow = 13;
constexpr double kIndicatorScale = 0.35;
constexpr double kIndicatorFramesPerUnit = 0.18;
constexpr int kSfxAdvance = 5;
constexpr int kCustomBase = 10;  // a soft alarm names custom event n as n + 10

struct AnswerName {
  Step step;
  const char* name;
};
constexpr AnswerName kAnswerNames[] = {
    {Step::Start, "lgStart"},           {Step::ShowDamage, "lgShowDamage"},
    {Step::Back, "lgBack"},             {Step::CheckLast, "lgCheckLast"},
    {Step::TurnEndCheck, "lgTurnEndCheck"}, {Step::ActionStart, "lgActionStart"},
    {Step::ExpShow, "lgExpShow"},       {Step::CheckSkills, "lgCheckSkills"},
    {Step::ToDungeon, "lgToDungeon"},   {Step::ToRefuge, "lgToRefuge"},
    {Step::Flee, "lgFlee"},             {Step::FleeSuccess, "lgFleeSuccess"},
    {Step::FleeFail, "lgFleeFail"},
    {Step::GrowTapped, "lgGrow"},      {Step::GrowEnd, "lgEnd"},
};

double f() { return frame::state().sys_speed; }

uint32_t colour_of(LineColour c) {
  const frame::Palette& p = frame::state().palette;
  switch (c) {
    case LineColour::Orange: return p.color_orange;
    case LineColour::InfoGreen: return p.color_info_green;
    case LineColour::GetItem: return p.color_getitem;
    case LineColour::White: break;
  }
  // White has no palette entry here and falls through to this constant.
  return 0xFFFFFF;
}

}  // namespace

std::string log_answer_name(Step step) {
  for (const auto& a : kAnswerNames)
    if (a.step == step) return a.name;
  return "none";
}

void BattleLog::on_create() {
  opacity = 0;
  slide = kHiddenSlide;
  gui_w = plat::rt().gui_width();
  gui_h = plat::rt().gui_height();
}

void BattleLog::on_alarm(int timer) {
  if (timer != kCloseTimer || closing_) return;
  closing_ = true;
  model.ok = false;
  model.click_got = false;
  // Both alarms are stopped so that neither readiness nor an advance set by the owner comes due
  // during the fade-out.
  frame::stop_alarm(id, kReadyAlarm);
  frame::stop_alarm(id, kOwnerAdvanceAlarm);
}

void BattleLog::on_step() {
  indicator_frame += kIndicatorFramesPerUnit * f();
  if (closing_) {
    opacity = frame::fade_down(opacity, kAlphaStep * f());
    slide += kSlideStep * f();
    if (opacity <= 0) plat::rt().destroy(this);
    return;
  }
  if (opacity < 1) {
    opacity = frame::fade_up(opacity, kAlphaStep * f());
    // The slide is set to exactly 0 once the fade is complete, so uneven frame speeds leave no
    // remainder that would keep the strip off its place.
    slide = opacity >= 1 ? 0 : std::max(0.0, slide - kSlideStep * f());
  }
}

int BattleLog::first_visible() const { return std::max(0, model.shown - kRows); }

std::vector<std::string> BattleLog::visible_keys() const {
  std::vector<std::string> keys;
  for (int i = first_visible(); i < model.shown; ++i) keys.push_back(model.lines[static_cast<size_t>(i)].key);
  return keys;
}

void BattleLog::measure(const std::string& text) {
  frame::draw_set_font(frame::font_of(frame::FontRole::Log));
  // Capped at the width limit that the line is also drawn with, so the indicator placed after it
  // stays by the strip.
  last_width = std::min(kLineWidth, frame::text_width_full(text) * 0.5);
}

void BattleLog::follow_readiness() {
  // The count of arms is compared, not ready_in, because arming again with the same units would
  // look unchanged and the alarm would keep its old time.
  if (model.arms == arms_seen_) return;
  arms_seen_ = model.arms;
  // The alarm carries event number 25, which reaches on_user_event as 15.
  frame::set_alarm(id, kReadyAlarm, model.ready_in, frame::kCustomEventFamily, kReadyEvent + kCustomBase, "");
}

void BattleLog::take_lines(const battle::BattleLog& lines) {
  model = lines;
  arms_seen_ = model.arms;
  // The alarm belongs to the replaced model; if the new one has no readiness pending, nothing
  // below would replace it.
  frame::stop_alarm(id, kReadyAlarm);
  if (model.ready_in >= 0)
    frame::set_alarm(id, kReadyAlarm, model.ready_in, frame::kCustomEventFamily, kReadyEvent + kCustomBase, "");
}

void BattleLog::advance(bool tapped) {
  if (closing_) return;
  // Read before log_advance, which raises shown: with one line queued, the count would already be
  // 0 afterwards. It also tells a None for a shown line from the case where the answer is due.
  const bool queued = log_queued(model) > 0;
  const Step answer = log_advance(model);
  if (queued) {
    measure(model.lines[static_cast<size_t>(model.shown - 1)].text);
    last_width += kIndicatorGap;
  }
  follow_readiness();
  if (tapped) frame::sfx_play(kSfxAdvance);
  // Sent last, when the model, the width and the alarm are already up to date.
  if (!queued && answer != Step::None) frame::talk_answer(myCTRL, log_answer_name(answer));
}

void BattleLog::on_user_event(int n) {
  if (n == kAdvanceEvent) {
    advance(false);
  } else if (n == kReadyEvent && !closing_ && model.ready_in >= 0) {
    // The alarm has already waited the whole time, so all remaining units are passed at once: 5
    // minus 5 reaches 0 and sets ok.
    log_tick(model, model.ready_in);
  }
}

void BattleLog::on_global_press() {
  if (!closing_) log_press(model);
}

// Makes the same test as log_release but goes through the widget's advance, which also measures
// the new line, plays the sound and sends the answer.
void BattleLog::on_global_release() {
  // The model forgets the press on every release; a tap advances only when
  // its press came while the log was ready and it still is.
  const bool tap = !closing_ && model.ok && model.click_got && !model.refuse_taps;
  if (!tap) {
    model.click_got = false;
    return;
  }
  model.click_got = false;
  advance(true);
}

void BattleLog::on_draw_gui() {
  if (opacity <= 0) return;
  const double cx = gui_w / 2, top = gui_h - kStripAbove + slide;
  plat::draw::sprite(plat::sprite("sp_battlelog"), 0, cx, top, 0.5, 0.5, 0, 0xFFFFFF, opacity);
  const int first = first_visible();
  frame::draw_set_font(frame::font_of(frame::FontRole::Log));
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_alpha(opacity);
  double newest_y = 0;
  for (int i = first; i < model.shown; ++i) {
    const LogLine& line = model.lines[static_cast<size_t>(i)];
    // Rows run -2, -1, 0 from the oldest visible line, which puts them at top - 36, top - 12 and
    // top + 12. A single line therefore sits in the upper row, and fewer than three fill
    // downwards.
    const int row = -(kRows - 1) + (i - first);
    newest_y = top + kFirstRowBelow + kRowPitch * row;
    frame::draw_onbar_adjust_color(cx - kLineLeft, newest_y, line.text, kLineWidth, colour_of(line.colour));
  }
  frame::draw_set_alpha(1);
  // newest_y is set by the loop above, so at least one shown line is needed; the indicator appears
  // just while a tap would be taken.
  if (model.ok && model.shown > 0)
    plat::draw::sprite(plat::sprite("sp_indiclog"), indicator_frame, cx - kLineLeft + last_width + kIndicatorGap,
                       newest_y + kIndicatorBelow, kIndicatorScale, kIndicatorScale, 0, 0xFFFFFF, opacity);
}

BattleLog* log_checked(plat::InstanceId log) {
  // The runtime is tested before it is used, so a call made where none exists gives null.
  if (log == plat::kNoone || !plat::Runtime::has_current()) return nullptr;
  BattleLog* l = plat::rt().get<BattleLog>(log);
  return l && !l->closing() ? l : nullptr;
}

bool log_add(plat::InstanceId log, const LogLine& line, Step answer, bool ready) {
  BattleLog* l = log_checked(log);
  if (!l) return false;
  battle::log_add(l->model, line, answer, ready);
  // An empty line is not appended here, so the width must stay that of the line already showing.
  if (!line.text.empty()) l->measure(line.text);
  l->follow_readiness();
  return true;
}

bool log_add_color(plat::InstanceId log, const LogLine& line, Step answer, bool ready) {
  BattleLog* l = log_checked(log);
  if (!l) return false;
  battle::log_add_color(l->model, line, answer, ready);
  // Measured even when empty, since this add appends the line in any case and it becomes the
  // newest one.
  l->measure(line.text);
  l->follow_readiness();
  return true;
}

bool log_add_ext(plat::InstanceId log, const LogLine& line, Step answer) {
  BattleLog* l = log_checked(log);
  if (!l) return false;
  // Must be read before the add, which arms readiness. A line that is merely queued is measured
  // later, when advance shows it; measuring it now would move the indicator away from the visible
  // line.
  const bool shows = l->model.ready_in < 0;
  battle::log_add_ext(l->model, line, answer);
  if (shows) l->measure(line.text);
  l->follow_readiness();
  return true;
}

bool log_advance_in(plat::InstanceId log, double units) {
  BattleLog* l = log_checked(log);
  if (!l) return false;
  frame::set_alarm(l->id, BattleLog::kOwnerAdvanceAlarm, units, frame::kCustomEventFamily,
                   BattleLog::kAdvanceEvent + kCustomBase, "");
  return true;
}

bool log_close(plat::InstanceId log) {
  BattleLog* l = log_checked(log);
  if (!l) return false;
  // With the timer above 0, closing() is true at once, so the handle functions refuse this log
  // even before the timer fires and the fade begins.
  l->alarm[BattleLog::kCloseTimer] = 1;
  return true;
}

}  // namespace battle::ui
