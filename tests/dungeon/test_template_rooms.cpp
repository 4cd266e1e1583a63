// The 24 template rooms shipped in assets/rooms, checked on what the
// start-up capture makes of them: every model must let the floor builder
// stamp, link and stock a screen, the one-screen first floor included.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/kinds.h"
#include "dungeon/room_capture.h"
#include "dungeon/room_model_record.h"
#include "dungeon/state.h"
#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/room_templates.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/room.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "startup/rooms.h"
#include "tests/dungeon/capture_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// One screen in cells of 32 pixels, which makes 608 by 480.
constexpr int kW = 19, kH = 15;
// Tiles at this depth close an exit until it is used. The value also falls under the blocking
// depths, so it has to be tested before them.
constexpr double kPlugDepth = 1000000;
const std::string kRoomsDir = std::string(ZL_SOURCE_DIR) + "/assets/rooms";

using Cell = std::pair<int, int>;

bool blocking_depth(double depth) {
  // Rounded first, so 8999999.6 counts as 9000000 and is ground, while 8999999.4 blocks. Unlike in
  // the shrine room, a negative depth blocks here as well.
  const double d = plat::round_half_even(depth);
  return d > 11000000 || d < 9000000;
}

// One captured model read back from room_model_map.
class Model {
 public:
  // The tiles are read once, here, while counts and spots are looked up in the map when asked for.
  // A change to the map's tiles therefore needs a new Model to be seen.
  Model(int map, std::string prefix) : map_(map), prefix_(std::move(prefix)) { read_tiles(); }

  int num(const std::string& key) const {
    // A missing key reads as -999. As a count that gives an empty list, and as a coordinate it
    // lies outside the screen, so missing data shows up as a problem.
    return static_cast<int>(frame::zl_map_find_int(map_, prefix_ + key, -999));
  }
  // Builds keys such as exit_up_x_0 and exit_up_y_0 from the stem and runs from 0 up to the stored
  // count.
  std::vector<Cell> cells(const char* count_key, const char* stem) const {
    std::vector<Cell> out;
    for (int k = 0; k < num(count_key); ++k)
      out.push_back({num(std::string(stem) + "_x_" + std::to_string(k)), num(std::string(stem) + "_y_" + std::to_string(k))});
    return out;
  }
  static bool inside(Cell c) { return c.first >= 0 && c.first < kW && c.second >= 0 && c.second < kH; }

  // Several tiles can lie on one cell, so these flags add up. A plugged exit, for example, has
  // both ground and plug set.
  struct CellTiles {
    bool ground = false, plug = false, blocker = false, any = false;
  };
  // Does no bounds check of its own; callers test inside() first or use a cell they know to be on
  // the screen.
  const CellTiles& at(Cell c) const { return grid_[static_cast<size_t>(c.second * kW + c.first)]; }

  std::vector<std::string> tile_problems;

 private:
  void read_tiles() {
    grid_.assign(kW * kH, {});
    for (int k = 0; k < num("tile_n"); ++k) {
      const std::string s = "_" + std::to_string(k);
      const int x = num("tile_x" + s), y = num("tile_y" + s);
      const int w = num("tile_width" + s), h = num("tile_height" + s);
      const double depth = frame::zl_map_find(map_, prefix_ + "tile_depth" + s, 0).real();
      if (num("tile_set" + s) < 0) tile_problems.push_back("tile " + std::to_string(k) + " has no tile set");
      if (w % 32 || h % 32 || w <= 0 || h <= 0) tile_problems.push_back("tile " + std::to_string(k) + " is not whole cells");
      // Positions are in cells but sizes are in pixels, so a tile at column 4 that is 64 wide
      // covers columns 4 and 5.
      for (int cy = y; cy < y + h / 32; ++cy) {
        for (int cx = x; cx < x + w / 32; ++cx) {
          if (!inside({cx, cy})) {
            tile_problems.push_back("tile " + std::to_string(k) + " lies outside the screen");
            continue;
          }
          CellTiles& c = grid_[static_cast<size_t>(cy * kW + cx)];
          c.any = true;
          // The plug is asked about first, because blocking_depth() would also accept its depth
          // and the exit would look walled up.
          if (depth == kPlugDepth) c.plug = true;
          else if (blocking_depth(depth)) c.blocker = true;
          else c.ground = true;
        }
      }
    }
  }

