// Chipping a chromacrystal through the floor's controller: the walker
// arriving beside the crystal asks to chip it, the answer opens the chip
// minigame on the crystal's seed with the walker frozen and turned to it,
// the game's end grants what its opened boxes held, and closing it breaks
// the crystal: its record and its cell go and play comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "dungeon/chip_game.h"
#include "dungeon/chip_layout.h"
#include "dungeon/floor_action_prompt.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/obj_chip_minigame.h"
#include "gamedata/floor_reward_tables.h"
#include "gamedata/inventory_lists.h"
#include "platform/random.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_makers.h"
#include "dungeon/floor_records.h"
#include "frame/keyed_map.h"
#include "startup/ctrl_init.h"
#include "tests/dungeon/floor_overlay_room.h"

namespace {

using namespace dungeon;

// What the player holds of what a grid's prizes add to: chromacrystals,
// magma gems and the units of the items it hides.
struct Held {
  double crystals = 0, magma = 0, items = 0;
};
Held held_now(const ChipLayout& layout) {
  Held h{gamedata::state().chromacrystals, gamedata::state().magmarocks, 0};
  std::set<int> items;
  for (const ChipBox& b : layout)
    if (b.prize == kChipItem) items.insert(b.kind);
  for (int item : items) h.items += gamedata::inventory_item_get_units(item);
  return h;
}

// What the opened boxes of a game held, by the same kinds.
Held prizes_found(const ChipGame& game) {
  Held h;
  for (int i = 0; i < kChipBoxes; ++i) {
    if (!game.opened[static_cast<size_t>(i)]) continue;
    const ChipBox& b = game.layout[static_cast<size_t>(i)];
    if (b.prize == kChipCrystals) h.crystals += b.amount;
    if (b.prize == kChipMagmaGems) h.magma += b.amount;
    if (b.prize == kChipItem) h.items += b.amount;
  }
  return h;
}

// A one-screen floor with its controller started, the stick and the walker
// free on cell (5, 5), and a crystal of its record on (6, 5) at its right.
class FloorChippingTest : public floortest::FloorOverlayRoom {
 protected:
  // A new game, so its inventory takes the prizes.
  void SetUp() override {
    FloorOverlayRoom::SetUp();
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    startup::connect_saved_game();
    gamedata::state().minimap_data = plat::map_create();
  }
  void enter_with_crystal(const CrystalRecord& r) {
    enter_floor(kRoomFloor, false);
    ctrl = rt.create<CTRL_Dungeon>(0, 0);
    const FloorGrid grid(1, 1);
    ctrl->set_grid_size(grid.width(), grid.height());
    rt.create<objScreenController>(0, 0);
    const Cell at = FloorGrid::cell_centre({5, 5});
    walker = rt.create<objDungeonChara>(at.x, at.y);
    const int objects = state().dungeon_objects_map;
    write_crystal_record(objects, 0, r);
    write_count(objects, "chromacrystals", 1);
    spawn_crystal(0, r);
    rt.user_event(ctrl->id, CTRL_Dungeon::kFloorStartEvent);
    frames(frames_for(20));
  }
  bool has_key(const std::string& key) const {
    const plat::KeyedMap* m = plat::map_get(state().dungeon_objects_map);
    return m && m->find(key) != nullptr;
  }

