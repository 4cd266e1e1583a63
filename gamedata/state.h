#pragma once
#include <vector>

#include "gamedata/floor_summary.h"

namespace gamedata {

// The game database's global state: the static tables built at start-up and
// the player's holdings that belong to them. Containers are platform
// container ids (-1 until created). One process-wide instance; a test starts
// from a fresh one with reset_state().
struct State {
  // The date-event table: festival coin kind -> coin picture (container id),
  // and the number of date events it holds.
  int dateevent_map = -1;
  int game_dateevents = 0;
  // The item table, keyed "<id>_<field>", built once at start-up.
  int inventory_data_map = -1;
  int game_items = 0;

  // The inventory: item ids and, at the same positions, their unit counts,
  // the most recently first-acquired item in front.
  int inventory_list = -1;
  int inventory_list_units = -1;

  // The currencies (saved in the profile by the saved game).
  double coins = 0;
  double magmarocks = 0;
  double chromacrystals = 0;
  double hearts = 0;

  // The Decor table: one keyed record map per Decor kind, "<id>_<field>".
  int decor_furniture_map = -1;
  int decor_plants_map = -1;
  int decor_toys_map = -1;
  int decor_curtain_map = -1;
  int decor_carpet_map = -1;

  // Decor storage: owned pieces not set out in the home. Counted kinds keep
  // ids and unit counts at the same positions; curtains and carpets are a
  // set of ids.
  int decor_inventory_furniture = -1;
  int decor_inventory_furniture_amount = -1;
  int decor_inventory_plants = -1;
  int decor_inventory_plants_amount = -1;
  int decor_inventory_toys = -1;
  int decor_inventory_toys_amount = -1;
  int decor_inventory_curtain = -1;
  int decor_inventory_carpet = -1;

  // The home layout record (shown carpet, curtain, style, placed pieces).
  int refuge_decor_map = -1;
  // The home style table, "<style>_<field>".
  int db_refuge_style_map = -1;

  // The world graph, "w<world>_..." keys, and the map walker's start area
  // by world.
  int db_world_map = -1;
  int game_worlds = 0;
  std::vector<int> default_chara_position;
  // Area flags by world and area: open, and discovery scene still to play.
  std::vector<std::vector<int>> level_unlocked;
  std::vector<std::vector<int>> level_intro_unlock;

  // Shrines, room templates and the template capture lists.
  int shrines_map = -1;
  int db_level_rooms = -1;
  int game_dungeons = 0;
  int room_models_list = -1;
  int room_models_dungeon_list = -1;
  int room_models_room_list = -1;
  // The captured template rooms, keyed "<dungeon>_<template>_<field>":
  // made empty at start-up, filled once by the capture, only read after.
  int room_model_map = -1;

  // Where the player is: the world on the map, the dungeon entered, the
  // current floor's minimap state (container id) and the crystal colour of
  // the crystal-look creatures met there (0 or 1).
  int current_world = 0;
  int dungeon_id = 0;
  // The shrine whose room the player is in, -1 on any other floor.
  int current_shrine_id = -1;
  int minimap_data = -1;
  int current_crystal_color = 0;
  // The floor last handed to play.
  FloorSummary floor_summary;

  // The sell prices of the day's items (container id) and the time they
  // were drawn (-1 before they are drawn).
  int items_sell_price = -1;
  double items_sell_time = -1;

  // Dungeon progress by dungeon number (one dungeon until the tables are
  // built and a profile is read).
  std::vector<int> dungeon_floor = std::vector<int>(1, 0);
  std::vector<int> dungeon_floor_record = std::vector<int>(1, 0);
  std::vector<int> dungeon_upstairs = std::vector<int>(1, 1);
  std::vector<int> dungeon_session_eggs = std::vector<int>(1, 0);
  std::vector<int> dungeon_check_shrine = std::vector<int>(1, 1);

  // NPC rescuers and the conversation table.
  int db_npc_map = -1;
  int game_npcs = 0;
  int db_conversation_map = -1;
  int conversation_kinds = 0;
  int greeting_kinds = 0;
};

// The one game-database state of the process.
State& state();
// Replaces the state by a fresh one (containers are not destroyed here:
// tests pair this with plat::containers_reset()).
void reset_state();

}  // namespace gamedata
