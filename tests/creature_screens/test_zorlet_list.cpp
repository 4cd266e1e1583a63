#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "creature_screens/obj_zorlet_menu.h"
#include "creature_screens/zorlet_list_dump.h"
#include "creature_screens/zorlet_list_grid.h"
#include "creature_screens/zorlet_view.h"
#include "frame/tutorial.h"
#include "platform/state_dump.h"
#include "startup/control_flags.h"
#include "tests/creature_screens/list_room.h"

namespace {

namespace zl = creature_screens::zlist;

TEST(ZorletListGrid, ColumnsAndScrollRange) {
  const struct {
    int entries;
    double gui_w;
    int columns;
    bool scrolls;
    double limit;
  } cases[] = {
      {9, 800, 3, true, 130},   // three columns fill an 800 GUI: 930 - 800
      {8, 800, 2, false, 0},    // two columns do not
      {0, 800, 0, false, 0},    // an empty tab
      {13, 800, 4, true, 440},
      {12, 854, 3, true, 76},
      {1, 854, 1, false, 0},
  };
  for (const auto& c : cases) {
    const int columns = zl::columns_of(c.entries);
    EXPECT_EQ(columns, c.columns) << c.entries;
    EXPECT_EQ(zl::scrolls(columns, c.gui_w), c.scrolls) << c.entries;
    EXPECT_EQ(zl::scroll_limit(columns, c.gui_w), c.limit) << c.entries;
  }
  EXPECT_EQ(zl::columns_fit(800), 3);
  EXPECT_EQ(zl::columns_fit(620), 2);
}

TEST(ZorletListGrid, TheGridIndexLeavesTheTeamOut) {
  EXPECT_EQ(zl::grid_index({5, 4, 3, 2, 1}, {4, 1}), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(zl::grid_index({5, 4}, {}), (std::vector<int>{0, 1}));
  EXPECT_EQ(zl::grid_index({4}, {4}), (std::vector<int>{}));
}

TEST(ZorletListGrid, MovesStayWithinTheRange) {
  const struct {
    double wanted, x_list, limit, move;
  } cases[] = {
      {10, 50, 130, 10},    // inside
      {80, 50, 130, 50},    // would pass the first column: stops at 0
      {-100, 50, 130, -80}, // would pass the last: stops at the limit
      {-5, 130, 130, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(zl::bounded_move(c.wanted, c.x_list, c.limit), c.move) << c.wanted;
}

TEST(ZorletListGrid, GlideSlowsByFrameTimeAndEndsAtEitherEnd) {
  // One frame at 20 frames per second slows as much as three at 60.
  const double at60 = zl::glide_speed(zl::glide_speed(zl::glide_speed(30, 1), 1), 1);
  EXPECT_NEAR(zl::glide_speed(30, 3), at60, 1e-9);
  EXPECT_NEAR(zl::glide_speed(30, 1), 27, 1e-9);
  const struct {
    double speed, x_list, limit;
    bool goes_on;
  } cases[] = {
      {5, 60, 130, true},
      {1, 60, 130, false},    // slow enough: ends
      {-5, 60, 130, true},
      {5, 0, 130, false},     // resting at the first column
      {-5, 130, 130, false},  // resting at the last
      {-5, 0, 130, true},     // leaving the first column
  };
  for (const auto& c : cases)
    EXPECT_EQ(zl::glide_continues(c.speed, c.x_list, c.limit), c.goes_on) << c.speed << " at " << c.x_list;
  EXPECT_FALSE(zl::drag_glides(2, 1));
  EXPECT_TRUE(zl::drag_glides(2.5, 1));
  EXPECT_FALSE(zl::drag_glides(-6, 3));
  EXPECT_EQ(zl::long_press_frames(60), 30);
  EXPECT_EQ(zl::long_press_frames(20), 10);
}

TEST(ZorletListGrid, TabZones) {
  const double cx = 400;
  const struct {
    double gx, gy;
    bool on_strip;
    int tab;
  } cases[] = {
      {cx - 140, 460, true, 0}, {cx - 100, 460, true, 1}, {cx - 50, 460, true, 2},
      {cx - 30, 460, true, 2},  {cx - 87, 440, false, 1}, {cx - 150, 460, false, 0},
      {cx - 26, 460, false, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zl::on_tab_strip(c.gx, c.gy, cx), c.on_strip) << c.gx - cx << "," << c.gy;
    if (c.on_strip) {
      EXPECT_EQ(zl::tab_at(c.gx, cx), c.tab) << c.gx - cx;
    }
  }
}

TEST(ZorletListGrid, EmptySpace) {
  const double cx = 400;
  const struct {
    const char* what;
    double gx, gy;
    int entries;
    double x_list;
    bool options;
    bool empty;
  } cases[] = {
      {"in the status bar", 100, 60, 8, 0, true, false},
      {"bottom strip middle", cx + 100, 450, 8, 0, false, false},
      {"bottom strip side", cx + 200, 450, 8, 0, false, true},
      {"low band", cx, 400, 8, 0, false, true},
      {"beside the team", cx - 320, 120, 8, 0, false, true},
      {"between the team tiles", cx, 120, 8, 0, false, false},
      {"on the options panel", cx, 120, 8, 0, true, true},
      {"on a full column", 300, 250, 8, 0, false, false},
      {"past the last full column", 650, 250, 8, 0, false, true},
      {"on the last, partly filled column", 650, 250, 9, 0, false, true},
      {"scrolled onto a full column", 650, 250, 12, 100, false, false},
  };
  for (const auto& c : cases) {
    zl::EmptySpaceTest t;
    t.gx = c.gx;
    t.gy = c.gy;
    t.centre = cx;
    t.grid_entries = c.entries;
    t.x_list = c.x_list;
    t.options_open = c.options;
    EXPECT_EQ(zl::is_empty_space(t), c.empty) << c.what;
  }
}

class ZorletListRoom : public listtest::ListRoom {};

// Ten Zorlets, two in the team: eight grid tiles in two columns, the
// counter of tab 0 ten, both team tiles shown.
TEST_P(ZorletListRoom, TheGridLeavesTheTeamOut) {
  const std::vector<int> ids = zorlets(10);
  team({ids[3], ids[7]});
  ZorletList* l = open_list();
  EXPECT_EQ(grid_tiles(), 8);
  EXPECT_EQ(l->column_made.size(), 2u);
  EXPECT_EQ(l->counter_text, "10");
  EXPECT_EQ(tile(ZorletList::kTeamOne)->zl_id, ids[3]);
  EXPECT_EQ(tile(ZorletList::kTeamTwo)->zl_id, ids[7]);
  std::vector<int> expected;
  for (int id : ids)
    if (id != ids[3] && id != ids[7]) expected.push_back(id);
  EXPECT_EQ(grid_ids(), expected);
  // The second column stands one column width right of the first.
  EXPECT_EQ(tile(4)->gui_x - tile(0)->gui_x, 310);
  EXPECT_EQ(tile(1)->gui_y - tile(0)->gui_y, 56);
}

// A drag over the grid: within 20 units nothing scrolls; a slow release
// stops at once; on an 800 GUI nine entries scroll from 0 to 130 and
// eight do not scroll at all.
TEST_P(ZorletListRoom, DraggingScrollsWithinTheRange) {
  narrow_gui();
  const struct {
    const char* what;
    int zorlets;
    double dx;
    double x_after;
  } cases[] = {
      {"a drag of 20 does not scroll", 10, -20, 0},
      {"a long drag stops at the last column", 10, -300, 130},
      {"the first column stays put", 10, 200, 0},
      {"eight entries do not scroll", 9, -300, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    creatures::clear_containers();
    const std::vector<int> ids = zorlets(c.zorlets);
    team({ids[0]});
    ZorletList* l = open_list();
    // Slowly: the last frame moves too little to glide.
    gui_press(500, 250);
    const int steps = 40;
    for (int i = 1; i <= steps; ++i) gui_move(500 + c.dx * i / steps, 250);
    frames(2);
    gui_release(500 + c.dx, 250);
    frames(3);
    EXPECT_EQ(l->x_list, c.x_after);
    EXPECT_FALSE(l->gliding);
    EXPECT_EQ(frame::state().fact_move, 0);
    EXPECT_EQ(l->moving, 0);
    EXPECT_FALSE(l->closing()) << "a drag is no tap";
    l->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return list() == nullptr; }), 0);
  }
}

// A fast flick glides on and always comes to rest, at 60 and at 20 frames
// per second, within the range, with every tile in the visible columns.
TEST_P(ZorletListRoom, AFlickGlidesAndEnds) {
  narrow_gui();
  const std::vector<int> ids = zorlets(25);
  team({ids[0]});
  ZorletList* l = open_list();
  gui_press(600, 250);
  gui_move(570, 250);
  gui_move(540, 250);
  gui_move(500, 250);
  gui_release(500, 250);
  frames(1);
  EXPECT_TRUE(l->gliding);
  const double limit = zl::scroll_limit(static_cast<int>(l->column_made.size()), 800);
  ASSERT_GT(frames_until([&] { return !l->gliding; }, 300), 0);
  EXPECT_GT(l->x_list, 60);
  EXPECT_LE(l->x_list, limit);
  EXPECT_EQ(l->x_list, std::round(l->x_list));
  EXPECT_EQ(frame::state().fact_move, 0);
  // Back the other way hard: the glide ends at the first column.
  gui_press(200, 250);
  for (double x = 260; x <= 500; x += 60) gui_move(x, 250);
  gui_release(500, 250);
  ASSERT_GT(frames_until([&] { return !l->gliding && l->anchor_x < 0; }, 300), 0);
  EXPECT_EQ(l->x_list, 0);
  EXPECT_NE(tile(0), nullptr);
  EXPECT_EQ(tile(0)->gui_x, 155);
}

// Only the columns near the visible range have tiles.
TEST_P(ZorletListRoom, FarColumnsHaveNoTiles) {
  narrow_gui();
  const std::vector<int> ids = zorlets(81);
  team({ids[0]});
  ZorletList* l = open_list();
  EXPECT_EQ(grid_tiles(), 16) << "columns 0 to 3";
  l->x_list = 310 * 10;
  l->send_command("mnRestartList");
  settle();
  int low = 1000, high = -1;
  rt.each<ZorletButton>([&](ZorletButton& b) {
    if (b.mover != 1 || b.vanishing()) return;
    low = std::min(low, b.x_list);
    high = std::max(high, b.x_list);
  });
  EXPECT_EQ(low, 9);
  EXPECT_EQ(high, 13);
}

// Tabs: the strip's three zones choose all, eggs or favourites; the counter
// counts the tab's list, team included; an empty tab shows no tiles.
TEST_P(ZorletListRoom, TabsShowTheirLists) {
  const std::vector<int> hatched = zorlets(3);
  const std::vector<int> all = zorlets(2, true);
  team({hatched[0]});
  creatures::zorlet_set_favourite(hatched[1], 1);
  ZorletList* l = open_list();
  const double cx = rt.gui_width() / 2;
  const struct {
    double dx;
    int tab;
    const char* counter;
    int tiles;
  } cases[] = {{-50, 2, "1", 1}, {-100, 1, "2", 2}, {-140, 0, "5", 4}};
  for (const auto& c : cases) {
    gui_press(cx + c.dx, 460);
    gui_release(cx + c.dx, 460);
    settle();
    EXPECT_EQ(l->current_list, c.tab);
    EXPECT_EQ(l->counter_text, c.counter);
    EXPECT_EQ(grid_tiles(), c.tiles) << c.tab;
    EXPECT_FALSE(l->closing());
  }
  creatures::zorlet_set_favourite(hatched[1], 0);
  l->current_list = ZorletList::kTabFavourites;
  l->send_command("mnChangeList");
  settle();
  EXPECT_EQ(grid_tiles(), 0);
  EXPECT_EQ(l->counter_text, "0");
  EXPECT_NE(tile(ZorletList::kTeamOne), nullptr);
}

// A tap on empty space closes the list and answers its opener; a tap between
// the team tiles or a press that moved does not.
TEST_P(ZorletListRoom, ATapOnEmptySpaceCloses) {
  const std::vector<int> ids = zorlets(4);
  team({ids[0], ids[1]});
  const double cx = rt.gui_width() / 2;
  ZorletList* l = open_list();
  gui_press(cx, 120);
  gui_release(cx, 120);
  frames(3);
  EXPECT_FALSE(l->closing()) << "between the team tiles";
  gui_press(cx + 380, 400);
  gui_move(cx + 340, 400);
  gui_release(cx + 340, 400);
  frames(3);
  EXPECT_FALSE(l->closing()) << "a press that moved";
  gui_press(cx + 380, 400);
  gui_release(cx + 380, 400);
  frames(3);
  EXPECT_TRUE(l->closing());
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnRestart"});
  ASSERT_GT(frames_until([&] { return list() == nullptr; }), 0);
}

// A tile opens the detail view on its Zorlet with the tab's list; the
// view's answer rebuilds the list without a Zorlet given away there.
TEST_P(ZorletListRoom, ATileOpensTheDetailViewAndTheListComesBack) {
  const std::vector<int> ids = zorlets(4);
  team({ids[0]});
  ZorletList* l = open_list();
  tap_tile(1);
  auto* v = rt.first<creature_screens::ZorletView>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->target_zl, ids[2]);
  EXPECT_EQ(v->current_zorlet_list, ids);
  EXPECT_EQ(l->alpha, 0);
  EXPECT_EQ(grid_tiles(), 0);
  creatures::zorlet_remove(ids[2]);
  v->send_command("mnClose");
  ASSERT_GT(frames_until([&] { return rt.first<creature_screens::ZorletView>() == nullptr; }), 0);
  settle();
  EXPECT_EQ(l->counter_text, "3");
  EXPECT_EQ(grid_ids(), (std::vector<int>{ids[1], ids[3]}));
}

// Holding a tile for half a second at the frame rate in force enters
// ordering mode with that tile as the first pick once the finger lifts.
TEST_P(ZorletListRoom, ALongPressStartsOrdering) {
  const std::vector<int> ids = zorlets(4);
  team({ids[0]});
  ZorletList* l = open_list();
  ZorletButton* b = tile(1);
  const int needed = fps() / 2;
  gui_press(b->gui_x, b->gui_y);
  frames(needed - 2);
  EXPECT_EQ(l->acc_change, 0) << "not yet";
  frames(2);
  EXPECT_EQ(l->acc_change, 1);
  EXPECT_EQ(l->current_step, ZorletList::kOrdering);
  gui_release(b->gui_x, b->gui_y);
  frames(2);
  EXPECT_EQ(l->select_zorlet_, 1);
  ASSERT_NE(tile(1), nullptr);
  EXPECT_EQ(tile(1)->button_frame(), 1);
}

// The hub opens the list with "mnZorlets" and shows itself again when the
// list closes.
TEST_P(ZorletListRoom, TheHubOpensTheList) {
  const std::vector<int> ids = zorlets(3);
  team({ids[0]});
  auto* hub = creature_screens::zorlet_menu_open(screen->id);
  ASSERT_GT(frames_until([&] { return hub->ok == 1; }), 0);
  hub->send_command("mnZorlets");
  ASSERT_GT(frames_until([&] { return list() && list()->ok == 1; }), 0);
  EXPECT_TRUE(hub->hidden());
  EXPECT_EQ(list()->myCTRL, hub->id);
  list()->send_command("mnClose");
  ASSERT_GT(frames_until([&] { return list() == nullptr; }), 0);
  EXPECT_FALSE(hub->hidden());
}

// A hosted mode: no options button and no invitation on the empty team
// slot; each tap on a tile goes to the host with the tile's Zorlet.
TEST_P(ZorletListRoom, AHostedModeGetsTheTaps) {
  const std::vector<int> ids = zorlets(3);
  team({ids[0]});
  std::vector<int> tapped;
  ZorletList* l = open_list(0, [&](ZorletList&, int zorlet, plat::InstanceId) { tapped.push_back(zorlet); });
  EXPECT_EQ(testroom::live_button(rt, l->id, "mnMenu"), nullptr);
  EXPECT_EQ(tile(ZorletList::kTeamTwo)->sole_to_join, 0);
  tap_tile(0);
  tap_tile(ZorletList::kTeamOne);
  EXPECT_EQ(tapped, (std::vector<int>{ids[1], ids[0]}));
  EXPECT_EQ(rt.first<creature_screens::ZorletView>(), nullptr);
  // Holding a tile does nothing there.
  ZorletButton* b = tile(1);
  gui_press(b->gui_x, b->gui_y);
  frames(fps());
  EXPECT_EQ(l->acc_change, 0);
  gui_release(b->gui_x + 400, b->gui_y + 300);
  frames(2);
  // The host's own commands reach it; hidden, the list has no buttons and
  // takes no input; shown again it is rebuilt with what changed.
  std::vector<std::string> host_commands;
  l->on_command = [&](ZorletList&, const std::string& c) {
    host_commands.push_back(c);
    return c == "mnNameChoose";
  };
  l->send_command("mnHide");
  ASSERT_GT(frames_until([&] { return l->alpha == 0; }), 0);
  EXPECT_EQ(l->ok, 0);
  EXPECT_EQ(grid_tiles(), 0);
  l->send_command("mnNameChoose");
  EXPECT_EQ(host_commands, std::vector<std::string>{"mnNameChoose"});
  creatures::zorlet_set_text(ids[1], "name", "Renamed");
  l->send_command("mnDisplay");
  settle();
  EXPECT_EQ(l->alpha, 1);
  EXPECT_EQ(tile(0)->zl_name, "Renamed");
  EXPECT_EQ(tile(ZorletList::kTeamOne)->zl_id, ids[0]);
  l->send_command("mnClose");
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnRestart"});
}

// The options panel dims the tiles, offers release only outside the
// favourites tab, and a tap on empty space brings browsing back.
TEST_P(ZorletListRoom, TheOptionsPanel) {
  const std::vector<int> ids = zorlets(4);
  team({ids[0]});
  creatures::zorlet_set_favourite(ids[2], 1);
  for (int tab : {ZorletList::kTabAll, ZorletList::kTabFavourites}) {
    SCOPED_TRACE(tab);
    ZorletList* l = open_list();
    if (tab != 0) {
      l->current_list = tab;
      l->send_command("mnChangeList");
      settle();
    }
    tap_command("mnMenu");
    ASSERT_GT(frames_until([&] { return l->ok == 1; }), 0);
    EXPECT_TRUE(l->options_shown);
    EXPECT_EQ(tile(0)->alpha_factor, 0.3);
    EXPECT_EQ(testroom::live_button(rt, l->id, "mnRemove") != nullptr, tab == 0);
    EXPECT_NE(testroom::live_button(rt, l->id, "mnOrder"), nullptr);
    gui_press(rt.gui_width() / 2, 120);
    gui_release(rt.gui_width() / 2, 120);
    frames(3);
    EXPECT_FALSE(l->options_shown);
    EXPECT_EQ(l->current_step, ZorletList::kBrowsing);
    EXPECT_EQ(tile(0)->alpha_factor, 1);
    EXPECT_FALSE(l->closing());
    l->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return list() == nullptr; }), 0);
  }
}

// The dump's lists: the three id lists in order.
TEST_P(ZorletListRoom, TheDumpShowsTheLists) {
  const std::vector<int> ids = zorlets(2);
  const int egg = zorlets(1, true)[0];
  creatures::zorlet_set_favourite(ids[1], 1);
  creature_screens::add_lists_dump_field();
  const nlohmann::json lists = nlohmann::json::parse(plat::state_dump_json())["lists"];
  plat::state_dump_remove("lists");
  EXPECT_EQ(lists["zorlet_list"], nlohmann::json({egg, ids[0], ids[1]}));
  EXPECT_EQ(lists["eggs"], nlohmann::json({egg}));
  EXPECT_EQ(lists["favourites"], nlohmann::json({ids[1]}));
}

INSTANTIATE_TEST_SUITE_P(Rates, ZorletListRoom, ::testing::Values(60, 20));

}  // namespace
