#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dungeon {

// Cell size of the dungeon grid and of the template rooms, in pixels.
inline constexpr int kCellPixels = 32;
// A screen of a generated floor is 19 x 15 cells; one separator column or
// row lies between neighbouring screens.
inline constexpr int kScreenCellsW = 19;
inline constexpr int kScreenCellsH = 15;
inline constexpr int kScreenPitchW = kScreenCellsW + 1;
inline constexpr int kScreenPitchH = kScreenCellsH + 1;
// Cells of frame around the grid: left (and right), top (and bottom).
inline constexpr int kFrameCellsX = 8;
inline constexpr int kFrameCellsY = 6;
// The depth of the removable blockers (separators, frame, exit plugs).
inline constexpr double kBlockerDepth = 1000000;
// Tile set numbers of the master tiles and the wall tiles.
inline constexpr int kMasterTileSet = 9;
inline constexpr int kWallTileSet = 12;

// Values of the occupancy grids.
inline constexpr uint8_t kCellFree = 0;
inline constexpr uint8_t kCellBlocked = 1;
// floor_matrix: a coin lies here; move_matrix: a rescuer or chromacrystal.
inline constexpr uint8_t kCellMarked = 2;

// A cell, of the grid or of a room model, as (column, row).
struct Cell {
  int x = 0;
  int y = 0;
  bool operator==(const Cell&) const = default;
};

// The step between screens or cells of a direction code (0 right, 1 up,
// 2 left, 3 down; any other code taken modulo 4).
Cell direction_step(int d);

// One tile of the floor room: tile set, source rectangle, top-left pixel
// and depth.
struct FloorTile {
  int set = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  double depth = 0;
  bool removed = false;
};

// Whether a tile of this depth blocks movement (ground lies between
// 9,000,000 and 11,000,000).
bool depth_blocks(double depth);

// The Dungeon grid of one generated floor: W x H screens, the generator's
// occupancy grid, the walk grids the dungeon controller keeps and every
// tile of the room, frame included.
class FloorGrid {
 public:
  // An all-free grid of W x H screens (each at least 1) with no tiles.
  FloorGrid(int screens_w, int screens_h);

  int screens_w() const { return screens_w_; }
  int screens_h() const { return screens_h_; }
  // Grid size in cells: 20W - 1 by 16H - 1.
  int width() const { return width_; }
  int height() const { return height_; }
  // Room size in cells: the grid with its frame.
  int room_width() const { return width_ + 2 * kFrameCellsX; }
  int room_height() const { return height_ + 2 * kFrameCellsY; }

  // Whether a grid cell lies inside the grid.
  bool inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  // The screen holding a grid cell.
  static Cell screen_of(Cell c) { return {c.x / kScreenPitchW, c.y / kScreenPitchH}; }
  // The first grid cell of a screen.
  static Cell screen_origin(Cell s) { return {s.x * kScreenPitchW, s.y * kScreenPitchH}; }
  // Whether a grid cell is a separator between screens.
  static bool is_separator(Cell c) { return (c.x + 1) % kScreenPitchW == 0 || (c.y + 1) % kScreenPitchH == 0; }
  // The centre pixel of a grid cell, where an object on it stands.
  static Cell cell_centre(Cell c);
  // The grid cell holding a room pixel (the cell of a stored object).
  static Cell cell_of_pixel(Cell px);

  // The generator's grid: 0 free, 1 blocked or taken, 2 coin.
  uint8_t& floor_at(Cell c) { return floor_[index(c)]; }
  uint8_t floor_at(Cell c) const { return floor_[index(c)]; }
  // The walker's grid: 0 free, 1 blocked, 2 rescuer or chromacrystal.
  uint8_t& move_at(Cell c) { return move_[index(c)]; }
  uint8_t move_at(Cell c) const { return move_[index(c)]; }
  // The monsters' grid: 1 where a monster stands.
  uint8_t& enemy_at(Cell c) { return enemy_[index(c)]; }
  // Whether the walker may step on a grid cell (outside the grid: never).
  bool walkable(Cell c) const { return inside(c) && move_at(c) == kCellFree; }
  // Marks a grid cell blocked in both the generator's and the walker's grid.
  void block(Cell c);

  const std::vector<uint8_t>& move_matrix() const { return move_; }
  const std::vector<uint8_t>& floor_matrix() const { return floor_; }

  // Adds a tile to the room, in room order.
  void add_tile(const FloorTile& t);
  // Adds a 32-pixel tile at a room cell (column, row) at the blocker depth.
  void add_blocker(int set, int left, int top, Cell room_cell);
  // Removes the latest blocker-depth tile whose top-left lies on the grid
  // cell; false when there is none.
  bool remove_blocker(Cell grid_cell);
  const std::vector<FloorTile>& tiles() const { return tiles_; }
  // The tiles not removed.
  int live_tile_count() const { return static_cast<int>(tiles_.size()) - removed_; }

 private:
  std::size_t index(Cell c) const { return static_cast<std::size_t>(c.y) * width_ + c.x; }
  int room_index(int col, int row) const;

  int screens_w_;
  int screens_h_;
  int width_;
  int height_;
  std::vector<uint8_t> floor_;
  std::vector<uint8_t> move_;
  std::vector<uint8_t> enemy_;
  std::vector<FloorTile> tiles_;
  // Per room cell the latest blocker tile starting there, chained by tile.
  std::vector<int> blocker_head_;
  std::vector<int> blocker_next_;
  int removed_ = 0;
};

}  // namespace dungeon
