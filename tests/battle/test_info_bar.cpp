// The action bar: the info bar and target card's layout from the widths of
// their texts, and how the bar, the card and the flash look.
#include <gtest/gtest.h>

#include <string>

#include "battle/action_bar_draw.h"
#include "battle/info_bar.h"
#include "battle/info_bar_state.h"
#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "platform/instance.h"
#include "tests/battle/gui_look_room.h"
#include "tests/support/english_texts.h"
#include "tests/support/shot_pixels.h"

namespace {

using namespace battle;

// Fresh texts and fonts, in a look room of the given GUI width.
class InfoBar : public ::testing::Test {
 protected:
  // The state is reset before the texts are loaded, and the record of unknown texts is cleared
  // after that, so a test sees only what its own drawing adds. The labels are taken last, once the
  // texts are in place.
  void SetUp() override {
    frame::reset_state();
    testenv::load_english_texts();
    frame::clear_unknown_text_frames();
    battletest::enter_look_room(rt, "rmInfoBarTest");
    labels = info_bar_labels();
  }
  // The expected width of a text on the bar, which is half its full width in the UI font.
  // Expectations use this measure instead of fixed numbers, so they follow the font. The font is
  // selected first and stays selected afterwards.
  static double drawn(const std::string& text) {
    frame::draw_set_font(frame::font_of(frame::FontRole::Ui));
    return frame::text_width_full(text) / 2;
  }
  plat::Runtime rt;
  InfoBarLabels labels;
};

// A target page's bar: an enemy chosen with a basic attack on it.
ActionBarState target_page(const std::string& name, const std::string& multiplier) {
  ActionBarState b;
  // Fully opaque, not shifted and without a flash, so a picture taken of this state shows the bar
  // at its resting place.
  b.opacity = 1;
  b.y_diff = 0;
  b.white_alpha = 0;
  b.info.str_show = "Elemental attack";
  b.info.ico_show = 0;
  b.info.ico_sub = 1;
  b.info.req_ap = 0;
  b.info.power_kind = "Physical";
  b.info.power_show = "30";
  b.info.str_hit_rate = "87%";
  // Selects the layout with the data columns. The description layout is switched on by
  // display_info2 instead.
  b.info.display_info = 1;
  b.card.str_full_show = "target";
  b.card.str_full_show_desc = name;
  b.card.str_fs_level = "Level 4";
  b.card.str_fs_hp = b.card.str_fs_ap = "???";
  b.card.str_fs_max_hp = b.card.str_fs_max_ap = "/???";
  // The texts hide the enemy's points behind question marks, while these numbers still set the
  // length of the bars: 75 of 300 fills a quarter, 20 of 20 the whole.
  b.card.fs_hp = 75;
  b.card.fs_maxhp = 300;
  b.card.fs_ap = 20;
  b.card.fs_maxap = 20;
  b.card.str_full_show_damage = multiplier;
  b.card.str_damage_color = 0xB5F46B;
  return b;
}

// The name gets whatever room lies between its left edge and the multiplier. At 854 wide the
// multiplier ends at 524 and the stats at 694; at 640 they end at 310 and 480, and the name starts
// 15 units further left to make up for part of the loss.
TEST_F(InfoBar, TargetNameFitsItsRoomAndMovesLeftOnNarrowDisplays) {
  struct Case {
    double width;
    std::string name;
    double name_x;
    bool narrowed;
  };
  const std::string long_name = "Grandmaster Flamby the Unbelievably Long-Named Champion";
  // The same long name is squeezed at 854 and 640 but fits at 1138, where the multiplier's right
  // edge moves out to 808.
  for (const Case& c : {Case{854, "Flamby", 157, false}, Case{854, long_name, 157, true},
                        Case{640, "Flamby", 142, false}, Case{640, long_name, 142, true},
                        Case{1138, long_name, 157, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.name);
    const ActionBarState b = target_page(c.name, "Damage x2");
    const InfoBarLayout l = info_bar_layout(b, labels, c.width);
    EXPECT_DOUBLE_EQ(l.name_x, c.name_x);
    EXPECT_DOUBLE_EQ(l.card_icon_x, c.name_x - 20);
    EXPECT_DOUBLE_EQ(l.stats_end, c.width - 160);
    EXPECT_DOUBLE_EQ(l.damage_right, c.width - 330);
    // The multiplier keeps its own width up to a limit that grows with the display but never falls
    // below 50. At 854 the limit is 352 x 0.6 = 211.2, at 640 it is 138 x 0.6 = 82.8.
    EXPECT_DOUBLE_EQ(l.damage_width, std::min(drawn("Damage x2"), std::max(50.0, (c.width - 502) * 0.6)));
    // The name ends 10 units before the multiplier starts.
    EXPECT_DOUBLE_EQ(l.name_x + l.name_width + 10, l.damage_right - l.damage_width);
    // name_width is the room, not the width of the text, so a text wider than it has to be
    // narrowed.
    EXPECT_EQ(l.name_width < drawn(c.name), c.narrowed) << "narrowed to its room";
  }
}

// The AP warning takes precedence over the multiplier and also appears for an action that is not
// offensive. The multiplier needs an offensive action, and with neither the text is empty.
TEST_F(InfoBar, CardTextBeforeTheStats) {
  const uint32_t error = frame::state().palette.color_error;
  struct Case {
    int noap, offensive, status;
    std::string text;
    uint32_t colour;
  };
  for (const Case& c : {Case{0, 1, 0, "Damage x2", 0xB5F46B}, Case{1, 1, 0, "Not enough AP", error},
                        Case{1, 0, 0, "Not enough AP", error}, Case{0, 0, 0, "", 0}, Case{0, 1, 1, "Damage x2", 0xB5F46B}}) {
    SCOPED_TRACE(testing::Message() << "no AP " << c.noap << ", offensive " << c.offensive);
    ActionBarState b = target_page("Flamby", "Damage x2");
    b.card.show_noap = c.noap;
    b.card.offensive = c.offensive;
    b.info.status_layout = c.status;
    const InfoBarLayout l = info_bar_layout(b, labels, 854);
    EXPECT_EQ(l.damage_text, c.text);
    // An empty text is never seen, so its colour is left open.
    if (!c.text.empty()) {
      EXPECT_EQ(l.damage_color, c.colour);
    }
    // The status page gives the stats the room down to 15 units from the edge: they end at 839
    // instead of 694.
    EXPECT_DOUBLE_EQ(l.stats_end, c.status ? 854 - 15 : 854 - 160);
  }
}

// The fill is 140 x value / max, held between 0 and 140 and not rounded: 75 of 300 gives 35 and 1
// of 300 about 0.47. A maximum of 0 or less gives an empty bar before any division, and 400 of 300
// stays at 140.
TEST_F(InfoBar, CardBarsShowTheTrueShareAndNeverDivideByZero) {
  struct Case {
    double value, max, fill;
  };
  for (const Case& c : {Case{75, 300, 35}, Case{300, 300, 140}, Case{1, 300, 140.0 / 300}, Case{0, 300, 0},
                        Case{5, 0, 0}, Case{5, -1, 0}, Case{400, 300, 140}, Case{-3, 10, 0}}) {
    SCOPED_TRACE(testing::Message() << c.value << " of " << c.max);
    EXPECT_DOUBLE_EQ(card_bar_fill(c.value, c.max), c.fill);
  }
}

TEST_F(InfoBar, DataLayoutsRunFromTheRightEdgeInward) {
  struct Case {
    int status;
    int columns;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 3}}) {
    SCOPED_TRACE(c.status ? "status page" : "an action");
    ActionBarState b = target_page("Flamby", "");
    b.info.status_layout = c.status;
    // A cost of two digits makes the value wide enough to show whether the icon really keeps clear
    // of it.
    b.info.req_ap = 12;
    b.info.str_avd_rate = "40%";
    const InfoBarLayout l = info_bar_layout(b, labels, 854);
    EXPECT_EQ(l.column_count, c.columns);
    // The icon is 64 units at a scale of 0.4 and placed by its centre, so it reaches 12.8 units to
    // either side.
    const double icon_half = 64 * 0.4 / 2;
    // Only an action has a cost. Without one the icon moves out towards the right edge, and the
    // freed room goes to a third column.
    if (!c.status) {
      EXPECT_DOUBLE_EQ(l.ap_label_right, 854 - 10);
      EXPECT_EQ(l.ap_text, "12");
      EXPECT_LT(l.icon_x + icon_half, l.ap_value_right - drawn("12")) << "the icon left of the cost";
    } else {
      EXPECT_LE(l.icon_x + icon_half, 854 - 10);
    }
    // Each column right of the next one, its label ending left of what
    // stands right of it, the value centred under the label.
    double right_end = l.icon_x - icon_half;
    // Column 0 is the rightmost. After each step right_end holds the left edge of the value just
    // passed, which the next column's label must not reach.
    for (int i = 0; i < l.column_count; ++i) {
      EXPECT_LT(l.columns[i].right, right_end) << "column " << i;
      right_end = l.columns[i].centre - drawn(l.columns[i].value) / 2;
    }
    EXPECT_GT(right_end, l.title_x + l.title_width) << "nothing overlaps the title";
    EXPECT_EQ(l.columns[0].value, "30");
    EXPECT_EQ(l.columns[1].value, "87%");
  }
}