  int map_;
  std::string prefix_;
  std::vector<CellTiles> grid_;
};

// Describes one wall: the keys its exits are stored under, the test that a cell lies on that wall,
// and the step from there into the room. From a right exit at (18, 7) the step leads to (17, 7).
struct ExitSide {
  const char* count_key;
  const char* stem;
  bool (*on_side)(Cell);
  Cell inward;
};

const ExitSide kSides[] = {
    {"exit_right_n", "exit_right", [](Cell c) { return c.first == kW - 1; }, {-1, 0}},
    {"exit_left_n", "exit_left", [](Cell c) { return c.first == 0; }, {1, 0}},
    {"exit_up_n", "exit_up", [](Cell c) { return c.second == 0; }, {0, 1}},
    {"exit_down_n", "exit_down", [](Cell c) { return c.second == kH - 1; }, {0, -1}},
};

// Spot kinds and how many of each a template offers at least: enough for
// the first floor (two chests, an egg, the stairs and two monsters on one
// screen) and, on average, for the deepest floors.
struct SpotKind {
  const char* count_key;
  const char* stem;
  int minimum;
  int maximum;
  bool blocks;  // the placed object stands in the walker's way
};
// 99 means there is no real upper limit. The chroma spot is the one kind that may be missing, and
// it may appear once at most.
const SpotKind kSpots[] = {
    {"charapos_n", "charapos", 2, 99, false}, {"chests_n", "chest", 4, 99, false},
    {"eggs_n", "egg", 2, 99, false},          {"monsters_n", "monster", 2, 99, false},
    {"npc_n", "npc", 1, 99, true},            {"rock_n", "rock", 1, 99, true},
    {"coins_n", "coin", 9, 99, false},        {"chroma_n", "chroma", 0, 1, true},
};

bool is_ring(Cell c) { return c.first == 0 || c.second == 0 || c.first == kW - 1 || c.second == kH - 1; }
// A corner belongs to two walls at once and its step inward stays on the outer ring, so it cannot
// serve as an exit.
bool is_corner(Cell c) { return (c.first == 0 || c.first == kW - 1) && (c.second == 0 || c.second == kH - 1); }

std::vector<Cell> neighbours(Cell c) {
  std::vector<Cell> out;
  for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
    Cell n{c.first + d.first, c.second + d.second};
    if (Model::inside(n)) out.push_back(n);
  }
  return out;
}

