// Headless runs on the dungeon's floors over the folder the map's first
// walk leaves (the tutorial floor stored in its two files): the tutorial
// floor walked with the arrow keys, coins and a chest picked up and a
// monster walked into, which ends in the battle room with the floor stored
// and the battle handed over; and the tutorial floor's stairs taken to
// floor 2, whose dungeon menu and minimap are shot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_files.h"
#include "dungeon/floor_grid.h"
#include "dungeon/floor_records.h"
#include "dungeon/minimap_layout.h"
#include "dungeon/objects_file.h"
#include "frame/state.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "startup/ctrl_init.h"
#include "startup/save_set.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using dungeon::Cell;

constexpr int kMapWalkFrames = 900;
// The walk: the last step starts in frame 1505 and meets the monster, the
// touch's shot is taken after frame 1537 and the battle room is entered at
// the end of frame 1547; the run ends there, before the battle room's own
// first frame.
constexpr int kTouchedFrames = 1541;
constexpr int kWalkFrames = 1548;
// The stairs: floor 2 is ready by frame 1300, the minimap's shot is taken
// after frame 1560.
constexpr int kStairsFrames = 1570;
// How far a translucent panel may let what is under it through, in levels.
constexpr int kPanelTolerance = 30;
// The coins' and chests' pictures may differ a little from their strips
// where the shot scales them twice over.
constexpr int kPictureTolerance = 48;

// The folder the first run, the home's first steps and the map's first
// walk leave: the tutorial floor generated and stored, the avatar on area 1.
std::string map_walk_folder(const std::string& name) {
  const std::string dir = playrun::home_steps_folder(name);
  EXPECT_EQ(playrun::run_game(dir, kMapWalkFrames, playrun::script_path("map_first_walk.txt")), 0);
  return dir;
}

// A copy of a folder under a fresh one of its own.
std::string copy_of(const std::string& dir, const std::string& name) {
  const std::string copy = testenv::fresh_dir(name);
  std::filesystem::copy(dir, copy, std::filesystem::copy_options::recursive);
  return copy;
}

nlohmann::json dump_of(const std::string& dir) { return nlohmann::json::parse(testenv::read_file(dir + "state.json")); }

// The floor's stored objects, read back from the objects file of a folder;
// nullopt when the file is missing or fails its digest.
std::optional<dungeon::FloorRecords> stored_records(const std::string& dir) {
  const std::string bytes = testenv::read_file(dir + "data/" + dungeon::objects_file_name(0));
  const auto decoded = dungeon::decode_objects_file(bytes);
  if (!decoded || !decoded->digest_matches) return std::nullopt;
  dungeon::FloorRecords r = dungeon::read_floor_records(decoded->objects);
  plat::map_destroy(dungeon::take_minimap(decoded->objects));
  plat::map_destroy(decoded->objects);
  return r;
}

Cell cell_of(Cell centre) { return dungeon::grid_cell_at(centre.x, centre.y); }

// What the main save of a folder holds of the walk's rewards.
struct Purse {
  double coins = 0;
  double herbs = 0;  // units of item 14, the chest's reward
};
Purse saved_purse(const std::string& dir) {
  const std::string data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  Purse p;
  EXPECT_EQ(startup::zl_game_load_all(), 1) << dir;
  p.coins = gamedata::state().coins;
  p.herbs = gamedata::inventory_item_get_units(14);
  plat::set_data_dir(data_dir);
  plat::containers_reset();
  return p;
}

// The floor's view while the walker stands on a cell: 427 x 240 room
// pixels centred on the walker, drawn twice over on the 853 x 480 GUI.
struct WalkerView {
  double left = 0, top = 0;
  explicit WalkerView(Cell walker) {
    const Cell c = dungeon::FloorGrid::cell_centre(walker);
    left = c.x - 427 / 2.0;
    top = c.y - 240 / 2.0;
  }
  // A floor object's picture: its strip's origin is the top-left corner
  // of the cell whose centre the record holds.
  testshot::Placed at(const std::string& sprite, Cell centre) const {
    const double half = dungeon::kCellPixels / 2.0;
    return {sprite, 0, (centre.x - half - left) * 2, (centre.y - half - top) * 2, 2, 2};
  }
  // Inside the view, clear of the status bar, the banner and the buttons.
  bool clear(Cell room_point) const {
    const double x = (room_point.x - left) * 2, y = (room_point.y - top) * 2;
    return x > 40 && x < 760 && y > 80 && y < 440;
  }
};

