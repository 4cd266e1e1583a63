// The battle status panel: its bars, tags, taps and experience feed, and
// how it looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ap_display_colour.h"
#include "battle/zorlet_battle_status.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/room.h"
#include "frame/ui_text.h"
#include "tests/support/english_texts.h"
#include "tests/battle/gui_look_room.h"
#include "tests/frame/widget_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using battle::StatusBar;
using battle::ZorletBattleStatus;

using testenv::load_english_texts;

using battletest::RecordingOwner;

// Between empty and full the target is 5 plus a share of the bar's range: HP 1 of 300 gives 5 +
// 334 / 300, about 6.1. A full bar goes beyond that formula, to 344 instead of 339 for HP, 68
// instead of 63 for AP and 425 instead of 420 for EXP. Only a partly filled bar glows, and a
// maximum of 0 counts as full.
TEST(StatusPanelBars, TargetsFromValueAndMaximum) {
  struct Case {
    const char* what;
    double value, max;
    const battle::StatusBarScale& scale;
    double target;
    bool glow;
  };
  for (const Case& c : {
           Case{"HP 1 of 300", 1, 300, battle::kHpScale, 5 + 334.0 / 300, true},
           Case{"HP 0", 0, 300, battle::kHpScale, 0, false},
           Case{"HP full", 300, 300, battle::kHpScale, 344, false},
           Case{"HP above the maximum", 310, 300, battle::kHpScale, 344, false},
           Case{"maxHP 0 never divides", 5, 0, battle::kHpScale, 344, false},
           Case{"AP 30 of 100", 30, 100, battle::kApScale, 5 + 58 * 0.3, true},
           Case{"AP full", 100, 100, battle::kApScale, 68, false},
           Case{"EXP 0 keeps a stub", 0, 1200, battle::kExpScale, 5, false},
           Case{"EXP half", 600, 1200, battle::kExpScale, 5 + 415 * 0.5, true},
           Case{"EXP full", 1200, 1200, battle::kExpScale, 425, false},
       }) {
    SCOPED_TRACE(c.what);
    // The glow flag starts as the opposite of the expected one, so a call that left it alone would
    // fail.
    StatusBar b{50, 50, !c.glow};
    battle::status_bar_set_target(b, c.value, c.max, c.scale);
    EXPECT_DOUBLE_EQ(b.target, c.target);
    EXPECT_EQ(b.glow, c.glow);
    EXPECT_DOUBLE_EQ(b.shown, 50) << "setting a target does not move the bar";
  }
}

TEST(StatusPanelBars, AnimationStepsAndSnaps) {
  struct Case {
    const char* what;
    double shown, target, factor;
    const battle::StatusBarScale& scale;
    double after;
    bool glow;
  };
  for (const Case& c : {
           Case{"a fifth of the gap", 127, 344, 1, battle::kHpScale, 127 + 0.2 * 217, true},
           Case{"three frames' worth at 20 fps", 127, 344, 3, battle::kHpScale, 127 + 0.6 * 217, true},
           Case{"a gap left below 1 snaps", 100, 101.2, 1, battle::kHpScale, 101.2, true},
           Case{"an overshoot snaps", 100, 200, 6, battle::kHpScale, 200, true},
           Case{"both below 5 snap", 4, 0, 1, battle::kHpScale, 0, false},
           Case{"both past the HP near-full mark", 340, 344, 1, battle::kHpScale, 344, true},
           Case{"the HP mark does not apply to AP", 50, 60, 1, battle::kApScale, 52, true},
           Case{"both past the AP near-full mark", 64, 68, 1, battle::kApScale, 68, true},
           Case{"a bar rising from empty glows only from 5", 0, 10, 1, battle::kHpScale, 2, false},
       }) {
    SCOPED_TRACE(c.what);
    StatusBar b{c.shown, c.target, !c.glow};
    EXPECT_TRUE(battle::status_bar_animate(b, c.scale, c.factor));
    EXPECT_NEAR(b.shown, c.after, 1e-9);
    EXPECT_EQ(b.glow, c.glow);
  }
  // In the cases above a bar landing on 344 gets its glow switched on, so a flag still false here
  // shows that a resting bar is left untouched.
  StatusBar still{344, 344, false};
  EXPECT_FALSE(battle::status_bar_animate(still, battle::kHpScale, 1));
  EXPECT_FALSE(still.glow) << "a bar at its target keeps its glow flag";
}