// The title is cut to at most 150 units, so the description starts at 292 at the latest, and it
// always ends 22 units left of the icon's centre.
TEST_F(InfoBar, DescriptionFollowsTheFittedTitle) {
  ActionBarState b;
  b.info.display_info2 = 1;
  b.info.ico_show = 0;
  struct Case {
    std::string title;
    double width;
  };
  for (const Case& c : {Case{"Potion", 854}, Case{"A title far too long for the hundred and fifty units", 640}}) {
    SCOPED_TRACE(c.title);
    b.info.str_show = c.title;
    const InfoBarLayout l = info_bar_layout(b, labels, c.width);
    EXPECT_DOUBLE_EQ(l.title_x, 130);
    EXPECT_DOUBLE_EQ(l.title_width, std::min(150.0, drawn(c.title)));
    EXPECT_DOUBLE_EQ(l.desc_x, 130 + l.title_width + 12);
    EXPECT_DOUBLE_EQ(l.desc_x + l.desc_width, l.icon_x - 22);
  }
}

// A title shown alone (neither layout) is centred at (width + 90) / 2,
// rounded to the nearest whole unit, halves to even.
TEST_F(InfoBar, ALoneTitleIsCentredRightOfTheMiddle) {
  ActionBarState b;
  b.info.str_show = "What will Flamby do?";
  struct Case {
    double width, centre;
  };
  // The rounding shows at the halves: 855 gives 472.5 and goes down to 472, while 857 gives 473.5
  // and goes up to 474. A width of 853.4 gives 471.7 and also lands on 472.
  for (const Case& c : {Case{854, 472}, Case{855, 472}, Case{857, 474}, Case{853.4, 472}, Case{640, 365}}) {
    SCOPED_TRACE(c.width);
    EXPECT_DOUBLE_EQ(info_bar_layout(b, labels, c.width).lone_title_x, c.centre);
  }
}

