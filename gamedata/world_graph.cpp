/*
 * Stores a world's areas and the paths between them in a keyed map, hands out their fields, and
 * finds the walk from one area to another. db_worlds_create copies the fixed rows into the map
 * first and derives the open and intro flags from it afterwards. The map holds the fixed facts of
 * an area, while the flags are vectors in the shared state, read by level_is_unlocked and
 * level_intro_pending. world_route searches the map depth first from the destination back to the
 * start, which makes the steps come out in walking order.
 */
#include "gamedata/world_graph.h"

#include <array>
#include <set>

#include "frame/keyed_map.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"

namespace gamedata {

namespace {

constexpr int kGameWorlds = 1;
constexpr int kMaxEdges = 3;

// One end's view of a path. Each path of world 0 is listed in both of its areas with the same
// asset number and opposite signs of pathkind: area 0 has {1, 0, -1} and area 1 has {0, 0, +1}.
struct Edge {
  int neighbour;
  int path;
  int pathkind;
};

struct AreaRow {
  int kind;
  const char* public_id;
  double x, y;
  int default_playable;
  // How many entries of `edges` are real. The unused ones are zeroed and would look like edges to
  // area 0, so store_area copies only this many and the search reads the stored count.
  int paths;
  std::array<Edge, kMaxEdges> edges;
};

// World 0: a tree of 12 areas from the shop (0) to the last dungeon (9),
// with two event areas off the main road.
constexpr std::array<AreaRow, 12> kWorld0 = {{
    {kAreaShop, "", 180, 214, 1, 1, {{{1, 0, -1}}}},
    {kAreaDungeon, "1", 166, 151, 1, 2, {{{0, 0, +1}, {2, 1, +1}}}},
    {kAreaBoss, "2", 237, 129, 0, 3, {{{1, 1, -1}, {3, 2, +1}, {10, 3, +1}}}},
    {kAreaPuzzle, "3", 282, 206, 0, 2, {{{2, 2, -1}, {4, 4, +1}}}},
    {kAreaBoss, "4", 312, 143, 0, 2, {{{3, 4, -1}, {5, 5, +1}}}},
    {kAreaDungeon, "5", 374, 181, 0, 2, {{{4, 5, -1}, {6, 6, +1}}}},
    {kAreaLair, "6", 427, 104, 0, 2, {{{5, 6, -1}, {7, 7, +1}}}},
    {kAreaMinigame, "7", 512, 151, 0, 3, {{{6, 7, -1}, {8, 9, +1}, {11, 8, +1}}}},
    {kAreaBoss, "8", 542, 120, 0, 2, {{{7, 9, -1}, {9, 10, +1}}}},
    {kAreaDungeon, "S", 621, 168, 0, 1, {{{8, 10, -1}}}},
    {kAreaZorletEvent, "EX1", 300, 84, 0, 1, {{{2, 3, -1}}}},
    {kAreaZorletEvent, "EX2", 468, 210, 0, 1, {{{7, 8, -1}}}},
}};

// The walker of a new game starts at the shop.
constexpr std::array<int, kGameWorlds> kStartArea = {0};

struct KindLabel {
  int kind;
  const char* key;
};
constexpr std::array<KindLabel, 7> kKindLabels = {{{kAreaShop, "z_shop"},
                                                   {kAreaDungeon, "z_kind_dungeon"},
                                                   {kAreaLair, "z_kind_lair"},
                                                   {kAreaPuzzle, "z_kind_puzzle"},
                                                   {kAreaBoss, "z_kind_boss"},
                                                   {kAreaZorletEvent, "z_kind_zorlet_event"},
                                                   {kAreaMinigame, "z_kind_minigame"}}};

int graph() { return state().db_world_map; }

// Builds the key with the same function as the getters, so both sides spell it alike: the x of
// area 3 is stored under "w0_l3_x".
void add(int world, int area, const std::string& field, const plat::Value& v) {
  frame::zl_map_add(graph(), world_area_key(world, area, field), v);
}

void store_area(int world, int area, const AreaRow& r) {
  add(world, area, "kind", r.kind);
  add(world, area, "public_id", r.public_id);
  add(world, area, "x", r.x);
  add(world, area, "y", r.y);
  add(world, area, "paths", r.paths);
  for (int i = 0; i < r.paths; ++i) {
    const Edge& e = r.edges[static_cast<size_t>(i)];
    add(world, area, key_of("path_", i), e.neighbour);
    add(world, area, key_of("pathtodo_", i), e.path);
    add(world, area, key_of("pathkind_", i), e.pathkind);
  }
  add(world, area, "default_playable", r.default_playable);
}

int read_int(int world, int area, const std::string& field, double def) {
  return frame::zl_map_find_whole(graph(), world_area_key(world, area, field), def);
}

// Needs game_worlds and the stored areas in place, as it reads both. Each area gets exactly one of
// the two flags: areas 0 and 1 start open with no scene waiting, while areas 2 to 11 start closed
// with theirs pending.
void set_start_flags() {
  State& st = state();
  // Assigning fresh rows puts the flags back to their starting values on a second run; pushing
  // onto the old rows would double them.
  st.level_unlocked.assign(static_cast<size_t>(st.game_worlds), {});
  st.level_intro_unlock.assign(static_cast<size_t>(st.game_worlds), {});
  for (int w = 0; w < st.game_worlds; ++w) {
    for (int a = 0; a < world_get_levels(w); ++a) {
      const int open = world_area_get_default_playable(w, a) != 0 ? 1 : 0;
      st.level_unlocked[static_cast<size_t>(w)].push_back(open);
      st.level_intro_unlock[static_cast<size_t>(w)].push_back(1 - open);
    }
  }
}

// A world or area outside the vectors reads 0, so an unknown area is neither open nor waiting for
// its scene.
int flag(const std::vector<std::vector<int>>& flags, int world, int area) {
  if (world < 0 || world >= static_cast<int>(flags.size())) return 0;
  const auto& row = flags[static_cast<size_t>(world)];
  return area >= 0 && area < static_cast<int>(row.size()) ? row[static_cast<size_t>(area)] : 0;
}

// Missing edge fields read these: a neighbour that is no area, no asset,
// and an asset that runs away from the area.
constexpr int kNoNeighbour = -100;
constexpr int kNoAsset = -1;
constexpr int kDefaultPathkind = 1;

// One depth-first search step towards `start` from `area`: true when some
// edge of `area` leads there. The edges are appended on the way back, so the
// one next to the start comes first; each is the record of the area nearer
// the destination. `branch` holds the areas of the current branch.
bool search_towards(int world, int area, int start, std::set<int>& branch, std::vector<RouteStep>& steps) {
  // The start adds no step of its own; the areas that led here append theirs as the calls return.
  if (area == start) return true;
  branch.insert(area);
  bool found = false;
  const int edges = world_area_get_paths(world, area);
  // The loop goes on after a hit, so the steps form a single route only while one way links the
  // two areas, as in the tree of world 0.
  for (int i = 0; i < edges; ++i) {
    const int neighbour = read_int(world, area, key_of("path_", i), kNoNeighbour);
    // Paths are listed at both ends, so without the branch check the search would step back to the
    // area it came from and never finish. A missing neighbour has no paths of its own and ends as
    // a dead end.
    if (branch.count(neighbour) != 0 || !search_towards(world, neighbour, start, branch, steps)) continue;
    const int asset = read_int(world, area, key_of("pathtodo_", i), kNoAsset);
    const int pathkind = read_int(world, area, key_of("pathkind_", i), kDefaultPathkind);
    // +1: the asset runs from this area towards the start, against the walk.
    steps.push_back(RouteStep{neighbour, area, asset, pathkind > 0});
    found = true;
  }
  // Keeps the set down to the areas between the destination and the current one, so a later branch
  // may still pass through this area.
  branch.erase(area);
  return found;
}

}  // namespace

void db_worlds_create() {
  State& st = state();
  renew_map(st.db_world_map);
  st.game_worlds = kGameWorlds;
  frame::zl_map_add(graph(), world_key(0, "levels"), static_cast<int>(kWorld0.size()));
  for (int a = 0; a < static_cast<int>(kWorld0.size()); ++a) store_area(0, a, kWorld0[static_cast<size_t>(a)]);
  st.default_chara_position.assign(kStartArea.begin(), kStartArea.end());
  set_start_flags();
}

std::string world_key(int world, const std::string& field) { return key_of("w", world, "_", field); }

std::string world_area_key(int world, int area, const std::string& field) {
  return key_of("w", world, "_l", area, "_", field);
}

int world_get_levels(int world) {
  return frame::zl_map_find_whole(graph(), world_key(world, "levels"), 0);
}

int world_area_get_kind(int world, int area, int def) { return read_int(world, area, "kind", def); }

std::string world_area_get_public_id(int world, int area, const std::string& def) {
  return frame::zl_map_find(graph(), world_area_key(world, area, "public_id"), def).str();
}

double world_area_get_x(int world, int area, double def) {
  return frame::zl_map_find(graph(), world_area_key(world, area, "x"), def).real();
}

double world_area_get_y(int world, int area, double def) {
  return frame::zl_map_find(graph(), world_area_key(world, area, "y"), def).real();
}

int world_area_get_paths(int world, int area) { return read_int(world, area, "paths", 0); }
// The defaults here and in the pathkind getter differ from those of the search: a missing edge
// reads -1 and 0 here, but -100 and 1 there.
int world_area_get_path(int world, int area, int i) { return read_int(world, area, key_of("path_", i), -1); }
int world_area_get_pathtodo(int world, int area, int i) {
  return read_int(world, area, key_of("pathtodo_", i), -1);
}
int world_area_get_pathkind(int world, int area, int i) {
  return read_int(world, area, key_of("pathkind_", i), 0);
}
int world_area_get_default_playable(int world, int area) { return read_int(world, area, "default_playable", 0); }

// Worlds are shown counting from 1, so area 9 of world 0 is labelled "1-S".
std::string world_area_label(int world, int area, const std::string& missing) {
  return key_of(world + 1, "-", world_area_get_public_id(world, area, missing));
}

std::string world_area_name_key(int world, int area) { return key_of("level_name_w", world, "_lv", area); }

// A kind without a row in kKindLabels gives an empty key, so a new area kind needs its row there.
std::string world_area_kind_key(int kind) {
  for (const KindLabel& k : kKindLabels)
    if (k.kind == kind) return k.key;
  return "";
}

int level_is_unlocked(int world, int area) { return flag(state().level_unlocked, world, area); }
int level_intro_pending(int world, int area) { return flag(state().level_intro_unlock, world, area); }

// From 0 to 2, the search enters 2, then 1, and finds 0. Area 1 appends the step 0 to 1 on asset 0
// with the last field true, as its pathkind is +1; then area 2 appends 1 to 2 on asset 1 with
// false, as its pathkind is -1.
std::vector<RouteStep> world_route(int world, int from, int to) {
  const int n = world_get_levels(world);
  // An unknown world has 0 levels, so it fails the range test for any area. An empty result also
  // stands for two areas that no path joins, so a caller can't tell these cases apart.
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return {};
  std::set<int> branch;
  std::vector<RouteStep> steps;
  search_towards(world, to, from, branch, steps);
  return steps;
}

}  // namespace gamedata
