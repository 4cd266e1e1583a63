/*
 * Follows an item use on screen from the tap to the return of input. item_use_start changes the
 * Zorlet's stats and sets the screen's ok to 0, the run then waits for the tile, takes the unit
 * and shows a toast, and at the end it either gives input back or opens a message box when the
 * stock is gone. Waits are measured in time units so that both frame rates share the same limits.
 * The last test covers the rename keyboard, which answers the same screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "creature_screens/item_use_run.h"
#include "creature_screens/zorlet_button.h"
#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "frame/keyed_map.h"
#include "frame/message.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/zl_board.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "tests/creature_screens/view_room.h"

namespace {

using creature_screens::ItemUseRun;

// A screen with one Zorlet tile, the item table and the player's items.
class ItemUseRunRoom : public viewtest::ViewRoom {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the loop below writes into a string map that this fixture
    // does not create itself.
    ViewRoom::SetUp();
    for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
             {"s_hp_restore", "+%POINTS% HP"}, {"s_HP_maxed", "HP full"}, {"item_name_0", "Potion"},
             {"al_header_wasted_item", "Used up"}, {"al_body_wasted_item", "No %ITEMNAME% left"}})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(v));
    gamedata::db_inventory_create();
    gamedata::inventory_create();
    z = zorlet();
    creatures::zorlet_set_stat(z, "maxHP", 1000);
    creatures::zorlet_set_stat(z, "HP", 100);
    const int position = plat::list_get(creatures::state().zorlet_list)->find_index(plat::Value(z));
    tile = creature_screens::boton_zorlet_new(screen->id, 300, 200, plat::sprite("spr_tile_slide"), position, 1,
                                              plat::Value("zl0"), 0, creatures::state().zorlet_list,
                                              creature_screens::kNoFilter)
               ->id;
    // Input starts enabled, so a drop to 0 can be put down to the run.
    screen->ok = 1;
    frames(5);
  }
  // Uses the potion (300 HP) held in `units` units on the tile's Zorlet.
  ItemUseRun* use_potion(double units) {
    gamedata::inventory_add(0, units);
    // Position 0 is the potion, the one item these tests hold when they call this.
    return creature_screens::item_use_start(screen->id, tile, z, 0);
  }
  std::string toast_text() {
    const auto* t = rt.first<frame::objFloatingInfo>();
    return t ? t->str : "";
  }
  int z = -1;
  plat::InstanceId tile = plat::kNoone;
};

TEST_P(ItemUseRunRoom, ThePotionMovesTheBarsThenShowsItsTextAndGivesInputBack) {
  ItemUseRun* run = use_potion(2);
  ASSERT_NE(run, nullptr);
  // The id is kept because the run may be gone by the time it is checked; the wait below tests
  // exists before it follows the pointer.
  const plat::InstanceId rid = run->id;
  // HP is already 100 + 300 = 400 before any frame runs; the bars only catch up with it
  // afterwards.
  EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(z, "HP"), 400);
  EXPECT_EQ(screen->ok, 0);
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(0), 2);  // the unit goes once the tile is done
  ASSERT_GT(frames_until([&] { return !rt.exists(rid) || rt.get<ItemUseRun>(rid)->finished(); }), 0);
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(0), 1);
  EXPECT_EQ(toast_text(), "+300 HP");
  EXPECT_DOUBLE_EQ(rt.get<creature_screens::ZorletButton>(tile)->alpha_factor, 1);  // partial: still bright
  EXPECT_EQ(screen->ok, 0);
  // Input comes back 15 units later.
  frames(static_cast<int>(14 / unit()));
  EXPECT_EQ(screen->ok, 0);
  frames(static_cast<int>(3 / unit()) + 1);
  EXPECT_EQ(screen->ok, 1);
  EXPECT_FALSE(frame::message_box_exists());
}

TEST_P(ItemUseRunRoom, TheLastUnitFillingTheBarDimsAndOpensTheBoxAfterSeventyFiveUnits) {
  // 800 + 300 passes the maximum of 1000, so this use both fills the bar and spends the last unit.
  creatures::zorlet_set_stat(z, "HP", 800);
  ItemUseRun* run = use_potion(1);
  const plat::InstanceId rid = run->id;
  ASSERT_GT(frames_until([&] { return rt.get<ItemUseRun>(rid)->finished(); }), 0);
  EXPECT_EQ(toast_text(), "HP full");
  EXPECT_DOUBLE_EQ(rt.get<creature_screens::ZorletButton>(tile)->alpha_factor, 0.5);
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(0), 0);
  // These waits bracket the 75 units: at 3 units per frame, 24 frames make 72 with no box yet, and
  // 3 more make 81.
  frames(static_cast<int>(72 / unit()));
  EXPECT_FALSE(frame::message_box_exists());
  EXPECT_EQ(screen->ok, 0);
  frames(static_cast<int>(6 / unit()) + 1);
  ASSERT_TRUE(frame::message_box_exists());
  EXPECT_EQ(rt.first<frame::Message>()->valueID_ok, "mnClose");
  EXPECT_EQ(screen->ok, 0);  // no further tap is taken
}

TEST_P(ItemUseRunRoom, ATileThatWentCountsAsDoneSoInputReturns) {
  ItemUseRun* run = use_potion(3);
  const plat::InstanceId rid = run->id;
  // The tile goes while the run still waits on it. The run must count that as done and still take
  // its unit, leaving 2 of 3, or the screen would stay locked.
  rt.destroy(rt.get<creature_screens::ZorletButton>(tile));
  frames(1);
  EXPECT_TRUE(rt.get<ItemUseRun>(rid)->finished());
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(0), 2);
  EXPECT_GT(frames_until([&] { return screen->ok == 1; }, 60), 0);
}

TEST_P(ItemUseRunRoom, NothingStartsWithoutAUnitOrWithTheNameCard) {
  // The inventory is empty for the first call and holds just the name card for the second. A
  // refused start must leave ok at 1, since no run exists to give input back.
  EXPECT_EQ(creature_screens::item_use_start(screen->id, tile, z, 0), nullptr);
  gamedata::inventory_add(creature_screens::kItemNameCard, 1);
  EXPECT_EQ(creature_screens::item_use_start(screen->id, tile, z, 0), nullptr);
  EXPECT_EQ(screen->ok, 1);
  EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(z, "HP"), 100);
}

TEST_P(ItemUseRunRoom, TheRenameKeyboardStartsWithTheNameAndAnswersTheHost) {
  creatures::zorlet_set_text(z, "name", "Pip");
  // The description is a template, and the name set just above replaces %ZORLETNAME% in it.
  frame::zl_map_add(frame::state().db_system_strings, "s_rename_zorlet_desc", plat::Value("New name for %ZORLETNAME%"));
  const plat::InstanceId kid = creature_screens::item_rename_keyboard_open(screen->id, -9000, z);
  auto* board = rt.get<frame::ZLBoard>(kid);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->myCTRL, screen->id);
  EXPECT_EQ(board->valueToReturn, "mnNameChoose");
  EXPECT_EQ(board->zl_board_kind, 2);
  EXPECT_EQ(board->default_string, "Pip");
  EXPECT_EQ(board->str_desc, "New name for Pip");
  EXPECT_NE(board->icon, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rates, ItemUseRunRoom, ::testing::Values(60, 20));

}  // namespace