// A small room whose GUI draw is the action bar's.
class BarDrawer : public plat::Instance {
 public:
  ZL_KIND(BarDrawer)
  ActionBarState bar;
  // Drawing uses this as it stands and does not work it out again, so a test has to fill it from
  // the bar before taking a shot.
  InfoBarLayout layout;
  InfoBarLabels labels;
  double offset = 0;
  void on_draw() override {}
  void on_draw_gui() override { action_bar_draw_gui(bar, layout, labels, offset); }
};

TEST_F(InfoBar, LooksOfTheBarWithItsDataAndTargetCard) {
  auto* d = rt.create<BarDrawer>(0, 0);
  d->bar = target_page("Flamby", "Damage x2");
  d->labels = labels;
  d->layout = info_bar_layout(d->bar, labels, 854);
  const testshot::Shot shot = testshot::shot_of_frames(rt, "action_bar", 854, 480, [this] { rt.frame(1.0 / 60); });
  // Checked after the shot, because unknown texts are recorded while they are drawn.
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every label has its text";
  const auto& l = d->layout;
  // The bar's two halves along the bottom.
  EXPECT_TRUE(testshot::shows_picture(shot, {"sp_bar_items", 0, 0, 480, 0.5, 0.5}));
  // Bars: the HP fill a quarter long, the AP fill full; the track beyond.
  const testshot::Rgb hp{255, 62, 84}, ap{94, 255, 74};
  // Both bars are 140 units long and end at stats_end, so they start at 694 - 140 = 554. The HP
  // fill then ends at 589: the sample at 574 must have its colour and the one at 599 must not.
  const double start = l.stats_end - 140;
  EXPECT_TRUE(testshot::shows_colour(shot, start + 20, 480 - 44 + 5.5, hp, 40));
  EXPECT_FALSE(testshot::shows_colour(shot, start + 45, 480 - 44 + 5.5, hp, 60)) << "75 of 300 ends at 35";
  EXPECT_TRUE(testshot::shows_colour(shot, start + 130, 480 - 24 + 5.5, ap, 40));
  // Orange texts: the title, the level and the labels.
  const testshot::Rgb o = testshot::rgb_of(frame::state().palette.color_orange);
  // Counts the samples of a rectangle, half a unit apart, that come close to a colour. Glyphs
  // cover only part of their rectangle, so the checks ask for a handful of matches rather than for
  // one exact point.
  const auto count_in = [&](testshot::Rgb want, double x0, double y0, double x1, double y1) {
    int n = 0;
    for (double y = y0; y < y1; y += 0.5)
      for (double x = x0; x < x1; x += 0.5) n += static_cast<bool>(testshot::shows_colour(shot, x, y, want, 30));
    return n;
  };
  EXPECT_GT(count_in(o, 130, 480 - 90, 200, 480 - 76), 10) << "the title";
  EXPECT_GT(count_in(o, l.name_x, 480 - 52, l.name_x + 40, 480 - 40), 10) << "the level";
  EXPECT_GT(count_in(o, start, 480 - 50, start + 20, 480 - 40), 4) << "the HP label";
  const testshot::Rgb white{255, 255, 255}, green = testshot::rgb_of(0xB5F46B);
  EXPECT_GT(count_in(white, l.stats_end - 40, 480 - 50, l.stats_end, 480 - 40), 4) << "the ??? of the HP";
  // The multiplier is right-aligned, so its rectangle is measured back from damage_right.
  EXPECT_GT(count_in(green, l.damage_right - l.damage_width, 480 - 36, l.damage_right, 480 - 24), 6)
      << "the multiplier";
  // No flash and no arrows.
  EXPECT_FALSE(testshot::shows_colour(shot, 400, 100, white, 30));
}