// Whether a shot shows any frame of a sprite's picture at a place, give or
// take the GUI pixel or two by which the view snaps to render pixels.
bool shows_any_frame(const testshot::Shot& shot, const testshot::Placed& p) {
  constexpr int kSnapX = 2, kSnapY = 1;
  const int frames = plat::sprite(p.sprite) ? plat::sprite(p.sprite)->frames : 0;
  for (int f = 0; f < frames; ++f)
    for (int dy = -kSnapY; dy <= kSnapY; ++dy)
      for (int dx = -kSnapX; dx <= kSnapX; ++dx) {
        testshot::Placed q = p;
        q.frame = f;
        q.gui_x += dx;
        q.gui_y += dy;
        if (testshot::shows_picture(shot, q, kPictureTolerance)) return true;
      }
  return false;
}

// Checks a shot taken with the walker standing on `walker`: every coin and
// chest the floor was generated with, in view and clear of the walker,
// shows its picture exactly when the stored floor still holds it; returns
// how many were found taken and how many kept.
std::pair<int, int> expect_pickups_shown(const std::string& shot_path, Cell walker,
                                         const dungeon::FloorRecords& generated, const dungeon::FloorRecords& stored) {
  testshot::Shot shot;
  EXPECT_TRUE(shot.load(shot_path)) << shot_path;
  const WalkerView view(walker);
  int taken = 0, kept = 0;
  const auto check = [&](const char* sprite, Cell pos, bool still_there) {
    const Cell c = cell_of(pos);
    if (!view.clear(pos) || (c.x == walker.x && (c.y == walker.y || c.y == walker.y - 1))) return;
    EXPECT_EQ(shows_any_frame(shot, view.at(sprite, pos)), still_there)
        << shot_path << ": " << sprite << " on " << c.x << ", " << c.y;
    ++(still_there ? kept : taken);
  };
  for (size_t i = 0; i < generated.coins.size(); ++i)
    if (generated.coins[i]) check("spr_do_coin", generated.coins[i]->pos, i < stored.coins.size() && stored.coins[i]);
  for (size_t i = 0; i < generated.chests.size(); ++i)
    if (generated.chests[i])
      check("spr_do_chest", generated.chests[i]->pos, i < stored.chests.size() && stored.chests[i]);
  return {taken, kept};
}

// The darkest channel over a grid of points of a shot's floor area.
int darkest_channel(const std::string& shot_path) {
  testshot::Shot shot;
  EXPECT_TRUE(shot.load(shot_path)) << shot_path;
  int darkest = 255;
  for (double y = 60; y < 440; y += 20)
    for (double x = 20; x < 760; x += 20) {
      const testshot::Rgb c = shot.at(x, y);
      darkest = std::min({darkest, c.r, c.g, c.b});
    }
  return darkest;
}

