/*
 * Exercises the record of which kinds and stages the player has seen or registered. Growing a
 * creature or calling zorldex_register raises the counters, and zorldex_last_slot keeps the
 * furthest display position reached. Flags are indexed by kind while the last slot is a position
 * in the display order, so the tests use kinds where the two differ. Snapshots taken before and
 * after a call show that repeated or out-of-range input changes nothing.
 */
#include <algorithm>

#include "creatures/zorldex.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "tests/creatures/creature_test.h"

using namespace creatures;

namespace {

// The key count is included so that a call which adds a map entry without touching a counter still
// makes two snapshots differ.
struct Snapshot {
  int slots, stages, last_slot;
  size_t keys;
  std::vector<int> registered, seen;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot() {
  const State& s = creatures::state();
  return {zorldex_get_slots(), zorldex_get_stages(), s.zorldex_last_slot, plat::map_get(s.zorldex_map)->size(),
          s.zorldex_register_slot, s.zorldex_seen_slot};
}

}  // namespace

using Zorldex = CreatureTest;

TEST_F(Zorldex, AFreshStateHasNothingRegistered) {
  for (int kind = 0; kind < 20; ++kind) {
    EXPECT_EQ(zorldex_zorlet_is_registered(kind), 0);
    EXPECT_EQ(zorldex_zorlet_is_seen(kind), 0);
    for (int stage = -1; stage < 4; ++stage) EXPECT_FALSE(zorldex_stage_is_registered(kind, stage));
  }
  EXPECT_EQ(zorldex_get_slots(), 0);
  EXPECT_EQ(zorldex_get_stages(), 0);
  EXPECT_EQ(st().zorldex_last_slot, -1);
  EXPECT_EQ(st().zorldex_register_slot.size(), 20u);
}

TEST_F(Zorldex, TheDisplayOrderIsAPermutationOfTheKinds) {
  std::vector<int> order = ids(st().zorldex_zorlet_pointers);
  ASSERT_EQ(order.size(), 20u);
  // Position 8 holds kind 7 and position 19 holds kind 12; the last-slot numbers in the later
  // tests come from this order.
  EXPECT_EQ(order[8], 7);
  EXPECT_EQ(order[19], 12);
  std::sort(order.begin(), order.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST_F(Zorldex, KindSevenFromHatchingToASecondEgg) {
  make_eggs(2, 7);
  zorlet_grow(1);
  EXPECT_EQ(frame::zl_map_find(st().zorldex_map, "zl_7_0", 0).real(), 1);
  EXPECT_EQ(zorldex_get_stages(), 1);
  EXPECT_EQ(zorldex_get_slots(), 1);
  EXPECT_EQ(zorldex_zorlet_is_seen(7), 1);
  EXPECT_EQ(zorldex_zorlet_is_registered(7), 1);
  // Kind 7 sits at display position 8.
  EXPECT_EQ(st().zorldex_last_slot, 8);

  // Naming registers (7, 0) again without asking first: nothing changes.
  Snapshot before = snapshot();
  zorldex_register(7, 0);
  EXPECT_EQ(snapshot(), before);

  zorlet_grow(1);
  EXPECT_TRUE(zorldex_stage_is_registered(7, 1));
  EXPECT_EQ(zorldex_get_stages(), 2);
  EXPECT_EQ(zorldex_get_slots(), 1);
  EXPECT_EQ(st().zorldex_last_slot, 8);

  before = snapshot();
  // Hatches the second egg of the same kind. Stage 0 of kind 7 is already registered, so no
  // counter moves.
  zorlet_grow(0);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Zorldex, TheLastSlotFollowsTheDisplayOrderNotTheKindNumber) {
  zorldex_register(12, 0);
  EXPECT_EQ(st().zorldex_last_slot, 19);
  zorldex_register(1, 0);
  EXPECT_EQ(zorldex_get_slots(), 2);
  // Kind 1 comes earlier in the display order, and the last slot only moves up here.
  EXPECT_EQ(st().zorldex_last_slot, 19);

  // Starting over is needed, or the 19 left by kind 12 would hide the result of the next two
  // calls.
  zorldex_create();
  zorldex_register(6, 0);   // slot 18
  zorldex_register(19, 1);  // slot 16
  EXPECT_EQ(st().zorldex_last_slot, 18);
}

TEST_F(Zorldex, AWildBattleMarksTheKindSeenOnly) {
  zorldex_register(4, 0);
  const Snapshot before = snapshot();
  zorldex_zorlet_set_seen(3);
  EXPECT_EQ(zorldex_zorlet_is_seen(3), 1);
  EXPECT_EQ(zorldex_zorlet_is_registered(3), 0);
  // The seen flag has changed, so whole snapshots would differ; the untouched fields are compared
  // one by one.
  EXPECT_EQ(zorldex_get_slots(), before.slots);
  EXPECT_EQ(zorldex_get_stages(), before.stages);
  EXPECT_EQ(st().zorldex_last_slot, before.last_slot);
}

TEST_F(Zorldex, ALoadedLastSlotIsRecomputedFromTheFlags) {
  // As the save loader leaves it: flags for kinds 7 and 10, a stale last slot.
  st().zorldex_register_slot[7] = 1;
  st().zorldex_register_slot[10] = 1;
  st().zorldex_last_slot = 2;
  zorldex_recompute_last_slot(20);
  // Kind 7 is at position 8 and kind 10 at position 9, so the higher is 9 and the stale 2 is
  // dropped.
  EXPECT_EQ(st().zorldex_last_slot, 9);
  // A file with fewer kinds only looks at its own slots.
  zorldex_recompute_last_slot(9);
  // Positions 0 to 8 are looked at, which leaves kind 10 out.
  EXPECT_EQ(st().zorldex_last_slot, 8);
  // A count above 20 must not read past the flags; the answer equals that for 20.
  zorldex_recompute_last_slot(40);
  EXPECT_EQ(st().zorldex_last_slot, 9);
  st().zorldex_register_slot.assign(20, 0);
  zorldex_recompute_last_slot(20);
  EXPECT_EQ(st().zorldex_last_slot, -1);
}

TEST_F(Zorldex, KindsOutsideTheTableAreIgnored) {
  const Snapshot before = snapshot();
  for (int kind : {-1, 20, 1000}) {
    zorldex_register(kind, 0);
    zorldex_zorlet_set_seen(kind);
    EXPECT_EQ(zorldex_zorlet_is_registered(kind), 0);
    EXPECT_EQ(zorldex_zorlet_is_seen(kind), 0);
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Zorldex, CreatingAgainStartsOverWithoutLeaking) {
  zorldex_register(3, 0);
  zorldex_zorlet_set_seen(5);
  // Taken after the first create, so a second one has to release the old containers to keep the
  // count level.
  const size_t alive = plat::containers_alive();
  zorldex_create();
  EXPECT_EQ(plat::containers_alive(), alive);
  EXPECT_EQ(zorldex_zorlet_is_seen(5), 0);
  EXPECT_FALSE(zorldex_stage_is_registered(3, 0));
  EXPECT_EQ(zorldex_get_slots(), 0);
  EXPECT_EQ(st().zorldex_last_slot, -1);
}