TEST_F(InfoBar, FlashCoversTheScreenAndArrowsFollowTheOffset) {
  auto* d = rt.create<BarDrawer>(0, 0);
  d->bar.opacity = 1;
  d->bar.y_diff = 0;
  d->bar.white_alpha = 1;
  d->bar.arrows_on = true;
  d->bar.total_bitems = 20;
  // With 20 entries, -100 is far enough from both ends for both arrows: the left one appears past
  // -52, and the right one stays until the list nears its end.
  d->offset = -100;
  d->layout = info_bar_layout(d->bar, labels, 854);
  const testshot::Shot flash = testshot::shot_of_frames(rt, "action_bar_flash", 854, 480, [this] { rt.frame(1.0 / 60); });
  // Sampled near both sides and in the middle, well above the bar, so only a flash over the whole
  // screen passes.
  for (double x : {10.0, 400.0, 840.0}) EXPECT_TRUE(testshot::shows_colour(flash, x, 300, {255, 255, 255}, 2));
  // The flash has to be off for the next shot, since at full strength it would cover the arrows.
  d->bar.white_alpha = 0;
  const testshot::Shot arrows = testshot::shot_of_frames(rt, "action_bar_arrows", 854, 480, [this] { rt.frame(1.0 / 60); });
  const testshot::Rgb o = testshot::rgb_of(frame::state().palette.color_orange);
  EXPECT_TRUE(testshot::shows_colour(arrows, 110, 451, o, 40)) << "left arrow";
  EXPECT_TRUE(testshot::shows_colour(arrows, 854 - 180, 451, o, 40)) << "right arrow";
  // Each arrow points away from the cells: its tip outward, its base inward.
  EXPECT_TRUE(testshot::shows_colour(arrows, 110 - 6, 451, o, 40));
  // The arrow narrows to a point here, so 7 units above the tip there must already be background.
  // An arrow turned the other way would have its wide base at this place.
  EXPECT_FALSE(testshot::shows_colour(arrows, 110 - 6, 451 - 7, o, 40));
  EXPECT_TRUE(testshot::shows_colour(arrows, 854 - 180 + 6, 451, o, 40));
  EXPECT_FALSE(testshot::shows_colour(arrows, 854 - 180 + 6, 451 - 7, o, 40));
  // arrows_on stays set, so the arrows must vanish through the numbers alone: offset 0 rules out
  // the left one, two entries the right one.
  d->offset = 0;
  d->bar.total_bitems = 2;
  const testshot::Shot none = testshot::shot_of_frames(rt, "action_bar_no_arrows", 854, 480, [this] { rt.frame(1.0 / 60); });
  EXPECT_FALSE(testshot::shows_colour(none, 110, 451, o, 40));
  EXPECT_FALSE(testshot::shows_colour(none, 854 - 180, 451, o, 40));
}

}  // namespace