// From the home to the tutorial floor, restored from its files, and along
// it with the arrow keys: left until the wall, down, west along a row,
// down a column over three coins into a chest, back up and into a
// monster. A copy of the folder is run to just after the touch, when the
// walker is frozen on the cell it was stepping into and the battle is
// handed over; the whole run ends in the battle room with the floor stored
// as it was at the touch and the main set saved with the rewards.
TEST(FloorRun, TheTutorialFloorIsWalkedWithTheArrowKeysIntoABattle) {
  const std::string dir = map_walk_folder("floor_walk");
  const auto generated = stored_records(dir);
  ASSERT_TRUE(generated);
  const Purse before = saved_purse(dir);
  const std::string script = playrun::script_path("floor_walk.txt");

  const std::string touched_dir = copy_of(dir, "floor_walk_touched");
  ASSERT_EQ(playrun::run_game(touched_dir, kTouchedFrames, script), 0);
  const nlohmann::json touched = dump_of(touched_dir);
  EXPECT_EQ(touched["room"], "rm_GereratedLevel");
  EXPECT_EQ(touched["floor"]["source"], "restored");
  EXPECT_EQ(touched["walker"], nlohmann::json::parse(R"({"cell":{"x":2,"y":3},"direction":270,"frozen":true})"))
      << "stopped in mid-step, it stands for the cell it was stepping into";
  EXPECT_EQ(touched["prompt"], "none");

  ASSERT_EQ(playrun::run_game(dir, kWalkFrames, script), 0);
  const nlohmann::json dump = dump_of(dir);
  EXPECT_EQ(dump["room"], "rm_Battle");
  EXPECT_EQ(dump["unknown_text_frames"], nlohmann::json::array());
  EXPECT_EQ(dump["walker"], nullptr) << "the battle room has no walker";
  EXPECT_EQ(dump["floor"]["taken"], nlohmann::json::parse(R"({"coins":3,"chests":1,"eggs":0})"));
  EXPECT_EQ(dump["floor"]["taken"], touched["floor"]["taken"]);

  // Both files of the floor are on disk, the objects file as the floor
  // stood at the touch: the walker and the monster on the walker's cell,
  // the coins of column 1 and the chest below them gone.
  EXPECT_TRUE(std::filesystem::exists(dir + "data/" + dungeon::tile_file_name(0)));
  const auto stored = stored_records(dir);
  ASSERT_TRUE(stored);
  EXPECT_EQ(cell_of(stored->chara), (Cell{2, 3}));
  std::vector<Cell> taken_coins;
  for (size_t i = 0; i < generated->coins.size(); ++i)
    if (generated->coins[i] && !stored->coins[i]) taken_coins.push_back(cell_of(generated->coins[i]->pos));
  EXPECT_EQ(taken_coins, (std::vector<Cell>{{1, 10}, {1, 11}, {1, 12}}));
  ASSERT_EQ(stored->chests.size(), 2u);
  EXPECT_TRUE(stored->chests[0]);
  EXPECT_FALSE(stored->chests[1]);
  const dungeon::MonsterRecord* fought = nullptr;
  for (const auto& m : stored->monsters)
    if (m && cell_of(m->pos) == cell_of(stored->chara)) fought = &*m;
  ASSERT_NE(fought, nullptr) << "the monster that touched the walker stands on its cell";

  // The hand-over: a wild battle against that monster's team, flight
  // allowed, no rewards, back to the floor afterwards.
  const nlohmann::json& handover = dump["battle_handover"];
  EXPECT_EQ(handover["enemies"], touched["battle_handover"]["enemies"]) << "as the touch handed it over";
  EXPECT_EQ(handover["battle_kind"], 0);
  EXPECT_EQ(handover["flee"], 1);
  EXPECT_EQ(handover["rewards"], nlohmann::json::array());
  EXPECT_EQ(handover["dg_room_from"], "rm_GereratedLevel");
  ASSERT_EQ(handover["enemies"].size(), static_cast<size_t>(fought->team_members));
  for (int k = 0; k < fought->team_members; ++k) {
    const dungeon::MonsterMember& m = fought->members[static_cast<size_t>(k)];
    EXPECT_EQ(handover["enemies"][k], nlohmann::json({{"type", 0},
                                                      {"kind", m.kind},
                                                      {"stage", m.stage},
                                                      {"version", m.version},
                                                      {"level", m.level},
                                                      {"crystal", m.crystal}}));
  }

  // The main set was saved on the way into the battle, with the three
  // coins and the chest's herb.
  const Purse after = saved_purse(dir);
  double coins_value = 0;
  for (size_t i = 0; i < generated->coins.size(); ++i)
    if (generated->coins[i] && !stored->coins[i]) coins_value += generated->coins[i]->value;
  EXPECT_DOUBLE_EQ(after.coins - before.coins, coins_value);
  EXPECT_DOUBLE_EQ(after.herbs - before.herbs, generated->chests[1]->amount);
  EXPECT_EQ(dump["coins"], after.coins);

  // The shots: back on (1, 10) the coins passed and the chest are gone and
  // the coins beside them shown; on (2, 2) the other chest is shown; at
  // the touch the floor is washed towards white.
  plat::assets_load_manifests();
  const auto [taken, kept] = expect_pickups_shown(dir + "floor_walk_taken.png", {1, 10}, *generated, *stored);
  EXPECT_GE(taken, 3);
  EXPECT_GE(kept, 2);
  const auto [taken2, kept2] = expect_pickups_shown(dir + "floor_walk_chest.png", {2, 2}, *generated, *stored);
  EXPECT_GE(kept2, 2);
  (void)taken2;
  EXPECT_LT(darkest_channel(dir + "floor_walk_chest.png"), 90) << "the walls are dark on the floor";
  EXPECT_GT(darkest_channel(dir + "floor_walk_touch.png"), 110) << "the white cover is coming up";
}

// A menu tile's face where no icon or text lies on it: near its right
// edge, above the middle. Tiles stand 150 GUI units either side of the
// centre in rows 80 apart, the bottom row at 365.
testshot::Rgb tile_face(const testshot::Shot& shot, int row, bool left) {
  const double cx = shot.gui_width() / 2 + (left ? -150 : 150);
  return shot.at(cx + 125, 365 - 80.0 * row - 20);
}

