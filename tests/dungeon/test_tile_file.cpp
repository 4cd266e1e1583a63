// The floor's tile file: written and read back a few hundred lines a step,
// the checks of its header and lines, the cells its tiles block, and a
// write that fails or stops part-way leaving no part of a file behind.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dungeon/tile_file.h"
#include "platform/textfile.h"
#include "tests/dungeon/floor_files_fixture.h"
#include "tests/dungeon/floor_sample.h"

namespace {

using namespace dungeon;

using TileFile = FloorFilesTest;

// Every read and write below goes to this one name. It resolves to the file that shows up in the
// floor folder as dungeon_map_0.
const std::string kName = tile_file_name(0);

// Builds the expected contents in storage order. Removed tiles are skipped because the writer
// stores no line for them, so the result can be shorter than the input.
std::vector<TileLine> lines_of(const std::vector<FloorTile>& tiles) {
  std::vector<TileLine> out;
  for (const FloorTile& t : tiles)
    if (!t.removed) out.push_back(tile_line_of(t));
  return out;
}

// Reads the file through; the tiles handed over, the steps taken and how
// the reading ended.
struct ReadBack {
  bool opened = false;
  std::vector<TileLine> tiles;
  int steps = 0;
  // Starts as Failed so that a file whose header is refused, and which is therefore never stepped,
  // still reports a failed reading.
  TileFileProgress end = TileFileProgress::Failed;
  TileFileFault fault = TileFileFault::None;
  int fault_line = 0;
};

// Opens the file and steps until the reader stops answering More. A file that opens takes at least
// one step, even with no tile lines; one that does not open leaves steps at 0. The fault is
// fetched after the loop, so it covers both a refused header and a bad line met later.
ReadBack read_back(TileFileReader& r) {
  ReadBack b;
  b.opened = r.open(kName);
  if (b.opened) {
    do {
      ++b.steps;
      b.end = r.step([&b](const TileLine& t) { b.tiles.push_back(t); });
    } while (b.end == TileFileProgress::More);
  }
  b.fault = r.fault();
  b.fault_line = r.fault_line();
  return b;
}

TEST_F(TileFile, AFloorComesBackTileForTileThreeHundredLinesAStep) {
  for (const int floor : {1, 2, 18}) {
    const sample::Floor f = sample::make_floor(floor, 77);
    keep(f.objects);
    keep(f.minimap);
    const std::vector<TileLine> expected = lines_of(f.tiles);
    ASSERT_LT(expected.size(), f.tiles.size()) << "the sample has removed blockers, which are not stored";

    // The file of the floor before is replaced only once the new one is whole.
    const auto before = plat::read_text(kName);
    TileFileWriter w;
    ASSERT_TRUE(w.start(kName, f.room_w_px, f.room_h_px, f.tiles));
    int steps = 0;
    TileFileProgress p;
    do {
      // Checked before each step, so the old contents must still be in place when the last step
      // begins. On the first floor there is no earlier file, and both sides are then empty.
      EXPECT_EQ(plat::read_text(kName), before) << "step " << steps;
      ++steps;
      p = w.step();
      // Each step adds 300 lines until the tiles run out, so the count after n steps is 300n or
      // the total, whichever is smaller.
      EXPECT_EQ(w.lines_written(), std::min<std::size_t>(expected.size(), steps * 300u));
    } while (p == TileFileProgress::More);
    ASSERT_EQ(p, TileFileProgress::Done);
    // Stepping a finished writer again is harmless and repeats Done.
    EXPECT_EQ(w.step(), TileFileProgress::Done);
    // Division rounded up: 301 lines give 600 / 300 = 2 steps, while 300 give 599 / 300 = 1. An
    // exact multiple of 300 must therefore end with its last full step, not with an extra empty
    // one.
    const int full_steps = static_cast<int>((expected.size() + 299) / 300);
    EXPECT_EQ(steps, full_steps);
    EXPECT_EQ(floor_folder(), std::vector<std::string>{"dungeon_map_0"});

    TileFileReader r;
    const ReadBack b = read_back(r);
    ASSERT_TRUE(b.opened);
    EXPECT_EQ(b.end, TileFileProgress::Done);
    EXPECT_EQ(b.steps, full_steps);
    EXPECT_EQ(b.tiles, expected) << "floor " << floor;
    EXPECT_EQ(r.room_width(), f.room_w_px);
    // A screen adds 20 columns, the last of which drops out at the floor's far edge: one screen
    // gives 19, two give 39. Rows follow the same pattern with 16.
    EXPECT_EQ(r.grid_width(), 20 * f.size.w - 1);
    EXPECT_EQ(r.grid_height(), 16 * f.size.h - 1);
  }
}

TEST_F(TileFile, ValuesAreStoredToTheNearestWholeNumber) {
  // Halves go to the even neighbour: 48 / 32 = 1.5 -> 2, 80 / 32 = 2.5 -> 2.
  const FloorTile tiles[] = {{13, 0, 0, 32, 32, 48, 80, 10000000.5, false},
                             {13, 32, 64, 64, 32, 16, 112, 11000001.5, false},
                             {12, 0, 0, 32, 32, 1, 33, -4.5, false}};
  // The second tile shows halves going both ways: 16 / 32 = 0.5 falls to 0, while 112 / 32 = 3.5
  // rises to 4. The depth follows the same rule, so 10000000.5 drops, 11000001.5 rises to 11000002
  // and -4.5 becomes -4.
  const TileLine expected[] = {
      {2, 2, 0, 0, 32, 32, 13, 10000000}, {0, 4, 32, 64, 64, 32, 13, 11000002}, {0, 1, 0, 0, 32, 32, 12, -4}};
  for (std::size_t i = 0; i < std::size(tiles); ++i) EXPECT_EQ(tile_line_of(tiles[i]), expected[i]) << i;
  // Every pixel position, negative ones and the ends of the int range too,
  // gives the cell its real quotient rounds to.
  std::vector<int> positions = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 16,
                                std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 16};
  for (int px = -300; px <= 300; ++px) positions.push_back(px);
  for (const int px : positions) {
    // The row gets px / 3, cut to a whole number, so column and row are tried with different
    // remainders in one pass.
    const FloorTile t{13, 0, 0, 32, 32, px, px / 3, 0, false};
    const TileLine l = tile_line_of(t);
    // Dividing an int by 32 is exact in a double, so the expected value is rounded only once. The
    // lowest int plus 16 gives -67108863.5, a true half, which goes to -67108864. Near the top of
    // the range, adding 16 before an integer division would overflow.
    EXPECT_EQ(l.col, static_cast<int>(std::nearbyint(px / 32.0))) << px;
    EXPECT_EQ(l.row, static_cast<int>(std::nearbyint((px / 3) / 32.0))) << px;
  }
  TileFileWriter w;
  ASSERT_TRUE(w.start(kName, 1120, 864, {std::begin(tiles), std::end(tiles)}));
  ASSERT_EQ(w.finish(), TileFileProgress::Done);
  // Fixes the exact bytes: the room size first, then one line per tile in the order given, single
  // spaces between numbers and a line break after the last line too.
  EXPECT_EQ(*plat::read_text(kName),
            "1120 864\n2 2 0 0 32 32 13 10000000\n0 4 32 64 64 32 13 11000002\n0 1 0 0 32 32 12 -4\n");
}

