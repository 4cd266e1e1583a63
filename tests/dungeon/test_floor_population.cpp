// Floor population: the counts by floor and size, the placement order and
// its sources, the event rock and chest, the stairs' fallbacks, the records
// written, and what holds on every floor whatever the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>

#include "dungeon/floor_frame.h"
#include "dungeon/floor_population.h"
#include "dungeon/room_stamping.h"
#include "dungeon/screen_linking.h"
#include "frame/keyed_map.h"
#include "gamedata/conversation_table.h"
#include "gamedata/decor_table.h"
#include "gamedata/npc_table.h"
#include "platform/containers.h"
#include "tests/dungeon/synthetic_rooms.h"
#include "tests/gamedata/database_test.h"

namespace {

using dungeon::Cell;
using dungeon::FloorGrid;
using dungeon::FloorPopulation;
using dungeon::PopulationInputs;
using dungeon::Spot;
using dungeon::StampedFloor;

// A chest table of three rows weighing 330, 85 and 15 with amounts 1..1,
// 10..20 and 0..0, and a fourth row of weight 0.
gamedata::FloorItemTable chest_table() {
  gamedata::FloorItemTable t;
  t.reward_items = 4;
  // The id of a row is ten times its kind, so a chest mixing two rows would be noticed. Row 4
  // counts among reward_items and is kept out by its weight alone.
  const int kinds[] = {1, 2, 3, 4}, ids[] = {10, 20, 30, 40}, mins[] = {1, 10, 0, 5}, maxs[] = {1, 20, 0, 9};
  const double weights[] = {330, 85, 15, 0};
  for (size_t i = 0; i < 4; ++i) {
    t.reward_item_kind[i] = kinds[i];
    t.reward_item_id[i] = ids[i];
    t.reward_item_min_amount[i] = mins[i];
    t.reward_item_max_amount[i] = maxs[i];
    t.reward_item_prob[i] = weights[i];
  }
  return t;
}

// The shared starting point, of which tests change single fields. No event and no online rescuers
// are set, so a rock or server rescuers appear only where a test asks for them.
PopulationInputs inputs(int floor) {
  PopulationInputs in;
  in.floor = floor;
  // Above 1, so floor 1 gives no egg unless a test lowers it; the egg there depends on this
  // number.
  in.zorlet_max_id = 3;
  in.greeting_kinds = 10;
  in.talk_kinds = {3, 5, 8};
  in.chests = chest_table();
  in.eggs.reward_eggs = 2;
  in.eggs.reward_egg_kind = {5, 6};
  in.eggs.reward_egg_version = {1, 2};
  in.eggs.reward_egg_prob = {1, 1};
  in.enemies.enemy_team_prob = 50;
  in.enemies.avai_enemies = 2;
  in.enemies.avai_enemy_kind = {7, 8};
  in.enemies.avai_enemy_stage = {0, 1};
  in.enemies.avai_enemy_version = {0, 3};
  in.enemies.avai_enemy_level = {5, 1};
  in.enemies.avai_enemy_crystal = {0, 1};
  in.enemies.avai_enemy_prob = {1, 1};
  for (int id = 0; id < 10; ++id) in.npcs.push_back({id, id % 10, "npc" + std::to_string(id)});
  return in;
}

// A floor of W x H screens, separators blocked, with `per_screen` candidates
// of each kind in every screen, each kind on its own row.
struct TestFloor {
  FloorGrid grid;
  StampedFloor stamped;