// Whether a minimap screen's picture shows at its place: a flat stretch of
// its upper-left quarter, away from the avatar and the marks.
::testing::AssertionResult shows_minimap_screen(const testshot::Shot& shot, const char* sprite, double gx,
                                                double gy) {
  const plat::Sprite* s = plat::sprite(sprite);
  if (!s) return ::testing::AssertionFailure() << "no sprite " << sprite;
  const auto texel = testshot::flat_texel_in(sprite, 0, 0, s->width / 4, s->height / 4);
  if (!texel) return ::testing::AssertionFailure() << sprite << " has no flat corner";
  constexpr double kHalf = 0.5;
  const testshot::Placed p{sprite, 0, gx, gy, kHalf, kHalf};
  return testshot::shows_face(shot, p, (texel->first - s->xorigin) * kHalf, (texel->second - s->yorigin) * kHalf,
                              playrun::kFaceTolerance);
}

// From the tutorial floor up its stairs with the arrow keys: their prompt,
// the question and "Go up" lead to floor 2, two by two screens, generated
// and stored, with the main set saved on it. Its dungeon menu shows the
// entries of a floor above the first (back to floor 1 and saving, no
// teleport) and its minimap the four screens, the walker's one visited.
TEST(FloorRun, TheStairsLeadToFloorTwoWithItsMenuAndMinimap) {
  const std::string dir = map_walk_folder("floor_stairs");
  ASSERT_EQ(playrun::run_game(dir, kStairsFrames, playrun::script_path("floor_stairs.txt")), 0);
  const nlohmann::json dump = dump_of(dir);
  EXPECT_EQ(dump["room"], "rm_GereratedLevel");
  EXPECT_EQ(dump["unknown_text_frames"], nlohmann::json::array());
  EXPECT_EQ(dump["dungeon"]["floor"], 2);
  EXPECT_EQ(dump["dungeon"]["record"], 2);
  EXPECT_EQ(dump["floor"]["source"], "generated");
  EXPECT_EQ(dump["floor"]["screens"], nlohmann::json::parse("[2,2]"));
  EXPECT_EQ(dump["floor"]["taken"], nlohmann::json::parse(R"({"coins":0,"chests":0,"eggs":0})"));
  EXPECT_EQ(dump["overlay"], "DungeonMap");
  EXPECT_EQ(dump["walker"]["frozen"], true) << "the minimap holds the walker";
  EXPECT_EQ(dump["walker"]["cell"]["x"], dump["floor"]["walker"][0]);
  EXPECT_EQ(dump["walker"]["cell"]["y"], dump["floor"]["walker"][1]);

  // The stored floor is floor 2's, and the main set was saved on it.
  EXPECT_TRUE(std::filesystem::exists(dir + "data/" + dungeon::tile_file_name(0)));
  const auto stored = stored_records(dir);
  ASSERT_TRUE(stored);
  EXPECT_EQ(cell_of(stored->stairs), (Cell{dump["floor"]["stairs"][0], dump["floor"]["stairs"][1]}));
  EXPECT_EQ(static_cast<int>(stored->chests.size()), dump["floor"]["chests"]);
  const std::string data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(gamedata::state().dungeon_floor[0], 2);
  plat::set_data_dir(data_dir);
  plat::containers_reset();

  plat::assets_load_manifests();
  testshot::Shot shot;
  // The menu's tiles: pressable ones in the panel colour, the others
  // dimmed over the floor.
  ASSERT_TRUE(shot.load(dir + "floor_menu.png"));
  const testshot::Rgb back = testshot::rgb_of(frame::Palette{}.color_back);
  const struct {
    const char* entry;
    int row;
    bool left, enabled;
  } tiles[] = {{"teleport", 0, true, false}, {"save", 0, false, true},   {"back to floor 1", 1, true, true},
               {"locked", 1, false, false},  {"locked", 2, true, false}, {"locked", 2, false, false}};
  for (const auto& t : tiles) {
    const testshot::Rgb c = tile_face(shot, t.row, t.left);
    EXPECT_EQ(std::max({std::abs(c.r - back.r), std::abs(c.g - back.g), std::abs(c.b - back.b)}) <= kPanelTolerance,
              t.enabled)
        << t.entry << " shows " << c.r << ", " << c.g << ", " << c.b;
  }

  // The minimap: four screens, the walker's one visited.
  ASSERT_TRUE(shot.load(dir + "floor_minimap.png"));
  const Cell walker_screen{static_cast<int>(dump["floor"]["walker"][0]) / 20,
                           static_cast<int>(dump["floor"]["walker"][1]) / 16};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const bool visited = Cell{i, j} == walker_screen;
      const double gx = dungeon::minimap_screen_x(i, 2, shot.gui_width() / 2), gy = dungeon::minimap_screen_y(j, 2);
      EXPECT_TRUE(shows_minimap_screen(shot, visited ? "spr_minimap_visited" : "spr_minimap_unvisited", gx, gy))
          << "screen " << i << ", " << j;
    }
}

}  // namespace
