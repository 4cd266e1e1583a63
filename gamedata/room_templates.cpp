/*
 * Fills a keyed map with the dungeons' template rooms and answers lookups by building the same
 * keys again. db_level_rooms_create has to run first, since room_models_construct takes the
 * dungeon count and the template totals from what it stored. That second step flattens the table
 * into three parallel lists, where one position describes one template, and sets up the dungeon
 * progress.
 */
#include "gamedata/room_templates.h"

#include "frame/keyed_map.h"
#include "gamedata/dungeon_progress.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"
#include "platform/containers.h"

namespace gamedata {

namespace {

constexpr int kGameDungeons = 1;
// Dungeon 0's templates are the room assets from 4 on, one per template,
// each serving every floor.
constexpr int kDungeon0Templates = 24;
constexpr int kDungeon0FirstRoom = 4;
constexpr int kNoBound = -1;

int table() { return state().db_level_rooms; }

int read(const std::string& key) { return frame::zl_map_find_whole(table(), key, -1); }

void append(int list, int value) {
  if (plat::ValueList* l = plat::list_get(list)) l->push_back(value);
}

}  // namespace

void db_level_rooms_create() {
  State& st = state();
  renew_map(st.db_level_rooms);
  st.game_dungeons = kGameDungeons;
  frame::zl_map_add(table(), key_of(0, "_total_rooms"), kDungeon0Templates);
  for (int t = 0; t < kDungeon0Templates; ++t) {
    // Template 0 gets room 4 and template 23 gets room 27.
    frame::zl_map_add(table(), key_of(0, "_room_", t), kDungeon0FirstRoom + t);
    frame::zl_map_add(table(), key_of(0, "_min_floor_", t), kNoBound);
    frame::zl_map_add(table(), key_of(0, "_max_floor_", t), kNoBound);
  }
}

int level_room_get_room(int dungeon, int tpl) { return read(key_of(dungeon, "_room_", tpl)); }
int level_room_get_min_floor(int dungeon, int tpl) { return read(key_of(dungeon, "_min_floor_", tpl)); }
int level_room_get_max_floor(int dungeon, int tpl) { return read(key_of(dungeon, "_max_floor_", tpl)); }
int level_room_get_total_rooms(int dungeon) { return read(key_of(dungeon, "_total_rooms")); }

// Both bounds are inclusive: with 3 and 8, floors 3 and 8 pass and floor 9 fails. A negative bound
// is open, and a missing one reads -1, so an unknown template is allowed on every floor.
bool level_room_allowed_on_floor(int dungeon, int tpl, int floor) {
  const int lo = level_room_get_min_floor(dungeon, tpl);
  const int hi = level_room_get_max_floor(dungeon, tpl);
  return (lo < 0 || lo <= floor) && (hi < 0 || hi >= floor);
}

void room_models_construct() {
  State& st = state();
  renew_list(st.room_models_list);
  renew_list(st.room_models_dungeon_list);
  renew_list(st.room_models_room_list);
  dungeon_progress_create(st.game_dungeons);
  for (int d = 0; d < st.game_dungeons; ++d) {
    // A dungeon without a stored total reads -1, so nothing is appended for it.
    for (int t = 0; t < level_room_get_total_rooms(d); ++t) {
      append(st.room_models_list, level_room_get_room(d, t));
      append(st.room_models_dungeon_list, d);
      append(st.room_models_room_list, t);
    }
    dungeon_progress_reset(d);
  }
}

}  // namespace gamedata
