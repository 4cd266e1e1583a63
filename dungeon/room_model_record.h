#pragma once
#include <string>
#include <vector>

#include "dungeon/floor_grid.h"
#include "dungeon/markers.h"
#include "platform/runtime.h"

namespace dungeon {

// Where a marker kind's positions are written: in cells of the template,
// or (decorations) in pixels with the decor id beside them.
enum class MarkerLayout { Cells, DecorPixels };

// One marker kind of the room model record: its count key, the stem of its
// position keys ("<stem>_x_<k>", "<stem>_y_<k>") and how to find its
// markers in the current room (child kinds included, in instance order).
struct MarkerKind {
  const char* count_key;
  const char* stem;
  MarkerLayout layout;
  std::vector<const plat::Instance*> (*markers)();
};

// The living markers of kind T in the current room, in instance order.
template <class T>
std::vector<const plat::Instance*> markers_of() {
  std::vector<const plat::Instance*> out;
  plat::rt().each<T>([&out](T& m) { out.push_back(&m); });
  return out;
}

// Every marker kind, in the order the record is written.
inline constexpr MarkerKind kMarkerKinds[] = {
    {"coins_n", "coin", MarkerLayout::Cells, &markers_of<DM_CoinGen>},
    {"chroma_n", "chroma", MarkerLayout::Cells, &markers_of<DM_Chromacrystal>},
    {"chests_n", "chest", MarkerLayout::Cells, &markers_of<DM_Chest>},
    {"monsters_n", "monster", MarkerLayout::Cells, &markers_of<DM_Monster>},
    {"eggs_n", "egg", MarkerLayout::Cells, &markers_of<DM_Egg>},
    {"charapos_n", "charapos", MarkerLayout::Cells, &markers_of<DM_Chara>},
    {"npc_n", "npc", MarkerLayout::Cells, &markers_of<DM_NPC>},
    {"rock_n", "rock", MarkerLayout::Cells, &markers_of<DM_SpecialRock>},
    {"decor_n", "decor", MarkerLayout::DecorPixels, &markers_of<DM_Decor>},
    {"exit_right_n", "exit_right", MarkerLayout::Cells, &markers_of<DM_ExitRight>},
    {"exit_left_n", "exit_left", MarkerLayout::Cells, &markers_of<DM_ExitLeft>},
    {"exit_up_n", "exit_up", MarkerLayout::Cells, &markers_of<DM_ExitUp>},
    {"exit_down_n", "exit_down", MarkerLayout::Cells, &markers_of<DM_ExitDown>},
};

// The key prefix of a template's model: "<dungeon>_<template>_".
std::string room_model_prefix(int dungeon, int tpl);
// Whether the capture has written a template's model.
bool room_model_captured(int dungeon, int tpl);
// The number of a tile set by its image name; -1 for an unknown one.
int tileset_number(const std::string& image);
// Copies the current room's tiles (in room order) and markers into
// room_model_map under the prefix, creating the map when there is none.
void room_model_write(const std::string& prefix);

}  // namespace dungeon
