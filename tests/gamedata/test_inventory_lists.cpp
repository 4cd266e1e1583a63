/*
 * Tests the inventory, which is kept as two parallel lists: item ids in one and unit counts in the
 * other, matched by position. The raw_ functions work on whichever pair of list ids they are
 * given, while the plain ones work on the pair held in the game state. Fixed cases check single
 * operations, a long random run checks the rules against a simple model, and the last tests cover
 * the battle copy and rebuilding the lists. Start-up must call inventory_create before the plain
 * functions have lists to work on.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"

namespace {

using namespace gamedata;

// (item, units) pairs in list order.
using Entries = std::vector<std::pair<double, double>>;

// Joins the two lists by position so that order and units can be compared in one step. Both ids
// must name existing lists, because the pointers are used directly.
Entries entries_of(int ids, int counts) {
  const plat::ValueList* i = plat::list_get(ids);
  const plat::ValueList* c = plat::list_get(counts);
  EXPECT_EQ(i->size(), c->size()) << "the two lists must stay the same length";
  Entries out;
  for (int p = 0; p < i->size(); ++p) out.emplace_back(i->at(p).real(), c->at(p).real());
  return out;
}

Entries player_entries() { return entries_of(state().inventory_list, state().inventory_list_units); }

// Pushes onto the lists without going through the inventory functions, so a case can start from an
// exact order or from an entry with 0 units.
void fill(int ids, int counts, const Entries& entries) {
  for (const auto& [item, units] : entries) {
    plat::list_get(ids)->push_back(item);
    plat::list_get(counts)->push_back(units);
  }
}

class InventoryLists : public ::testing::Test {
 protected:
  // The state is reset along with the containers because it holds their ids, and an id kept from
  // an earlier test would no longer name that test's list.
  void SetUp() override {
    plat::containers_reset();
    reset_state();
    db_inventory_create();
    inventory_create();
  }
  void TearDown() override { plat::containers_reset(); }
};

TEST_F(InventoryLists, NewGameHoldingsRunNewestFirst) {
  // Item 99 is added and cleared first, so the comparison below also proves that clearing leaves
  // nothing behind.
  inventory_add(99, 1);
  inventory_clear();
  for (const auto& [item, units] : Entries{{14, 3}, {18, 5}, {0, 8}, {12, 6}, {5, 2}})
    EXPECT_EQ(inventory_add(static_cast<int>(item), units), 0);
  EXPECT_EQ(player_entries(), (Entries{{5, 2}, {12, 6}, {0, 8}, {18, 5}, {14, 3}}));
  EXPECT_EQ(inventory_item_get_units(0), 8);
  EXPECT_EQ(inventory_item_get_units(29), 0);
}

enum class Op { Add, AddBack, Delete };

TEST_F(InventoryLists, AddAndDeleteCases) {
  // A result of 1 means the id was already listed and 0 that it was not, for adds and deletes
  // alike. Only a delete removes entries, when the remainder is 0 or less: 5 - 7 = -2 goes, 1 -
  // 0.5 = 0.5 stays. An add of -5 to 3 leaves an entry at -2.
  const struct {
    const char* name;
    Entries before;
    Op op;
    int item;
    double units;
    int result;
    Entries after;
  } cases[] = {
      {"more of a held item stays in place", {{12, 1}, {14, 3}, {0, 2}}, Op::Add, 14, 2, 1, {{12, 1}, {14, 5}, {0, 2}}},
      {"add_back of a held item stays in place too", {{14, 3}, {0, 2}}, Op::AddBack, 14, 2, 1, {{14, 5}, {0, 2}}},
      {"a new item goes in front", {{12, 1}, {0, 1}}, Op::Add, 5, 4, 0, {{5, 4}, {12, 1}, {0, 1}}},
      {"add_back puts a new item last", {{12, 1}, {0, 1}}, Op::AddBack, 5, 4, 0, {{12, 1}, {0, 1}, {5, 4}}},
      {"into empty lists", {}, Op::Add, 29, 1, 0, {{29, 1}}},
      {"zero units still make an entry", {{12, 1}}, Op::Add, 3, 0, 0, {{3, 0}, {12, 1}}},
      {"adding never removes, even below zero", {{14, 3}}, Op::Add, 14, -5, 1, {{14, -2}}},
      {"a partial delete keeps the entry", {{14, 5}}, Op::Delete, 14, 2, 1, {{14, 3}}},
      {"deleting exactly the units held removes it", {{12, 6}, {14, 5}}, Op::Delete, 14, 5, 1, {{12, 6}}},
      {"deleting more than held removes it too", {{14, 5}}, Op::Delete, 14, 7, 1, {}},
      {"later entries move up", {{5, 2}, {12, 6}, {0, 8}}, Op::Delete, 12, 6, 1, {{5, 2}, {0, 8}}},
      {"an item not held changes nothing", {{5, 2}, {12, 6}}, Op::Delete, 14, 1, 0, {{5, 2}, {12, 6}}},
      {"a zero-unit entry goes on any delete", {{3, 0}, {12, 1}}, Op::Delete, 3, 0, 1, {{12, 1}}},
      {"a fractional leftover above zero stays", {{14, 1}}, Op::Delete, 14, 0.5, 1, {{14, 0.5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int ids = plat::list_create();
    const int counts = plat::list_create();
    fill(ids, counts, c.before);
    // No case expects -1, so a case whose operation did not run would fail.
    int result = -1;
    switch (c.op) {
      case Op::Add: result = raw_inventory_add(c.item, c.units, ids, counts); break;
      case Op::AddBack: result = raw_inventory_add_back(c.item, c.units, ids, counts); break;
      case Op::Delete: result = raw_inventory_delete(c.item, c.units, ids, counts); break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(entries_of(ids, counts), c.after);
  }
}

TEST_F(InventoryLists, PlayerOperationsWorkOnThePlayersLists) {
  // A second pair of lists that must stay empty while the player's own pair changes.
  const int other_ids = plat::list_create();
  const int other_counts = plat::list_create();
  EXPECT_EQ(inventory_add(14, 3), 0);
  EXPECT_EQ(inventory_add(14, 2), 1);
  EXPECT_EQ(inventory_delete(14, 1), 1);
  EXPECT_EQ(inventory_delete(12, 1), 0);
  EXPECT_EQ(player_entries(), (Entries{{14, 4}}));
  EXPECT_EQ(inventory_item_get_units(14), 4);
  EXPECT_TRUE(entries_of(other_ids, other_counts).empty());
}

TEST_F(InventoryLists, MissingListsAreLeftAloneAndReadAsNothingHeld) {
  const int ids = plat::list_create();
  const size_t alive = plat::containers_alive();
  // One list exists and the other does not. The call must refuse before touching either, or the
  // pair would end up with different lengths; the size check below proves that nothing was pushed.
  EXPECT_EQ(raw_inventory_add(5, 1, ids, -1), 0);
  EXPECT_EQ(raw_inventory_add_back(5, 1, -1, ids), 0);
  EXPECT_EQ(raw_inventory_delete(5, 1, ids, -1), 0);
  EXPECT_EQ(raw_inventory_item_get_units(5, -1, -1), 0);
  EXPECT_EQ(plat::list_get(ids)->size(), 0);
  EXPECT_EQ(plat::containers_alive(), alive);

  reset_state();  // before start-up built the lists
  EXPECT_EQ(inventory_add(5, 1), 0);
  EXPECT_EQ(inventory_item_get_units(5), 0);
  // Nothing to compare here: the call only has to return when there are no lists.
  inventory_clear();
}

// Any run of adds and deletes keeps the lists parallel, each id once,
// no entry at 0 units or fewer, and the order newest first-acquired first.
TEST_F(InventoryLists, RandomRunsKeepTheInvariants) {
  // The fixed seed repeats the same run with a given standard library, so a failing step number
  // can be found again. A coin of 0 out of 0 to 2 makes about one step in three a delete.
  std::minstd_rand gen(20240611);
  std::uniform_int_distribution<int> item_of(0, 7), units_of(1, 6), coin(0, 2);
  std::vector<int> acquired;  // ids in order of first acquisition, oldest first
  for (int step = 0; step < 2000; ++step) {
    const int item = item_of(gen);
    const double units = units_of(gen);
    if (coin(gen) == 0) {
      const double held = inventory_item_get_units(item);
      EXPECT_EQ(inventory_delete(item, units), held > 0 ? 1 : 0);
      // The model drops an id once its units run out: 4 held less 6 is -2, so it goes. A later add
      // then counts as a new acquisition and puts the item in front again.
      if (held > 0 && held - units <= 0) std::erase(acquired, item);
    } else {
      const double held = inventory_item_get_units(item);
      EXPECT_EQ(inventory_add(item, units), held > 0 ? 1 : 0);
      if (held == 0) acquired.push_back(item);
    }
    const Entries now = player_entries();
    // The sizes must match before the loop, which uses the list position to index acquired.
    ASSERT_EQ(now.size(), acquired.size()) << "step " << step;
    std::set<double> ids;
    for (size_t p = 0; p < now.size(); ++p) {
      EXPECT_GT(now[p].second, 0) << "step " << step;
      // The model runs oldest first and the list newest first, so the index is mirrored: with
      // three ids, position 0 is compared with acquired[2].
      EXPECT_EQ(now[p].first, acquired[acquired.size() - 1 - p]) << "step " << step;
      ids.insert(now[p].first);
    }
    ASSERT_EQ(ids.size(), now.size()) << "an id is listed twice at step " << step;
  }
}

TEST_F(InventoryLists, BattleCopyTakesMedicineAndBattleItemsInThePlayersOrder) {
  for (const auto& [item, units] : Entries{{14, 3}, {18, 5}, {0, 8}, {12, 6}, {5, 2}, {29, 1}, {22, 2}, {28, 4}})
    inventory_add(static_cast<int>(item), units);
  const int ids = plat::list_create();
  const int counts = plat::list_create();
  // The target starts with an entry of its own, which must survive in front: the copy appends and
  // does not clear. The player's order is 28, 22, 29, 5, 12, 0, 18, 14, and dropping 22, 5 and 12
  // by kind gives the rest of the expected list.
  fill(ids, counts, {{3, 1}});
  inventory_copy_battle_items(ids, counts);
  EXPECT_EQ(entries_of(ids, counts), (Entries{{3, 1}, {28, 4}, {29, 1}, {0, 8}, {18, 5}, {14, 3}}));
  // Using an item in battle takes one unit from both copies.
  raw_inventory_delete(29, 1, ids, counts);
  // The copy has its own counts, so the player's unit has to be removed separately. Item 29 has
  // one unit in each, and both entries disappear.
  inventory_delete(29, 1);
  EXPECT_EQ(raw_inventory_item_get_units(29, ids, counts), 0);
  EXPECT_EQ(inventory_item_get_units(29), 0);
}

TEST_F(InventoryLists, RecreatingReplacesTheListsWithoutLeaking) {
  inventory_add(5, 1);
  const int old_ids = state().inventory_list;
  // Measured while the old lists are alive. An equal count afterwards means they were freed when
  // the new ones were made.
  const size_t alive = plat::containers_alive();
  inventory_create();
  EXPECT_FALSE(plat::list_exists(old_ids));
  EXPECT_EQ(plat::containers_alive(), alive);
  EXPECT_TRUE(player_entries().empty());
}

}  // namespace
