#include <gtest/gtest.h>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/hooks.h"
#include "gamedata/item_kinds.h"
#include "gamedata/item_use_rules.h"
#include "platform/containers.h"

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
    hooks().current_place = [this] { return place; };
  }
  void TearDown() override {
    hooks().current_place = nullptr;
    plat::containers_reset();
  }
  Place place = Place::Elsewhere;
};

constexpr Place kEveryPlace[] = {Place::Elsewhere, Place::ShrineRoom, Place::GeneratedFloor};

TEST_F(ItemUseRules, UseRefusalsByKindAndPlace) {
  const struct {
    double kind;
    Place where;
    const char* refusal;  // "" when allowed
  } cases[] = {
      {kItemKindRadar, Place::ShrineRoom, "s_error_inv_not_shrine"},
      {kItemKindRadar, Place::Elsewhere, "s_error_inv_only_dungeon"},
      {kItemKindRadar, Place::GeneratedFloor, ""},
      {kItemKindTreasure, Place::GeneratedFloor, "s_error_inv_nouse"},
      {kItemKindKeyItem, Place::Elsewhere, "s_error_inv_nouse"},
      {kItemKindBattleItem, Place::ShrineRoom, "s_error_inv_battle"},
      {kItemKindBattleItem, Place::GeneratedFloor, "s_error_inv_battle"},
      {kItemKindSpare, Place::ShrineRoom, ""},
      // Values that are no item kind are allowed.
      {-1, Place::Elsewhere, ""},
      {9, Place::ShrineRoom, ""},
      {4.5, Place::Elsewhere, ""},
  };
  for (const auto& c : cases) {
    place = c.where;
    const std::string expected = *c.refusal ? std::string("text of ") + c.refusal : "";
    EXPECT_EQ(inventory_itemuse_is_possible(c.kind), expected)
        << "kind " << c.kind << " place " << static_cast<int>(c.where);
  }
}

TEST_F(ItemUseRules, CareItemsAreUsableEverywhere) {
  for (Place where : kEveryPlace) {
    place = where;
    for (int kind : {kItemKindFood, kItemKindMedicine, kItemKindNameCard, kItemKindTreat})
      EXPECT_EQ(inventory_itemuse_is_possible(kind), "") << kind;
  }
}

TEST_F(ItemUseRules, OnlyKeyItemsCannotBeSold) {
  for (Place where : kEveryPlace) {
    place = where;
    for (int kind = -1; kind <= 9; ++kind) {
      const std::string expected = kind == kItemKindKeyItem ? "text of s_error_inv_keysell" : "";
      EXPECT_EQ(inventory_itemsell_is_possible(kind), expected) << kind;
    }
  }
}

TEST_F(ItemUseRules, WithoutThePlaceHookARadarIsOffTheDungeon) {
  hooks().current_place = nullptr;
  EXPECT_EQ(inventory_itemuse_is_possible(kItemKindRadar), "text of s_error_inv_only_dungeon");
}

TEST_F(ItemUseRules, AMissingRefusalTextStillRefuses) {
  frame::state().db_system_strings = plat::map_create();
  EXPECT_EQ(inventory_itemuse_is_possible(kItemKindTreasure), "????");
  EXPECT_EQ(inventory_itemsell_is_possible(kItemKindKeyItem), "????");
  EXPECT_EQ(inventory_itemuse_is_possible(kItemKindFood), "");
}

}  // namespace