// A frame feeds a 120th of the level times the factor, but at least 1: a level of 1200 gives 10,
// one of 60 would give 0.5 and is raised to 1. Experience plus what is still earned keeps the same
// sum. From 1195 with 100 earned, 10 are fed, the bar stops at 1200 and the 5 too many go back,
// leaving 95.
TEST(StatusPanelFeed, OneFrameOfTheFeed) {
  struct Case {
    const char* what;
    double exp, max_exp, earned, factor;
    double exp_after, earned_after;
    bool level_up;
  };
  for (const Case& c : {
           Case{"a 120th of the level", 0, 1200, 3000, 1, 10, 2990, false},
           Case{"three frames at 20 fps", 0, 1200, 3000, 3, 30, 2970, false},
           Case{"at least one point", 0, 60, 100, 1, 1, 99, false},
           Case{"no more than is left", 0, 1200, 4, 1, 4, 0, false},
           Case{"a fraction left is fed whole, the excess taken back", 7, 1200, 0.5, 1, 7.5, 0, false},
           Case{"the bar fills, the excess waits", 1195, 1200, 100, 1, 1200, 95, true},
           Case{"exactly full", 1190, 1200, 10, 1, 1200, 0, true},
       }) {
    SCOPED_TRACE(c.what);
    const battle::ExpFeedStep s = battle::exp_feed_step(c.exp, c.max_exp, c.earned, c.factor);
    EXPECT_DOUBLE_EQ(s.exp, c.exp_after);
    EXPECT_DOUBLE_EQ(s.earned, c.earned_after);
    EXPECT_EQ(s.level_up, c.level_up);
  }
}

TEST(ApDisplayColour, ErrorYellowOrWhiteByShareOfTheMaximum) {
  frame::reset_state();
  const auto& pal = frame::state().palette;
  struct Case {
    double ap, max_ap;
    uint32_t colour;
  };
  // 30 of 100 is still yellow while 33 of 100 and 1 of 3 are white, so the change lies between
  // those shares. Half a point of 100 already has the error colour, a whole point does not. With a
  // maximum of 0, no AP gives the error colour and 5 AP gives white.
  for (const Case& c : {Case{30, 100, pal.color_yellow}, Case{0, 100, pal.color_error}, Case{33, 100, 0xFFFFFF},
                        Case{0.5, 100, pal.color_error}, Case{1, 100, pal.color_yellow}, Case{1, 3, 0xFFFFFF},
                        Case{0, 0, pal.color_error}, Case{5, 0, 0xFFFFFF}}) {
    SCOPED_TRACE(testing::Message() << c.ap << " of " << c.max_ap);
    EXPECT_EQ(battle::ap_display_colour(c.ap, c.max_ap), c.colour);
  }
}

// A panel of the player's team (or an enemy's) in a plain room, owned by a
// recording controller.
class StatusPanel : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    load_english_texts();
    plat::assets_load_manifests();  // the panel image is its tap shape
    enter_room("rmStatusPanelTest");
    owner = rt.create<RecordingOwner>(0, 0);
  }
  // The fields are filled before event 10, after which the bars head for those values; event 9
  // then picks what stands in the level's place from the status flags. The command in valueReturn
  // is what a tap sends to the owner, and battle_id and zl_id come back to it at a level-up.
  ZorletBattleStatus* make(double hp, double max_hp, int is_public = 1) {
    auto* p = rt.create<ZorletBattleStatus>(40, 30);
    p->myCTRL = owner->id;
    p->valueReturn = plat::Value("mnCreatureSelect1");
    p->battle_id = 1;
    p->zl_id = 7;
    p->zl_name = "Flamby";
    p->str_lv = "Lv 4";
    p->hp_is_public = is_public;
    p->HP = hp;
    p->maxHP = max_hp;
    p->AP = 20;
    p->maxAP = 20;
    p->on_user_event(10);
    p->on_user_event(9);
    return p;
  }
  // Runs frames until the bars rest; how many it took.
  int settle(ZorletBattleStatus* p) { return frames_until([p] { return !p->animating(); }); }
  RecordingOwner* owner = nullptr;
};