  // Candidates start one cell in from the screen's origin and run to the right, with kind k on row
  // 1 + k. No two kinds share a cell, so a result's cell tells which list it came from. per_screen
  // goes up to 17 in these tests, which fills columns 1 to 17 of a screen.
  TestFloor(int w, int h, int per_screen) : grid(w, h) {
    dungeon::lay_floor_frame(grid);
    for (int sx = 0; sx < w; ++sx)
      for (int sy = 0; sy < h; ++sy) {
        const Cell o = FloorGrid::screen_origin({sx, sy});
        for (int k = 0; k < dungeon::kSpotKinds; ++k)
          for (int i = 0; i < per_screen; ++i) stamped.candidates[static_cast<size_t>(k)].push_back({o.x + 1 + i, o.y + 1 + k});
      }
  }
  std::vector<Cell>& spots(Spot s) { return stamped.candidates_of(s); }
  // Populating uses up candidates and writes to the grid, so each call wants a fresh TestFloor.
  // The generator is seeded here, which makes the result depend only on the floor, the inputs and
  // the seed.
  FloorPopulation populate(const PopulationInputs& in, uint64_t seed) {
    plat::Random rng;
    rng.seed(seed);
    return dungeon::populate_floor(grid, stamped, in, rng);
  }
};

template <class T>
std::vector<Cell> cells_of(const std::vector<dungeon::Placed<T>>& placed) {
  std::vector<Cell> out;
  for (const auto& p : placed) out.push_back(p.cell);
  return out;
}

bool contains(const std::vector<Cell>& cells, Cell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

TEST(PopulationCounts, ByFloorSizeAndFirstFloorRules) {
  using Counts = dungeon::PopulationCounts;
  const struct {
    const char* name;
    int floor, screens;
    bool tutorial;
    int zorlet_max_id;
    // Points at the count a case looks at, so one loop serves all kinds. lo and hi are the
    // smallest and largest values that must come up: 19 and 22 for the coin seeds of floor 15,
    // which are 9..12 plus 10.
    int Counts::*field;
    int lo, hi;
  } cases[] = {
      // ceil(4 [1, 1.25)) is 5 but for u = 0 exactly, plus nearest(1).
      {"floor 2 chests", 2, 4, false, 3, &Counts::chests, 6, 6},
      {"floor 2 monsters: 4..6 + 2", 2, 4, false, 3, &Counts::monsters, 6, 8},
      // nearest(2.5) goes to the even 2.
      {"floor 5 chests, one screen", 5, 1, false, 3, &Counts::chests, 4, 4},
      {"floor 3 chests, one screen", 3, 1, false, 3, &Counts::chests, 4, 4},
      // 4 [2, 3) ceiled is 9..12 (8 only for u = 0); nearest(10.5) is 10.
      {"floor 15 coin seeds", 15, 4, false, 3, &Counts::coin_seeds, 19, 22},
      {"floor 5 eggs at 28 screens: 6 + 0..3", 5, 28, false, 3, &Counts::eggs, 6, 9},
      {"eggs never above 12", 30, 80, false, 3, &Counts::eggs, 12, 12},
      {"floor 1 egg with only the starter", 1, 1, true, 1, &Counts::eggs, 1, 1},
      {"floor 1 egg before any Zorlet", 1, 1, false, 0, &Counts::eggs, 1, 1},
      {"no floor 1 egg once another Zorlet came", 1, 4, false, 2, &Counts::eggs, 0, 0},
      {"tutorial monsters", 1, 1, true, 1, &Counts::monsters, 2, 2},
      {"no tutorial rescuers", 1, 1, true, 1, &Counts::rescuers, 0, 0},
      {"rescuers as planned", 4, 4, false, 3, &Counts::rescuers, 6, 6},
      {"no crystal on floor 1", 1, 4, false, 3, &Counts::crystals, 0, 0},
      {"no crystal on floor 2", 2, 28, false, 3, &Counts::crystals, 0, 0},
      {"floor 3 gets one crystal", 3, 1, false, 3, &Counts::crystals, 1, 1},
      {"two crystals at 28 screens", 18, 28, false, 3, &Counts::crystals, 2, 2},
  };
  for (const auto& c : cases) {
    PopulationInputs in = inputs(c.floor);
    in.tutorial = c.tutorial;
    in.zorlet_max_id = c.zorlet_max_id;
    // Six are asked for in all cases, so the 0 of the tutorial row comes from the tutorial rule
    // and not from the input.
    in.rescuers = 6;
    plat::Random rng;
    rng.seed(5);
    int lo = 1 << 30, hi = -1;
    // The 400 draws come from one seeded generator, and both ends must be reached: a range too
    // narrow fails as well as one too wide.
    for (int i = 0; i < 400; ++i) {
      const int v = dungeon::population_counts(in, c.screens, rng).*c.field;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.lo) << c.name;
    EXPECT_EQ(hi, c.hi) << c.name;
  }
}

TEST(Population, EveryCountIsPlacedWhileSpotsLast) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // Twelve candidates in each of 4 screens make 48 of a kind, more than the chests, monsters and
    // rescuers wanted, so the counts and not the spots end the placing.
    TestFloor f(2, 2, 12);
    PopulationInputs in = inputs(2);
    in.rescuers = 4;
    const FloorPopulation pop = f.populate(in, seed);
    EXPECT_TRUE(pop.chests.size() == 5u || pop.chests.size() == 6u) << seed;
    EXPECT_GE(pop.monsters.size(), 6u) << seed;
    EXPECT_LE(pop.monsters.size(), 8u) << seed;
    EXPECT_EQ(static_cast<int>(pop.chests.size()), pop.counts.chests);
    EXPECT_EQ(static_cast<int>(pop.eggs.size()), pop.counts.eggs);
    EXPECT_EQ(static_cast<int>(pop.monsters.size()), pop.counts.monsters);
    EXPECT_EQ(pop.rescuers.size(), 4u);
    EXPECT_TRUE(pop.crystals.empty());
    // Coins are not placed here: the number wanted and the full list of 48 candidates are both
    // passed on.
    EXPECT_EQ(pop.n_coins_to_gen, pop.counts.coin_seeds);
    EXPECT_EQ(pop.coin_seeds.size(), 48u) << "the coin stage gets every coin candidate";
  }
  // Each kind stops when its spots run out.
  TestFloor f(2, 2, 1);
  // With 4 candidates of a kind, chests, monsters and rescuers stop at 4, while a single crystal
  // is wanted on floor 9 and its count ends first.
  PopulationInputs in = inputs(9);
  in.rescuers = 9;
  const FloorPopulation pop = f.populate(in, 3);
  EXPECT_EQ(pop.chests.size(), 4u);
  EXPECT_EQ(pop.monsters.size(), 4u);
  EXPECT_EQ(pop.rescuers.size(), 4u);
  EXPECT_EQ(pop.crystals.size(), 1u);
}

