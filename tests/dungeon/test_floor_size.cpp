// Floor sizing: screens by floor and by what floors were generated before,
// the grid and room it gives, the separators and the frame round the grid.
#include <gtest/gtest.h>

#include <set>

#include "dungeon/floor_frame.h"
#include "dungeon/floor_grid.h"
#include "dungeon/floor_size.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"

namespace {

using dungeon::Cell;
using dungeon::FloorGrid;
using dungeon::FloorSize;

// Covers how large a floor is and what its empty grid looks like. floor_size_for derives the size
// in screens from the floor number and two history flags, while floor_size_on_generation also
// records the visit and so affects later calls. A size becomes a FloorGrid, on which
// lay_floor_frame blocks the separator cells and lays the tiles round the edge; the grid tests
// therefore call it before they look at cells or tiles. The last test checks the cell, screen and
// pixel arithmetic along with the depth rule.
struct SizeCase {
  int floor;
  bool first_passed;
  bool second_passed;
  int w, h;
  bool tutorial;
};

TEST(FloorSize, ScreensByFloorAndHistory) {
  // From floor 3 on, the size depends on bands, and the table takes both ends of the middle ones:
  // 4 and 6 give 4 x 3, 7 and 11 give 5 x 3, 12 and 17 give 6 x 4. Floor 0 is 3 x 3 with or
  // without history.
  const SizeCase cases[] = {
      {1, false, false, 1, 1, true}, {1, true, false, 2, 2, false}, {1, true, true, 2, 2, false},
      {2, true, false, 2, 2, false}, {2, true, true, 3, 3, false},  {0, true, true, 3, 3, false},
      {0, false, false, 3, 3, false}, {3, true, true, 3, 3, false}, {4, true, true, 4, 3, false},
      {6, true, true, 4, 3, false},  {7, true, true, 5, 3, false},  {11, true, true, 5, 3, false},
      {12, true, true, 6, 4, false}, {17, true, true, 6, 4, false}, {18, true, true, 7, 4, false},
      {60, true, true, 7, 4, false},
  };
  for (const SizeCase& c : cases) {
    const FloorSize s = dungeon::floor_size_for(c.floor, c.first_passed, c.second_passed);
    EXPECT_EQ(s.w, c.w) << "floor " << c.floor;
    EXPECT_EQ(s.h, c.h) << "floor " << c.floor;
    EXPECT_EQ(s.tutorial, c.tutorial) << "floor " << c.floor;
  }
}

// A run of generations from a fresh game: floor 1 is the tutorial only
// until a deeper floor was generated, floor 2 is small only until floor 3.
TEST(FloorSize, GeneratedFloorsSetTheFlagsThatResizeLaterVisits) {
  startup::reset_state();
  plat::containers_reset();
  struct Visit {
    int floor, w, h;
    bool tutorial;
  };
  // The order matters, as each visit builds on the ones before. Generating floor 1 twice keeps it
  // the tutorial; after floor 2 it comes back as 2 x 2, and after floor 3 floor 2 grows from 2 x 2
  // to 3 x 3.
  const Visit visits[] = {{1, 1, 1, true}, {1, 1, 1, true}, {2, 2, 2, false},
                          {1, 2, 2, false}, {3, 3, 3, false}, {2, 3, 3, false}};
  for (const Visit& v : visits) {
    const FloorSize s = dungeon::floor_size_on_generation(v.floor);
    EXPECT_EQ(s.w, v.w) << "floor " << v.floor;
    EXPECT_EQ(s.h, v.h) << "floor " << v.floor;
    EXPECT_EQ(s.tutorial, v.tutorial) << "floor " << v.floor;
  }
  EXPECT_EQ(startup::control_var_get(startup::flags::kSecondDungeonFloor, 0).number(), 1);
}

TEST(FloorSize, SizeGoesIntoTheMinimapRecord) {
  plat::containers_reset();
  const int minimap = plat::map_create();
  dungeon::write_floor_size(minimap, {7, 4, false});
  // The fallback -1 can't be mistaken for a size, so a key that was never written fails the check.
  EXPECT_EQ(frame::zl_map_find_int(minimap, "w_rooms", -1), 7);
  EXPECT_EQ(frame::zl_map_find_int(minimap, "h_rooms", -1), 4);
}

struct GridCase {
  int w, h;
  int grid_w, grid_h;
  int room_w, room_h;
  std::set<int> separator_cols;
  std::set<int> separator_rows;
};

TEST(FloorGrid, GridRoomAndSeparators) {
  // A screen takes 20 columns and 16 rows including its separator, and the last separator is
  // dropped: 7 x 4 screens give 7 * 20 - 1 = 139 by 4 * 16 - 1 = 63 cells. The room adds 8 columns
  // on each side and 6 rows above and below, hence 155 x 75.
  const GridCase cases[] = {
      {1, 1, 19, 15, 35, 27, {}, {}},
      {2, 2, 39, 31, 55, 43, {19}, {15}},
      {7, 4, 139, 63, 155, 75, {19, 39, 59, 79, 99, 119}, {15, 31, 47}},
  };
  for (const GridCase& c : cases) {
    FloorGrid g(c.w, c.h);
    dungeon::lay_floor_frame(g);
    EXPECT_EQ(g.width(), c.grid_w);
    EXPECT_EQ(g.height(), c.grid_h);
    EXPECT_EQ(g.room_width(), c.room_w);
    EXPECT_EQ(g.room_height(), c.room_h);
    // Inside the screens nothing is blocked yet: a blocked cell is exactly
    // a cell of a separator column or row.
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x) {
        // The separators run the full length of the grid, so a cell counts as soon as either its
        // column or its row is one.
        const bool sep = c.separator_cols.count(x) || c.separator_rows.count(y);
        ASSERT_EQ(g.floor_at({x, y}), sep ? 1 : 0) << x << "," << y;
        ASSERT_EQ(g.move_at({x, y}), sep ? 1 : 0) << x << "," << y;
      }
  }
}

