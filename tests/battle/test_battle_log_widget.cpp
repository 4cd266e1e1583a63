#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "battle/battle_log_widget.h"
#include "frame/music.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "tests/frame/widget_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using battle::LineColour;
using battle::LogLine;
using battle::Step;
namespace ui = battle::ui;

// A line whose key is its text, so the visible keys name the lines.
LogLine line(const std::string& text, LineColour c = LineColour::White) { return {text, text, c}; }

// The owner of a log: it keeps the answers it is given.
class LogOwner : public plat::Instance, public frame::TalkListener {
 public:
  std::vector<std::string> answers;
  void on_user_event(int n) override {
    if (n == 8) answers.push_back(logReturn);
  }
};

class BattleLogWidget : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    plat::containers_reset();
    frame::state().db_system_strings = plat::map_create();
    plat::audio().shutdown();
    plat::audio().init(false);
    enter_room("rmBattleLogTest");
    owner = rt.create<LogOwner>(0, 0);
  }
  void TearDown() override { plat::audio().stop_all(); }
  static bool advance_sound() { return plat::audio().is_sound_playing(frame::audio_asset(5)); }
  ui::BattleLog* open_log() {
    auto* log = rt.create<ui::BattleLog>(0, 0);
    log->myCTRL = owner->id;
    return log;
  }
  void press() {
    rt.input().pointer_press(0, 100, 100);
    frames(1);
  }
  void release() {
    rt.input().pointer_release(0, 100, 100);
    frames(1);
  }
  // Waits for the log to be ready, then taps; false when it never got ready.
  bool tap_when_ready(ui::BattleLog* log) {
    if (!log->model.ok && frames_until([&] { return log->model.ok; }, 200) < 0) return false;
    press();
    release();
    return true;
  }
  // Taps until the owner has an answer; the number of taps, -1 when the log
  // stops getting ready first.
  int taps_to_answer(ui::BattleLog* log) {
    for (int taps = 1; taps <= 20; ++taps) {
      if (!tap_when_ready(log)) return -1;
      if (!owner->answers.empty()) return taps;
    }
    return -1;
  }
  LogOwner* owner = nullptr;
};

