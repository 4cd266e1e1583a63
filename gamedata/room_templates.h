#pragma once

// The room template table `db_level_rooms`: per dungeon d the number of
// templates ("<d>_total_rooms") and, for template t, its room asset
// ("<d>_room_<t>") and the lowest and highest floor it may serve
// ("<d>_min_floor_<t>", "<d>_max_floor_<t>", -1 for no bound). From it the
// capture lists name every template room the start-up capture pass visits,
// in dungeon order and then template order.

namespace gamedata {

// Builds the template table and sets game_dungeons (a second run replaces
// them).
void db_level_rooms_create();

// A template's room asset; -1 when absent.
int level_room_get_room(int dungeon, int tpl);
// A template's lowest floor; -1 (no bound) when absent.
int level_room_get_min_floor(int dungeon, int tpl);
// A template's highest floor; -1 (no bound) when absent.
int level_room_get_max_floor(int dungeon, int tpl);
// The number of a dungeon's templates; -1 when it has none.
int level_room_get_total_rooms(int dungeon);
// Whether a template's bounds let it serve a floor.
bool level_room_allowed_on_floor(int dungeon, int tpl, int floor);

// Creates the three capture lists (room asset, dungeon, template; one
// entry per template of every dungeon) and gives every dungeon its
// starting progress. Runs after db_level_rooms_create, as the last table
// builder; a second run replaces the lists.
void room_models_construct();

}  // namespace gamedata