// What is wrong with a model, one line per problem (empty when none).
std::vector<std::string> model_problems(const Model& m) {
  // Starts with what reading the tiles turned up, then checks exits, walls and spots, and last
  // whether the walker can get around. Problems are gathered rather than stopping at the first, so
  // one run shows what is wrong with a template.
  std::vector<std::string> out = m.tile_problems;
  auto fail = [&out](const std::string& s) { out.push_back(s); };
  std::set<Cell> exits;
  for (const ExitSide& side : kSides) {
    const auto cells = m.cells(side.count_key, side.stem);
    if (cells.empty()) fail(std::string("no exit: ") + side.count_key);
    for (Cell c : cells) {
      exits.insert(c);
      const std::string at = std::string(side.stem) + " (" + std::to_string(c.first) + "," + std::to_string(c.second) + ")";
      // Being on the screen has to be checked too, since on_side looks at one coordinate only.
      // After this test both the exit and the cell inward of it can be looked up without leaving
      // the grid.
      if (!Model::inside(c) || !side.on_side(c) || is_corner(c)) {
        fail(at + " is not on its side");
        continue;
      }
      if (!m.at(c).plug) fail(at + " has no plug");
      if (!m.at(c).ground || m.at(c).blocker) fail(at + " has no open ground under its plug");
      const Cell in{c.first + side.inward.first, c.second + side.inward.second};
      if (!m.at(in).ground || m.at(in).blocker || m.at(in).plug) fail(at + " opens onto no open cell");
    }
  }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (!m.at({x, y}).any) fail("hole at (" + std::to_string(x) + "," + std::to_string(y) + ")");
      // The outer ring has to be solid apart from the listed exits, or the walker could leave the
      // screen where no neighbour is linked.
      if (is_ring({x, y}) && !exits.count({x, y}) && !m.at({x, y}).blocker)
        fail("open wall at (" + std::to_string(x) + "," + std::to_string(y) + ")");
    }

  std::set<Cell> spots, blocking;
  for (const SpotKind& k : kSpots) {
    const auto cells = m.cells(k.count_key, k.stem);
    const int n = static_cast<int>(cells.size());
    if (n < k.minimum || n > k.maximum) fail(std::string(k.count_key) + " is " + std::to_string(n));
    for (Cell c : cells) {
      const std::string at = std::string(k.stem) + " (" + std::to_string(c.first) + "," + std::to_string(c.second) + ")";
      if (!Model::inside(c) || is_ring(c)) {
        fail(at + " is not inside the walls");
        continue;
      }
      // The set is shared by all the kinds, so a chest and a monster on one cell are caught as
      // well as two chests.
      if (!spots.insert(c).second) fail(at + " shares its cell with another spot");
      if (k.blocks) blocking.insert(c);
      // Only the rock's alcove may stay plugged while no rock stands there.
      const bool plug_allowed = std::string(k.stem) == "rock";
      if (!m.at(c).ground || m.at(c).blocker || (m.at(c).plug && !plug_allowed)) fail(at + " is not on open ground");
    }
  }
  // A missing entry reads as -999 and is reported too.
  for (int k = 0; k < m.num("decor_n"); ++k)
    if (m.num("decor_obj_" + std::to_string(k)) != 0) fail("decor " + std::to_string(k) + " is not a sparkle");

  // With every exit open and every blocking object placed, the open cells
  // still form one area.
  auto passable = [&](Cell c) {
    // An exit's plug counts as open and any other plug as closed, so a rock's plugged alcove
    // cannot serve as a way through.
    const auto& t = m.at(c);
    return t.ground && !t.blocker && (!t.plug || exits.count(c)) && !blocking.count(c);
  };
  const auto starts = m.cells("charapos_n", "charapos");
  // Without a usable first start there is nothing to search from. The cause is already in the
  // list, as a count that is too low, a spot on bad ground or a shared cell.
  if (starts.empty() || !passable(starts[0])) return out;
  // Steps from the first start spot, with -1 for a cell not reached. The search spreads breadth
  // first, so the numbers are shortest walks, which the monster check below relies on.
  std::vector<int> dist(kW * kH, -1);
  std::deque<Cell> todo{starts[0]};
  dist[static_cast<size_t>(starts[0].second * kW + starts[0].first)] = 0;
  while (!todo.empty()) {
    Cell c = todo.front();
    todo.pop_front();
    for (Cell n : neighbours(c)) {
      int& d = dist[static_cast<size_t>(n.second * kW + n.first)];
      if (d < 0 && passable(n)) {
        d = dist[static_cast<size_t>(c.second * kW + c.first)] + 1;
        todo.push_back(n);
      }
    }
  }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (passable({x, y}) && dist[static_cast<size_t>(y * kW + x)] < 0)
        fail("open cell (" + std::to_string(x) + "," + std::to_string(y) + ") cannot be reached");
  // These cells are closed to the search, so they are judged by their neighbours: the walker needs
  // an open cell beside the object to get at it.
  for (Cell c : blocking) {
    bool reachable = false;
    for (Cell n : neighbours(c)) reachable = reachable || passable(n);
    if (!reachable) fail("blocking spot (" + std::to_string(c.first) + "," + std::to_string(c.second) + ") has no open side");
  }
  // A monster must not stand next to where the walker starts.
  for (Cell c : m.cells("monsters_n", "monster")) {
    const int d = Model::inside(c) ? dist[static_cast<size_t>(c.second * kW + c.first)] : -1;
    // Counted in steps walked, not in a straight line: 3 is too close and 4 is enough. A cell off
    // the screen or not reached has -1 and is passed over here.
    if (d >= 0 && d < 4) fail("monster (" + std::to_string(c.first) + "," + std::to_string(c.second) + ") close to the start");
  }
  return out;
}

