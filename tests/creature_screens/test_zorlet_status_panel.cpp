/*
 * Checks the panel that shows a Zorlet's HP and AP, or an egg's hatch cost. The bar width is
 * tested first as a plain function. The other tests write values into a Zorlet's record, create a
 * figure for it, send that figure user event 10 and read the fields of the panel that comes up.
 * The fixture's screen collects the messages a tap sends. The fixture tests run with two parameter
 * values, so timed waits go through unit() instead of a fixed number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creature_screens/obj_pet.h"
#include "creature_screens/pet_builders.h"
#include "creature_screens/zorlet_status.h"
#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "frame/camera_twin.h"
#include "frame/message.h"
#include "gamedata/state.h"
#include "tests/creature_screens/figure_room.h"

namespace {

using creature_screens::objPet;
using creature_screens::ZorletStatus;

// A partly filled bar is 4 + span * value / max, so 79 of 80 HP gives 4 + 259 * 79 / 80 =
// 259.7625. A value at or above max gives the full width, which in these cases is span + 8. Zero
// is decided before that: HP 0 with maxHP -1 is above its maximum and still gives width 0.
TEST(StatusBars, EmptyFullAndBetween) {
  struct Case {
    const char* what;
    double value, max, span, full, width;
  };
  for (const Case& c : {
           Case{"HP 0", 0, 80, 259, 267, 0},
           Case{"HP at maxHP", 80, 80, 259, 267, 267},
           Case{"HP one below", 79, 80, 259, 267, 4 + 259.0 * 79 / 80},
           Case{"HP over maxHP", 90, 80, 259, 267, 267},
           Case{"maxHP 0", 5, 0, 259, 267, 267},
           Case{"maxHP -1, HP 0", 0, -1, 259, 267, 0},
           Case{"AP half", 10, 20, 58, 66, 33},
           Case{"egg, gems at cost", 348, 348, 340, 348, 348},
           Case{"egg, no gems", 0, 348, 340, 348, 0},
           Case{"egg, some gems", 100, 348, 340, 348, 4 + 340.0 * 100 / 348},
       }) {
    SCOPED_TRACE(c.what);
    const double w = creature_screens::status_bar_width(c.value, c.max, c.span, c.full);
    // With maxHP 0 the fraction would divide by zero, so the full case has to be settled before
    // it.
    EXPECT_TRUE(std::isfinite(w));
    EXPECT_DOUBLE_EQ(w, c.width);
  }
}

class Panel : public figuretest::FigureRoom {
 protected:
  // zorletMaxID is the id the next creation takes, so it must be read before zorlet_new. The new
  // Zorlet is an egg until its stage is set to 0.
  int zorlet(bool egg) {
    const int id = creatures::state().zorletMaxID;
    creatures::zorlet_new(1, 0);
    if (!egg) creatures::zorlet_set_stat(id, "stage", 0);
    return id;
  }
  // The panel is looked up through the id the figure keeps in status; a null result means the
  // event left no panel there.
  ZorletStatus* open(objPet* p) {
    frames(2);
    p->on_user_event(10);
    return rt.get<ZorletStatus>(p->status);
  }
};

TEST_P(Panel, BarsOfAHatchedZorletFromItsRecord) {
  struct Case {
    double hp;
    double width;
    bool glint;
  };
  for (const Case& c : {Case{0, 0, false}, Case{80, 267, false}, Case{79, 4 + 259.0 * 79 / 80, true}}) {
    SCOPED_TRACE(c.hp);
    const int z = zorlet(false);
    creatures::zorlet_set_stat(z, "maxHP", 80);
    creatures::zorlet_set_stat(z, "HP", c.hp);
    creatures::zorlet_set_stat(z, "maxAP", 20);
    creatures::zorlet_set_stat(z, "AP", 20);
    objPet* p = creature_screens::pet_create_object(screen->id, 300, 150, z, "zl_1");
    ZorletStatus* panel = open(p);
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->hp_w, c.width);
    // The glint is derived from the width, not read from a field: 259.7625 lies strictly between
    // empty and full, while 0 and 267 are the two limits.
    EXPECT_EQ(panel->hp_w > 0 && panel->hp_w < ZorletStatus::kHpFull, c.glint);
    EXPECT_DOUBLE_EQ(panel->ap_w, 66);
    // Panel and figure both go before the next round, which names its figure zl_1 again.
    rt.destroy(panel);
    rt.destroy(p);
  }
}

// The bar sets the player's magmarocks against the Zorlet's "eg" stat. With a cost of 348, 1000
// gems stop at the full 348 and 0 gems leave the bar empty with the cost in the error colour.
// Meeting the cost exactly counts as enough, so the text stays white.
TEST_P(Panel, EggBarAgainstTheHatchCost) {
  struct Case {
    double gems;
    double width;
    bool error_colour;
  };
  for (const Case& c : {Case{348, 348, false}, Case{0, 0, true}, Case{1000, 348, false}}) {
    SCOPED_TRACE(c.gems);
    gamedata::state().magmarocks = c.gems;
    const int z = zorlet(true);
    creatures::zorlet_set_stat(z, "eg", 348);
    objPet* p = creature_screens::pet_create_object(screen->id, 300, 150, z, "zl_1");
    ZorletStatus* panel = open(p);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->bar_kind, 1);
    EXPECT_EQ(panel->str_lv, "-");
    // 13 is also the type the kind table returns for a row it does not hold.
    EXPECT_EQ(panel->typeZL, 13);
    EXPECT_DOUBLE_EQ(panel->egg_w, c.width);
    EXPECT_EQ(panel->cost_text, "348");
    EXPECT_EQ(panel->cost_color, c.error_colour ? frame::state().palette.color_error : 0xFFFFFFu);
    rt.destroy(panel);
    rt.destroy(p);
  }
}

TEST_P(Panel, StatusesRotateEverySixtyUnits) {
  const int z = zorlet(false);
  creatures::zorlet_set_stressed(z, 1);
  creatures::zorlet_set_sleeping(z, 1);
  creatures::zorlet_set_paralyzed(z, 1);
  ZorletStatus* panel = open(creature_screens::pet_create_object(screen->id, 300, 150, z, "zl_1"));
  ASSERT_NE(panel, nullptr);
  // Status slots are listed in ascending order, and the texts below follow them: 0 Confused, 2
  // Asleep, 3 Paralysed.
  EXPECT_EQ(panel->status_list, (std::vector<int>{0, 2, 3}));
  std::vector<std::string> shown{panel->level_place_text()};
  // Three statuses need three changes before the first text comes round again.
  for (int i = 0; i < 3; ++i) {
    const std::string before = shown.back();
    const int took = frames_until([&] { return panel->level_place_text() != before; }, 200);
    // A change is noticed only after a whole frame, so the measured time may differ from 60 by one
    // frame's worth of units.
    EXPECT_NEAR(took * unit(), 60, unit());
    shown.push_back(panel->level_place_text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Confused", "Asleep", "Paralysed", "Confused"}));
}

TEST_P(Panel, OneStatusStaysAndNoneShowsTheLevel) {
  const int sole = zorlet(false);
  creatures::zorlet_set_poisoned(sole, 1);
  ZorletStatus* one = open(creature_screens::pet_create_object(screen->id, 300, 150, sole, "zl_1"));
  const int plain = zorlet(false);
  ZorletStatus* none = open(creature_screens::pet_create_object(screen->id, 600, 150, plain, "zl_2"));
  // 200 units cover three turns of 60, long enough for an unwanted rotation to show.
  frames(static_cast<int>(200 / unit()));
  EXPECT_EQ(one->level_place_text(), "Poisoned");
  EXPECT_EQ(none->level_place_text(), none->str_lv);
  EXPECT_FALSE(none->show_status);
}

TEST_P(Panel, ReanchorsToTheViewAndTapsActAsItsFigure) {
  ZorletStatus* panel = open(creature_screens::pet_create_object(screen->id, 300, 150, zorlet(false), "zl_1"));
  ASSERT_NE(panel, nullptr);
  const frame::CameraFrame cam = frame::camera_frame();
  EXPECT_DOUBLE_EQ(panel->gui_x, (panel->x - cam.view_x) * cam.gui_ratio_inverted);
  EXPECT_DOUBLE_EQ(panel->gui_y, (panel->y - cam.view_y) * cam.gui_ratio_inverted);
  EXPECT_DOUBLE_EQ(panel->image_xscale, 0.5 * cam.gui_ratio);
  frames(12);
  // Taken after the wait, so the press lands where the panel stands by then.
  const double px = panel->x + 20, py = panel->y + 10;
  ASSERT_TRUE(panel->point_inside(px, py));
  press_at(px, py);
  EXPECT_EQ(panel->shown_frame(), 1);
  // The press is still held here: leaving the panel drops it to frame 0, and coming back restores
  // frame 1 without a new press.
  move_to(px + 600, py);
  EXPECT_EQ(panel->shown_frame(), 0);
  move_to(px, py);
  EXPECT_EQ(panel->shown_frame(), 1);
  release_at(px, py);
  EXPECT_EQ(panel->shown_frame(), 0);
  ASSERT_EQ(screen->got.size(), 1u);
  // The message text is the figure's name, while the sender is the panel itself.
  EXPECT_EQ(screen->got[0], "zl_1");
  EXPECT_EQ(screen->last_sender, panel->id);
  // Released away from the panel, a press sends nothing.
  press_at(px, py);
  move_to(px + 600, py);
  release_at(px + 600, py);
  EXPECT_EQ(screen->got.size(), 1u);
  // While a message box is up the panel takes no press.
  auto* box = rt.create<frame::Message>(0, 0);
  press_at(px, py);
  EXPECT_EQ(panel->shown_frame(), 0);
  release_at(px, py);
  EXPECT_EQ(screen->got.size(), 1u);
  rt.destroy(box);
}

INSTANTIATE_TEST_SUITE_P(Fps, Panel, ::testing::Values(60, 20));

}  // namespace
