// Screen linking: over many seeds every screen of a floor is reachable
// from a walker start, the links are enough for that, and a passage opens
// exactly its two exits and its corridor.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "dungeon/floor_frame.h"
#include "dungeon/room_stamping.h"
#include "dungeon/screen_linking.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"
#include "tests/dungeon/synthetic_rooms.h"

namespace {

using dungeon::Cell;
using dungeon::FloorGrid;

// A floor of W x H screens stamped from the models and linked.
struct LinkedFloor {
  FloorGrid grid;
  dungeon::StampedFloor stamped;
  std::vector<dungeon::ScreenLink> links;

  LinkedFloor(int w, int h, const std::vector<dungeon::RoomModel>& models, uint64_t seed) : grid(w, h) {
    plat::Random rng;
    rng.seed(seed);
    dungeon::lay_floor_frame(grid);
    stamped = dungeon::stamp_rooms(grid, models, rng);
    std::vector<const dungeon::RoomModel*> per_screen;
    for (int pick : stamped.screen_model) per_screen.push_back(&models[pick]);
    links = dungeon::link_screens(grid, per_screen, rng);
  }
};

// The screens reached by walking over walkable cells from a cell.
std::set<std::pair<int, int>> screens_reached(const FloorGrid& g, Cell from) {
  std::vector<bool> seen(static_cast<size_t>(g.width()) * g.height(), false);
  std::set<std::pair<int, int>> screens;
  std::deque<Cell> todo{from};
  seen[from.y * g.width() + from.x] = true;
  while (!todo.empty()) {
    const Cell c = todo.front();
    todo.pop_front();
    const Cell s = FloorGrid::screen_of(c);
    if (!FloorGrid::is_separator(c)) screens.insert({s.x, s.y});
    for (int d = 0; d < 4; ++d) {
      const Cell step = dungeon::direction_step(d);
      const Cell n{c.x + step.x, c.y + step.y};
      if (!g.walkable(n) || seen[n.y * g.width() + n.x]) continue;
      seen[n.y * g.width() + n.x] = true;
      todo.push_back(n);
    }
  }
  return screens;
}

struct SizeCase {
  int w, h;
};

TEST(ScreenLinking, EveryScreenReachableOverManySeeds) {
  const std::vector<dungeon::RoomModel> models = {synthetic::walled_room(0),
                                                  synthetic::walled_room(1, {{5}, {2, 12}, {3}, {9, 14}})};
  const SizeCase sizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 4}, {7, 4}};
  for (const SizeCase& s : sizes)
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      LinkedFloor f(s.w, s.h, models, seed);
      const int screens = s.w * s.h;
      if (screens == 1)
        EXPECT_TRUE(f.links.empty());
      else
        EXPECT_GE(static_cast<int>(f.links.size()), screens - 1) << s.w << "x" << s.h << " seed " << seed;
      for (const auto& l : f.links)
        EXPECT_EQ(std::abs(l.from.x - l.to.x) + std::abs(l.from.y - l.to.y), 1) << "links join neighbours";
      const Cell start = f.stamped.candidates_of(dungeon::Spot::CharaPos).front();
      EXPECT_EQ(static_cast<int>(screens_reached(f.grid, start).size()), screens)
          << s.w << "x" << s.h << " seed " << seed;
    }
}

// Past 80 % of the screens reached, a step onto a reached screen opens an
// extra passage one time in ten: on 7 x 4 floors that lifts the mean of
// the links beyond the 27 needed from about 14.7 to about 19.2.
TEST(ScreenLinking, LateStepsOntoReachedScreensAddLoops) {
  const auto m = synthetic::walled_room(0);
  const std::vector<const dungeon::RoomModel*> screens(28, &m);
  double extra = 0;
  constexpr int kSeeds = 400;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    FloorGrid g(7, 4);
    plat::Random rng;
    rng.seed(seed);
    extra += static_cast<double>(dungeon::link_screens(g, screens, rng).size()) - 27;
  }
  EXPECT_GT(extra / kSeeds, 17.0);
  EXPECT_LT(extra / kSeeds, 21.5);
}

// Screen 0 leaves right only at row 3, screen 1 enters from the left only
// at row 9: the passage opens both exits and rows 3 to 9 of the separator.
TEST(ScreenLinking, PassageOpensExitsAndTheCorridorBetweenThem) {
  const std::vector<dungeon::RoomModel> models = {synthetic::walled_room(0, {{3}, {9}, {9}, {5}})};
  FloorGrid g(2, 1);
  plat::Random rng;
  rng.seed(3);
  dungeon::stamp_rooms(g, models, rng);
  dungeon::lay_floor_frame(g);
  const int tiles_before = g.live_tile_count();
  const auto links = dungeon::link_screens(g, {&models[0], &models[0]}, rng);
  ASSERT_EQ(links.size(), 1u);
  for (int y = 0; y < g.height(); ++y) EXPECT_EQ(g.move_at({19, y}), (y >= 3 && y <= 9) ? 0 : 1) << "row " << y;
  EXPECT_EQ(g.move_at({18, 3}), 0);
  EXPECT_EQ(g.move_at({20, 9}), 0);
  EXPECT_EQ(g.move_at({18, 9}), 1);
  EXPECT_EQ(g.move_at({20, 3}), 1);
  // The opened cells stay taken for the coins.
  EXPECT_EQ(g.floor_at({18, 3}), 1);
  EXPECT_EQ(g.floor_at({19, 5}), 1);
  EXPECT_EQ(tiles_before - g.live_tile_count(), 2 + 7);
}

TEST(ScreenLinking, VerticalPassageOpensTheRowBelow) {
  auto m = synthetic::walled_room(0, {{3}, {7}, {12}, {4}});
  FloorGrid g(1, 2);
  plat::Random rng;
  rng.seed(5);
  dungeon::stamp_rooms(g, {m}, rng);
  dungeon::lay_floor_frame(g);
  const auto links = dungeon::link_screens(g, {&m, &m}, rng);
  ASSERT_EQ(links.size(), 1u);
  // Down from column 4 of screen 0 to column 12 of screen 1, or up the
  // other way; the separator row 15 opens between the two columns.
  const bool down = links[0].from.y == 0;
  const int a = down ? 4 : 12;
  const int b = down ? 12 : 4;
  for (int x = 0; x < g.width(); ++x) EXPECT_EQ(g.move_at({x, 15}), (x >= 4 && x <= 12) ? 0 : 1) << "col " << x;
  EXPECT_EQ(g.move_at({a, down ? 14 : 16}), 0);
  EXPECT_EQ(g.move_at({b, down ? 16 : 14}), 0);
}

TEST(ScreenLinking, LinksGoIntoTheMinimapRecord) {
  plat::containers_reset();
  const int minimap = plat::map_create();
  dungeon::write_links(minimap, {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {1, 0}}});
  EXPECT_EQ(frame::zl_map_find_int(minimap, "n_links", -1), 3);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "1_link_xfrom", -1), 1);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "1_link_yto", -1), 1);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "0_0_1_0_link", -1), 0);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "1_0_0_0_link", -1), 0);
  // A second link between the same screens takes over the pair keys.
  EXPECT_EQ(frame::zl_map_find_int(minimap, "1_0_1_1_link", -1), 2);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "1_1_1_0_link", -1), 2);
}

}  // namespace
