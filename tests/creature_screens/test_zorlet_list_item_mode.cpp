#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "creature_screens/item_use.h"
#include "creature_screens/zorlet_list_item_mode.h"
#include "frame/message.h"
#include "frame/toasts.h"
#include "frame/zl_board.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "tests/creature_screens/list_room.h"

namespace {

constexpr int kPotion = 0, kTreat = 4, kApDrink = 18;
constexpr double kDimmed = 0.5;

// Item mode: the list opened by the items screen over its screen, with
// the item table, the player's items and the texts the mode shows.
class ItemModeRoom : public listtest::ListRoom {
 protected:
  void SetUp() override {
    ListRoom::SetUp();
    for (const auto& [k, v] :
         std::vector<std::pair<const char*, const char*>>{{"s_hp_restore", "+%POINTS% HP"},
                                                          {"s_HP_maxed", "HP full"},
                                                          {"s_ap_restore", "+%POINTS% AP"},
                                                          {"s_AP_maxed", "AP full"},
                                                          {"s_happiness", "Happier"},
                                                          {"item_name_0", "Potion"},
                                                          {"item_desc_0", "Restores HP"},
                                                          {"item_name_26", "Name card"},
                                                          {"s_rename_zorlet_desc", "Rename"},
                                                          {"al_header_wasted_item", "Used up"},
                                                          {"al_body_wasted_item", "No %ITEMNAME% left"}})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(v));
    gamedata::db_inventory_create();
    gamedata::inventory_create();
  }
  // Holds units of an item; its position in the inventory lists.
  int hold(int item, double units) {
    gamedata::inventory_add(item, units);
    return plat::list_get(gamedata::state().inventory_list)->find_index(plat::Value(item));
  }
  // Opens item mode for the item at `position` and waits until it takes input.
  ZorletList* open_mode(int position) {
    ZorletList* l = creature_screens::zorlet_list_item_mode_open(screen->id, position);
    EXPECT_NE(l, nullptr);
    if (!l) return nullptr;
    settle_mode();
    return list();
  }
  void settle_mode() {
    EXPECT_GT(
        frames_until(
            [&] { return list() && list()->ok == 1 && list()->current_step == ZorletList::kBrowsing && tiles_ready(); },
            600),
        0);
    frames(2);
  }
  std::string toast_text() {
    const auto* t = rt.first<frame::objFloatingInfo>();
    return t ? t->str : "";
  }
  // A tap on a bright tile, then the frames until the list takes input again.
  void use_on(int command) {
    tap_tile(command);
    EXPECT_EQ(list()->ok, 0);
    ASSERT_GT(frames_until([&] { return list()->ok == 1; }, 300), 0);
    frames(2);
  }
  frame::ZLBoard* board() { return rt.first<frame::ZLBoard>(); }
};

// Each tap on a bright tile uses one unit on its Zorlet: its record, the
// floating text, the tile dimmed only when the item did all it can, and the
// amount in the title.
TEST_P(ItemModeRoom, ATapOnABrightTileUsesTheItem) {
  const struct {
    int item;
    const char* stat;
    double now, max, after;
    const char* text;
    bool dimmed;
  } cases[] = {
      {kPotion, "HP", 100, 1000, 400, "+300 HP", false},
      {kPotion, "HP", 250, 300, 300, "HP full", true},
      {kApDrink, "AP", 30, 66, 66, "AP full", true},
      {kTreat, "happiness", 98, 100, 100, "Happier", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    SCOPED_TRACE(c.now);
    const int z = zorlets(1).front();
    if (std::string(c.stat) != "happiness") creatures::zorlet_set_stat(z, std::string("max") + c.stat, c.max);
    creatures::zorlet_set_stat(z, c.stat, c.now);
    const int position = hold(c.item, 3);
    ZorletList* l = open_mode(position);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->manager_kind, 0);
    EXPECT_EQ(l->title, gamedata::item_get_name(c.item));
    EXPECT_EQ(l->amount_text, "x3");
    EXPECT_EQ(testroom::live_button(rt, l->id, "mnMenu"), nullptr);  // no options in item mode
    use_on(0);
    EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(z, c.stat), c.after);
    EXPECT_EQ(toast_text(), c.text);
    EXPECT_DOUBLE_EQ(tile(0)->alpha_factor, c.dimmed ? kDimmed : 1);
    EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(c.item), 2);
    EXPECT_EQ(l->amount_text, "x2");
    // Closing answers the items screen.
    tap_command("mnClose");
    EXPECT_EQ(screen->got, std::vector<std::string>{"mnDisplay"});
    ASSERT_GT(frames_until([&] { return list() == nullptr; }), 0);
    screen->got.clear();
    gamedata::inventory_clear();
    creatures::zorlet_remove(z);
  }
}