TEST_P(StatusPanel, HpBarMovesFromItsStartToItsTarget) {
  struct Case {
    double hp;
    double length;
    bool glow;
  };
  // The three cases move the bar both ways from its start at 127: down to about 6.1, up to 344 and
  // down to 0.
  for (const Case& c : {Case{1, 5 + 334.0 / 300, true}, Case{300, 344, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(c.hp);
    ZorletBattleStatus* p = make(c.hp, 300);
    EXPECT_DOUBLE_EQ(p->hp_bar.shown, 127) << "the HP bar starts part full";
    EXPECT_DOUBLE_EQ(p->ap_bar.shown, 0);
    frames(1);
    EXPECT_NE(p->hp_bar.shown, 127);
    EXPECT_TRUE(p->hp_bar.glow) << "a moving bar glows";
    ASSERT_GT(settle(p), 0);
    EXPECT_DOUBLE_EQ(p->hp_bar.shown, c.length);
    // The resting glow follows the fill, so a full bar that glowed while moving must have lost it
    // by now.
    EXPECT_EQ(p->hp_bar.glow, c.glow);
    EXPECT_DOUBLE_EQ(p->ap_bar.shown, 68);
    EXPECT_FALSE(p->ap_bar.glow);
    rt.destroy(p);
  }
}

// Follows 3000 points through two whole levels and into a third: 1200 leave 1800, 1440 leave 360,
// and those 360 end the feed. After each level-up the test plays the controller's part by setting
// EXP back to 0 and sending event 13 again.
TEST_P(StatusPanel, FeedFillsALevelIn120UnitsAndWaitsAtTheLevelUp) {
  ZorletBattleStatus* p = make(30, 30);
  p->EXP = 0;
  p->maxEXP = 1200;
  // Event 14 switches the panel to its experience display; event 13 below starts the feed, and
  // later resumes it.
  p->on_user_event(14);
  EXPECT_DOUBLE_EQ(p->exp_bar.shown, 5) << "the experience bar jumps to its target";
  p->earned_exp = 3000;
  p->on_user_event(13);
  frames(1);
  EXPECT_DOUBLE_EQ(p->EXP, 10 * unit());
  const int frames_to_level = frames_until([this] { return owner->count("mnLevelUp") > 0; });
  // The added 1 is the frame already run above. With 10 points per unit the level takes 120 units,
  // which is 120 frames at 60 per second and 40 at 20.
  EXPECT_EQ(frames_to_level + 1, static_cast<int>(120 / unit()));
  EXPECT_DOUBLE_EQ(p->EXP, 1200);
  EXPECT_DOUBLE_EQ(p->earned_exp, 1800);
  EXPECT_EQ(owner->levelup_zl_id, 7);
  EXPECT_EQ(owner->status_id, 1);
  EXPECT_EQ(owner->levelup_slot, 1);
  frames(30);
  EXPECT_DOUBLE_EQ(p->earned_exp, 1800) << "the feed waits for the controller";
  EXPECT_EQ(owner->count("mnLevelUp"), 1);
  EXPECT_EQ(owner->count("mnBattleEndExp"), 0);
  // The controller starts the next level and resumes the feed.
  p->EXP = 0;
  p->maxEXP = 1440;
  p->on_user_event(13);
  frames(1);
  // The new level is larger, so the share per unit grows to 1440 / 120 = 12 and the level again
  // lasts 120 units.
  EXPECT_DOUBLE_EQ(p->EXP, 12 * unit());
  EXPECT_EQ(frames_until([this] { return owner->count("mnLevelUp") > 1; }) + 1, static_cast<int>(120 / unit()));
  EXPECT_DOUBLE_EQ(p->earned_exp, 360);
  p->EXP = 0;
  p->on_user_event(13);
  ASSERT_GT(frames_until([this] { return owner->count("mnBattleEndExp") > 0; }), 0);
  EXPECT_DOUBLE_EQ(p->EXP, 360);
  EXPECT_DOUBLE_EQ(p->earned_exp, 0);
  // The maximum is still 1440, so 1440 - 360 = 1080 points are missing.
  EXPECT_EQ(p->number_text(), "1080") << "the experience still needed";
  frames(10);
  EXPECT_EQ(owner->count("mnBattleEndExp"), 1);
}

TEST_P(StatusPanel, AMemberAtLevelThirtyShowsMaxAndEndsAtOnce) {
  ZorletBattleStatus* p = make(30, 30);
  EXPECT_EQ(p->number_text(), "30") << "the HP display shows the HP";
  // With no level-up available the number gives way to the maximum text, and event 13 reports the
  // end within the call instead of feeding.
  p->level_up_available = 0;
  p->EXP = 100;
  p->maxEXP = 1200;
  p->on_user_event(14);
  EXPECT_EQ(p->number_text(), frame::system_string_get("s_max_short"));
  // The check above would also pass if both sides held the same placeholder for a missing text, so
  // that is ruled out here.
  EXPECT_NE(p->number_text(), "????");
  p->earned_exp = 500;
  p->on_user_event(13);
  EXPECT_EQ(owner->count("mnBattleEndExp"), 1) << "reported at once";
  p->on_user_event(13);
  frames(5);
  EXPECT_EQ(owner->count("mnBattleEndExp"), 1) << "and only once";
  EXPECT_DOUBLE_EQ(p->EXP, 100);
  EXPECT_DOUBLE_EQ(p->earned_exp, 500) << "the rest is not fed";
}

TEST_P(StatusPanel, TagsCycleInTagOrderEverySixtyUnits) {
  ZorletBattleStatus* p = make(30, 30);
  EXPECT_EQ(p->level_place_text(), "Lv 4");
  // Flags 1, 3 and 6 are poison, paralysis and manipulation; the tags come up in the order of
  // their index.
  p->status_enabled = {0, 1, 0, 1, 0, 0, 1};
  p->on_user_event(9);
  const std::vector<std::string> want = {"s_poison_short", "s_paralyzed_short", "s_manipulation_short",
                                         "s_poison_short"};
  const int per_tag = static_cast<int>(60 / unit());
  // The text is read before the frames run, so the first tag must show right after event 9. The
  // fourth round expects poison again, which proves the wrap past the unset flags.
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p->level_place_text(), frame::system_string_get(want[i]));
    frames(per_tag);
  }
  p->status_enabled = {0, 0, 1, 0, 0, 0, 0};
  p->on_user_event(9);
  frames(per_tag * 2);
  EXPECT_EQ(p->level_place_text(), frame::system_string_get("s_sleep_short")) << "one tag stays";
  p->status_enabled = {};
  p->on_user_event(9);
  EXPECT_EQ(p->level_place_text(), "Lv 4") << "no tags bring back the level";
}