// Prepares the level table and the room models but loads no files, so a test can choose its own
// directory before it runs the capture.
class TemplateRoomsTest : public CaptureFixture {
 protected:
  void SetUp() override {
    CaptureFixture::SetUp();
    gamedata::db_level_rooms_create();
    gamedata::room_models_construct();
  }
};

TEST_F(TemplateRoomsTest, EveryTemplateRoomFileLoads) {
  // At least 24, because the directory holds the shrine room as well.
  EXPECT_GE(plat::rooms_load_dir(kRoomsDir), 24);
  // Room assets 4 to 27 are the 24 templates.
  for (int asset = 4; asset <= 27; ++asset) {
    const char* name = frame::room_name(asset);
    ASSERT_NE(name, nullptr);
    const plat::RoomDef* room = plat::room_find(name);
    ASSERT_NE(room, nullptr) << name;
    EXPECT_EQ(room->width, 19 * 32) << name;
    EXPECT_EQ(room->height, 15 * 32) << name;
    int copies = 0;
    for (const auto& inst : room->instances) {
      copies += inst.kind == "objRoomModelCopy";
      EXPECT_TRUE(plat::kind_known(inst.kind)) << name << " places " << inst.kind;
    }
    EXPECT_EQ(copies, 1) << name;
  }
  for (const auto& line : plat::log_lines()) ADD_FAILURE() << line;
}

TEST_F(TemplateRoomsTest, CaptureVisitsTheTemplatesInListOrderAndEndsInTheWarnings) {
  ASSERT_GE(plat::rooms_load_dir(kRoomsDir), 24);
  run_capture();
  ASSERT_EQ(dungeon::capture_entry_count(), 24);
  std::vector<std::string> expected;
  for (int e = 0; e < 24; ++e) expected.push_back(dungeon::capture_entry_room(e));
  expected.push_back(startup::kRoomWarnings);
  EXPECT_EQ(visited, expected);
  // The last room visited is the warnings room, which is not held to the capture speed. Writing i
  // + 1 < size() also keeps an empty list from wrapping around.
  for (size_t i = 0; i + 1 < visited.size(); ++i) EXPECT_EQ(speeds[i], dungeon::kCaptureRoomSpeed) << visited[i];
  EXPECT_EQ(dungeon::state().room_model_index, 23);
}

TEST_F(TemplateRoomsTest, EveryCapturedModelMeetsTheFloorBuildersNeeds) {
  ASSERT_GE(plat::rooms_load_dir(kRoomsDir), 24);
  run_capture();
  const int map = gamedata::state().room_model_map;
  std::set<int> right_exit_counts;
  for (int t = 0; t < 24; ++t) {
    ASSERT_TRUE(dungeon::room_model_captured(0, t)) << t;
    const Model m(map, dungeon::room_model_prefix(0, t));
    for (const auto& p : model_problems(m)) ADD_FAILURE() << "template " << t << ": " << p;
    // The check above asks for at least one exit per side, so two different counts in this set
    // mean that some template has two or more on its right.
    right_exit_counts.insert(m.num("exit_right_n"));
  }
  // The linking picks among several exits of a side; some templates offer it.
  EXPECT_GT(right_exit_counts.size(), 1u);
}

