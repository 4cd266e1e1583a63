/*
 * Fills the world map room and steps through the discoveries that are due there. The creation code
 * makes the places; later map_next_discovery picks an area, map_discover_area starts it and
 * map_discovery_done ends it, until the pick gives -1. Between start and end `area_discovering_id`
 * names the running discovery, and its mark in the game data is cleared only at the end.
 */
#include "dungeon/map_room.h"

#include <array>
#include <cstddef>

#include "dungeon/map_place.h"
#include "dungeon/state.h"
#include "dungeon/zorlet_map.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

// The decorative Zorlet: drawn as if 30 units lower, walking the road from
// area 2 to area 3 over and over.
constexpr double kFigureElevation = 30;
constexpr double kFigureSpeed = 0.25;
constexpr int kFigurePath = 2;
constexpr int kFigureKind = 5;

using PlaceMaker = MapPlaceDisplay* (*)(plat::Runtime&, double, double);
// Gives the creation of every place class the same signature, so that the table below can hold
// them side by side.
template <class T>
MapPlaceDisplay* make_place(plat::Runtime& rt, double x, double y) {
  return rt.create<T>(x, y);
}

// The kind of place of each area 0 to 9.
constexpr std::array<PlaceMaker, kMapPlacedAreas> kPlaceKinds = {
    make_place<MapPlaceDisplay>, make_place<MapPlace_Explore>, make_place<PlaceMini_Boss1>,
    make_place<MapPlace_Puzzle>, make_place<PlaceMini_Boss1>,  make_place<MapPlace_Explore>,
    make_place<MapPlace_Lair>,   make_place<MapPlaceDisplay>,  make_place<PlaceMini_Boss1>,
    make_place<MapPlace_ExploreStar>};

// Returns nullptr outside the table. This covers the area -1 that stands for no running discovery,
// so ending one twice changes no mark.
int* mark_of(int world, int area) {
  auto& marks = gamedata::state().level_intro_unlock;
  if (world < 0 || world >= static_cast<int>(marks.size())) return nullptr;
  auto& row = marks[static_cast<size_t>(world)];
  return area >= 0 && area < static_cast<int>(row.size()) ? &row[static_cast<size_t>(area)] : nullptr;
}

}  // namespace

void map_room_place_areas(plat::Runtime& rt) {
  const int world = gamedata::state().current_world;
  for (int area = 0; area < kMapPlacedAreas; ++area) {
    MapPlaceDisplay* place = kPlaceKinds[static_cast<size_t>(area)](
        rt, gamedata::world_area_get_x(world, area, -1), gamedata::world_area_get_y(world, area, -1));
    // A new place has area -1, so it needs its area before its room start checks whether that area
    // is open.
    set_map_area(*place, area);
  }
  ZorletMap* figure = rt.create<ZorletMap>(0, 0);
  figure->look_like(kFigureKind);
  set_elevation(*figure, kFigureElevation);
  figure->df_speed = kFigureSpeed;
  figure->follow(kFigurePath);
}

int map_next_discovery(int world) {
  for (int area = 0; area < gamedata::world_get_levels(world); ++area) {
    if (gamedata::level_is_unlocked(world, area) != 1 || gamedata::level_intro_pending(world, area) != 1) continue;
    if (map_place_of(area)) return area;
    *mark_of(world, area) = 0;
  }
  return -1;
}

void map_discover_area(int area) {
  // Set before the event is sent, since each place compares its own area with it.
  state().area_discovering_id = area;
  plat::rt().user_event_all<MapPlaceDisplay>(1);
}

void map_discovery_done(int world) {
  // The mark is found through the id, so it has to be cleared before the id is reset.
  if (int* mark = mark_of(world, state().area_discovering_id)) *mark = 0;
  state().area_discovering_id = -1;
}

void map_places_show_buttons() { plat::rt().user_event_all<MapPlaceDisplay>(0); }

}  // namespace dungeon