TEST(Population, ChestAmountsRunFromLoToHiMinusOne) {
  // Per row: lo = ceil(max(1, min)), hi = ceil(max(lo, max)).
  const struct {
    // The upper bound itself is left out: 10..20 yields 10 to 19, and 2..3 yields only 2. Where
    // both bounds are equal the amount is that number, as for 5..3, whose upper bound is first
    // raised to 5, and for 0..0, where both become 1.
    int min, max, lo, hi;
  } cases[] = {{1, 1, 1, 1}, {10, 20, 10, 19}, {0, 0, 1, 1}, {5, 3, 5, 5}, {2, 3, 2, 2}};
  for (const auto& c : cases) {
    PopulationInputs in = inputs(100);
    in.chests.reward_items = 1;
    in.chests.reward_item_min_amount[0] = c.min;
    in.chests.reward_item_max_amount[0] = c.max;
    int lo = 1 << 30, hi = -1;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      TestFloor f(2, 2, 17);
      for (const auto& chest : f.populate(in, seed).chests) {
        lo = std::min(lo, chest.record.amount);
        hi = std::max(hi, chest.record.amount);
      }
    }
    EXPECT_EQ(lo, c.lo) << c.min << ".." << c.max;
    EXPECT_EQ(hi, c.hi) << c.min << ".." << c.max;
  }
}

TEST(Population, ChestRowsFollowTheWeightedDraw) {
  // 330 : 85 : 15, and the row of weight 0 never.
  std::map<int, int> kinds;
  int chests = 0;
  for (uint64_t seed = 1; seed <= 120; ++seed) {
    TestFloor f(2, 2, 17);
    for (const auto& chest : f.populate(inputs(100), seed).chests) {
      ++kinds[chest.record.kind];
      ++chests;
      EXPECT_EQ(chest.record.value, 10 * chest.record.kind);
      EXPECT_EQ(chest.record.enabled, 1);
      EXPECT_EQ(chest.record.event_id, -1);
    }
  }
  EXPECT_EQ(kinds.count(4), 0u);
  // 330 of 430 is about 0.767, and the margin is 0.02 of all chests, so a share from 0.747 to
  // 0.787 passes. The seeds are fixed, so the outcome stays the same until the drawing changes.
  EXPECT_NEAR(kinds[1], chests * 330 / 430.0, chests * 0.02);
  EXPECT_NEAR(kinds[2], chests * 85 / 430.0, chests * 0.02);
  EXPECT_NEAR(kinds[3], chests * 15 / 430.0, chests * 0.01);
}