  CTRL_Dungeon* ctrl = nullptr;
  objDungeonChara* walker = nullptr;
};

TEST_P(FloorChippingTest, AChippedCrystalGivesItsGamesPrizesAndGoes) {
  // How the boxes are opened: by the auto mode, or tapped, every prize box
  // first (the game ends once all are found) or only empty ones (it ends
  // with the picks used up and nothing found).
  enum class Play { Auto, PrizesFirst, EmptiesOnly };
  const struct {
    int64_t seed;
    int floor;
    Play play;
  } cases[] = {{77, 1, Play::Auto},
               {4242, 6, Play::Auto},
               {1999999999, 14, Play::PrizesFirst},
               {31, 3, Play::PrizesFirst},
               {4242, 6, Play::EmptiesOnly}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.seed);
    SetUp();
    plat::rules_random().seed(static_cast<uint64_t>(k.seed));
    gamedata::state().dungeon_id = 0;
    gamedata::state().dungeon_floor[0] = k.floor;
    enter_with_crystal(CrystalRecord{FloorGrid::cell_centre({6, 5}), static_cast<int>(k.seed)});
    ASSERT_FALSE(walker->frozen());
    ASSERT_EQ(ctrl->move_at({6, 5}), kCellMarked);

    // Beside the crystal the walker is asked to chip it; the answer opens
    // the minigame on the crystal's seed and freezes the walker facing it.
    ASSERT_TRUE(arrive_at_action_cell(walker->x, walker->y));
    EXPECT_EQ(action_prompt_shown(), "mnRockChipDo");
    ctrl->send_command("mnRockChipDo");
    objChipMinigame* game = rt.first<objChipMinigame>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->randomseed, k.seed);
    EXPECT_EQ(game->myCTRL, ctrl->id);
    EXPECT_TRUE(walker->frozen());
    EXPECT_EQ(walker->direction, 0) << "turned to the crystal on its right";
    EXPECT_EQ(ctrl->ok, 0);

    // Played to its end, the game has granted exactly what its opened boxes
    // held, from the layout of the seed and the floor.
    ASSERT_TRUE(frames_until([&] { return game->phase() == objChipMinigame::Phase::Playing; }));
    gamedata::FloorItemTable table;
    gamedata::reward_crystals_prob_lv0(k.floor, table);
    const ChipLayout want = chip_layout(k.seed, table);
    for (int i = 0; i < kChipBoxes; ++i)
      EXPECT_EQ(game->game.layout[static_cast<size_t>(i)].prize, want[static_cast<size_t>(i)].prize) << i;
    const Held before = held_now(want);
    if (k.play == Play::Auto) game->send_command("mnAuto");
    const bool prizes_first = k.play == Play::PrizesFirst;
    for (int i = 0; i < kChipBoxes && k.play != Play::Auto; ++i) {
      const int prize = want[static_cast<size_t>(i)].prize;
      const bool is_prize = prize == kChipCrystals || prize == kChipMagmaGems || prize == kChipItem;
      if (prizes_first ? is_prize : prize == kChipEmpty) game->send_command("mnCrystal" + std::to_string(i));
    }
    ASSERT_TRUE(frames_until([&] { return game->phase() == objChipMinigame::Phase::Closable; }));
    ASSERT_TRUE(game->game.over());
    const Held after = held_now(want), found = prizes_found(game->game);
    EXPECT_DOUBLE_EQ(after.crystals - before.crystals, found.crystals);
    EXPECT_DOUBLE_EQ(after.magma - before.magma, found.magma);
    EXPECT_DOUBLE_EQ(after.items - before.items, found.items);
    if (k.play == Play::PrizesFirst) {
      EXPECT_EQ(game->game.c_gotten, kChipPrizeBoxes) << "every prize found";
      EXPECT_GT(found.crystals + found.magma + found.items, 0);
    }
    if (k.play == Play::EmptiesOnly) {
      EXPECT_EQ(game->game.picks, 0);
      EXPECT_DOUBLE_EQ(found.crystals + found.magma + found.items, 0) << "nothing found, nothing given";
    }
    EXPECT_TRUE(has_key("chroma_0_seed")) << "the crystal stands until the game is closed";

    // Closing it breaks the crystal: its record and its cell go, and play
    // comes back to the walker.
    game->send_command("mnClose");
    ASSERT_TRUE(frames_until([&] { return rt.count<DO_Chromacrystal>() == 0; }));
    EXPECT_EQ(rt.count<objChipMinigame>(), 0);
    for (const char* key : {"chroma_0_x", "chroma_0_y", "chroma_0_seed"}) EXPECT_FALSE(has_key(key)) << key;
    const FloorRecords records = read_floor_records(state().dungeon_objects_map);
    ASSERT_EQ(records.crystals.size(), 1u);
    EXPECT_FALSE(records.crystals[0]) << "a restore finds no crystal there";
    EXPECT_EQ(ctrl->move_at({6, 5}), kCellFree);
    EXPECT_FALSE(walker->frozen());
    EXPECT_EQ(ctrl->ok, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, FloorChippingTest, ::testing::Values(60, 20));

}  // namespace