TEST_P(StatusPanel, ATapChoosesOnlyWhileATargetIsBeingChosen) {
  ZorletBattleStatus* p = make(30, 30);
  // Twelve frames outlast the ten units of the fade-in at either frame rate.
  frames(12);
  const double px = p->x + 40, py = p->y + 12;
  struct Case {
    const char* what;
    int enemy_selection, owner_ok, panel_ok, moving;
    bool chooses;
  };
  // Each refused case differs from the target page case in one value, so each condition is shown
  // to block a tap by itself.
  for (const Case& c : {Case{"no target page", 0, 1, 1, 0, false}, Case{"target page", 1, 1, 1, 0, true},
                        Case{"controller busy", 1, 0, 1, 0, false}, Case{"panel leaving", 1, 1, 0, 0, false},
                        Case{"in a drag", 1, 1, 1, 1, false}}) {
    SCOPED_TRACE(c.what);
    owner->commands.clear();
    owner->enemy_selection = c.enemy_selection;
    owner->ok = c.owner_ok;
    owner->moving = c.moving;
    p->ok = c.panel_ok;
    // The press only highlights the panel; the command goes out on the release.
    press_at(px, py);
    EXPECT_EQ(p->shown_frame(), c.chooses ? 1 : 0);
    release_at(px, py);
    EXPECT_EQ(owner->commands, c.chooses ? std::vector<std::string>{"mnCreatureSelect1"} : std::vector<std::string>{});
    EXPECT_EQ(p->shown_frame(), 0);
    if (c.chooses) {
      EXPECT_EQ(owner->called_ins, p->id);
    }
  }
  // A chosen target stays highlighted; sliding off before the release chooses nothing.
  owner->commands.clear();
  // The last case above left the owner in a drag, which would block the taps that follow. Its
  // target page is still on.
  p->ok = 1;
  owner->moving = 0;
  p->perma = 1;
  press_at(px, py);
  release_at(px, py);
  EXPECT_EQ(p->shown_frame(), 1);
  p->perma = 0;
  // The kept highlight is still up, so the frame is put back by hand before the slide is tried.
  p->image_index = 0;
  owner->commands.clear();
  press_at(px, py);
  move_to(px + 300, py + 100);
  EXPECT_EQ(p->shown_frame(), 0);
  release_at(px + 300, py + 100);
  EXPECT_TRUE(owner->commands.empty());
}

