/*
 * Checks the detail view, which shows one Zorlet at a time and lets the player swipe through a
 * cycle of them. Three plain tests cover the functions behind it: building the cycle, stepping
 * through it and sizing a bar. The rest open a real view over a screen, drive it with commands or
 * GUI pointer input, and compare its loaded member, its figure and the messages the screen
 * received. The team has to be set before the view opens, because the cycle starts with it.
 * Closing answers the opener with mnRestart, but the view itself lives on for some frames, so
 * tests that open several views wait until the old one is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creature_screens/hatching_window.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/view_cycle.h"
#include "creature_screens/view_member.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/state.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "frame/boton.h"
#include "frame/overlays.h"
#include "gamedata/home_layout.h"
#include "gamedata/home_styles.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "tests/creature_screens/view_room.h"

namespace {

using creature_screens::ZorletView;

// The team comes first in slot order, then the list in its own order without ids already taken.
// For list 7, 3, 9 and team 3, 5 that gives 3, 5, then 7 and 9: the 3 is skipped the second time,
// and 5 is present although the list lacks it.
TEST(ViewCycle, TeamFirstThenTheListEachIdOnce) {
  struct Case {
    const char* what;
    std::vector<int> list, team, cycle;
  };
  for (const Case& c : {
           Case{"eggs tab: the team, then the other eggs", {7, 3, 9}, {3, 5}, {3, 5, 7, 9}},
           Case{"hub: an empty list is the team alone", {}, {3, 5}, {3, 5}},
           Case{"a team of one", {}, {4}, {4}},
           Case{"every Zorlet, team inside the list", {1, 2, 3, 4}, {4, 2}, {4, 2, 1, 3}},
           Case{"no team", {8, 6}, {}, {8, 6}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(creature_screens::view_cycle_build(c.list, c.team), c.cycle);
  }
}

// Stepping back from 0 of 3 lands on 2, and forward from 2 lands on 0. A single member steps to
// itself, and an empty cycle stays at index 0, where a plain remainder by size would divide by
// zero.
TEST(ViewCycle, StepsWrapAtBothEnds) {
  struct Case {
    int index, size, step, next;
  };
  for (const Case& c : {Case{0, 3, -1, 2}, Case{2, 3, 1, 0}, Case{1, 3, 1, 2}, Case{0, 1, 1, 0}, Case{0, 1, -1, 0},
                        Case{0, 0, 1, 0}}) {
    EXPECT_EQ(creature_screens::view_cycle_step(c.index, c.size, c.step), c.next)
        << c.index << " of " << c.size << " by " << c.step;
  }
}

// Between the limits the width is 8 plus 492 * value / max rounded to a whole number: 1 of 300 is
// 1.64, so 8 + 2. Halves go to the even neighbour, as the last two cases show: 1 of 984 is 0.5 and
// becomes 0, 3 of 984 is 1.5 and becomes 2. A value at or above max gives 508, also when max is 0.
TEST(ViewBars, EmptyFullAndRoundedBetween) {
  struct Case {
    double value, max, width;
  };
  for (const Case& c : {Case{0, 100, 0}, Case{-3, 100, 0}, Case{100, 100, 508}, Case{120, 100, 508},
                        Case{50, 100, 8 + 246}, Case{1, 300, 8 + 2}, Case{0.5, 300, 8 + 1}, Case{5, 0, 508},
                        Case{1, 984, 8 + 0}, Case{3, 984, 8 + 2}}) {
    EXPECT_DOUBLE_EQ(creature_screens::view_bar_width(c.value, c.max), c.width) << c.value << " of " << c.max;
  }
}

class DetailView : public viewtest::ViewRoom {};

// A null list and an empty list mean different things: null cycles through every Zorlet, empty
// leaves the team alone. In the null case the Zorlets outside the team come newest first here,
// egg_b before the older egg_a.
TEST_P(DetailView, TheOpenerDecidesTheCycle) {
  const int egg_a = zorlet(true);
  const int leader = zorlet();
  const int egg_b = zorlet(true);
  const int second = zorlet(true);
  team({leader, second});
  struct Case {
    const char* what;
    bool own_list;
    std::vector<int> list, cycle;
  };
  for (const Case& c : {
           Case{"every Zorlet", false, {}, {leader, second, egg_b, egg_a}},
           Case{"the eggs tab", true, {egg_b, second, egg_a}, {leader, second, egg_b, egg_a}},
           Case{"the hub", true, {}, {leader, second}},
       }) {
    SCOPED_TRACE(c.what);
    ZorletView* v = open(second, c.own_list ? &c.list : nullptr);
    EXPECT_EQ(v->cycle, c.cycle);
    EXPECT_EQ(v->member.id, second);
    // The target is in team slot 1, and the team leads the cycle, so its index is 1 whichever list
    // was given.
    EXPECT_EQ(v->cycle_index, 1);
    v->send_command("mnClose");
    frames(60);
    EXPECT_FALSE(rt.any<ZorletView>());
  }
}

// What a damaged save may hold never reaches the view: a list entry that
// cannot be an id is left out of the cycle, and a stage past the last one
// shows the last one's three skill slots.
TEST_P(DetailView, ADamagedSaveNeverReachesTheView) {
  const int leader = zorlet();
  const int other = zorlet();
  team({leader});
  plat::ValueList* list = plat::list_get(creatures::state().zorlet_list);
  // Each value fails as an id in its own way: negative, too large for a 32-bit int, and not whole.
  // They go straight into the list, so no creation call has made a Zorlet for them.
  for (double bad : {-1.0, 1e12, 2.5}) list->push_back(plat::Value(bad));
  creatures::zorlet_set_stat(other, "stage", 1e6);
  ZorletView* v = open(other);
  EXPECT_EQ(v->cycle, (std::vector<int>{leader, other}));
  EXPECT_EQ(v->member.skill_slots.size(), 3u);
}

TEST_P(DetailView, AnEggIsMaskedAndAHatchedZorletShown) {
  const int egg = zorlet(true);
  const int hatched = zorlet();
  team({hatched, egg});
  ZorletView* v = open(egg);
  const auto& m = v->member;
  EXPECT_TRUE(m.egg);
  EXPECT_EQ(m.title, "Egg");
  EXPECT_EQ(m.level_text, "-");
  EXPECT_EQ(m.hp_text, "???");
  EXPECT_EQ(m.ap_text, "???");
  for (const std::string& s : m.stat_texts) EXPECT_EQ(s, "??");
  for (const auto* line : {&m.attack, &m.kind_line, &m.element}) EXPECT_EQ(line->value, "???????");
  EXPECT_EQ(m.element.icon_frame, 13);
  // An egg has one skill slot, holding -1; the Zorlet at stage 0 further down has two.
  EXPECT_EQ(m.skill_slots, std::vector<int>{-1});
  EXPECT_DOUBLE_EQ(rt.get<frame::Boton>(v->bt_skills)->alpha_factor, 0.5);
  ASSERT_TRUE(rt.exists(v->prompt));
  // With the camera arrived the egg stands 72 right of the view's centre, the prompt over it.
  frames(60);
  EXPECT_NEAR(v->figure_x - (rt.view().x + rt.view().w / 2), 72, 1);
  const auto* prompt = rt.get<creature_screens::HatchingWindow>(v->prompt);
  // The prompt lives in GUI units and the figure in room units, so the figure's position, 70 above
  // its y, is converted before comparing.
  EXPECT_NEAR(prompt->gui_x, rt.room_to_gui_x(v->figure_x), 1e-6);
  EXPECT_NEAR(prompt->gui_y, rt.room_to_gui_y(v->figure_y - 70), 1e-6);
  EXPECT_GT(rt.get<creature_screens::objPet>(v->figure)->image_xscale, 0);

  // mnZorletLoad loads whichever member cycle_index points at, so the index is set first. Slot 0
  // is the hatched Zorlet because the team names it first.
  v->cycle_index = 0;
  v->send_command("mnZorletLoad");
  // The same object as m above; the load has changed its contents.
  const auto& h = v->member;
  EXPECT_FALSE(h.egg);
  EXPECT_EQ(h.title, creatures::zorlet_get_name(hatched));
  EXPECT_EQ(h.level_text, "Level 1");
  EXPECT_NE(h.hp_text, "???");
  EXPECT_EQ(h.skill_slots.size(), 2u);
  EXPECT_DOUBLE_EQ(rt.get<frame::Boton>(v->bt_skills)->alpha_factor, 1);
  // The sign of the scale mirrors the sprite: the egg's is positive, the hatched Zorlet's
  // negative.
  EXPECT_LT(rt.get<creature_screens::objPet>(v->figure)->image_xscale, 0);
  frames(30);
  EXPECT_FALSE(rt.any<creature_screens::HatchingWindow>());
}

TEST_P(DetailView, ClosingAnswersTheOpenerAndPutsTheCameraBack) {
  const int z = zorlet();
  team({z});
  // Lets the bar run for a while before its camera value is taken as the one to return to.
  frames(30);
  const double before = bar->centro_camara;
  ZorletView* v = open(z);
  EXPECT_NE(bar->centro_camara, before);
  v->send_command("mnClose");
  // No frame runs between the command and these checks, so the answer and the camera's return
  // belong to the command itself and do not wait for the view to disappear.
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnRestart"});
  EXPECT_DOUBLE_EQ(bar->centro_camara, before);
  EXPECT_GT(frames_until([&] { return !rt.any<ZorletView>(); }), 0);
  EXPECT_FALSE(rt.any<creature_screens::objPet>());
}


// The target sits in the middle of three, so a swipe to either side ends on a different Zorlet.
// Dragging right brings the previous one and dragging left the next. The limit between sliding
// back and changing lies above 64 and at or below 70 GUI units of travel, which is 32 and 35 for
// the figure.
TEST_P(DetailView, DragDistancesDecideTapSlideBackOrNextMember) {
  const int first = zorlet();
  const int second = zorlet();
  const int third = zorlet();
  team({first, second});
  struct Case {
    const char* what;
    double travel;  // GUI units; the figure moves half of it in the room
    bool closes;
    int shown;
  };
  for (const Case& c : {
           Case{"15 right is a tap outside", 15, true, second},
           Case{"15 left is a tap outside", -15, true, second},
           Case{"32 right slides back", 64, false, second},
           Case{"32 left slides back", -64, false, second},
           Case{"35 right brings the previous", 70, false, first},
           Case{"35 left brings the next", -70, false, third},
       }) {
    SCOPED_TRACE(c.what);
    screen->got.clear();
    ZorletView* v = open(second);
    ASSERT_EQ(v->cycle, (std::vector<int>{first, second, third}));
    const plat::InstanceId vid = v->id;
    drag(350, 150, c.travel, 30);
    // A tap outside ends the view: it is read through its id from here on.
    frames_until([&] {
      // Looked up again on each call, because a tap outside destroys the view during this wait and
      // v would then dangle.
      const ZorletView* w = rt.get<ZorletView>(vid);
      return !w || (w->moving == 0 && w->ok == 1);
    }, 200);
    frames(2);
    EXPECT_EQ(!screen->got.empty(), c.closes);
    // In the closing cases v may already be gone, so it is used only when the view should have
    // stayed.
    if (!c.closes) {
      ASSERT_TRUE(rt.exists(vid));
      EXPECT_EQ(v->member.id, c.shown);
      EXPECT_NEAR(v->figure_offset(), 0, 1);
      v->send_command("mnClose");
    }
    frames_until([&] { return !rt.any<ZorletView>(); });
    frames(20);
  }
}

// The same starting point gives two results: released in place it toggles the star, dragged 40
// units left it does not.
TEST_P(DetailView, AStarPressTogglesTheFavouriteUnlessItBecomesASwipe) {
  const int z = zorlet();
  team({z});
  struct Case {
    const char* what;
    double travel;
    bool favourite;
  };
  for (const Case& c : {Case{"a tap on the star", 0, true}, Case{"a press that becomes a swipe", -40, false}}) {
    SCOPED_TRACE(c.what);
    // Both cases share one Zorlet, so the star set by the first has to be cleared before the
    // second.
    creatures::zorlet_set_favourite(z, 0);
    screen->got.clear();
    ZorletView* v = open(z);
    drag(rt.gui_width() - 30, 70, c.travel, 10);
    frames_until([&] { return v->moving == 0; }, 200);
    frames(3);
    // The view's loaded member and the Zorlet's record are checked separately, since the toggle
    // has to reach both.
    EXPECT_EQ(v->member.favourite, c.favourite);
    EXPECT_EQ(creatures::zorlet_is_favourite(z) == 1, c.favourite);
    EXPECT_TRUE(screen->got.empty()) << "a used tap never closes the view";
    v->send_command("mnClose");
    frames_until([&] { return !rt.any<ZorletView>(); });
  }
}

TEST_P(DetailView, TapsOnThePanelOrTheFigureKeepTheViewOpen) {
  const int z = zorlet();
  team({z});
  ZorletView* v = open(z);
  const auto* pet = rt.get<creature_screens::objPet>(v->figure);
  // The first two points are on the panel. The figure's comes last because that tap opens the
  // skills window, which would change what later taps do.
  for (const auto& [gx, gy] : {std::pair{150.0, 200.0}, std::pair{295.0, 300.0},
                               std::pair{rt.room_to_gui_x(pet->x), rt.room_to_gui_y(pet->y - 10)}}) {
    gui_press(gx, gy);
    gui_release(gx, gy);
    frames(3);
    EXPECT_TRUE(screen->got.empty()) << gx << ", " << gy;
  }
  // The tap on a hatched Zorlet's figure opened its skills window.
  EXPECT_TRUE(v->skills_open);
  v->send_command("mnSkillsExit");
  // The view must be taking input again before the tap outside, or the closing tap would be lost.
  ASSERT_GT(frames_until([&] { return v->ok == 1; }), 0);
  gui_press(600, 100);
  gui_release(600, 100);
  frames(3);
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnRestart"});
}

// With slots 0 and 3 set the text alternates at 60 and 120 units; a lone status keeps its text,
// and no status gives an empty one.
TEST_P(DetailView, StatusesTakeTurnsEverySixtyUnits) {
  struct Case {
    const char* what;
    bool stressed, paralysed;
    std::vector<std::string> shown;  // at 0, 60 and 120 units
  };
  for (const Case& c : {
           Case{"two statuses in slot order", true, true, {"Confused", "Paralysed", "Confused"}},
           Case{"paralysis alone stays", false, true, {"Paralysed", "Paralysed", "Paralysed"}},
           Case{"none", false, false, {"", "", ""}},
       }) {
    SCOPED_TRACE(c.what);
    const int z = zorlet();
    team({z});
    creatures::zorlet_set_stressed(z, c.stressed ? 1 : 0);
    creatures::zorlet_set_paralyzed(z, c.paralysed ? 1 : 0);
    ZorletView* v = open(z);
    // Opening has already let frames pass, so the member is loaded again to count the first turn
    // from this point.
    v->send_command("mnZorletLoad");
    std::vector<std::string> seen{v->status_text()};
    const int per_turn = static_cast<int>(std::lround(60 / unit()));
    for (int turn = 1; turn <= 2; ++turn) {
      // Stopping one frame short and then running one more pins the change to the exact frame. If
      // a frame is worth 3 units, that is 19 frames and then the 20th.
      frames(per_turn - 1);
      EXPECT_EQ(v->status_text(), seen.back()) << "not before 60 units";
      frames(1);
      seen.push_back(v->status_text());
    }
    EXPECT_EQ(seen, c.shown);
    v->send_command("mnClose");
    frames_until([&] { return !rt.any<ZorletView>(); });
  }
}

// The first case stores style 1 and still expects the meadow, which shows that the room is decided
// before the style. At home, style 1 picks thumbnail b and a missing style falls back to a.
TEST_P(DetailView, TheBackdropIsTheHomeStylesThumbnailAtHomeAndAMeadowElsewhere) {
  gamedata::db_refuge_style_create();
  gamedata::home_layout_create();
  struct Case {
    const char* room;
    int style;  // -1: none stored
    const char* picture;
  };
  for (const Case& c : {Case{"rm_figures", 1, "spr_meadow_backdrop"}, Case{"rm_Refuge", 1, "spr_home_thumb_b"},
                        Case{"rm_Refuge", -1, "spr_home_thumb_a"}}) {
    SCOPED_TRACE(std::string(c.room) + " style " + std::to_string(c.style));
    const int layout = gamedata::state().refuge_decor_map;
    if (c.style >= 0) frame::zl_map_add(layout, "refuge_style", plat::Value(c.style));
    else plat::map_get(layout)->erase("refuge_style");
    // Entering another room calls for a new screen and bar, and the fixture's pointers must be
    // moved to them because open() reads screen->id. The third case stays in the room of the
    // second and keeps them.
    if (rt.room_name() != c.room) {
      enter_room(c.room);
      screen = rt.create<figuretest::Screen>(0, 0);
      bar = rt.create<frame::objMenuBar>(0, 0);
      frames(2);
    }
    const int z = zorlet();
    team({z});
    ZorletView* v = open(z);
    const auto* backdrop = rt.get<frame::objBackgroundViewer>(v->backdrop);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->sprite_index, plat::sprite(c.picture));
    // The sprite's own height times its scale must equal the view's height, whichever picture was
    // chosen.
    EXPECT_DOUBLE_EQ(backdrop->sprite_index->height * backdrop->image_yscale, rt.view().h) << "fills the view's height";
    v->send_command("mnClose");
    frames_until([&] { return !rt.any<ZorletView>(); });
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, DetailView, ::testing::Values(60, 20));

}  // namespace
