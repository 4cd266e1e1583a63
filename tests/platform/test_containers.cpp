/*
 * Checks the id-based maps, lists and stacks: how ids live and die, how entries keep their order,
 * and how containers own one another. Containers are created in a shared registry and reached
 * through their id, so the fixture empties that registry around each test and many tests never
 * destroy what they make. Ownership runs from parent to child: destroying, replacing, erasing or
 * clearing an entry takes the child with it. Bad ids, missing keys and indexes out of range are
 * expected to give defaults or false. The larger tests compare with a plain model or a repeated
 * seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/containers.h"
#include "platform/random.h"

namespace {

using plat::Value;

// Resetting on both sides lets the tests count live containers from zero, whatever ran before
// them.
class Containers : public ::testing::Test {
 protected:
  void SetUp() override { plat::containers_reset(); }
  void TearDown() override { plat::containers_reset(); }
};

std::vector<double> reals_of(const plat::ValueList& list) {
  std::vector<double> out;
  for (int i = 0; i < list.size(); ++i) out.push_back(list.at(i).real());
  return out;
}

// Nine ids go into one set, so a repeat across kinds, rounds or the reset fails the insert. Each
// round leaves its stack alive on purpose: the reset in round 1 takes the stacks of rounds 0 and
// 1, and one remains at the end.
TEST_F(Containers, IdsAreNeverReusedAcrossKindsOrResets) {
  std::set<int> seen;
  for (int round = 0; round < 3; ++round) {
    int m = plat::map_create(), l = plat::list_create(), s = plat::stack_create();
    EXPECT_TRUE(seen.insert(m).second && seen.insert(l).second && seen.insert(s).second);
    plat::map_destroy(m);
    plat::list_destroy(l);
    if (round == 1) plat::containers_reset();
  }
  EXPECT_EQ(plat::containers_alive(), 1u);  // round 2's stack; the reset took the rest
}

TEST_F(Containers, StaleAndNoneIdsAreHarmless) {
  int m = plat::map_create();
  plat::map_destroy(m);
  // The three are the none id, an id that was live and is now destroyed, and a number far beyond
  // those handed out here. Destroying through them must do nothing, for all three kinds.
  for (int id : {-1, m, 999999}) {
    EXPECT_FALSE(plat::map_exists(id));
    EXPECT_EQ(plat::map_get(id), nullptr);
    EXPECT_EQ(plat::list_get(id), nullptr);
    EXPECT_EQ(plat::stack_get(id), nullptr);
    plat::map_destroy(id);
    plat::list_destroy(id);
    plat::stack_destroy(id);
  }
  // A live id of one kind names nothing of another.
  int l = plat::list_create();
  EXPECT_TRUE(plat::list_exists(l));
  EXPECT_FALSE(plat::map_exists(l));
  EXPECT_FALSE(plat::stack_exists(l));
}

TEST_F(Containers, MapKeepsInsertionOrderThroughReplaceAndErase) {
  plat::KeyedMap& m = *plat::map_get(plat::map_create());
  m.set("z", 1);
  m.set("a", "two");
  m.set("m", 3);
  m.set("a", 20);  // replaced in place
  EXPECT_EQ(m.keys(), (std::vector<std::string>{"z", "a", "m"}));
  // Erasing the first entry moves the others down one place, so an index that kept the old
  // positions would now find the wrong entries.
  EXPECT_TRUE(m.erase("z"));
  EXPECT_FALSE(m.erase("z"));
  m.set("b", 4);
  EXPECT_EQ(m.keys(), (std::vector<std::string>{"a", "m", "b"}));
  // Lookups still find every entry after the positions moved.
  EXPECT_EQ(m.find_or("a", -1), Value(20));
  EXPECT_EQ(m.find_or("m", -1), Value(3));
  EXPECT_EQ(m.find_or("b", -1), Value(4));
  EXPECT_EQ(m.size(), 3u);
}

// Random sets, erases and lookups on maps small and large, checked after
// every edit against a plain list of key-value pairs in insertion order:
// the same entries in the same order, every key found, no missing key
// found, at every size the map passes through.
TEST_F(Containers, LargeMapsMatchAPlainListThroughEveryEdit) {
  plat::Random rng;
  for (const int keys : {6, 40, 700}) {
    // Seeding by the key count makes each size repeat the same edits on every run, so a reported
    // operation number can be reproduced.
    rng.seed(static_cast<uint64_t>(keys));
    plat::KeyedMap& m = *plat::map_get(plat::map_create());
    std::vector<std::pair<std::string, double>> model;
    // Different numbers give different keys that share long stretches of text: 3 becomes
    // "monster_3_member_0" and 40 becomes "monster_3_member_1".
    auto key = [](int k) { return "monster_" + std::to_string(k % 37) + "_member_" + std::to_string(k / 37); };
    for (int op = 0; op < 6000; ++op) {
      const int k = static_cast<int>(rng.integer(keys - 1));
      const auto at = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key(k); });
      // Erases are rarer than sets, so the map grows to its key count and
      // shrinks and grows again around the size where the index starts.
      if (rng.integer(3) == 0) {
        // The model was searched before either side changed, so the map must report an erase
        // exactly when the model still held the key.
        EXPECT_EQ(m.erase(key(k)), at != model.end());
        if (at != model.end()) model.erase(at);
      } else {
        // The operation number is the value, so every set stores a new one and a lookup that
        // returns an older value shows up.
        m.set(key(k), op);
        if (at != model.end())
          at->second = op;
        else
          model.emplace_back(key(k), op);
      }
      ASSERT_EQ(m.size(), model.size()) << "operation " << op;
      // The size is compared after every operation, but the full walk is costly and runs on every
      // 97th one and on each of the last hundred.
      if (op % 97 != 0 && op < 5900) continue;
      for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(m.entries()[i].key, model[i].first) << "operation " << op;
        ASSERT_EQ(m.find_or(model[i].first, -1), Value(model[i].second)) << model[i].first;
      }
      // These numbers lie past the range the edits draw from, so their keys were never stored.
      for (int other = keys; other < keys + 20; ++other) ASSERT_FALSE(m.contains(key(other)));
    }
  }
}

// Adding keeps the value already there and returns false, unlike setting, which replaces it. A
// missing key gives a null pointer from find and the caller's fallback from find_or.
TEST_F(Containers, MapReadsOfMissingKeysGiveDefaults) {
  plat::KeyedMap& m = *plat::map_get(plat::map_create());
  EXPECT_TRUE(m.add("k", "first"));
  EXPECT_FALSE(m.add("k", "second"));
  EXPECT_EQ(m.find_or("k", 0), Value("first"));
  ASSERT_NE(m.find("k"), nullptr);
  EXPECT_EQ(m.find("missing"), nullptr);
  EXPECT_EQ(m.find_or("missing", 7.5), Value(7.5));
  EXPECT_FALSE(m.contains("missing"));
  m.clear();
  EXPECT_EQ(m.size(), 0u);
  EXPECT_FALSE(m.contains("k"));
}

// The parent owns the child map and a list, and the child owns another list, so destroying the
// parent must reach two levels down and leave none of the four alive.
TEST_F(Containers, OwnedChildrenDieWithTheirParent) {
  int parent = plat::map_create();
  int child = plat::map_create();
  int grandchild = plat::list_create();
  int sibling = plat::list_create();
  ASSERT_TRUE(plat::map_get(child)->set_child_list("items", grandchild));
  ASSERT_TRUE(plat::map_get(parent)->set_child_map("child", child));
  ASSERT_TRUE(plat::map_get(parent)->set_child_list("sib", sibling));
  EXPECT_EQ(plat::map_get(parent)->child_map("child"), child);
  EXPECT_EQ(plat::map_get(parent)->child_list("child"), -1);  // wrong kind
  plat::map_destroy(parent);
  EXPECT_FALSE(plat::map_exists(child));
  EXPECT_FALSE(plat::list_exists(grandchild));
  EXPECT_FALSE(plat::list_exists(sibling));
  EXPECT_EQ(plat::containers_alive(), 0u);
}

TEST_F(Containers, ReplacingErasingOrClearingAnOwnedChildDestroysIt) {
  plat::KeyedMap& m = *plat::map_get(plat::map_create());
  int replaced = plat::map_create(), erased = plat::map_create(), cleared = plat::list_create();
  m.set_child_map("a", replaced);
  m.set_child_map("b", erased);
  m.set_child_list("c", cleared);
  m.set_child_map("a", replaced);  // storing the same child again keeps it
  EXPECT_TRUE(plat::map_exists(replaced));
  m.set("a", 5);
  EXPECT_FALSE(plat::map_exists(replaced));
  m.erase("b");
  EXPECT_FALSE(plat::map_exists(erased));
  m.clear();
  EXPECT_FALSE(plat::list_exists(cleared));
}

// Here the child is destroyed directly, behind the parent's back. The parent still has an entry
// for it, and reading that must give -1 and not a dead id.
TEST_F(Containers, StaleChildReadsAsNone) {
  plat::KeyedMap& m = *plat::map_get(plat::map_create());
  int child = plat::map_create();
  m.set_child_map("c", child);
  plat::map_destroy(child);
  EXPECT_EQ(m.child_map("c"), -1);
  EXPECT_EQ(m.child_map("missing"), -1);
}

// Once a owns b and b owns l, pushing a into l would close a ring, and destruction that follows
// ownership would have no end. The check must therefore look through the whole chain and not just
// at the direct parent.
TEST_F(Containers, ChildrenThatWouldOwnTheirParentAreRefused) {
  int a = plat::map_create(), b = plat::map_create(), l = plat::list_create();
  ASSERT_TRUE(plat::map_get(a)->set_child_map("b", b));
  ASSERT_TRUE(plat::map_get(b)->set_child_list("l", l));
  EXPECT_FALSE(plat::map_get(a)->set_child_map("self", a));
  EXPECT_FALSE(plat::list_get(l)->push_child_map(a));
  EXPECT_FALSE(plat::map_get(a)->set_child_map("x", -1));
  EXPECT_FALSE(plat::map_get(a)->set_child_list("x", b));  // b is a map
  // A refused child leaves no entry behind, not even an empty one.
  EXPECT_FALSE(plat::map_get(a)->contains("x"));
  plat::map_destroy(a);
  EXPECT_EQ(plat::containers_alive(), 0u);
}

// With two items, index 2 is already out of range for reading and writing. Inserting is looser by
// one: position 2 would append, so 3 is the first one refused.
TEST_F(Containers, ListOutOfRangeReadsAndWritesAreHarmless) {
  plat::ValueList& l = *plat::list_get(plat::list_create());
  l.push_back(1);
  l.push_back("two");
  EXPECT_EQ(l.at(-1), Value(0));
  EXPECT_EQ(l.at(2), Value(0));
  EXPECT_FALSE(l.set(2, 9));
  EXPECT_FALSE(l.erase(-1));
  EXPECT_FALSE(l.insert(3, 9));
  EXPECT_FALSE(l.insert(-1, 9));
  EXPECT_EQ(l.size(), 2);
  EXPECT_EQ(l.child_map(5), -1);
}

// The list goes from 10 20 30 to 5 10 20 30 40 with the two inserts; erasing index 2 removes the
// 20, and index 1 then changes from 10 to 11.
TEST_F(Containers, ListEditsKeepOrder) {
  plat::ValueList& l = *plat::list_get(plat::list_create());
  for (int v : {10, 20, 30}) l.push_back(v);
  EXPECT_TRUE(l.insert(0, 5));
  EXPECT_TRUE(l.insert(4, 40));  // at the end
  EXPECT_TRUE(l.erase(2));
  EXPECT_TRUE(l.set(1, 11));
  EXPECT_EQ(reals_of(l), (std::vector<double>{5, 11, 30, 40}));
  EXPECT_EQ(l.find_index(30), 2);
  EXPECT_EQ(l.find_index("30"), -1);  // a string never equals a real
  EXPECT_EQ(l.find_index(99), -1);
  l.clear();
  EXPECT_EQ(l.size(), 0);
}

TEST_F(Containers, ListSortPutsRealsBeforeStrings) {
  plat::ValueList& l = *plat::list_get(plat::list_create());
  for (const Value& v : {Value("b"), Value(3), Value(-1.5), Value("a"), Value(0), Value("B")}) l.push_back(v);
  l.sort();
  // Strings compare by character code, so the capital "B" comes before "a".
  const std::vector<Value> want = {-1.5, 0, 3, "B", "a", "b"};
  ASSERT_EQ(l.size(), static_cast<int>(want.size()));
  for (int i = 0; i < l.size(); ++i) EXPECT_EQ(l.at(i), want[static_cast<size_t>(i)]) << i;
}

TEST_F(Containers, ShuffleIsASeededPermutation) {
  auto shuffled = [](uint64_t seed) {
    plat::ValueList& l = *plat::list_get(plat::list_create());
    for (int i = 0; i < 20; ++i) l.push_back(i);
    plat::Random rng;
    rng.seed(seed);
    l.shuffle(rng);
    // Twenty items take nineteen draws, one fewer than the items. A different count would shift
    // every later number taken from the same generator.
    EXPECT_EQ(rng.draws(), 19u);
    return reals_of(l);
  };
  std::vector<double> a = shuffled(7);
  EXPECT_EQ(a, shuffled(7));
  EXPECT_NE(a, shuffled(8));
  std::vector<double> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  // Sorting back to 0 through 19 proves that nothing was lost or doubled.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  EXPECT_FALSE(std::is_sorted(a.begin(), a.end()));
}

TEST_F(Containers, ListOwnsItsChildren) {
  int id = plat::list_create();
  plat::ValueList& l = *plat::list_get(id);
  int m1 = plat::map_create(), m2 = plat::map_create(), inner = plat::list_create();
  ASSERT_TRUE(l.push_child_map(m1));
  ASSERT_TRUE(l.push_child_map(m2));
  ASSERT_TRUE(l.push_child_list(inner));
  EXPECT_EQ(l.child_map(0), m1);
  EXPECT_EQ(l.child_list(2), inner);
  EXPECT_EQ(l.child_map(2), -1);
  l.erase(0);
  EXPECT_FALSE(plat::map_exists(m1));
  // Erasing index 0 moved the second map down into its place, so this overwrites that map and
  // destroys it; the inner list is now at index 1.
  l.set(0, 1);
  EXPECT_FALSE(plat::map_exists(m2));
  plat::list_destroy(id);
  EXPECT_FALSE(plat::list_exists(inner));
}

// An empty stack gives 0 from both pop and top, the same as a stored zero, so only its size or the
// empty check tells the two apart.
TEST_F(Containers, StackIsLastInFirstOut) {
  plat::ValueStack& s = *plat::stack_get(plat::stack_create());
  EXPECT_EQ(s.pop(), Value(0));
  EXPECT_EQ(s.top(), Value(0));
  s.push(1);
  s.push("two");
  EXPECT_EQ(s.top(), Value("two"));
  EXPECT_EQ(s.size(), 2u);
  EXPECT_EQ(s.pop(), Value("two"));
  EXPECT_EQ(s.pop(), Value(1));
  EXPECT_TRUE(s.empty());
  s.push(3);
  s.clear();
  EXPECT_TRUE(s.empty());
}

// The four are the map, the child it owns, the list and the stack; owned children count as live
// containers too.
TEST_F(Containers, ResetDestroysEverything) {
  int m = plat::map_create();
  plat::map_get(m)->set_child_map("c", plat::map_create());
  plat::list_create();
  plat::stack_create();
  EXPECT_EQ(plat::containers_alive(), 4u);
  plat::containers_reset();
  EXPECT_EQ(plat::containers_alive(), 0u);
  EXPECT_FALSE(plat::map_exists(m));
}

}  // namespace