// The item's filter reaches every tile, the team's included: Zorlets it
// cannot help and eggs are dimmed and take no tap.
TEST_P(ItemModeRoom, TilesTheItemCannotHelpAreDimmedAndIgnored) {
  const std::vector<int> ids = zorlets(3);
  zorlet(true);  // an egg
  for (int z : ids) creatures::zorlet_set_stat(z, "maxHP", 500);
  creatures::zorlet_set_stat(ids[0], "HP", 500);  // full
  creatures::zorlet_set_stat(ids[1], "HP", 100);
  creatures::zorlet_set_stat(ids[2], "HP", 500);  // full, in the team
  team({ids[2]});
  ZorletList* l = open_mode(hold(kPotion, 5));
  ASSERT_NE(l, nullptr);
  EXPECT_DOUBLE_EQ(tile(ZorletList::kTeamOne)->alpha_factor, kDimmed);
  EXPECT_EQ(tile(ZorletList::kTeamTwo)->sole_to_join, 0);  // no invitation to fill the team
  int bright = 0, dimmed = 0;
  for (size_t k = 0; k < l->tiles.size(); ++k) {
    ZorletButton* b = tile(static_cast<int>(k));
    ASSERT_NE(b, nullptr);
    const bool helped = static_cast<int>(b->zl_id) == ids[1];
    EXPECT_DOUBLE_EQ(b->alpha_factor, helped ? 1 : kDimmed) << b->zl_id;
    (helped ? bright : dimmed) += 1;
  }
  EXPECT_EQ(bright, 1);
  EXPECT_EQ(dimmed, 2);  // the full one and the egg
  // A tap on a dimmed tile uses nothing.
  std::vector<std::pair<double, double>> dimmed_at = {
      {tile(ZorletList::kTeamOne)->gui_x, tile(ZorletList::kTeamOne)->gui_y}};
  for (size_t k = 0; k < l->tiles.size(); ++k) {
    ZorletButton* b = tile(static_cast<int>(k));
    if (b->alpha_factor < 1) dimmed_at.emplace_back(b->gui_x, b->gui_y);
  }
  for (const auto& [x, y] : dimmed_at) {
    gui_press(x, y);
    gui_release(x, y);
    frames(3);
  }
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(kPotion), 5);
  EXPECT_EQ(l->ok, 1);
}

// The last unit: no further tap, the used-up box 75 units later, and its
// OK closes the list answering the items screen.
TEST_P(ItemModeRoom, TheLastUnitEndsWithTheUsedUpBox) {
  const std::vector<int> ids = zorlets(2);
  for (int z : ids) {
    creatures::zorlet_set_stat(z, "maxHP", 5000);
    creatures::zorlet_set_stat(z, "HP", 10);
  }
  ZorletList* l = open_mode(hold(kPotion, 1));
  ASSERT_NE(l, nullptr);
  tap_tile(0);
  EXPECT_EQ(l->amount_text, "x0");
  ASSERT_GT(frames_until([&] { return gamedata::inventory_item_get_units(kPotion) == 0; }, 300), 0);
  frames(static_cast<int>(70 / unit()));
  EXPECT_FALSE(frame::message_box_exists());
  EXPECT_EQ(l->ok, 0);
  ASSERT_GT(frames_until([&] { return frame::message_box_exists(); }, static_cast<int>(20 / unit())), 0);
  auto* box = rt.first<frame::Message>();
  EXPECT_EQ(box->valueID_ok, "mnClose");
  EXPECT_EQ(l->ok, 0);
  EXPECT_TRUE(screen->got.empty());
  l->send_command(box->valueID_ok);
  EXPECT_EQ(screen->got, std::vector<std::string>{"mnDisplay"});
  EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(ids[0], "HP"), 310);
  EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(ids[1], "HP"), 10);  // the untouched one
}

// The name card: the list hides behind the name keyboard and comes back
// rebuilt with the new name; the same name uses no card; the last card
// leads to the used-up box after the list came back.
TEST_P(ItemModeRoom, TheNameCardRenamesThroughTheKeyboard) {
  const int z = zorlets(1).front();
  creatures::zorlet_set_text(z, "name", "Pip");
  ZorletList* l = open_mode(hold(creature_screens::kItemNameCard, 2));
  ASSERT_NE(l, nullptr);
  const struct {
    const char* name;
    const char* amount;
    double units;
    bool used_up;
  } steps[] = {
      {"Pip", "x2", 2, false},
      {"Kira", "x1", 1, false},
      {"Momo", "x0", 0, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    tap_tile(0);
    ASSERT_GT(frames_until([&] { return board() && board()->ok == 1; }, 300), 0);
    EXPECT_EQ(board()->default_string, creatures::zorlet_get_name(z));
    EXPECT_EQ(grid_tiles(), 0);  // the list hid
    EXPECT_EQ(l->ok, 0);
    board()->current_string = s.name;
    board()->send_command("mnEnter");
    ASSERT_GT(frames_until([&] { return !frame::name_keyboard_open() && tile(0) && tiles_ready(); }, 300), 0);
    EXPECT_EQ(creatures::zorlet_get_name(z), s.name);
    EXPECT_EQ(l->amount_text, s.amount);
    EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(creature_screens::kItemNameCard), s.units);
    if (s.used_up) break;
    settle_mode();
    EXPECT_EQ(tile(0)->zl_name, s.name);
  }
  EXPECT_EQ(tile(0)->zl_name, "Momo");
  frames(static_cast<int>(30 / unit()));
  EXPECT_EQ(l->ok, 0);  // no unit left: input stays stopped
  ASSERT_GT(frames_until([&] { return frame::message_box_exists(); }, static_cast<int>(60 / unit())), 0);
  EXPECT_EQ(rt.first<frame::Message>()->valueID_ok, "mnClose");
}

TEST_P(ItemModeRoom, NoItemAtThePlaceOpensNothing) {
  zorlets(1);
  EXPECT_EQ(creature_screens::zorlet_list_item_mode_open(screen->id, 0), nullptr);
  EXPECT_EQ(list(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rates, ItemModeRoom, ::testing::Values(60, 20));

}  // namespace