// The source tile lying on a room cell, or set -1 when none or several.
dungeon::FloorTile only_tile_at(const FloorGrid& g, int col, int row) {
  dungeon::FloorTile found{-1};
  int n = 0;
  for (const auto& t : g.tiles())
    if (t.x == col * 32 && t.y == row * 32) {
      found = t;
      ++n;
    }
  if (n != 1) found.set = -1;
  return found;
}

TEST(FloorFrame, FrameTilesRoundTheGrid) {
  FloorGrid g(2, 1);  // grid 39 x 15: R = 47, B = 21, room 55 x 27
  dungeon::lay_floor_frame(g);
  // R is the first room column right of the grid, 8 + 39, and B the first row below it, 6 + 15.
  // Grid column 19 is therefore room column 27.
  const int R = 47, B = 21;
  struct TileCase {
    int col, row, set, left, top;
  };
  // The ring touching the grid, columns 7 and R with rows 5 and B, uses set 9 except at its four
  // corners. The corners and what lies further out use set 12, where left and top depend on the
  // side or corner the cell faces.
  const TileCase cases[] = {
      {8, 5, 9, 44, 4},      {R - 1, B, 9, 44, 4},    {7, 6, 9, 44, 4},     {R, B - 1, 9, 44, 4},
      {27, 10, 9, 44, 4},  // the separator column 19 of the grid
      {0, 0, 12, 44, 84},    {R + 7, B + 5, 12, 44, 84}, {5, 10, 12, 44, 84}, {R + 2, 4, 12, 44, 84},
      {6, 4, 12, 44, 84},    {R + 1, B + 1, 12, 44, 84},
      {20, 4, 12, 44, 124},  {20, B + 1, 12, 44, 44}, {6, 9, 12, 84, 84},   {R + 1, 9, 12, 4, 84},
      {7, 5, 12, 84, 124},   {R, 5, 12, 4, 124},      {7, B, 12, 84, 44},   {R, B, 12, 4, 44},
      {7, 4, 12, 124, 84},   {6, 5, 12, 124, 84},     {R, 4, 12, 164, 84},  {R + 1, 5, 12, 164, 84},
      {6, B, 12, 124, 124},  {7, B + 1, 12, 124, 124}, {R + 1, B, 12, 164, 124}, {R, B + 1, 12, 164, 124},
  };
  for (const TileCase& c : cases) {
    const auto t = only_tile_at(g, c.col, c.row);
    EXPECT_EQ(t.set, c.set) << c.col << "," << c.row;
    EXPECT_EQ(t.left, c.left) << c.col << "," << c.row;
    EXPECT_EQ(t.top, c.top) << c.col << "," << c.row;
    EXPECT_EQ(t.depth, dungeon::kBlockerDepth);
  }
  // Every room cell outside the grid has exactly one frame tile; inside,
  // only the 15 separator cells have one.
  const int outside = g.room_width() * g.room_height() - g.width() * g.height();
  EXPECT_EQ(static_cast<int>(g.tiles().size()), outside + 15);
  for (int row = 0; row < g.room_height(); ++row)
    for (int col = 0; col < g.room_width(); ++col) {
      const bool in_grid = col >= 8 && col < R && row >= 6 && row < B;
      if (!in_grid) {
        ASSERT_NE(only_tile_at(g, col, row).set, -1) << col << "," << row;
      }
    }
}

TEST(FloorGrid, CellsScreensAndCentres) {
  // A separator belongs to the screen before it: column 19 and row 15 are still screen 0, and the
  // next screen starts at 20 and 16.
  EXPECT_EQ(FloorGrid::screen_of({19, 15}), (Cell{0, 0}));
  EXPECT_EQ(FloorGrid::screen_of({20, 16}), (Cell{1, 1}));
  EXPECT_EQ(FloorGrid::screen_origin({3, 2}), (Cell{60, 32}));
  // The grid's margin and half a cell are included: 8 * 32 + 16 = 272 and 6 * 32 + 16 = 208.
  EXPECT_EQ(FloorGrid::cell_centre({0, 0}), (Cell{272, 208}));
  EXPECT_EQ(FloorGrid::cell_centre({2, 1}), (Cell{336, 240}));
  struct DepthCase {
    double depth;
    bool blocks;
  };
  // The depth is rounded first, and the range from 9000000 to 11000000, both ends included, does
  // not block. So 8999999.6 rounds up into the range, while 11000000.6 rounds up out of it.
  const DepthCase depths[] = {{1000000, true}, {8999999.4, true}, {8999999.6, false},
                              {9000000, false}, {11000000, false}, {11000000.4, false}, {11000000.6, true}};
  for (const DepthCase& d : depths) EXPECT_EQ(dungeon::depth_blocks(d.depth), d.blocks) << d.depth;
}

}  // namespace