TEST_P(StatusPanel, LeavingFadesOutAndDestroys) {
  ZorletBattleStatus* p = make(30, 30);
  frames(static_cast<int>(10 / unit()) + 1);
  EXPECT_DOUBLE_EQ(p->image_alpha, 1);
  // The id is copied because the panel destroys itself, after which the pointer must not be read.
  const plat::InstanceId id = p->id;
  p->on_user_event(11);
  // Input stops as soon as the panel starts to leave, not when it has faded.
  EXPECT_EQ(p->ok, 0);
  EXPECT_GT(frames_until([&] { return !rt.exists(id); }), 0);
}

// The values are frames per second. unit() is 1 at 60 and 3 at 20, so amounts and waits written
// with it hold at both rates.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, StatusPanel, ::testing::Values(60, 20));

// Panels drawn on the GUI layer of a 854 x 480 picture.
class StatusPanelLook : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::reset_state();
    load_english_texts();
    battletest::enter_look_room(rt, "rmStatusPanelLook");
    owner = rt.create<RecordingOwner>(0, 0);
  }
  ZorletBattleStatus* panel(double rx, double ry, double hp, int is_public) {
    auto* p = rt.create<ZorletBattleStatus>(rx, ry);
    p->myCTRL = owner->id;
    p->zl_name = "Flamby";
    p->str_lv = "Lv 4";
    p->hp_is_public = is_public;
    p->HP = hp;
    p->maxHP = 300;
    p->AP = 20;
    p->maxAP = 20;
    p->on_user_event(10);
    return p;
  }
  // How many near-white text pixels lie in a GUI rectangle.
  static int white_pixels(const testshot::Shot& s, double x0, double y0, double x1, double y1) {
    int n = 0;
    // Samples lie half a unit apart, up to four for each square unit, so the callers' limits count
    // samples and not whole units.
    for (double y = y0; y < y1; y += 0.5)
      for (double x = x0; x < x1; x += 0.5) {
        const testshot::Rgb c = s.at(x, y);
        n += c.r > 0xE8 && c.g > 0xE8 && c.b > 0xE8;
      }
    return n;
  }
  plat::Runtime rt;
  RecordingOwner* owner = nullptr;
};

