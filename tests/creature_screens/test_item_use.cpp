/*
 * Checks what using an item does to a Zorlet: the filter code the item gets, the change in HP, AP,
 * happiness, nutrition and statuses, the message that comes back, and the fall in stock. The
 * helper zorlet makes a hatched subject, and hold stocks an item and returns its list position;
 * both go to item_use_on_zorlet or item_use_rename, whose result the tests compare with the stored
 * values. Creature and inventory stores are global, so SetUp resets them for each test and the
 * table loops clear the inventory between rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "creature_screens/item_use.h"
#include "creature_screens/zorlet_button_filter.h"
#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/datetime.h"

namespace {

using creature_screens::ItemMessage;
using creature_screens::ItemOutcome;

// The item table, the player's inventory and hatched Zorlets with the
// texts item use shows.
class ItemUse : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::containers_reset();
    creatures::reset_state();
    gamedata::reset_state();
    // The string map has to exist before the loop below fills it; the expected messages in the
    // tests are built from these texts.
    frame::state().db_system_strings = plat::map_create();
    for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
             {"s_hp_restore", "+%POINTS% HP"}, {"s_HP_maxed", "HP full"}, {"s_ap_restore", "+%POINTS% AP"},
             {"s_AP_maxed", "AP full"}, {"s_happiness", "Happier"}, {"s_nutrition", "Fed"},
             {"s_cc_all", "All cured"}, {"s_cc_poison", "Poison cured"}, {"s_cc_stress", "Calm"},
             {"s_cc_sleep", "Awake"}, {"s_cc_paralysis", "Moving"}, {"item_name_0", "Potion"},
             {"al_body_wasted_item", "No %ITEMNAME% left"}})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(v));
    creatures::zorlets_load();
    creatures::create_containers();
    gamedata::db_inventory_create();
    gamedata::inventory_create();
    // With a simulated clock the food test can compare times for exact equality; TearDown puts the
    // real clock back for later tests.
    plat::clock_set_simulated(1.8e9);
  }
  void TearDown() override { plat::clock_set_real(); }

  // A hatched Zorlet with these HP and AP values; its id.
  int zorlet(double hp, double max_hp, double ap = 10, double max_ap = 10) {
    // The new Zorlet takes the current zorletMaxID as its id, so the value is read before
    // zorlet_new is called.
    const int id = creatures::state().zorletMaxID;
    creatures::zorlet_new(1, 0);
    creatures::zorlet_set_stat(id, "stage", 0);
    creatures::zorlet_set_stat(id, "HP", hp);
    creatures::zorlet_set_stat(id, "maxHP", max_hp);
    creatures::zorlet_set_stat(id, "AP", ap);
    creatures::zorlet_set_stat(id, "maxAP", max_ap);
    return id;
  }
  // Holds units of an item; its position in the inventory lists (new items go first).
  int hold(int item, double units) {
    gamedata::inventory_add(item, units);
    // The position is looked up after the add, because a new item goes to the front and shifts the
    // others.
    return plat::list_get(gamedata::state().inventory_list)->find_index(plat::Value(item));
  }
};

TEST_F(ItemUse, FilterCodesByIdThenByKind) {
  // Items 14 to 17 are told apart by id, each with its own code; the remaining rows depend on the
  // kind, and for medicine also on what it restores.
  const struct {
    int item, code;
  } cases[] = {
      {17, 7}, {16, 8}, {15, 5}, {14, 6},          // cures by id
      {12, 2},                                     // food
      {28, 9}, {18, 4}, {0, 3}, {3, 3},            // medicine: elixir, AP, HP
      {26, 0}, {4, 0},                             // name card and treat: eggs only
      {22, creature_screens::kNoFilter},           // radar
      {5, creature_screens::kNoFilter},            // treasure
  };
  for (const auto& c : cases)
    EXPECT_EQ(creature_screens::item_filter_code(creature_screens::item_effect_read(c.item)), c.code) << c.item;
  // A medicine restoring nothing has no filter.
  creature_screens::ItemEffect bare;
  // Id 1 is none of the cure ids, so the choice falls through to the kind, and with no amounts set
  // the medicine branch finds nothing to offer.
  bare.item = 1;
  bare.kind = 1;
  EXPECT_EQ(creature_screens::item_filter_code(bare), creature_screens::kNoFilter);
}

TEST_F(ItemUse, RestoresStopAtTheMaximumAndDimOnlyWhenFull) {
  // A restore is capped at the maximum, and reaching it changes both text and dimming: 100 + 300 =
  // 400 of 1000 stays bright, while 250 + 300 = 550 is cut to 300 and reads as full.
  const struct {
    int item;
    double hp, max_hp, ap, max_ap;
    double hp_after, ap_after;
    const char* text;
    bool dimmed;
  } cases[] = {
      {0, 100, 1000, 10, 10, 400, 10, "+300 HP", false},   // potion 300, partial
      {0, 250, 300, 10, 10, 300, 10, "HP full", true},     // potion 300, fills the bar
      {18, 50, 50, 30, 66, 50, 66, "AP full", true},      // AP 80 on 30 of 66
      {18, 50, 50, 0, 200, 50, 80, "+80 AP", false},
      {0, 99.5, 1000, 10, 10, 399.5, 10, "+300 HP", false}, // the accessor ceils before adding
      {28, 500, 1000, 3, 66, 1000, 66, "All cured", true},  // elixir: both bars, message "all"
  };
  for (const auto& c : cases) {
    const int z = zorlet(c.hp, c.max_hp, c.ap, c.max_ap);
    const int pos = hold(c.item, 2);
    const auto r = creature_screens::item_use_on_zorlet(z, pos);
    EXPECT_TRUE(r.applied) << c.item;
    // Expected HP is rounded up like the value the accessor returns: 99.5 counts as 100, plus 300
    // is 400, which equals ceil(399.5).
    EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(z, "HP"), std::ceil(c.hp_after)) << c.item << " on " << c.hp;
    EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(z, "AP"), c.ap_after) << c.item << " on " << c.ap;
    EXPECT_EQ(r.text, c.text) << c.item << " on " << c.hp;
    EXPECT_EQ(r.dimmed, c.dimmed) << c.item << " on " << c.hp;
    // Without this, units left from one row would add to the next row's stock.
    gamedata::inventory_clear();
  }
}

TEST_F(ItemUse, TreatFoodAndCuresChangeTheirFieldsAndPickTheirMessage) {
  const double now = plat::datetime_now();
  const struct {
    int item;
    const char* text;
    const char* icon;
    bool dimmed;
  } cases[] = {
      {4, "Happier", "spr_icon_care", false},  // the treat leaves the tile bright
      {12, "Fed", "spr_icon_care", true},
      {14, "Poison cured", "spr_icon_cure", true},
      {15, "Moving", "spr_icon_cure", true},
      {16, "Awake", "spr_icon_cure", true},
      {17, "Calm", "spr_icon_cure", true},
  };
  for (const auto& c : cases) {
    const int z = zorlet(10, 10);
    // Happiness and nutrition start at different values, and all four statuses are set, so an item
    // that touched a neighbouring field or cured too much would fail its row.
    creatures::zorlet_set_stat(z, "happiness", 98);
    creatures::zorlet_set_stat(z, "nutrition", 97);
    creatures::zorlet_set_stat(z, "food_time", now - 8 * 3600);
    creatures::zorlet_set_poisoned(z, 1);
    creatures::zorlet_set_paralyzed(z, 1);
    creatures::zorlet_set_sleeping(z, 1);
    creatures::zorlet_set_stressed(z, 1);
    const auto r = creature_screens::item_use_on_zorlet(z, hold(c.item, 3));
    EXPECT_EQ(r.text, c.text) << c.item;
    EXPECT_STREQ(r.icon, c.icon) << c.item;
    EXPECT_EQ(r.dimmed, c.dimmed) << c.item;
    EXPECT_DOUBLE_EQ(creatures::zorlet_get_happiness(z), c.item == 4 ? 100 : 98) << c.item;
    EXPECT_DOUBLE_EQ(creatures::zorlet_get_nutrition(z), c.item == 12 ? 100 : 97) << c.item;
    // Food alone moves the food time to now; the other items must leave it eight hours back.
    EXPECT_DOUBLE_EQ(creatures::zorlet_get_foodtime(z), c.item == 12 ? now : now - 8 * 3600) << c.item;
    EXPECT_EQ(creatures::zorlet_is_poisoned(z), c.item == 14 ? 0 : 1) << c.item;
    EXPECT_EQ(creatures::zorlet_is_paralyzed(z), c.item == 15 ? 0 : 1) << c.item;
    EXPECT_EQ(creatures::zorlet_is_sleeping(z), c.item == 16 ? 0 : 1) << c.item;
    EXPECT_EQ(creatures::zorlet_is_stressed(z), c.item == 17 ? 0 : 1) << c.item;
    EXPECT_DOUBLE_EQ(r.units_left, 2) << c.item;
    gamedata::inventory_clear();
  }
}

TEST_F(ItemUse, TheElixirClearsEveryStatus) {
  const int z = zorlet(500, 1000, 3, 66);
  creatures::zorlet_set_poisoned(z, 1);
  creatures::zorlet_set_sleeping(z, 1);
  // One use must do several things at once: clear both statuses set above and raise HP from 500 to
  // its maximum.
  const auto r = creature_screens::item_use_on_zorlet(z, hold(28, 1));
  EXPECT_EQ(r.text, "All cured");
  EXPECT_EQ(creatures::zorlet_is_poisoned(z), 0);
  EXPECT_EQ(creatures::zorlet_is_sleeping(z), 0);
  EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(z, "HP"), 1000);
}

TEST_F(ItemUse, OneUnitPerUseAndTheLastOneEndsTheItem) {
  // A maximum of 5000 keeps the bar from filling: two potions give 1 + 300 + 300 = 601, so both
  // uses have something to restore.
  const int z = zorlet(1, 5000);
  const int pos = hold(0, 2);
  auto r = creature_screens::item_use_on_zorlet(z, pos);
  EXPECT_DOUBLE_EQ(r.units_left, 1);
  EXPECT_FALSE(r.used_up);
  // The same position still works because the item keeps its place until its last unit is spent.
  r = creature_screens::item_use_on_zorlet(z, pos);
  EXPECT_DOUBLE_EQ(r.units_left, 0);
  EXPECT_TRUE(r.used_up);
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(0), 0);
  // The spent item has left the list, so its old position now holds nothing and reads as -1.
  EXPECT_EQ(creature_screens::item_at_position(pos), -1);
  // No unit left: nothing applies.
  const double hp = creatures::zorlet_get_stat(z, "HP");
  EXPECT_FALSE(creature_screens::item_use_on_zorlet(z, pos).applied);
  EXPECT_DOUBLE_EQ(creatures::zorlet_get_stat(z, "HP"), hp);
  EXPECT_EQ(creature_screens::item_used_up_body(0), "No Potion left");
  // A count below zero is shown as zero, not with a minus sign.
  EXPECT_EQ(creature_screens::item_amount_text(-1), "x0");
  EXPECT_EQ(creature_screens::item_amount_text(3), "x3");
}

TEST_F(ItemUse, TheNameCardRenamesOnlyToANewName) {
  const int z = zorlet(10, 10);
  creatures::zorlet_set_text(z, "name", "Pip");
  const int pos = hold(creature_screens::kItemNameCard, 2);
  // The steps build on one another: Zorlet and cards carry over, so the second Kira is refused
  // because the first one already took effect. Stock runs 2, 1, 1, 0, 0.
  const struct {
    const char* name;
    bool renamed;
    double units_left;
    const char* name_after;
  } steps[] = {
      {"Pip", false, 2, "Pip"},  // the same name uses no card
      {"Kira", true, 1, "Kira"},
      {"Kira", false, 1, "Kira"},
      {"Momo", true, 0, "Momo"},
      {"Zed", false, 0, "Momo"},  // no card left
  };
  for (const auto& s : steps) {
    const auto r = creature_screens::item_use_rename(z, pos, s.name);
    EXPECT_EQ(r.renamed, s.renamed) << s.name;
    EXPECT_DOUBLE_EQ(r.units_left, s.units_left) << s.name;
    // used_up reports an empty stock, not a successful rename: it is true for Momo, which spends
    // the last card, and for Zed, which is refused.
    EXPECT_EQ(r.used_up, s.units_left <= 0) << s.name;
    EXPECT_EQ(creatures::zorlet_get_name(z), s.name_after) << s.name;
  }
  // The name card is never applied as a plain item.
  const int z2 = zorlet(10, 10);
  // A card is in stock here, so the refusal comes from the item itself and not from a lack of
  // units.
  EXPECT_FALSE(creature_screens::item_use_on_zorlet(z2, hold(creature_screens::kItemNameCard, 1)).applied);
}

TEST_F(ItemUse, EveryItemFilterDimsEggs) {
  creature_screens::FilterSubject egg;
  egg.egg = true;
  // The list holds items that have a filter, including 4 and 26 with code 0; items that map to
  // kNoFilter are left out.
  for (int item : {0, 3, 4, 12, 14, 15, 16, 17, 18, 26, 28}) {
    const int code = creature_screens::item_filter_code(creature_screens::item_effect_read(item));
    EXPECT_TRUE(creature_screens::zorlet_filter_dims(code, egg)) << item;
  }
}

}  // namespace