TEST(Population, EventRockAndLockedChest) {
  // The four numbers are the Game event 6, then the chest's kind 9, id 27 and amount 3. The table
  // has no kind 9, so the event's reward cannot be mistaken for a drawn one.
  const dungeon::FloorEvent event{6, 9, 27, 3};
  const struct {
    const char* name;
    bool event_due;
    int rock_spots, chest_spots;
    bool rock, event_chest;
  } cases[] = {
      {"event with rock and chests", true, 1, 1, true, true},
      {"no rock cell: no rock, chest 0 drawn normally", true, 0, 1, false, false},
      {"no chest spot: the rock still stands", true, 1, 0, true, false},
      {"no event", false, 1, 1, false, false},
  };
  for (const auto& c : cases) {
    TestFloor f(2, 2, 4);
    // Cut to one rock cell or none, and the chests below to four spots or none, so each case
    // switches one source on or off.
    f.spots(Spot::Rock).resize(static_cast<size_t>(c.rock_spots));
    f.spots(Spot::Chest).resize(static_cast<size_t>(c.chest_spots) * 4);
    const std::vector<Cell> rock_spots = f.spots(Spot::Rock);
    // A blocker's position counts from the outer edge of the frame, so the cell is shifted by
    // kFrameCellsX and kFrameCellsY. It is the last tile added, which lets tiles().back() find it
    // afterwards.
    for (const Cell& r : rock_spots)
      f.grid.add_blocker(1, 0, 0, {r.x + dungeon::kFrameCellsX, r.y + dungeon::kFrameCellsY});
    PopulationInputs in = inputs(4);
    if (c.event_due) in.event = event;
    const FloorPopulation pop = f.populate(in, 11);
    ASSERT_EQ(pop.rock.has_value(), c.rock) << c.name;
    if (pop.rock) {
      EXPECT_EQ(pop.rock->cell, rock_spots[0]) << c.name;
      EXPECT_EQ(pop.rock->record.enabled, 1);
      EXPECT_EQ(pop.rock->record.pos, FloorGrid::cell_centre(pop.rock->cell));
      EXPECT_EQ(f.grid.move_at(pop.rock->cell), dungeon::kCellBlocked);
      EXPECT_EQ(f.grid.floor_at(pop.rock->cell), dungeon::kCellBlocked);
      EXPECT_TRUE(f.grid.tiles().back().removed) << "the blocker under the rock is gone";
    }
    // event_chest is the index of the locked chest, or -1 when there is none. It takes both the
    // rock and a chest spot: the chest is opened up by the rock, so without one it is not locked.
    EXPECT_EQ(pop.event_chest, c.event_chest ? 0 : -1) << c.name;
    ASSERT_EQ(pop.chests.empty(), c.chest_spots == 0) << c.name;
    for (size_t n = 0; n < pop.chests.size(); ++n) {
      const dungeon::ChestRecord& r = pop.chests[n].record;
      const bool locked = c.event_chest && n == 0;
      EXPECT_EQ(r.enabled, locked ? 0 : 1) << c.name << " chest " << n;
      EXPECT_EQ(r.event_id, locked ? 6 : -1) << c.name << " chest " << n;
      if (locked) {
        EXPECT_EQ((std::array{r.kind, r.value, r.amount}), (std::array{9, 27, 3}));
      }
    }
  }
}

TEST(Population, RescuersComeFromTheServerFirstThenTheNpcs) {
  TestFloor f(3, 3, 2);
  PopulationInputs in = inputs(5);
  in.rescuers = 8;
  // The ids are consecutive from 301, so id - 301 finds the entry a rescuer was made from,
  // whatever order they were drawn in.
  in.online.rescuers = {{"Ana", 4, 301}, {"Bo", 2, 302}, {"Cy", 9, 303}};
  // Blockers go under all 18 spots before the tiles are counted; only the 8 spots used may lose
  // theirs.
  for (const Cell& c : f.spots(Spot::Npc)) f.grid.add_blocker(1, 0, 0, {c.x + dungeon::kFrameCellsX, c.y + dungeon::kFrameCellsY});
  const int tiles_before = f.grid.live_tile_count();
  const FloorPopulation pop = f.populate(in, 21);
  ASSERT_EQ(pop.rescuers.size(), 8u);
  std::set<int> online_ids, npc_ids, talks;
  for (size_t n = 0; n < pop.rescuers.size(); ++n) {
    const dungeon::RescuerRecord& r = pop.rescuers[n].record;
    EXPECT_EQ(r.kind, n < 3 ? 1 : 0) << n;
    (n < 3 ? online_ids : npc_ids).insert(r.id);
    if (n < 3) {
      const dungeon::OnlineRescuer& o = in.online.rescuers[static_cast<size_t>(r.id - 301)];
      EXPECT_EQ(r.name, o.name);
      EXPECT_EQ(r.version, o.avatar);
    } else {
      EXPECT_EQ(r.name, "npc" + std::to_string(r.id));
    }
    EXPECT_GE(r.chat_id, 0);
    EXPECT_LT(r.chat_id, 10);
    EXPECT_EQ(r.battle_status, 0);
    // Each talk kind is given once. The three server rescuers come first and take 3, 5 and 8
    // between them, which leaves 0 for the five NPCs.
    if (n < 3) talks.insert(r.expl_id);
    else EXPECT_EQ(r.expl_id, 0) << "the three talk kinds are used up";
    EXPECT_EQ(f.grid.move_at(pop.rescuers[n].cell), dungeon::kCellMarked);
    EXPECT_EQ(r.pos, FloorGrid::cell_centre(pop.rescuers[n].cell));
  }
  EXPECT_EQ(online_ids, (std::set<int>{301, 302, 303}));
  EXPECT_EQ(npc_ids.size(), 5u);
  EXPECT_EQ(talks, (std::set<int>{3, 5, 8}));
  EXPECT_EQ(f.grid.live_tile_count(), tiles_before - 8) << "the blocker under each rescuer is gone";
}