// The checker itself must catch the faults it is there for.
TEST_F(TemplateRoomsTest, TheModelCheckCatchesBrokenTemplates) {
  ASSERT_GE(plat::rooms_load_dir(kRoomsDir), 24);
  run_capture();
  const int map = gamedata::state().room_model_map;
  const std::string p = dungeon::room_model_prefix(0, 0);
  // The template must pass untouched first; otherwise the faults below would prove nothing.
  ASSERT_TRUE(model_problems(Model(map, p)).empty());
  const struct {
    const char* name;
    // Changes the captured data in the map, not the room file. Adding an existing key replaces its
    // value, so chests_n set to 3 falls one short of the minimum of 4.
    void (*spoil)(int map, const std::string& p);
  } faults[] = {
      {"no walker start", [](int m, const std::string& p) { frame::zl_map_add(m, p + "charapos_n", 0); }},
      {"exit off its side", [](int m, const std::string& p) { frame::zl_map_add(m, p + "exit_up_y_0", 1); }},
      {"no left exit", [](int m, const std::string& p) { frame::zl_map_add(m, p + "exit_left_n", 0); }},
      {"too few chests", [](int m, const std::string& p) { frame::zl_map_add(m, p + "chests_n", 3); }},
      {"no rock spot", [](int m, const std::string& p) { frame::zl_map_add(m, p + "rock_n", 0); }},
      {"spot on a wall", [](int m, const std::string& p) { frame::zl_map_add(m, p + "chest_x_0", 0); }},
      {"plug removed", [](int m, const std::string& p) {
         // Find the plug tile of the first up exit and turn it into ground.
         const int x = static_cast<int>(frame::zl_map_find_int(m, p + "exit_up_x_0", 0));
         // Looks for the tile in row 0 at the exit's column that has the plug's depth. The new
         // depth lies within the ground range, so the exit keeps its floor and loses just its
         // plug.
         for (int k = 0; k < frame::zl_map_find_int(m, p + "tile_n", 0); ++k) {
           const std::string s = "_" + std::to_string(k);
           if (frame::zl_map_find_int(m, p + "tile_x" + s, -1) == x && frame::zl_map_find_int(m, p + "tile_y" + s, -1) == 0 &&
               frame::zl_map_find_int(m, p + "tile_depth" + s, 0) == kPlugDepth)
             frame::zl_map_add(m, p + "tile_depth" + s, 10000000);
         }
       }},
  };
  for (const auto& f : faults) {
    // Wipes the map and captures template 0 again before each fault, so a problem found belongs to
    // this fault and not to the one before.
    plat::map_get(map)->clear();
    dungeon::state().room_model_index = 0;
    rt.start_room(dungeon::capture_entry_room(0));
    rt.frame(1.0 / 120);  // copies template 0 again
    f.spoil(map, p);
    EXPECT_FALSE(model_problems(Model(map, p)).empty()) << f.name;
  }
}

// A template file that does not parse is reported and left out; the other
// rooms load and the capture passes over the missing one.
TEST_F(TemplateRoomsTest, AMalformedRoomFileIsReportedAndSkipped) {
  const std::string dir = testenv::fresh_dir("rooms");
  for (const auto& entry : fs::directory_iterator(kRoomsDir)) fs::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
  // Three ways to be broken: text that ends in the middle, valid JSON with a tile that has too few
  // values, and valid JSON that is no room object.
  const struct {
    const char* file;
    const char* text;
  } broken[] = {
      {"rm_dungeon_t05.json", "{\"name\": \"rm_dungeon_t05\", \"tiles\": [[\"bg_tiles_dungeon\", 4, 4"},
      {"rm_dungeon_t11.json", "{\"name\": \"rm_dungeon_t11\", \"tiles\": [[\"bg_tiles_dungeon\", 4, 4, 32]]}"},
      {"rm_dungeon_t23.json", "[1, 2, 3]"},
  };
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the directory is loaded.
  for (const auto& b : broken) std::ofstream(dir + "/" + b.file, std::ios::trunc) << b.text;

  EXPECT_EQ(plat::rooms_load_dir(dir), 22);  // 21 templates and the shrine room
  int reported = 0;
  for (const auto& line : plat::log_lines())
    for (const auto& b : broken) reported += line.find(b.file) != std::string::npos && line.find("skipped") != std::string::npos;
  EXPECT_EQ(reported, 3);

  run_capture();
  EXPECT_EQ(rt.room_name(), startup::kRoomWarnings);
  // Template 23 is the last in the list, so the capture also has to finish properly when there is
  // no room to end on.
  for (int t = 0; t < 24; ++t) EXPECT_EQ(dungeon::room_model_captured(0, t), t != 5 && t != 11 && t != 23) << t;
  EXPECT_EQ(dungeon::state().room_model_index, 23);
}

}  // namespace
