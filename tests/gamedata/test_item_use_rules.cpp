/*
 * Tests whether an item may be used or sold, judged by its kind and, for use, by the room the
 * player is in. The rules return an empty string when the action is allowed and the refusal text
 * otherwise, so callers can show the result directly. Each test enters a registered room through
 * the runtime and then asks the rules, which take the place from the current room.
 */
#include <gtest/gtest.h>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/item_kinds.h"
#include "gamedata/item_use_rules.h"
#include "gamedata/place.h"
#include "platform/containers.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

using namespace gamedata;

class ItemUseRules : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::containers_reset();
    frame::reset_state();
    const int texts = plat::map_create();
    frame::state().db_system_strings = texts;
    // Each refusal text names its key, so a wrong key shows in the result.
    for (const char* key : {"s_error_inv_nouse", "s_error_inv_battle", "s_error_inv_not_shrine",
                            "s_error_inv_only_dungeon", "s_error_inv_keysell"})
      frame::zl_map_add(texts, key, std::string("text of ") + key);
    // Rooms are registered here so that enter() can start them by name.
    for (const char* room : kEveryRoom) {
      plat::RoomDef def;
      def.name = room;
      plat::room_add(def);
    }
  }
  void TearDown() override { plat::containers_reset(); }
  // Enters the room as the game would.
  void enter(const char* room) { ASSERT_TRUE(rt.start_room(room)) << room; }

  static constexpr const char* kHome = "rm_Refuge";
  static constexpr const char* kShrine = "rm_Sanctuary";
  static constexpr const char* kFloor = "rm_GereratedLevel";
  static constexpr const char* kEveryRoom[] = {kHome, kShrine, kFloor, "rm_Map1", "rm_Store"};
  plat::Runtime rt;
};

TEST_F(ItemUseRules, UseRefusalsByKindAndPlace) {
  // The kind is a double, so a value between two kinds can be tried: 4.5 matches none and is
  // allowed. The radar rows show two different refusals, one for the shrine and one for other
  // places off the generated floor.
  const struct {
    double kind;
    const char* room;
    const char* refusal;  // "" when allowed
  } cases[] = {
      {kItemKindRadar, kShrine, "s_error_inv_not_shrine"},
      {kItemKindRadar, kHome, "s_error_inv_only_dungeon"},
      {kItemKindRadar, "rm_Map1", "s_error_inv_only_dungeon"},
      {kItemKindRadar, "rm_Store", "s_error_inv_only_dungeon"},
      {kItemKindRadar, kFloor, ""},
      {kItemKindTreasure, kFloor, "s_error_inv_nouse"},
      {kItemKindKeyItem, kHome, "s_error_inv_nouse"},
      {kItemKindBattleItem, kShrine, "s_error_inv_battle"},
      {kItemKindBattleItem, kFloor, "s_error_inv_battle"},
      {kItemKindSpare, kShrine, ""},
      // Values that are no item kind are allowed.
      {-1, kHome, ""},
      {9, kShrine, ""},
      {4.5, kHome, ""},
  };
  for (const auto& c : cases) {
    enter(c.room);
    const std::string expected = *c.refusal ? std::string("text of ") + c.refusal : "";
    EXPECT_EQ(inventory_itemuse_is_possible(c.kind), expected) << "kind " << c.kind << " in " << c.room;
  }
}

TEST_F(ItemUseRules, CareItemsAreUsableEverywhere) {
  for (const char* room : kEveryRoom) {
    enter(room);
    for (int kind : {kItemKindFood, kItemKindMedicine, kItemKindNameCard, kItemKindTreat})
      EXPECT_EQ(inventory_itemuse_is_possible(kind), "") << kind;
  }
}

TEST_F(ItemUseRules, OnlyKeyItemsCannotBeSold) {
  for (const char* room : kEveryRoom) {
    enter(room);
    // Runs one step past the item kinds at each end, so -1 and 9 show that an unknown kind can be
    // sold.
    for (int kind = -1; kind <= 9; ++kind) {
      const std::string expected = kind == kItemKindKeyItem ? "text of s_error_inv_keysell" : "";
      EXPECT_EQ(inventory_itemsell_is_possible(kind), expected) << kind;
    }
  }
}

TEST_F(ItemUseRules, ThePlaceIsTheCurrentRoomsName) {
  const std::pair<const char*, Place> cases[] = {
      {kShrine, Place::ShrineRoom}, {kFloor, Place::GeneratedFloor}, {kHome, Place::Elsewhere},
      {"rm_Map1", Place::Elsewhere}};
  // Entering several rooms in one test shows that the place follows each room change.
  for (const auto& [room, place] : cases) {
    enter(room);
    EXPECT_EQ(current_place(), place) << room;
  }
}

TEST_F(ItemUseRules, AMissingRefusalTextStillRefuses) {
  // An empty table replaces the filled one. The placeholder is not empty, so a caller that treats
  // an empty string as permission still sees a refusal, while food stays allowed because no text
  // is looked up for it.
  frame::state().db_system_strings = plat::map_create();
  EXPECT_EQ(inventory_itemuse_is_possible(kItemKindTreasure), "????");
  EXPECT_EQ(inventory_itemsell_is_possible(kItemKindKeyItem), "????");
  EXPECT_EQ(inventory_itemuse_is_possible(kItemKindFood), "");
}

}  // namespace
