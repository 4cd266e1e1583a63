/*
 * Turns a route through the world graph into one joined platform path. The ids of loaded assets
 * are kept in the dungeon state for reuse, while the joined path is a fresh one that the state
 * holds through `path_found`. A search deletes the previous joined path before it adds the next,
 * so the two never exist side by side.
 */
#include "dungeon/map_paths.h"

#include <string>

#include "dungeon/state.h"
#include "frame/asset_registry.h"
#include "gamedata/world_graph.h"
#include "platform/path.h"
#include "platform/paths.h"

namespace dungeon {

namespace {

constexpr int kJoinPrecision = 4;

// Appends every point of an asset, walked forwards or backwards; the asset
// is turned back afterwards so that the next walk finds it as drawn.
void append_asset(plat::Path& joined, int asset_number, bool backwards) {
  plat::Path* asset = plat::path_get(map_path_asset(asset_number));
  if (!asset) return;
  if (backwards) asset->reverse();
  for (const plat::Path::Point& p : asset->points()) joined.add_point(p.x, p.y, p.speed);
  if (backwards) asset->reverse();
}

}  // namespace

int map_path_asset(int number) {
  auto& ids = state().map_path_ids;
  const auto known = ids.find(number);
  // A known id counts only while the platform still has a path under it; otherwise the file is
  // loaded again and the entry overwritten.
  if (known != ids.end() && plat::path_get(known->second)) return known->second;
  const char* name = frame::path_name(number);
  if (!name) return -1;
  const int id = plat::path_load_file(plat::game_path(std::string("assets/paths/") + name + ".json"));
  // A failed load is not remembered, so the next lookup tries the file again.
  if (id >= 0) ids[number] = id;
  return id;
}

void map_path_clear() {
  State& st = state();
  if (st.path_found >= 0) plat::path_delete(st.path_found);
  st.path_found = -1;
}

void map_search_path(int world, int start_area, int destination_area) {
  State& st = state();
  st.path_list.clear();
  st.path_list_dir.clear();
  for (const gamedata::RouteStep& step : gamedata::world_route(world, start_area, destination_area)) {
    st.path_list.push_back(step.path);
    st.path_list_dir.push_back(step.reversed ? 1 : -1);
  }
  st.path_list_size = static_cast<int>(st.path_list.size());
  // Cleared before the empty check, so that a route without steps leaves no old path behind.
  map_path_clear();
  if (st.path_list_size == 0) return;
  st.path_found = plat::path_add();
  plat::Path& joined = *plat::path_get(st.path_found);
  joined.set_closed(false);
  joined.set_smooth(true, kJoinPrecision);
  for (int i = 0; i < st.path_list_size; ++i)
    append_asset(joined, st.path_list[static_cast<size_t>(i)], st.path_list_dir[static_cast<size_t>(i)] > 0);
}

}  // namespace dungeon
