// The screen bookkeeping when the walker enters a screen: only the floor
// objects of the 3 x 3 screens round it stay active (the stairs and the
// event chest always), the minimap notes the screen and the link crossed,
// monsters' destinations go into the record, stale festival coins go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dungeon/floor_makers.h"
#include "dungeon/markers.h"
#include "dungeon/room_adjust.h"
#include "frame/keyed_map.h"
#include "tests/dungeon/floor_room_fixture.h"

namespace {

using namespace dungeon;

constexpr int kW = 7, kH = 4;

Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }

// A cell well inside screen s.
Cell cell_in(Cell s) { return {s.x * kScreenPitchW + 5, s.y * kScreenPitchH + 7}; }
Cell centre_in(Cell s) { return FloorGrid::cell_centre(cell_in(s)); }

class RoomAdjustTest : public FloorRoomFixture {
 protected:
  struct Placed {
    plat::InstanceId id;
    Cell screen;
  };

  // A 7 x 4 floor with a coin, a monster and a sparkle in every screen, the
  // stairs in the far corner screen and the event chest in another.
  void SetUp() override {
    FloorRoomFixture::SetUp();
    enter_floor(kW, kH);
    for (int sy = 0; sy < kH; ++sy) {
      for (int sx = 0; sx < kW; ++sx) {
        const Cell s{sx, sy}, at = centre_in(s);
        placed.push_back({spawn_coin(sx + kW * sy, CoinRecord{at, 10, -1})->id, s});
        MonsterRecord m;
        m.pos = {at.x + 32, at.y};
        placed.push_back({spawn_monster(sx + kW * sy, m)->id, s});
        placed.push_back({spawn_decor(DecorRecord{{at.x - 16, at.y + 16}, 0})->id, s});
      }
    }
    stairs = spawn_stairs(centre_in({6, 3}) + Cell{0, 64})->id;
    ChestRecord event;
    event.pos = centre_in({0, 3});
    event.event_id = 2;
    event.enabled = 0;
    chest = spawn_chest(0, event)->id;
    walker = spawn_walker(centre_in({0, 0}));
  }

  void walker_to(Cell screen) {
    const Cell at = centre_in(screen);
    walker->x = walker->dest_x_ = at.x;
    walker->y = walker->dest_y_ = at.y;
    room_adjust_instances2();
  }

  bool active(plat::InstanceId id) const {
    const plat::Instance* i = rt.find_any(id);
    return i && i->is_active();
  }

  std::vector<Placed> placed;
  plat::InstanceId stairs = plat::kNoone, chest = plat::kNoone;
  objDungeonChara* walker = nullptr;
};

TEST_F(RoomAdjustTest, OnlyTheNineScreensRoundTheWalkerStayActiveWithStairsAndEventChest) {
  const Cell walker_screens[] = {{0, 0}, {3, 2}, {6, 3}, {1, 1}, {6, 0}};
  for (const Cell w : walker_screens) {
    walker_to(w);
    int awake = 0;
    for (const Placed& p : placed) {
      const bool near = std::abs(p.screen.x - w.x) <= 1 && std::abs(p.screen.y - w.y) <= 1;
      EXPECT_EQ(active(p.id), near) << "walker (" << w.x << "," << w.y << ") object in (" << p.screen.x << ","
                                    << p.screen.y << ")";
      awake += near;
    }
    EXPECT_TRUE(active(stairs));
    EXPECT_TRUE(active(chest));
    EXPECT_TRUE(active(walker->id)) << "the walker itself is never culled";
    // Screen (0, 0) wakes its own screen and its three neighbours on the grid.
    if (w == Cell{0, 0}) {
      EXPECT_EQ(awake, 3 * 4);
    }
  }
}

TEST_F(RoomAdjustTest, TheMinimapNotesTheScreenAndTheLinkCrossed) {
  const int minimap = gamedata::state().minimap_data;
  // Link 4 joins (0, 0) and (1, 0) both ways; nothing joins (1, 0) and (1, 1).
  frame::zl_map_add(minimap, "0_0_1_0_link", 4);
  frame::zl_map_add(minimap, "1_0_0_0_link", 4);
  walker_to({0, 0});
  EXPECT_EQ(frame::zl_map_find_int(minimap, "0_0_visited", 0), 1);
  EXPECT_FALSE(plat::map_get(minimap)->contains("4_link_visited")) << "no screen was left";
  walker_to({1, 0});
  EXPECT_EQ(frame::zl_map_find_int(minimap, "4_link_visited", 0), 1);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "current_x", -1), 1);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "current_y", -1), 0);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "1_0_visited", 0), 1);
  const std::size_t keys = plat::map_get(minimap)->size();
  walker_to({1, 1});
  EXPECT_EQ(plat::map_get(minimap)->size(), keys + 1) << "only the new screen's visit, no link";

  // The shrine room keeps no minimap, but still culls.
  gamedata::state().current_shrine_id = 2;
  walker_to({4, 3});
  EXPECT_EQ(frame::zl_map_find_int(minimap, "current_x", -1), 1);
  EXPECT_FALSE(active(placed.front().id));
}

TEST_F(RoomAdjustTest, MonstersDestinationsGoIntoTheRecord) {
  walker_to({0, 0});
  DO_Monster* m = rt.first<DO_Monster>();
  ASSERT_EQ(m->map_id, 0);
  m->dest_x_ += 32;
  m->dest_y_ -= 32;
  walker_to({1, 0});
  EXPECT_EQ(frame::zl_map_find_int(objects(), "monster_0_x", 0), m->dest_x_);
  EXPECT_EQ(frame::zl_map_find_int(objects(), "monster_0_y", 0), m->dest_y_);
}

TEST_F(RoomAdjustTest, FestivalCoinsOfAnotherFestivalFadeOutOnlyNearTheWalker) {
  frame::state().current_dateevent = 2;
  const struct {
    Cell screen;
    int festival;
    bool goes;
  } cases[] = {{{0, 0}, 5, true}, {{1, 1}, 5, true}, {{0, 0}, 2, false}, {{1, 0}, -1, false}, {{5, 3}, 5, false}};
  std::vector<DO_Coin*> coins;
  int n = 100;
  for (const auto& k : cases) {
    const Cell at = centre_in(k.screen) + Cell{0, 64};
    for (const char* f : {"_x", "_y", "_value", "_event"}) frame::zl_map_add(objects(), "coin_" + std::to_string(n) + f, 1);
    coins.push_back(spawn_coin(n++, CoinRecord{at, 1, k.festival}));
  }
  walker_to({0, 0});
  for (std::size_t i = 0; i < coins.size(); ++i) {
    EXPECT_EQ(coins[i]->toDie, cases[i].goes ? 1 : 0) << i;
    EXPECT_EQ(plat::map_get(objects())->contains("coin_" + std::to_string(coins[i]->map_id) + "_x"), !cases[i].goes)
        << i;
  }
  const plat::InstanceId gone = coins[0]->id;
  for (int f = 0; f < 12; ++f) rt.frame(1.0 / 60);
  EXPECT_FALSE(rt.exists(gone)) << "it fades out and vanishes";
  EXPECT_TRUE(rt.exists(coins[2]->id));
}

}  // namespace