TEST(Population, RescuersStopWhenBothSourcesAreEmpty) {
  // The smallest of the wanted count, the people available and the spots decides: 20 wanted with 2
  // + 3 people and 12 spots gives 5, and 20 wanted with 12 people and 4 spots gives 4.
  const struct {
    const char* name;
    int count, online, npcs, spots_per_screen;
    size_t placed;
  } cases[] = {
      {"sources exhausted", 20, 2, 3, 3, 5},
      {"spots exhausted", 20, 2, 10, 1, 4},
      {"count reached", 3, 2, 10, 3, 3},
      {"no sources", 5, 0, 0, 3, 0},
  };
  for (const auto& c : cases) {
    TestFloor f(2, 2, c.spots_per_screen);
    PopulationInputs in = inputs(5);
    in.rescuers = c.count;
    in.npcs.resize(static_cast<size_t>(c.npcs));
    for (int e = 0; e < c.online; ++e) in.online.rescuers.push_back({"p" + std::to_string(e), 1, 900 + e});
    EXPECT_EQ(f.populate(in, 4).rescuers.size(), c.placed) << c.name;
  }
}

TEST(Population, MonsterTeamsAndLevels) {
  // A chance of 0 or 100 makes the team size certain. The tutorial case has 100 as well, so its
  // single member shows that the tutorial rule goes before the chance.
  const struct {
    const char* name;
    double team_prob;
    bool tutorial;
    int members;
  } cases[] = {{"never teams", 0, false, 1}, {"always teams", 100, false, 2}, {"tutorial: one member", 100, true, 1}};
  for (const auto& c : cases) {
    std::map<int, std::set<int>> levels;  // by kind
    // Levels are gathered over 30 floors so that each value of a range turns up; the sets are
    // compared whole, so a missing level fails like a wrong one.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      TestFloor f(2, 2, 17);
      PopulationInputs in = inputs(c.tutorial ? 1 : 12);
      in.tutorial = c.tutorial;
      in.enemies.enemy_team_prob = c.team_prob;
      const FloorPopulation pop = f.populate(in, seed);
      for (const auto& m : pop.monsters) {
        EXPECT_EQ(m.record.team_members, c.members) << c.name;
        EXPECT_TRUE(m.record.rewards.empty());
        EXPECT_EQ(f.grid.enemy_at(m.cell), 1);
        EXPECT_EQ(f.grid.floor_at(m.cell), dungeon::kCellFree) << "coins may lie under a monster";
        for (int k = 0; k < m.record.team_members; ++k) {
          const dungeon::MonsterMember& mm = m.record.members[static_cast<size_t>(k)];
          const size_t row = mm.kind == 7 ? 0 : 1;
          EXPECT_EQ(mm.stage, in.enemies.avai_enemy_stage[row]);
          EXPECT_EQ(mm.version, in.enemies.avai_enemy_version[row]);
          EXPECT_EQ(mm.crystal, in.enemies.avai_enemy_crystal[row]);
          levels[mm.kind].insert(mm.level);
        }
      }
    }
    if (c.tutorial) {
      // In the tutorial the level is 2 for both kinds, whatever the row says: the rows have 5 and
      // 1.
      for (const auto& [kind, seen] : levels) EXPECT_EQ(seen, std::set<int>{2}) << kind;
    } else {
      // Row levels 5 and 1: 2..8, and max(1, -2..4).
      EXPECT_EQ(levels[7], (std::set<int>{2, 3, 4, 5, 6, 7, 8})) << c.name;
      EXPECT_EQ(levels[8], (std::set<int>{1, 2, 3, 4})) << c.name;
    }
  }
}

