/*
 * Drives the items screen through taps, drags and commands, and checks its tabs, rows, refusals,
 * scrolling and handovers to other screens. The fixture fills the item table and replaces the item
 * mode and sale window links with recorders, so a test can see what the screen asked for. Tests
 * put items in the inventory first, open the screen, then act, since the rows are built from the
 * inventory and the current tab. While another screen is in front this one stays hidden, until a
 * command such as mnDisplay brings it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "creature_screens/hub_screen_openers.h"
#include "creature_screens/obj_zorlet_menu.h"
#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_list.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_record.h"
#include "dungeon/dungeon_map.h"
#include "dungeon/floor_fixtures.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/tutorial.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_kinds.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "home/inventory_screen.h"
#include "home/inventory_screen_links.h"
#include "home/inventory_screen_row.h"
#include "platform/containers.h"
#include "startup/control_flags.h"
#include "tests/creature_screens/figure_room.h"
#include "tests/frame/gui_pointer.h"
#include "tests/frame/live_button.h"

namespace {

using home::Inventory;

// Items of the care tab.
constexpr int kCareItems[] = {0, 1, 2, 3, 4, 12, 14, 15, 16, 17, 18, 26, 28};

// The items screen over a screen that keeps its answers, with the item
// table, the texts it shows given their own keys and the openers it hands
// over to recorded.
class ItemsScreen : public figuretest::FigureRoom {
 protected:
  void SetUp() override {
    FigureRoom::SetUp();
    // Each key is its own text here, so a test can compare a refusal or a help header with the key
    // itself, whatever the wording of the game's table.
    for (const char* k : {"s_error_inv_nouse", "s_error_inv_keysell", "s_error_inv_battle", "s_error_inv_not_shrine",
                          "s_error_inv_only_dungeon", "tu_header_6", "tu_body_6", "s_items"})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(k));
    gamedata::db_inventory_create();
    gamedata::inventory_create();
    // Records the position in the whole inventory that the screen passes, which is not an item id.
    // The returned flag tells the screen whether item mode opened; a test sets item_mode_opens to
    // false to play the failing case.
    home::inventory_links().item_mode = [this](plat::InstanceId, int position) {
      item_mode_calls.push_back(position);
      return item_mode_opens;
    };
    // Keeps the item and the command that the sale window would send back when done. Nothing is
    // sold and no answer is sent here, so a test that needs a finished sale installs its own
    // function.
    home::inventory_links().sale_window = [this](plat::InstanceId, int item, const std::string& answer) {
      sales.emplace_back(item, answer);
      return true;
    };
  }
  void TearDown() override { home::inventory_links() = {}; }

  // Enters another room with a fresh screen (the radar's rules look at it).
  void enter(const std::string& room) {
    enter_room(room);
    // Replaces the opener along with the room, because open() passes screen->id to the items
    // screen.
    screen = rt.create<figuretest::Screen>(0, 0);
  }
  // Holds the items, the first one given ending first in the list.
  void hold(const std::vector<int>& items, double units = 3) {
    // Each added item goes in front of the earlier ones, so hold({0, 1, 2}) gives the rows 2, 1,
    // 0. Expected rows and positions in the tests are written in that order.
    for (int item : items) gamedata::inventory_add(item, units);
  }
  // Opens the screen and waits until it and its rows take input.
  Inventory* open() {
    const plat::InstanceId sid = home::inventory_open(screen->id)->id;
    // An EXPECT rather than an ASSERT, since an ASSERT cannot be used in a function that returns a
    // value. The screen is looked up again by id on each pass instead of through a kept pointer.
    EXPECT_GT(frames_until([&] { return rt.get<Inventory>(sid)->ok == 1; }), 0);
    frames(90);
    return rt.get<Inventory>(sid);
  }
  Inventory* items() { return rt.first<Inventory>(); }
  double cx() { return rt.gui_width() / 2; }
  // The GUI centre of row i of the list.
  double row_y(int i) { return Inventory::kFirstRowY + Inventory::kRowStep * i - items()->list_offset; }
  auto step_frames() {
    return [this](int n) { frames(n); };
  }
  void tap(double gx, double gy) {
    testroom::gui_tap(rt, step_frames(), gx, gy);
    frames(3);
  }
  void tap_row(int i) { tap(cx() + Inventory::kListOffsetX, row_y(i)); }
  void tap_button(const std::string& command) {
    // Finds the button by its command and taps where it stands now, so the tests hold no button
    // coordinates. If there is none, the ASSERT leaves just this helper; the calling test runs on
    // with a failure noted.
    frame::Boton* b = testroom::live_button(rt, items()->id, command);
    ASSERT_NE(b, nullptr) << command;
    tap(b->gui_x, b->gui_y);
  }
  // A drag on the list by dy GUI units, in steps of 10, then released.
  void drag_list(double dy) {
    const double x = cx() + Inventory::kListOffsetX, y0 = 200;
    testroom::gui_press_step(rt, step_frames(), x, y0);
    // Rounded down, so -600 takes 60 moves of 10, while -18 takes a single move that covers all
    // 18. Below 10 there would be no move, just a press and a release.
    const int steps = static_cast<int>(std::abs(dy) / 10);
    for (int s = 1; s <= steps; ++s) testroom::gui_move_step(rt, step_frames(), x, y0 + dy * s / steps);
    testroom::gui_release_step(rt, step_frames(), x, y0 + dy);
    // Gives the list time to glide to its target, so that list_offset can be compared with
    // target_offset.
    frames(60);
  }
  std::vector<int> item_ids() {
    std::vector<int> out;
    const plat::ValueList* ids = plat::list_get(gamedata::state().inventory_list);
    // row_list holds positions in the inventory list, not ids, so each one is looked up there to
    // get the item shown on that row.
    for (int p : items()->row_list) out.push_back(static_cast<int>(ids->at(p).real()));
    return out;
  }

  std::vector<int> item_mode_calls;
  bool item_mode_opens = true;
  std::vector<std::pair<int, std::string>> sales;
};

TEST_P(ItemsScreen, EachKindLandsOnItsTabAndAKindlessItemOnNone) {
  // Newest first: 40 (no kind), 13 key, 29 battle, 22 radar, 5 treasure,
  // 26 name card, 0 medicine, 4 treat, 12 food.
  hold({12, 4, 0, 26, 5, 22, 29, 13, 40});
  open();
  const std::vector<std::vector<int>> tabs = {{26, 0, 4, 12}, {29, 22, 5}, {13}};
  for (int tab : {0, 1, 2}) {
    // The tab has to be set before mnChangeList is sent, because that command rebuilds the rows
    // from current_tab. Item 40 must turn up on none of the three tabs.
    items()->current_tab = tab;
    items()->send_command("mnChangeList");
    EXPECT_EQ(item_ids(), tabs[static_cast<size_t>(tab)]) << "tab " << tab;
  }
}

TEST_P(ItemsScreen, UseAndSaleRefusalsByKindAndRoom) {
  const struct {
    const char* room;
    int item;
    const char* use_refusal;
    const char* sell_refusal;
    bool values_shown;
  } cases[] = {
      {"rm_Refuge", 13, "s_error_inv_nouse", "s_error_inv_keysell", false},
      {"rm_Refuge", 5, "s_error_inv_nouse", "", true},
      {"rm_Refuge", 29, "s_error_inv_battle", "", true},
      {"rm_Refuge", 22, "s_error_inv_only_dungeon", "", true},
      {"rm_Map1", 23, "s_error_inv_only_dungeon", "", true},
      {"rm_Sanctuary", 22, "s_error_inv_not_shrine", "", true},
      {"rm_GereratedLevel", 22, "", "", true},
      {"rm_Refuge", 0, "", "", true},
  };
  for (const auto& c : cases) {
    enter(c.room);
    gamedata::inventory_clear();
    hold({c.item});
    Inventory* s = open();
    // A fresh screen starts on the care tab, so the test moves to the tab of the item's kind to
    // get it selected. The information panel describes the selected row.
    s->current_tab = gamedata::item_kind_tab(gamedata::item_get_kind(c.item));
    s->send_command("mnChangeList");
    frames(30);
    EXPECT_EQ(s->info.use_refusal, c.use_refusal) << c.room << " item " << c.item;
    EXPECT_EQ(s->info.sell_refusal, c.sell_refusal) << c.room << " item " << c.item;
    // A button is active exactly when its refusal text is empty; the two are checked together so
    // that they cannot drift apart.
    EXPECT_EQ(s->use_active, std::string(c.use_refusal).empty()) << c.item;
    EXPECT_EQ(s->sell_active, std::string(c.sell_refusal).empty()) << c.item;
    EXPECT_EQ(s->info.today != "-", c.values_shown) << c.item;
    EXPECT_EQ(s->info.average != "-", c.values_shown) << c.item;
    if (c.item == 13) {
      // Neither dimmed button works.
      tap_button("mnUse");
      tap_button("mnSell");
      EXPECT_TRUE(item_mode_calls.empty());
      EXPECT_TRUE(sales.empty());
      // The same screen is still there, so tapping the dimmed buttons neither closed nor replaced
      // it.
      EXPECT_EQ(rt.first<Inventory>(), s);
    }
  }
}

TEST_P(ItemsScreen, AnEmptyTabShowsDashesAndDimsBoth) {
  // Item 13 belongs to the key tab, so the inventory is not empty but the care tab the screen
  // opens on is.
  hold({13});
  Inventory* s = open();
  EXPECT_TRUE(s->row_list.empty());
  for (const std::string& v : {s->info.name, s->info.desc, s->info.amount, s->info.today, s->info.average})
    EXPECT_EQ(v, "-");
  EXPECT_FALSE(s->use_active);
  EXPECT_FALSE(s->sell_active);
  EXPECT_EQ(s->last_tapped, "none");
}

TEST_P(ItemsScreen, ARebuildTakesInputAgainTenUnitsLater) {
  hold({0});
  Inventory* s = open();
  s->send_command("mnChangeList");
  EXPECT_EQ(s->ok, 0);
  // The wait is counted in units so that it holds at both frame rates. With 3 units a frame, 8 / 3
  // gives 2 frames, or 6 units, still short of ten; the next wait adds 2 frames and reaches 12.
  frames(static_cast<int>(8 / unit()));
  EXPECT_EQ(s->ok, 0);
  frames(static_cast<int>(4 / unit()) + 1);
  EXPECT_EQ(s->ok, 1);
}

TEST_P(ItemsScreen, UsingCareItemsOpensItemModeWithTheirPosition) {
  // Food, medicine, name card and treat, each alone on the care tab.
  for (int item : {12, 0, 26, 4}) {
    gamedata::inventory_clear();
    // The neighbours sit on other tabs, so the item is row 0 of its tab but position 1 of the
    // inventory. A screen that passed its row number or the item id would fail the check below.
    hold({5, item, 13});  // positions: 13 at 0, the item at 1, 5 at 2
    item_mode_calls.clear();
    open();
    ASSERT_EQ(item_ids(), std::vector<int>{item});
    tap_button("mnUse");
    ASSERT_EQ(item_mode_calls, std::vector<int>{1}) << item;
    EXPECT_TRUE(items()->hidden());
    // Item mode answers when it closes: the screen comes back with its rows.
    items()->send_command("mnDisplay");
    EXPECT_GT(frames_until([&] { return items()->ok == 1; }), 0);
    EXPECT_EQ(item_ids(), std::vector<int>{item});
    // The screen must be gone before the next round, because items() takes the first one it finds.
    items()->send_command("mnClose");
    frames(20);
  }
}

TEST_P(ItemsScreen, ItemModeThatCannotOpenBringsTheScreenBack) {
  item_mode_opens = false;
  hold({0});
  open();
  tap_button("mnUse");
  EXPECT_EQ(item_mode_calls.size(), 1u);
  // No mnDisplay is sent here: the false answer alone must make the screen show itself and take
  // input again.
  EXPECT_GT(frames_until([&] { return items()->ok == 1; }), 0);
  EXPECT_FALSE(items()->hidden());
}

TEST_P(ItemsScreen, ASecondTapOnTheSelectedRowUsesIt) {
  hold({0, 1, 2});  // rows: 2, 1, 0
  Inventory* s = open();
  tap_row(1);
  EXPECT_EQ(s->selected_row, 1);
  EXPECT_EQ(s->info.item, 1);
  EXPECT_TRUE(item_mode_calls.empty());
  // The first tap on another row just moves the selection, here to item 0. Using it takes a
  // further tap on that same row.
  tap_row(2);
  EXPECT_EQ(s->info.item, 0);
  EXPECT_TRUE(item_mode_calls.empty());
  tap_row(2);
  EXPECT_EQ(item_mode_calls.size(), 1u);
}

TEST_P(ItemsScreen, TenRowsScrollToTwoHundredEightyFourRowsNever) {
  const struct {
    int rows;
    double drag;
    double offset;
  } cases[] = {
      {10, -600, 280},  // the finger up shows later rows, down to the last five
      {10, -100, 70},   // the drag counts from where it began: 30 of the 100 went before
      {10, -18, 0},     // 20 or less is no drag
      {10, 300, 0},
      {4, -300, 0},     // a list that fits does not scroll
      {5, -300, 0},
      {6, -300, 56},
  };
  // Offsets are limited to the range from 0 to 56 for each row beyond five. Six rows dragged by
  // -300 would give 300 - 30 = 270 but stop at 56; ten rows stop at 5 * 56 = 280.
  for (const auto& c : cases) {
    gamedata::inventory_clear();
    for (int i = 0; i < c.rows; ++i) hold({kCareItems[i]});
    Inventory* s = open();
    ASSERT_EQ(static_cast<int>(s->row_list.size()), c.rows);
    drag_list(c.drag);
    EXPECT_DOUBLE_EQ(s->target_offset, c.offset) << c.rows << " rows, drag " << c.drag;
    EXPECT_DOUBLE_EQ(s->list_offset, c.offset) << c.rows << " rows, drag " << c.drag;
    EXPECT_FALSE(s->dragging());
    // A release that ends a drag uses nothing and keeps the screen open.
    EXPECT_TRUE(item_mode_calls.empty());
    EXPECT_FALSE(s->closing()) << c.rows << " rows, drag " << c.drag;
    s->send_command("mnClose");
    frames(20);
  }
  EXPECT_DOUBLE_EQ(Inventory::max_offset(10), 280);
}

TEST_P(ItemsScreen, RowsExistOnlyAroundTheBand) {
  for (int item : kCareItems) hold({item});
  Inventory* s = open();
  ASSERT_EQ(s->row_list.size(), 13u);
  EXPECT_LE(rt.count<home::InventoryRow>(), 8);
  // Unscrolled rows stand 56 apart from GUI y 98. Row 5 is at 378, 28 below the band's end at 350,
  // so part of it still shows; row 6 at 434 is 84 below and has no button.
  for (size_t i = 0; i < s->row_buttons.size(); ++i)
    EXPECT_EQ(rt.exists(s->row_buttons[i]), i <= 5) << "row " << i;
  const struct {
    double y, factor;
  } clips[] = {{200, 1}, {89.6 - 30, 25.0 / 55}, {89.6 - 56, 0}, {350 + 11, 44.0 / 55}, {350 + 56, 0}};
  // The factor falls evenly from 1 at the band's edge to 0 at 55 units outside it: 30 above the
  // top leaves 25/55, 11 below the bottom leaves 44/55, and 56 out is held at 0.
  for (const auto& c : clips)
    EXPECT_NEAR(home::inventory_row_clip_factor(c.y, Inventory::kBandTop, Inventory::kBandBottom), c.factor, 1e-9)
        << c.y;
}

TEST_P(ItemsScreen, ATabPressChangesTabAndEndsTheHelp) {
  hold({0, 22, 13});
  Inventory* s = open();
  ASSERT_EQ(s->help_flag, 1);
  ASSERT_TRUE(rt.any<frame::objTutorialDisplay>());
  EXPECT_EQ(rt.first<frame::objTutorialDisplay>()->str_main, "tu_header_6");
  const struct {
    double dx;
    int tab;
  } presses[] = {{-47, 2}, {-87, 1}, {-127, 0}, {-30, 2}};
  for (const auto& p : presses) {
    tap(cx() + p.dx, 460);
    frames(20);
    EXPECT_EQ(s->current_tab, p.tab) << p.dx;
  }
  EXPECT_EQ(s->help_flag, 0);
  EXPECT_EQ(startup::control_var_get("g_tutorial_6", plat::Value(0)).real(), 1);
  frames(30);
  // Ending the help may leave its display fading out, so one that is still there passes if it is
  // closing.
  EXPECT_FALSE(rt.any<frame::objTutorialDisplay>() && !rt.first<frame::objTutorialDisplay>()->closing());
  // The tabs are 40 apart, and 147 left of the centre is 20 beyond the middle of the care tab. The
  // centre itself still counts as the last tab.
  EXPECT_EQ(Inventory::tab_at(cx() - 147, rt.gui_width()), 0);
  EXPECT_EQ(Inventory::tab_at(cx(), rt.gui_width()), 2);
}

TEST_P(ItemsScreen, OnlyATapOnTheEmptyListAreaCloses) {
  hold({0});
  const struct {
    double dx, y;
    bool closes;
  } taps[] = {
      {-150, 200, false},  // the information panel
      {0, 460, false},     // the bottom strip round the centre
      {150, 60, false},    // the status bar
      {155, 300, true},    // the empty list area
  };
  for (const auto& t : taps) {
    const plat::InstanceId sid = open()->id;
    // The answers are counted before the tap, so that an answer from an earlier round is not taken
    // for this one.
    const size_t answers = screen->got.size();
    tap(cx() + t.dx, t.y);
    // Closing answers the opener at once; the screen then fades out and goes.
    EXPECT_EQ(screen->got.size() > answers, t.closes) << t.dx << "," << t.y;
    // The tap may already have closed or removed the screen, hence the lookup by id and the null
    // check. Either way the opener's last answer must be mnRestart.
    if (auto* s = rt.get<Inventory>(sid); s && !s->closing()) s->send_command("mnClose");
    frames(20);
    EXPECT_FALSE(rt.exists(sid));
    EXPECT_EQ(screen->got.back(), "mnRestart");
  }
}

TEST_P(ItemsScreen, SellingEveryUnitRebuildsTheTabAtTheSameRowClamped) {
  hold({0, 1, 2});  // rows: 2, 1, 0
  home::inventory_links().sale_window = [this](plat::InstanceId owner, int item, const std::string& answer) {
    sales.emplace_back(item, answer);
    // More than the three units held, so the item leaves the list before the answer rebuilds the
    // rows. Row 2 was selected and two rows remain, so the selection falls back to row 1, which
    // holds item 1.
    gamedata::inventory_delete(item, 99);
    rt.get<Inventory>(owner)->send_command(answer);
    return true;
  };
  Inventory* s = open();
  tap_row(2);
  tap_button("mnSell");
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(sales[0], std::make_pair(0, std::string("mnChangeList")));
  EXPECT_EQ(item_ids(), (std::vector<int>{2, 1}));
  EXPECT_EQ(s->selected_row, 1);
  EXPECT_EQ(s->info.item, 1);
  EXPECT_GT(frames_until([&] { return s->ok == 1; }), 0);
}

TEST_P(ItemsScreen, EachRadarOnAFloorMarksItsObjectsAndUsesOneUnit) {
  const struct {
    int radar;
    bool stairs, chest, egg;
  } cases[] = {
      {22, true, false, false},
      {23, false, true, false},
      {24, false, false, true},
      {25, true, true, true},
  };
  for (const auto& c : cases) {
    enter("rm_GereratedLevel");
    // A fresh map for each radar, so that marks from the previous round do not carry over.
    gamedata::state().minimap_data = plat::map_create();
    gamedata::inventory_clear();
    auto* stairs = rt.create<dungeon::DO_Stairs>(100, 100);
    auto* chest = rt.create<dungeon::DO_Chest>(700, 100);
    auto* egg = rt.create<dungeon::DO_Egg>(700, 200);
    for (dungeon::DO_DungeonElement* e : {static_cast<dungeon::DO_DungeonElement*>(stairs),
                                          static_cast<dungeon::DO_DungeonElement*>(chest),
                                          static_cast<dungeon::DO_DungeonElement*>(egg)})
      e->enabled_add = 1;
    // Far objects sleep on a floor: the radar must wake them first.
    rt.deactivate(chest->id);
    rt.deactivate(egg->id);
    hold({c.radar}, 2);
    Inventory* s = open();
    s->current_tab = 1;
    s->send_command("mnChangeList");
    frames(30);
    tap_button("mnUse");
    frames(2);
    EXPECT_EQ(stairs->map_added, c.stairs ? 1 : 0) << c.radar;
    EXPECT_EQ(chest->map_added, c.chest ? 1 : 0) << c.radar;
    EXPECT_EQ(egg->map_added, c.egg ? 1 : 0) << c.radar;
    // One of the two units held is spent even by radar 25, which marks all three kinds of object
    // at once.
    EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(c.radar), 1) << c.radar;
    ASSERT_TRUE(rt.any<dungeon::DungeonMap>()) << c.radar;
    EXPECT_TRUE(s->hidden());
    // Closing the minimap brings the screen back with one unit fewer.
    s->send_command("mnDisplay");
    EXPECT_GT(frames_until([&] { return s->ok == 1; }), 0);
    EXPECT_EQ(s->info.amount, "x1") << c.radar;
  }
}

TEST_P(ItemsScreen, TheHubsItemsTileOpensTheScreen) {
  home::connect_inventory_screen();
  hold({12}, 4);
  auto* hub = creature_screens::zorlet_menu_open(screen->id);
  frames(60);
  hub->send_command("mnInventory");
  frames(2);
  ASSERT_TRUE(rt.any<Inventory>());
  EXPECT_TRUE(hub->hidden());
  EXPECT_EQ(home::inventory_dump_json(), "[{\"id\":12,\"units\":4}]");
  // The opener is shared state, so it is cleared to keep later tests from opening this screen
  // through the hub.
  creature_screens::items_screen_opener() = nullptr;
}

// Without a stand-in the items screen opens the real Zorlet list in item
// mode: a tap on a tile uses a unit, and closing the list brings the
// screen back with what is left.
TEST_P(ItemsScreen, UseOpensTheZorletListInItemMode) {
  home::inventory_links().item_mode = {};
  rt.create<frame::objMenuBar>(0, 0);
  // Read before the creation because the new Zorlet takes this number as its id.
  const int z = creatures::state().zorletMaxID;
  creatures::zorlet_new(1, 0);
  creatures::zorlet_set_stat(z, "stage", 0);
  plat::ValueList* eggs = plat::list_get(creatures::state().zorlet_list_eggs);
  // Takes the Zorlet out of the egg list by value. The lookup relies on zorlet_new having put it
  // there.
  eggs->erase(eggs->find_index(plat::Value(z)));
  creatures::zorlet_set_stat(z, "maxHP", 1000);
  creatures::zorlet_set_stat(z, "HP", 100);
  hold({0}, 2);
  open();
  tap_button("mnUse");
  auto* list = rt.first<creature_screens::ZorletList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->manager_kind, 0);
  EXPECT_EQ(list->valueToMenu, "mnDisplay");
  EXPECT_TRUE(items()->hidden());
  ASSERT_GT(frames_until([&] {
              auto* t = list->tile_of(0);
              // The tile may not exist yet while the list is being built, so it is checked for
              // null before it is asked whether it is ready.
              return list->ok == 1 && t && t->ready();
            }),
            0);
  creature_screens::ZorletButton* tile = list->tile_of(0);
  testroom::gui_tap(rt, step_frames(), tile->gui_x, tile->gui_y);
  ASSERT_GT(frames_until([&] { return gamedata::inventory_item_get_units(0) == 1 && list->ok == 1; }, 300), 0);
  // Item 0 adds 300 HP, from 100 to 400. The maximum of 1000 set above is high enough not to cut
  // the gain short.
  EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(z, "HP"), 400);
  list->send_command("mnClose");
  // Here the real list sends its valueToMenu, mnDisplay, on closing, so the test does not send it.
  // One unit is left, which keeps item 0 on its row.
  EXPECT_GT(frames_until([&] { return items()->ok == 1 && !items()->hidden(); }), 0);
  EXPECT_EQ(item_ids(), std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Rates, ItemsScreen, ::testing::Values(60, 20));

}  // namespace