// How the battle fills a log, and the taps each way takes.
TEST_P(BattleLogWidget, TapsThroughTheLinesAndAnswersAfterTheLast) {
  using Fill = std::function<void(plat::InstanceId)>;
  const struct {
    const char* what;
    Fill fill;
    int shown_at_once;
    int taps;
    std::string answer;
  } cases[] = {
      {"five damage lines in one step",
       [](plat::InstanceId l) {
         for (int i = 0; i < 5; ++i) ui::log_add_ext(l, line("hit " + std::to_string(i)), Step::ShowDamage);
       },
       1, 5, "lgShowDamage"},
      {"a plain add shows the queued lines with it",
       [](plat::InstanceId l) {
         ui::log_add_ext(l, line("a"), Step::ShowDamage);
         ui::log_add_ext(l, line("b"), Step::None);
         ui::log_add(l, line("c"), Step::Back, true);
       },
       3, 1, "lgBack"},
      {"an empty ready add after a level panel",
       [](plat::InstanceId l) {
         ui::log_add(l, line("grew"), Step::ExpShow, false);
         ui::log_add(l, line(""), Step::CheckSkills, true);
       },
       1, 1, "lgCheckSkills"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner->answers.clear();
    ui::BattleLog* log = open_log();
    c.fill(log->id);
    EXPECT_EQ(log->model.shown, c.shown_at_once);
    EXPECT_EQ(taps_to_answer(log), c.taps);
    EXPECT_EQ(owner->answers, std::vector<std::string>{c.answer});
    rt.destroy(log);
  }
}

TEST_P(BattleLogWidget, ReadyFiveUnitsAfterALineAndTwentyAfterATap) {
  ui::BattleLog* log = open_log();
  ui::log_add_ext(log->id, line("one"), Step::ShowDamage);
  ui::log_add_ext(log->id, line("two"), Step::None);
  const int first = frames_until([&] { return log->model.ok; });
  EXPECT_NEAR(first * unit(), 5, unit());
  EXPECT_FALSE(advance_sound());
  press();
  release();
  EXPECT_EQ(log->model.shown, 2);
  EXPECT_FALSE(log->model.ok);
  EXPECT_TRUE(advance_sound());
  const int second = frames_until([&] { return log->model.ok; });
  EXPECT_NEAR(second * unit(), 20, unit());
}

TEST_P(BattleLogWidget, ATapWhosePressCameBeforeReadinessDoesNothing) {
  ui::BattleLog* log = open_log();
  ui::log_add_ext(log->id, line("one"), Step::ShowDamage);
  ui::log_add_ext(log->id, line("two"), Step::None);
  press();  // not ready yet ...
  ASSERT_GT(frames_until([&] { return log->model.ok; }), 0);
  release();  // ... released once ready
  EXPECT_EQ(log->model.shown, 1);
  EXPECT_TRUE(log->model.ok);
  // A tap while not ready at all does nothing either.
  ui::log_add(log->id, line(""), Step::None, false);
  press();
  release();
  EXPECT_EQ(log->model.shown, 1);
  EXPECT_TRUE(owner->answers.empty());
}

TEST_P(BattleLogWidget, TheOwnersTimerAdvancesWithoutATap) {
  ui::BattleLog* log = open_log();
  ui::log_add(log->id, line("Zorlet is up!"), Step::Start, false);
  ASSERT_TRUE(ui::log_advance_in(log->id, 15));
  const int n = frames_until([&] { return !owner->answers.empty(); });
  EXPECT_NEAR(n * unit(), 15, unit());
  EXPECT_EQ(owner->answers, std::vector<std::string>{"lgStart"});
  EXPECT_FALSE(advance_sound());
}

// A closed log takes nothing from the moment it is closed and is gone once
// faded out; its pending readiness never fires.
// The rules' lines taken whole get ready however the counts of arms of the
// two models stand: the log had armed as often as the rules' copy, or more.
TEST_P(BattleLogWidget, TheRulesLinesTakenWholeGetReadyForATap) {
  for (const int log_arms : {1, 2, 3}) {
    SCOPED_TRACE(log_arms);
    ui::BattleLog* log = open_log();
    for (int i = 0; i < log_arms; ++i) ui::log_add(log->id, line("l" + std::to_string(i)), Step::None, true);
    ASSERT_GT(frames_until([&] { return log->model.ok; }, 60), 0);
    battle::BattleLog rules;
    battle::log_add(rules, line("a"), Step::ShowDamage, true);
    battle::log_add(rules, line("b"), Step::None, true);
    ASSERT_EQ(rules.arms, 2);
    log->take_lines(rules);
    EXPECT_FALSE(log->model.ok);
    EXPECT_GT(frames_until([&] { return log->model.ok; }, 60), 0) << "the log never gets ready";
    rt.destroy(log);
  }
}

TEST_P(BattleLogWidget, AClosedLogIsNeverUsed) {
  ui::BattleLog* log = open_log();
  const plat::InstanceId id = log->id;
  ui::log_add_ext(id, line("one"), Step::ShowDamage);
  ASSERT_GT(frames_until([&] { return log->opacity >= 1; }), 0);
  EXPECT_DOUBLE_EQ(log->slide, 0);
  ASSERT_TRUE(ui::log_close(id));
  EXPECT_EQ(ui::log_checked(id), nullptr);
  EXPECT_FALSE(ui::log_add(id, line("late"), Step::Back, true));
  EXPECT_FALSE(ui::log_add_ext(id, line("late"), Step::Back));
  EXPECT_FALSE(ui::log_add_color(id, line("late", LineColour::Orange), Step::Back, true));
  EXPECT_FALSE(ui::log_advance_in(id, 1));
  EXPECT_FALSE(ui::log_close(id));
  EXPECT_EQ(log->model.lines.size(), 1u);
  press();
  release();
  const int gone = 2 + frames_until([&] { return !rt.exists(id); });
  EXPECT_NEAR(gone * unit(), 10, 2 * unit());
  EXPECT_TRUE(owner->answers.empty());
  EXPECT_FALSE(ui::log_add(id, line("later"), Step::Back, true));
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, BattleLogWidget, ::testing::Values(60, 20));

// The log as a player sees it: its strip, the newest three lines in their
// colours on the rows from the top, and the "more" indicator after the
// newest line while a tap is taken.
class BattleLogLook : public BattleLogWidget {
 protected:
  void SetUp() override {
    BattleLogWidget::SetUp();
    ASSERT_TRUE(plat::assets_load_manifests());
  }
  // Pixels of a colour in a row's band of text, from the lines' left edge
  // to just before where the indicator may stand.
  static int count_in_row(const testshot::Shot& s, double row_y, double width, uint32_t colour) {
    const testshot::Rgb want = testshot::rgb_of(colour);
    const double x0 = s.gui_width() / 2 - 210;
    int n = 0;
    for (double x = x0; x < x0 + width - 2; x += 0.5)
      for (double y = row_y; y < row_y + 14; y += 0.5) n += testshot::shows_colour(s, x, y, want, 30) ? 1 : 0;
    return n;
  }
};

TEST_P(BattleLogLook, TheNewestThreeLinesFillTheRowsFromTheTop) {
  const frame::Palette& p = frame::state().palette;
  const uint32_t white = 0xFFFFFF, orange = p.color_orange, green = p.color_info_green, item = p.color_getitem;
  const std::vector<uint32_t> all = {white, orange, green, item};
  const struct {
    const char* name;
    std::vector<std::pair<std::string, LineColour>> lines;
    std::vector<uint32_t> rows;  // top to bottom; 0 for an empty row
    std::vector<std::string> visible;
  } cases[] = {
      {"four", {{"Spark attacks!", LineColour::White}, {"Critical hit!", LineColour::Orange},
                {"Super effective!", LineColour::InfoGreen}, {"Found a berry!", LineColour::GetItem}},
       {orange, green, item},
       {"Critical hit!", "Super effective!", "Found a berry!"}},
      {"one", {{"Critical hit!", LineColour::Orange}}, {orange, 0, 0}, {"Critical hit!"}},
      {"two",
       {{"Super effective!", LineColour::InfoGreen}, {"Found a berry!", LineColour::GetItem}},
       {green, item, 0},
       {"Super effective!", "Found a berry!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::BattleLog* log = nullptr;
    const testshot::Shot s = testshot::shot_of_frames(rt, std::string("battle_log_") + c.name, 854, 480, [&] {
      log = open_log();
      for (const auto& [text, colour] : c.lines) ui::log_add_color(log->id, line(text, colour), Step::Back, true);
      frames(static_cast<int>(12 / unit()) + 1);
    });
    ASSERT_TRUE(log->model.ok);
    EXPECT_EQ(log->visible_keys(), c.visible);
    const double W = s.gui_width(), H = 480;
    // The strip is a slightly see-through box in the back colour from 100
    // units above the bottom: its face right of the lines, nothing above.
    const testshot::Rgb back = testshot::rgb_of(p.color_back);
    EXPECT_TRUE(testshot::shows_colour(s, W / 2 + 200, H - 50, back, 30));
    EXPECT_FALSE(testshot::shows_colour(s, W / 2 + 200, H - 106, back, 30));
    for (size_t row = 0; row < 3; ++row) {
      const double y = H - 50 + 12 + 24 * (static_cast<double>(row) - 2);
      for (uint32_t colour : all) {
        const int n = count_in_row(s, y, log->last_width, colour);
        if (colour == c.rows[row]) {
          EXPECT_GT(n, 10) << "row " << row << " colour " << std::hex << colour;
        } else {
          EXPECT_EQ(n, 0) << "row " << row << " colour " << std::hex << colour;
        }
      }
    }
    // The indicator: orange after the newest line, 13 below its row.
    const size_t newest = std::min<size_t>(c.lines.size(), 3) - 1;
    const double ix = W / 2 - 210 + log->last_width + 8, iy = H - 50 + 12 + 24 * (static_cast<double>(newest) - 2) + 13;
    int indicator = 0;
    for (double x = ix - 8; x <= ix + 8; x += 0.5)
      for (double y = iy - 8; y <= iy + 8; y += 0.5)
        indicator += testshot::shows_colour(s, x, y, testshot::rgb_of(orange), 30) ? 1 : 0;
    EXPECT_GT(indicator, 10);
    rt.destroy(log);
  }
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, BattleLogLook, ::testing::Values(60));

}  // namespace