TEST(Population, StairsTakeLeftoverChestOrEggSpotsElseAWalkerStart) {
  const struct {
    const char* name;
    // The walker itself takes one of the starts, so the case that sends the stairs there has three
    // of them, which leaves two to choose from.
    int chest_spots, egg_spots, walker_starts;
    std::vector<Spot> from;
  } cases[] = {
      {"both left: either", 30, 30, 1, {Spot::Chest, Spot::Egg}},
      {"chests left", 30, 0, 1, {Spot::Chest}},
      {"eggs left", 0, 30, 1, {Spot::Egg}},
      {"chest and egg spots used up", 1, 1, 3, {Spot::CharaPos}},
  };
  for (const auto& c : cases) {
    std::set<int> lists_used;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      TestFloor f(1, 1, 17);
      // The table's 30 is held to the 17 spots the floor has, as a longer resize would fill the
      // list with default cells that are no spots.
      f.spots(Spot::Chest).resize(std::min<size_t>(c.chest_spots, 17));
      f.spots(Spot::Egg).resize(std::min<size_t>(c.egg_spots, 17));
      f.spots(Spot::CharaPos).resize(static_cast<size_t>(c.walker_starts));
      // Populating removes the cells it uses, so the source of the stairs can only be told from
      // lists saved beforehand.
      const std::array<std::vector<Cell>, dungeon::kSpotKinds> before = f.stamped.candidates;
      const FloorPopulation pop = f.populate(inputs(2), seed);
      ASSERT_TRUE(pop.stairs.has_value());
      // Kinds do not share a cell, so at most one list holds the stairs; -1 stays if they came
      // from elsewhere.
      int from = -1;
      for (Spot s : c.from)
        if (contains(before[static_cast<size_t>(s)], *pop.stairs)) from = static_cast<int>(s);
      EXPECT_GE(from, 0) << c.name << " seed " << seed;
      lists_used.insert(from);
      EXPECT_FALSE(contains(cells_of(pop.chests), *pop.stairs));
      EXPECT_FALSE(contains(cells_of(pop.eggs), *pop.stairs));
      EXPECT_NE(*pop.stairs, *pop.walker);
      EXPECT_EQ(f.grid.floor_at(*pop.stairs), dungeon::kCellBlocked);
    }
    // With two lists allowed both must have been used over the 30 seeds, not just one of them.
    EXPECT_EQ(lists_used.size(), c.from.size()) << c.name;
  }
}

TEST(Population, WithNoCandidateTheWalkerAndStairsTakeTheFirstFreeCell) {
  TestFloor f(1, 1, 0);
  // (0, 0) is free here, and still never taken.
  f.grid.move_at({1, 0}) = dungeon::kCellBlocked;
  // The search runs along the top row: (0, 0) is passed over and (1, 0) is blocked, so the walker
  // gets (2, 0). That cell is then taken, and the stairs get (3, 0).
  const FloorPopulation pop = f.populate(inputs(2), 8);
  EXPECT_EQ(pop.walker, (Cell{2, 0}));
  EXPECT_EQ(pop.stairs, (Cell{3, 0}));
  EXPECT_TRUE(pop.chests.empty());
}