// A width is valid as 640 pixels per screen plus 480, for 1 to 7 screens, and a height as 512 per
// screen plus 352, for 1 to 4. So 7 * 640 + 480 = 4960 passes and 8 * 640 + 480 = 5600 does not.
// Two well-formed numbers of the wrong size give RoomSize; text that does not parse as exactly two
// ints gives BadHeader.
TEST_F(TileFile, TheHeaderMustBeARoomSizeAFloorHas) {
  const struct {
    const char* text;
    TileFileFault fault;
    int grid_w, grid_h;
  } cases[] = {
      {"1120 864\n", TileFileFault::None, 19, 15},     // one screen
      {"4960 2400\n", TileFileFault::None, 139, 63},   // 7 x 4 screens
      {"1760 1376\n", TileFileFault::None, 39, 31},    // 2 x 2
      {"1120 2400\n", TileFileFault::None, 19, 63},    // 1 x 4
      {"5600 864\n", TileFileFault::RoomSize, 0, 0},   // 8 screens wide
      {"1120 2912\n", TileFileFault::RoomSize, 0, 0},  // 5 screens high
      {"1121 864\n", TileFileFault::RoomSize, 0, 0},
      {"608 480\n", TileFileFault::RoomSize, 0, 0},  // a screen without its frame
      {"0 0\n", TileFileFault::RoomSize, 0, 0},
      {"-1120 864\n", TileFileFault::RoomSize, 0, 0},
      {"1120 864", TileFileFault::BadHeader, 0, 0},  // cut before its line break
      {"1120\n", TileFileFault::BadHeader, 0, 0},
      {"1120 864 3\n", TileFileFault::BadHeader, 0, 0},
      {"1120  864\n", TileFileFault::BadHeader, 0, 0},
      {"1120 864.0\n", TileFileFault::BadHeader, 0, 0},
      {"99999999999 864\n", TileFileFault::BadHeader, 0, 0},
      {"", TileFileFault::BadHeader, 0, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(plat::write_text(kName, c.text));
    TileFileReader r;
    EXPECT_EQ(r.open(kName), c.fault == TileFileFault::None) << c.text;
    EXPECT_EQ(r.fault(), c.fault) << c.text;
    if (c.fault != TileFileFault::None) {
      EXPECT_EQ(r.fault_line(), 1);
      // After a refused header the reader stays failed, and a step must not hand over a tile.
      EXPECT_EQ(r.step([](const TileLine&) { ADD_FAILURE(); }), TileFileProgress::Failed);
      continue;
    }
    EXPECT_EQ(r.grid_width(), c.grid_w) << c.text;
    EXPECT_EQ(r.grid_height(), c.grid_h) << c.text;
    // A header with no tile lines is a complete file: the first step ends it without calling back.
    EXPECT_EQ(r.step([](const TileLine&) { ADD_FAILURE(); }), TileFileProgress::Done);
  }
  plat::file_delete(kName);
  TileFileReader missing;
  EXPECT_FALSE(missing.open(kName));
  // An absent file has its own fault, so a caller can tell it from an empty one, which gives
  // BadHeader.
  EXPECT_EQ(missing.fault(), TileFileFault::Missing);
}

// A set number that parses but is not known, -1 included, gives UnknownTileSet; anything wrong
// with the form of the line or the tile's size gives BadLine.
TEST_F(TileFile, ReadingStopsAtTheFirstBadLine) {
  const std::string good = "8 6 0 0 32 32 13 10000000\n";
  const struct {
    const char* line;
    TileFileFault fault;
  } cases[] = {
      {"8 6 0 0 32 32 1 10000000\n", TileFileFault::UnknownTileSet},  // a set the game does not have
      {"8 6 0 0 32 32 -1 10000000\n", TileFileFault::UnknownTileSet},
      {"8 6 0 0 32 32 13\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 10000000 4\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 1e7\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 10000000.5\n", TileFileFault::BadLine},
      {"8 6 0 0 32  32 13 10000000\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 10000000 \n", TileFileFault::BadLine},
      {"8 six 0 0 32 32 13 10000000\n", TileFileFault::BadLine},
      {"8 6 0 0 0 32 13 10000000\n", TileFileFault::BadLine},  // no width
      {"8 6 0 0 32 -32 13 10000000\n", TileFileFault::BadLine},
      {"\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 10000000\r\n", TileFileFault::BadLine},
      // Whole numbers as the int range holds them, no further, and only
      // with a minus sign of their own.
      {"8 6 0 0 32 32 13 2147483648\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 -2147483649\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 99999999999999999999\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 +10000000\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 -\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 --1\n", TileFileFault::BadLine},
      {"8 6 0 0 32 32 13 1-\n", TileFileFault::BadLine},
      {"-8 6 0 0 32 32 13 -\n", TileFileFault::BadLine},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(plat::write_text(kName, "1120 864\n" + good + c.line + good));
    TileFileReader r;
    const ReadBack b = read_back(r);
    ASSERT_TRUE(b.opened);
    EXPECT_EQ(b.end, TileFileProgress::Failed) << c.line;
    EXPECT_EQ(b.fault, c.fault) << c.line;
    EXPECT_EQ(b.fault_line, 3) << c.line;
    // The tile before the bad line has already been handed over by the time the fault is found, so
    // a caller may hold part of a floor when the reading fails.
    EXPECT_EQ(b.tiles, (std::vector<TileLine>{{8, 6, 0, 0, 32, 32, 13, 10000000}})) << c.line;
    // The failure sticks: another step neither skips the bad line nor resumes after it.
    EXPECT_EQ(r.step([](const TileLine&) { ADD_FAILURE(); }), TileFileProgress::Failed);
  }
}

// Leading zeros are accepted and stay decimal, so 0032 is 32 and not an octal 26, and -0 reads as
// 0. The lowest int is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
TEST_F(TileFile, EveryWholeNumberTheIntRangeHoldsReadsBack) {
  const struct {
    const char* line;
    TileLine tile;
  } cases[] = {
      {"8 6 0 0 32 32 13 2147483647\n", {8, 6, 0, 0, 32, 32, 13, 2147483647}},
      {"8 6 0 0 32 32 13 -2147483648\n", {8, 6, 0, 0, 32, 32, 13, -2147483647 - 1}},
      {"-2147483648 -0 -7 0 1 2147483647 13 0\n", {-2147483647 - 1, 0, -7, 0, 1, 2147483647, 13, 0}},
      {"008 06 00 0 0032 32 13 0010000000\n", {8, 6, 0, 0, 32, 32, 13, 10000000}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(plat::write_text(kName, std::string("1120 864\n") + c.line));
    TileFileReader r;
    const ReadBack b = read_back(r);
    EXPECT_EQ(b.end, TileFileProgress::Done) << c.line;
    EXPECT_EQ(b.tiles, std::vector<TileLine>{c.tile}) << c.line;
  }
  // And the writer spells the ends of the range out in full.
  const FloorTile tiles[] = {{13, -2147483647 - 1, 2147483647, 32, 32, 0, 32, -2147483648.0, false}};
  TileFileWriter w;
  ASSERT_TRUE(w.start(kName, 1120, 864, {std::begin(tiles), std::end(tiles)}));
  ASSERT_EQ(w.finish(), TileFileProgress::Done);
  EXPECT_EQ(*plat::read_text(kName), "1120 864\n0 1 -2147483648 2147483647 32 32 13 -2147483648\n");
}

TEST_F(TileFile, AFileCutAnywhereInsideALineFailsToRead) {
  const sample::Floor f = sample::make_floor(2, 5);
  keep(f.objects);
  keep(f.minimap);
  TileFileWriter w;
  ASSERT_TRUE(w.start(kName, f.room_w_px, f.room_h_px, f.tiles));
  ASSERT_EQ(w.finish(), TileFileProgress::Done);
  const std::string whole = *plat::read_text(kName);
  // Cuts in the header, in the first tile line, in a line read in the
  // second step, and in the last line.
  const std::size_t header = whole.find('\n');
  std::size_t line_301 = 0;
  for (int n = 0; n <= 300; ++n) line_301 = whole.find('\n', line_301) + 1;
  // The last cut removes nothing but the final line break. It must still fail, because a number
  // cut short can look valid, as 10000000 does when cut to 1000000, and only the break shows that
  // the line is whole.
  for (const std::size_t cut : {header - 2, header + 4, line_301 + 5, whole.size() - 3, whole.size() - 1}) {
    ASSERT_TRUE(plat::write_text(kName, whole.substr(0, cut)));
    TileFileReader r;
    const ReadBack b = read_back(r);
    // Either stage may report the fault: a cut in the header stops open, the later ones stop a
    // step.
    EXPECT_NE(b.fault, TileFileFault::None) << "cut at " << cut;
    EXPECT_EQ(b.end, TileFileProgress::Failed) << "cut at " << cut;
  }
}

// Grid cell 0,0 lies at tile column 8, row 6, so a tile at 10,7 starts in cell 2,1. Depths
// 9000000, 10000000 and 11000000 leave the cells free, while 8999999 and 12000000 block. A tile
// starting left of or above the grid blocks nothing, even where it reaches in; one running past
// the right or bottom edge is cut there. The huge sizes and columns check that the end of a tile
// is found without int overflow.
TEST_F(TileFile, BlockingTilesBlockTheGridCellsTheyCover) {
  constexpr int kW = 19, kH = 15;
  const struct {
    TileLine tile;
    std::vector<Cell> blocked;
  } cases[] = {
      {{8, 6, 0, 0, 64, 32, 12, 12000000}, {{0, 0}, {1, 0}}},
      {{10, 7, 0, 0, 32, 64, 12, 8999999}, {{2, 1}, {2, 2}}},
      {{10, 7, 0, 0, 48, 48, 12, 12000000}, {{2, 1}}},  // part cells are not covered
      {{10, 7, 0, 0, 32, 32, 13, 10000000}, {}},        // ground
      {{10, 7, 0, 0, 32, 32, 13, 9000000}, {}},
      {{10, 7, 0, 0, 32, 32, 13, 11000000}, {}},
      {{7, 6, 0, 0, 96, 32, 12, 12000000}, {}},  // starts in the frame's left band
      {{8, 5, 0, 0, 32, 96, 12, 12000000}, {}},  // starts in the top band
      {{25, 19, 0, 0, 96, 96, 12, 12000000}, {{17, 13}, {18, 13}, {17, 14}, {18, 14}}},  // cut at the grid's edge
      {{27, 6, 0, 0, 32, 32, 12, 12000000}, {}},                                         // right of the grid
      {{26, 20, 0, 0, 2147483647, 2147483647, 12, 12000000}, {{18, 14}}},
      {{2147483647, 6, 0, 0, 2147483647, 32, 12, 12000000}, {}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> move(kW * kH, kCellFree);
    block_cells_under(c.tile, kW, kH, move);
    std::vector<Cell> blocked;
    // Cells are gathered row by row, so the expected lists must be in that order too: 17,13 and
    // 18,13 come before 17,14.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (move[y * kW + x] == kCellBlocked) blocked.push_back({x, y});
    EXPECT_EQ(blocked.size(), c.blocked.size()) << c.tile.col << "," << c.tile.row;
    EXPECT_TRUE(blocked == c.blocked) << c.tile.col << "," << c.tile.row;
  }
}

// Writes the floor's file while a part-way failure or drop is forced: how
// the writer ended and the floor folder's files just after, the writer
// still alive.
enum class Stop { FileSizeLimit, Dropped };

struct Stopped {
  TileFileProgress end = TileFileProgress::Failed;
  std::vector<std::string> folder;
};

Stopped write_stopped(const sample::Floor& f, Stop how) {
  TileFileWriter w;
  if (!w.start(kName, f.room_w_px, f.room_h_px, f.tiles)) return {};
  // One step must succeed first, and leave more to do, so that the stop comes with a write under
  // way. The floor therefore needs more than 300 tile lines.
  EXPECT_EQ(w.step(), TileFileProgress::More);
  // Returning destroys the writer unfinished, so clearing up is left to its destructor. The folder
  // is not listed here; the caller looks once the writer is gone.
  if (how == Stop::Dropped) return {TileFileProgress::More, {}};  // the game stopped mid-write
  // The disk fills: no file may grow past a few steps' lines.
  const FileSizeLimit full_disk(3 * 300 * 30);
  Stopped s;
  do s.end = w.step();
  while (s.end == TileFileProgress::More);
  // Listed while the writer is alive, which shows that the failing step itself removed the
  // temporary file and did not leave that to the destructor.
  s.folder = floor_folder();
  return s;
}

TEST_F(TileFile, AWriteStoppedPartWayLeavesTheOldFileOrNone) {
  const sample::Floor big = sample::make_floor(18, 3);
  const sample::Floor old = sample::make_floor(1, 4);
  for (const sample::Floor* f : {&big, &old}) {
    keep(f->objects);
    keep(f->minimap);
  }
  for (const bool had_file : {false, true}) {
    for (const Stop how : {Stop::FileSizeLimit, Stop::Dropped}) {
      // Each combination starts without a file, so nothing carries over from the round before.
      plat::file_delete(kName);
      std::string before;
      if (had_file) {
        TileFileWriter w;
        ASSERT_TRUE(w.start(kName, old.room_w_px, old.room_h_px, old.tiles));
        ASSERT_EQ(w.finish(), TileFileProgress::Done);
        before = *plat::read_text(kName);
      }
      const std::vector<std::string> only_old =
          had_file ? std::vector<std::string>{"dungeon_map_0"} : std::vector<std::string>{};
      const Stopped s = write_stopped(big, how);
      if (how == Stop::FileSizeLimit) {
        EXPECT_EQ(s.end, TileFileProgress::Failed);
        EXPECT_EQ(s.folder, only_old) << "a failed write removes its temporary file at once";
      }
      // Checked again after the writer is destroyed, which is the only folder check the dropped
      // write gets.
      EXPECT_EQ(floor_folder(), only_old) << "no temporary file is left behind";
      // A missing file counts as empty text here, matching the empty starting value; the folder
      // check above is what tells a missing file from an empty one.
      EXPECT_EQ(plat::read_text(kName).value_or(""), before);
    }
  }
}

}  // namespace
