/*
 * Checks the graphics quality window, from the plain functions that judge levels and bar widths up
 * to the window itself, driven by commands and by a pointer. The functions are tested from tables;
 * the window tests open a window over an opener, then read its level, its select button and the
 * answer the opener got. Levels count from 1 in the window but from 0 in config_quality, so
 * quality 2 opens as level 3. The stored quality is set before the window is created, so that it
 * starts from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/boton_txt.h"
#include "frame/state.h"
#include "startup/config_graphics_window.h"
#include "tests/startup/settings_room.h"

namespace {

using startup::ConfigGraphicsWindow;

TEST(GraphicsLevels, EnabledByDisplayHeightAndTheTopLevelOnlyOnADesktop) {
  // The heights sit on both sides of the limits: level 2 is off at 359 and on at 360. Level 5
  // needs a desktop and a height of 1440 together, so a phone at 1440 and a desktop at 1439 both
  // lack it.
  const struct {
    bool desktop;
    int height;
    bool enabled[5];
  } cases[] = {
      {false, 1080, {true, true, true, true, false}},
      {true, 1080, {true, true, true, true, false}},
      {false, 400, {true, true, false, false, false}},
      {false, 359, {true, false, false, false, false}},
      {false, 360, {true, true, false, false, false}},
      {false, 720, {true, true, true, false, false}},
      {false, 960, {true, true, true, true, false}},
      {false, 1440, {true, true, true, true, false}},
      {true, 1439, {true, true, true, true, false}},
      {true, 1440, {true, true, true, true, true}},
  };
  for (const auto& c : cases)
    for (int level = 1; level <= 5; ++level)
      EXPECT_EQ(startup::graphics_level_enabled(level, c.desktop, c.height), c.enabled[level - 1])
          << "desktop " << c.desktop << " height " << c.height << " level " << level;
  // A desktop 4000 high meets the needs of all five levels, so only the range check can refuse 0
  // and 6.
  EXPECT_FALSE(startup::graphics_level_enabled(0, true, 4000));
  EXPECT_FALSE(startup::graphics_level_enabled(6, true, 4000));
}

TEST(GraphicsLevels, BarWidthAndTheLevelUnderThePointer) {
  const struct {
    int level;
    double width;
  } widths[] = {{1, 168}, {2, 290}, {3, 412}, {4, 534}, {5, 702}};
  for (const auto& c : widths) EXPECT_DOUBLE_EQ(startup::graphics_bar_width(c.level), c.width) << c.level;
  // Pointer positions use another scale than the bar widths: 115 is already level 2 although the
  // bar of level 1 is 168 wide. Positions beyond either end clamp, -40 to level 1 and 1000 to
  // level 5.
  const struct {
    double m;
    int level;
  } places[] = {{-40, 1}, {0, 1}, {83, 1}, {100, 1}, {115, 2}, {145, 2}, {160, 2}, {206, 3}, {267, 4},
                {298, 5}, {350, 5}, {1000, 5}};
  for (const auto& c : places) EXPECT_EQ(startup::graphics_level_at(c.m), c.level) << c.m;
}

class GraphicsWindow : public settingstest::SettingsRoom {
 protected:
  // The window over the opener, as the settings open it, with the levels
  // judged for a phone or a desktop.
  ConfigGraphicsWindow* open_window(double quality, bool desktop) {
    frame::state().config_quality = quality;
    auto* w = rt.create<ConfigGraphicsWindow>(0, 0);
    w->myCTRL = opener()->id;
    w->valueToReturn = "mnGraphics3";
    w->desktop = desktop;
    w->on_user_event(15);
    // The button may not exist in the first frames, so the null check must come before its ok is
    // read. The tests send commands only after this wait.
    EXPECT_TRUE(frames_until([&] { return w->is_open() && select_button(w) && select_button(w)->ok == 1; }));
    return w;
  }
  frame::Boton* select_button(ConfigGraphicsWindow* w) { return button(w->id, "mnOK"); }
  bool select_dimmed(ConfigGraphicsWindow* w) { return select_button(w)->alpha_factor < 1; }
};

TEST_F(GraphicsWindow, PlusAndMinusStepAndWrapTheSelectButtonDimmedOnADisabledLevel) {
  ConfigGraphicsWindow* w = open_window(2, false);
  EXPECT_EQ(w->current_config, 3);
  const struct {
    const char* command;
    int level;
    bool dimmed;
    double w_bar;
  } steps[] = {
      {"mnMore", 4, false, 534}, {"mnMore", 5, true, 702}, {"mnMore", 1, false, 168},
      {"mnLess", 5, true, 702},  {"mnLess", 4, false, 534},
  };
  for (const auto& s : steps) {
    // No frame runs between the command and the checks, so level, button and bar width must all
    // change within the command.
    w->send_command(s.command);
    EXPECT_EQ(w->current_config, s.level) << s.command;
    EXPECT_EQ(select_dimmed(w), s.dimmed) << s.level;
    EXPECT_EQ(w->w_bar, s.w_bar) << s.level;
    EXPECT_EQ(w->show_glow, s.level == 5 ? 0 : 1) << s.level;
  }
  // The "+" and "-" buttons send those commands.
  EXPECT_NE(button(w->id, "mnMore"), nullptr);
  EXPECT_NE(button(w->id, "mnLess"), nullptr);
}

TEST_F(GraphicsWindow, ALowDisplayShowsEveryLevelButSelectsOnlyTheFirstTwo) {
  plat::set_display_size(711, 400);
  ConfigGraphicsWindow* w = open_window(0, false);
  for (int level = 2; level <= 6; ++level) {
    w->send_command("mnMore");
    // Wraps the count as the window does: 5 stays 5, and 6 gives (6 - 1) % 5 + 1 = 1.
    const int shown = (level - 1) % 5 + 1;
    EXPECT_EQ(select_dimmed(w), shown > 2) << shown;
  }
  ASSERT_EQ(w->current_config, 1) << "round to the start";
  w->send_command("mnMore");
  w->send_command("mnMore");
  ASSERT_EQ(w->current_config, 3);
  w->send_command("mnOK");
  EXPECT_FALSE(w->closing()) << "a disabled level cannot be chosen";
  EXPECT_EQ(frame::state().config_quality, 0);
  w->send_command("mnLess");  // level 2
  w->send_command("mnOK");
  EXPECT_TRUE(w->closing());
  EXPECT_EQ(frame::state().config_quality, 1);
  // Exactly one answer: the refused mnOK on level 3 must not have sent one.
  EXPECT_EQ(opener()->got, std::vector<std::string>{"mnGraphics3"});
}

TEST_F(GraphicsWindow, ThePressedBarSelectsAtOnceAndDraggingStepsThroughTheLevels) {
  ConfigGraphicsWindow* w = open_window(2, false);
  const double cx = rt.gui_width() / 2, cy = rt.gui_height() / 2;
  const double left = cx - ConfigGraphicsWindow::kBarHalfWidth;
  rt.input().pointer_move(0, left + 1, cy + 20);
  rt.input().pointer_press(0, left + 1, cy + 20);
  frames(1);
  EXPECT_EQ(w->current_config, 1);
  EXPECT_EQ(w->changing, 1);
  // Never stepping back, ending on 5 and changing four times from 1 together prove that no level
  // was skipped.
  int last = 1, steps = 0;
  for (double x = left + 1; x <= cx + ConfigGraphicsWindow::kBarHalfWidth - 1; x += 10) {
    rt.input().pointer_move(0, x, cy + 20);
    frames(1);
    EXPECT_GE(w->current_config, last) << x;
    steps += w->current_config != last ? 1 : 0;
    last = w->current_config;
  }
  EXPECT_EQ(last, 5);
  EXPECT_EQ(steps, 4) << "each level in turn";
  rt.input().pointer_release(0, cx + 170, cy + 20);
  frames(1);
  EXPECT_EQ(w->changing, 0);
  rt.input().pointer_move(0, left + 1, cy + 20);
  frames(1);
  EXPECT_EQ(w->current_config, 5) << "released: moving no longer selects";
}

TEST_F(GraphicsWindow, APressOutsideTheBarAreaSelectsNothing) {
  // Half the width of a GUI 480 high on a 1920 by 1080 display, about 426.7. The points lie just
  // past the sides, above, or too near or too far below the centre, while cy + 20 would hit.
  const double cx = 1920.0 / 1080 * 480 / 2, cy = 240;
  const struct {
    double x, y;
  } places[] = {{cx - 175, cy + 20}, {cx + 175, cy + 20}, {cx, cy + 1}, {cx, cy + 58}, {cx, cy - 30}};
  ConfigGraphicsWindow* w = open_window(2, false);
  for (const auto& p : places) {
    rt.input().pointer_move(0, p.x, p.y);
    rt.input().pointer_press(0, p.x, p.y);
    frames(1);
    EXPECT_EQ(w->changing, 0) << p.x << "," << p.y;
    EXPECT_EQ(w->current_config, 3) << p.x << "," << p.y;
    rt.input().pointer_release(0, p.x, p.y);
    frames(1);
  }
}

TEST_F(GraphicsWindow, TheRecommendedButtonSetsTheDisplaysQualityAndCloses) {
  const struct {
    bool desktop;
    int width, height;
    // Not simply the highest enabled level: a phone at 1080 gets quality 2, level 3, although
    // level 4 is enabled there.
    double quality;
  } cases[] = {{false, 1920, 1080, 2}, {true, 2560, 1440, 4}, {true, 1920, 1080, 3}, {false, 711, 400, 0}};
  for (const auto& c : cases) {
    plat::set_display_size(c.width, c.height);
    opener()->got.clear();
    ConfigGraphicsWindow* w = open_window(0, c.desktop);
    w->send_command("mnMore");
    w->send_command("mnMore");
    w->send_command("mnMore");
    w->send_command("mnMore");  // level 5, not enabled on most
    w->send_command("mnCancel");
    EXPECT_EQ(frame::state().config_quality, c.quality) << c.height;
    EXPECT_TRUE(w->closing()) << c.height;
    EXPECT_EQ(w->restart, 1);
    EXPECT_EQ(opener()->got, std::vector<std::string>{"mnGraphics3"}) << "answered at once";
    // The id is copied because w must not be read once the window is gone. Waiting for that keeps
    // this window out of the next case.
    const plat::InstanceId window = w->id;
    ASSERT_TRUE(frames_until([&] { return !rt.exists(window); }));
  }
}

}  // namespace