// Invariants over many seeds on stamped and linked floors.
TEST(Population, NoTwoObjectsShareACellAndNoneStandsOnABlockedOne) {
  dungeon::RoomModel model = synthetic::walled_room(0);
  for (int i = 0; i < 6; ++i) {
    model.spot(Spot::Chest).push_back({2 + 2 * i, 8});
    model.spot(Spot::Monster).push_back({3 + 2 * i, 10});
    model.spot(Spot::Npc).push_back({2 + 2 * i, 5});
    model.spot(Spot::Chroma).push_back({3 + 2 * i, 13});
  }
  const std::vector<dungeon::RoomModel> models = {model};
  const struct {
    // Floors 1 and 2 are too low for crystals, floor 4 has them, and 7 x 4 gives the 28 screens at
    // which a second crystal comes.
    int w, h, floor;
  } sizes[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {7, 4, 18}};
  for (const auto& s : sizes)
    for (uint64_t seed = 1; seed <= 25; ++seed) {
      FloorGrid grid(s.w, s.h);
      plat::Random rng;
      rng.seed(seed);
      dungeon::lay_floor_frame(grid);
      StampedFloor stamped = dungeon::stamp_rooms(grid, models, rng);
      // Linking takes one room per screen, and the same model serves all of them. Frame, rooms and
      // links must be laid before populating, because objects may only go to cells still free
      // after them.
      dungeon::link_screens(grid, std::vector<const dungeon::RoomModel*>(static_cast<size_t>(s.w * s.h), &models[0]), rng);
      PopulationInputs in = inputs(s.floor);
      in.rescuers = 6;
      in.event = dungeon::FloorEvent{1, 2, 3, 4};
      // Taken before populating, since that writes to the same matrix: afterwards the cell of a
      // rescuer or of the rock would no longer read as free.
      const std::vector<uint8_t> move_before = grid.move_matrix();
      const FloorPopulation pop = dungeon::populate_floor(grid, stamped, in, rng);
      std::vector<std::pair<Cell, const char*>> taken;
      // Collects each object's cell for the pair check below and tests on the way that its room
      // position is the centre of that cell.
      const auto take = [&](Cell c, Cell pos, const char* kind) {
        taken.push_back({c, kind});
        EXPECT_EQ(pos, FloorGrid::cell_centre(c)) << kind;
      };
      ASSERT_TRUE(pop.walker && pop.stairs);
      take(*pop.walker, FloorGrid::cell_centre(*pop.walker), "walker");
      take(*pop.stairs, FloorGrid::cell_centre(*pop.stairs), "stairs");
      for (const auto& p : pop.rescuers) take(p.cell, p.record.pos, "rescuer");
      if (pop.rock) take(pop.rock->cell, pop.rock->record.pos, "rock");
      for (const auto& p : pop.chests) take(p.cell, p.record.pos, "chest");
      for (const auto& p : pop.eggs) take(p.cell, p.record.pos, "egg");
      for (const auto& p : pop.monsters) take(p.cell, p.record.pos, "monster");
      for (const auto& p : pop.rescuers) EXPECT_EQ(grid.move_at(p.cell), dungeon::kCellMarked);
      for (const auto& p : pop.monsters) EXPECT_EQ(grid.enemy_at(p.cell), 1);
      for (const auto& p : pop.crystals) {
        EXPECT_EQ(grid.move_at(p.cell), dungeon::kCellMarked) << "the walker talks to a crystal, never steps on it";
        take(p.cell, p.record.pos, "crystal");
        EXPECT_GE(p.record.seed, 1);
        EXPECT_LE(p.record.seed, 1999999999);
      }
      for (size_t i = 0; i < taken.size(); ++i) {
        const Cell c = taken[i].first;
        ASSERT_TRUE(grid.inside(c)) << taken[i].second;
        EXPECT_NE(c, (Cell{0, 0})) << taken[i].second;
        EXPECT_EQ(move_before[static_cast<size_t>(c.y * grid.width() + c.x)], dungeon::kCellFree)
            << taken[i].second << " at " << c.x << "," << c.y << " seed " << seed;
        for (size_t j = i + 1; j < taken.size(); ++j)
          EXPECT_NE(c, taken[j].first) << taken[i].second << " and " << taken[j].second << " seed " << seed;
      }
      EXPECT_EQ(pop.crystals.empty(), s.floor < 3);
      if (s.w * s.h == 28) {
        EXPECT_EQ(pop.crystals.size(), 2u);
      }
    }
}

class PopulationRecords : public ::testing::Test {
 protected:
  // Map handles come from shared containers, so each test begins with them emptied.
  void SetUp() override { plat::containers_reset(); }
};

