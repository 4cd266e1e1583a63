#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dungeon/floor_grid.h"
#include "platform/textfile.h"

// The tile file of a floor: line 1 holds the room's width and height in
// pixels, then one line per tile of the room in room order, eight whole
// numbers apart by spaces: column, row, source left, top, width, height,
// tile set, depth. Both ways it is worked through a few hundred lines a
// frame, so neither storing nor restoring a floor stalls the game.
namespace dungeon {

// Tile lines written or read per step.
inline constexpr int kTileLinesPerStep = 300;

// One tile as the file holds it: every value a whole number.
struct TileLine {
  int col = 0;
  int row = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int set = 0;
  int depth = 0;
  bool operator==(const TileLine&) const = default;
};

// The line of a room tile, each value taken to the nearest whole number
// (halves to even).
TileLine tile_line_of(const FloorTile& t);

// Whether a room of that many pixels is one a floor of 1 to 7 by 1 to 4
// screens has: (20W + 15) x 32 by (16H + 11) x 32.
bool is_floor_room_size(int width_px, int height_px);

// Where a step of the writer or the reader left the file.
enum class TileFileProgress { More, Done, Failed };

// Writes a floor's tile file: line 1 on start, then 300 tile lines a step,
// into a temporary file that replaces the named file only once the last
// line is written and flushed. A failed or dropped write leaves the old
// file (or none) and no part of the new one.
class TileFileWriter {
 public:
  // Lists the tiles not removed (in room order) and writes line 1; false
  // when the temporary file cannot be made or written.
  bool start(std::string_view name, int room_w_px, int room_h_px, const std::vector<FloorTile>& tiles);
  // Writes the next lines; after the last, puts the file in place. Once
  // Done or Failed, further steps say so again.
  TileFileProgress step();
  // Steps until the file is in place or the write failed.
  TileFileProgress finish();

  std::size_t lines_written() const { return next_; }
  std::size_t line_count() const { return lines_.size(); }

 private:
  plat::StagedFile file_;
  std::string name_;
  std::vector<TileLine> lines_;
  std::size_t next_ = 0;
  TileFileProgress state_ = TileFileProgress::Failed;
  std::string buffer_;
};

// What stopped a tile file from being read.
enum class TileFileFault { None, Missing, BadHeader, RoomSize, BadLine, UnknownTileSet };

// Reads a floor's tile file: the header on open, then 300 tile lines a step,
// handing each tile over. It stops at the first line that is not eight whole
// numbers (a cut-off last line included) or names a tile set the game does
// not have.
class TileFileReader {
 public:
  // Reads the file and its line 1; false (see fault()) when it is missing,
  // unreadable, its header is not two whole numbers, or the size is not one
  // a floor has.
  bool open(std::string_view name);

  int room_width() const { return room_w_; }
  int room_height() const { return room_h_; }
  // The Dungeon grid the room holds: the room less its frame, in cells.
  int grid_width() const { return (room_w_ - 2 * kFrameCellsX * kCellPixels) / kCellPixels; }
  int grid_height() const { return (room_h_ - 2 * kFrameCellsY * kCellPixels) / kCellPixels; }

  // Reads up to 300 lines, calling on_tile for each good one; Done after the
  // last, Failed at a bad line (nothing after it is handed over).
  TileFileProgress step(const std::function<void(const TileLine&)>& on_tile);

  TileFileFault fault() const { return fault_; }
  // The number of the line that stopped the reading (1 is the header).
  int fault_line() const { return fault_line_; }

 private:
  // Records the fault and drops the text; always false.
  bool stop(TileFileFault f);

  std::string text_;
  std::size_t pos_ = 0;
  int line_ = 0;
  int room_w_ = 0;
  int room_h_ = 0;
  TileFileFault fault_ = TileFileFault::Missing;
  int fault_line_ = 0;
};

// Marks blocked (1) the cells of the walker's grid (grid_w x grid_h, row by
// row) that a restored tile covers, when its depth blocks and it starts at
// room column 8 or more and row 6 or more (not in the frame's left or top
// band); cells outside the grid are left alone.
void block_cells_under(const TileLine& t, int grid_w, int grid_h, std::vector<uint8_t>& move_matrix);

}  // namespace dungeon