TEST_F(StatusPanelLook, BarsNumbersAndExperienceOnTheirPanels) {
  ZorletBattleStatus* team = panel(10, 10, 150, 1);
  ZorletBattleStatus* enemy = panel(300, 10, 150, 0);
  ZorletBattleStatus* exp = panel(10, 80, 300, 1);
  exp->EXP = 600;
  exp->maxEXP = 1200;
  exp->on_user_event(14);
  ZorletBattleStatus* poisoned = panel(300, 80, 300, 1);
  poisoned->status_enabled[1] = 1;
  poisoned->on_user_event(9);
  // One second of frames runs before the picture is read, which gives the bars time to come to
  // rest.
  const testshot::Shot shot = testshot::shot_of_frames(rt, "battle_status_panels", 854, 480, [this] {
    for (int i = 0; i < 60; ++i) rt.frame(1.0 / 60);
  });
  ASSERT_FALSE(team->animating());
  // Bars start 1 unit in from the frame's left end, 38 below the panel's
  // top, 4 units high; their lower half is their plain fill colour.
  const testshot::Rgb hp_fill{255, 62, 84}, ap_fill{94, 255, 74}, exp_fill{255, 217, 114}, white{255, 255, 255};
  // Bar lengths are twice their size in GUI units: 150 of 300 HP is 5 + 167 = 172 long, drawn 86
  // units wide. The probes at 74, 86 and 96 units therefore meet fill, glow and empty bar.
  const double hp_len = (5 + 334 * 0.5) / 2;
  for (const ZorletBattleStatus* p : {team, enemy}) {
    SCOPED_TRACE(p->hp_is_public);
    const double bx = p->gui_x - 1, by = p->gui_y + 38;
    EXPECT_TRUE(testshot::shows_colour(shot, bx + 20, by + 3, hp_fill, 30));
    EXPECT_TRUE(testshot::shows_colour(shot, bx + hp_len - 12, by + 3, hp_fill, 30));
    EXPECT_FALSE(testshot::shows_colour(shot, bx + hp_len + 10, by + 3, hp_fill, 60)) << "past the HP";
    EXPECT_TRUE(testshot::shows_colour(shot, bx + hp_len, by + 2, white, 40)) << "the glow";
    // The AP bar begins 178 units after the HP bar. Full, it is 68 / 2 = 34 units wide, so 17 is
    // its middle and 31 is close to its right end, where a glow would show.
    EXPECT_TRUE(testshot::shows_colour(shot, bx + 178 + 17, by + 3, ap_fill, 30));
    EXPECT_FALSE(testshot::shows_colour(shot, bx + 178 + 31, by + 2, white, 60)) << "a full bar has no glow";
  }
  // The team panel shows its HP number right of the name row; the enemy's has none.
  EXPECT_GT(white_pixels(shot, team->gui_x + 130, team->gui_y + 17, team->gui_x + 185, team->gui_y + 31), 8);
  // The same rectangle holds the number on the team panel, so a count of zero here means the
  // number is hidden, not misplaced.
  EXPECT_EQ(white_pixels(shot, enemy->gui_x + 130, enemy->gui_y + 17, enemy->gui_x + 185, enemy->gui_y + 31), 0);
  EXPECT_GT(white_pixels(shot, enemy->gui_x + 32, enemy->gui_y + 4, enemy->gui_x + 80, enemy->gui_y + 18), 8)
      << "the enemy's name";
  // A status tag takes the level's place in the error colour; levels are orange.
  const auto coloured = [&shot](const ZorletBattleStatus* p, uint32_t colour) {
    // Counts samples of one colour in the strip where the level or a tag is written. Testing both
    // colours on both panels shows that the tag replaces the level instead of joining it.
    int n = 0;
    for (double y = p->gui_y + 3; y < p->gui_y + 17; y += 0.5)
      for (double x = p->gui_x + 70; x < p->gui_x + 160; x += 0.5)
        n += static_cast<bool>(testshot::shows_colour(shot, x, y, testshot::rgb_of(colour), 24));
    return n;
  };
  const auto& pal = frame::state().palette;
  EXPECT_GT(coloured(poisoned, pal.color_error), 8);
  EXPECT_EQ(coloured(poisoned, pal.color_orange), 0);
  EXPECT_GT(coloured(team, pal.color_orange), 8);
  EXPECT_EQ(coloured(team, pal.color_error), 0);
  // The experience panel fills half its bar and shows no HP or AP fill.
  const double ex = exp->gui_x - 1, ey = exp->gui_y + 38;
  EXPECT_TRUE(testshot::shows_colour(shot, ex + 60, ey + 3, exp_fill, 30));
  // Half the experience gives 5 + 207.5 = 212.5, or about 106 units, so the probe at 150 lies
  // beyond the fill.
  EXPECT_TRUE(testshot::shows_colour(shot, ex + (5 + 415 * 0.5) / 2, ey + 2, white, 40)) << "the glow";
  EXPECT_FALSE(testshot::shows_colour(shot, ex + 150, ey + 3, exp_fill, 60)) << "past the experience";
  // These two points are where the other panels show their HP and AP fill.
  EXPECT_FALSE(testshot::shows_colour(shot, ex + 20, ey + 3, hp_fill, 60)) << "no HP bar";
  EXPECT_FALSE(testshot::shows_colour(shot, ex + 195, ey + 3, ap_fill, 60)) << "no AP bar";
}

}  // namespace