TEST_F(PopulationRecords, WrittenRecordsReadBackAsPlaced) {
  TestFloor f(2, 2, 3);
  f.stamped.decors = {{300, 200, 0}, {340, 200, 1}};
  PopulationInputs in = inputs(6);
  in.rescuers = 3;
  in.online.rescuers = {{"Ana", 4, 301}};
  in.event = dungeon::FloorEvent{6, 9, 27, 3};
  const FloorPopulation pop = f.populate(in, 31);
  const int objects = plat::map_create();
  const int minimap = plat::map_create();
  dungeon::write_population(objects, minimap, pop);
  const dungeon::FloorRecords back = dungeon::read_floor_records(objects);
  const auto same = [](const auto& stored, const auto& placed, const char* kind) {
    // A failed ASSERT leaves only this lambda, so the other kinds are still compared. The size is
    // checked first, or stored[n] could run past the end.
    ASSERT_EQ(stored.size(), placed.size()) << kind;
    for (size_t n = 0; n < placed.size(); ++n) EXPECT_EQ(stored[n], placed[n].record) << kind << " " << n;
  };
  same(back.rescuers, pop.rescuers, "rescuer");
  same(back.chests, pop.chests, "chest");
  same(back.eggs, pop.eggs, "egg");
  same(back.monsters, pop.monsters, "monster");
  same(back.crystals, pop.crystals, "crystal");
  ASSERT_TRUE(pop.rock.has_value());
  EXPECT_EQ(back.rock, pop.rock->record);
  // The default of -1 would show a missing key, so the counts checked here and below are values
  // really written.
  EXPECT_EQ(frame::zl_map_find_int(objects, "rocks", -1), 1);
  EXPECT_EQ(frame::zl_map_find_int(objects, "decors", -1), 2);
  EXPECT_EQ(frame::zl_map_find_int(objects, "chest_0_viewed", -1), 0);
  const Cell screen = FloorGrid::screen_of(*pop.walker);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "current_x", -1), screen.x);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "current_y", -1), screen.y);
  EXPECT_EQ(frame::zl_map_find_int(minimap, std::to_string(screen.x) + "_" + std::to_string(screen.y) + "_visited", 0), 1);
  // current_x, current_y and the visited key of the walker's screen are the only entries: nothing
  // else of the floor is known at the start.
  EXPECT_EQ(plat::map_get(minimap)->size(), 3u);

  // Without an event the rock count is 0 and no rock is read.
  TestFloor g(1, 1, 3);
  const FloorPopulation plain = g.populate(inputs(6), 31);
  const int objects2 = plat::map_create();
  dungeon::write_population(objects2, plat::map_create(), plain);
  EXPECT_EQ(frame::zl_map_find_int(objects2, "rocks", -1), 0);
  EXPECT_FALSE(dungeon::read_floor_records(objects2).rock.has_value());
}

class PopulationFromTheGame : public DatabaseTest {
 protected:
  void SetUp() override {
    // The base set-up comes first; the NPC and conversation tables are made after it because the
    // inputs read in the test draw on them.
    DatabaseTest::SetUp();
    gamedata::db_npc_create();
    gamedata::db_conversation_create();
  }
};

TEST_F(PopulationFromTheGame, InputsComeFromTheTablesAndTheSavedProgress) {
  creatures::state().zorletMaxID = 4;
  const dungeon::RescuerCache online{{{"Ana", 4, 301}}};
  const PopulationInputs in = dungeon::population_inputs_now(2, false, 5, online);
  EXPECT_EQ(in.floor, 2);
  EXPECT_EQ(in.rescuers, 5);
  EXPECT_EQ(in.online.rescuers, online.rescuers);
  EXPECT_EQ(in.zorlet_max_id, 4);
  EXPECT_EQ(in.greeting_kinds, gamedata::state().greeting_kinds);
  ASSERT_EQ(static_cast<int>(in.npcs.size()), gamedata::state().game_npcs);
  for (const dungeon::NpcRescuer& n : in.npcs) {
    EXPECT_EQ(n.name, gamedata::npc_get_name(n.id));
    EXPECT_EQ(n.version, gamedata::npc_get_version(n.id));
  }
  EXPECT_EQ(static_cast<int>(in.talk_kinds.size()), gamedata::kFloorTalkRows) << "nothing done: every kind";
  EXPECT_GT(in.chests.reward_items, 0);
  EXPECT_GT(in.eggs.reward_eggs, 0);
  EXPECT_GT(in.enemies.avai_enemies, 0);
  // Floor 2's event gives carpet 1, until its Game event is done.
  ASSERT_TRUE(in.event.has_value());
  EXPECT_EQ((std::array{in.event->game_event, in.event->kind, in.event->id, in.event->amount}),
            (std::array{3, gamedata::kDecorCarpet, 1, 1}));
  // Events 0 to 2 done also leave out the three kinds that hint at them.
  gamedata::hooks().game_event_done = [](int e) { return e <= 3; };
  const PopulationInputs later = dungeon::population_inputs_now(2, false, 5, online);
  EXPECT_FALSE(later.event.has_value());
  EXPECT_EQ(static_cast<int>(later.talk_kinds.size()), gamedata::kFloorTalkRows - 3);
  EXPECT_FALSE(dungeon::population_inputs_now(3, false, 5, online).event.has_value()) << "floor 3 has none";
}

}  // namespace
