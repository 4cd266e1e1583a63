#pragma once
#include <array>
#include <vector>

#include "dungeon/floor_grid.h"

namespace dungeon {

// One tile of a room model: its cell in the model, source rectangle, tile
// set and depth.
struct ModelTile {
  Cell cell;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int set = 0;
  double depth = 0;
};

// The marker kinds a floor draws candidate cells from, in the order the
// stamping collects them.
enum class Spot { Chest, Monster, Egg, Chroma, Npc, Rock, CharaPos, Coin, Count };
inline constexpr int kSpotKinds = static_cast<int>(Spot::Count);

// Screen sides, numbered as the directions: 0 right, 1 up, 2 left, 3 down.
inline constexpr int kSides = 4;

// A decoration of a model: its position in pixels of the model and decor id.
struct ModelDecor {
  int x = 0;
  int y = 0;
  int decor_obj = -1;
};

// A captured template room as the floor generator uses it.
struct RoomModel {
  int tpl = -1;
  std::vector<ModelTile> tiles;
  std::array<std::vector<Cell>, kSpotKinds> spots;
  std::vector<ModelDecor> decors;
  // Exit cells per side (direction code).
  std::array<std::vector<Cell>, kSides> exits;

  std::vector<Cell>& spot(Spot s) { return spots[static_cast<int>(s)]; }
  const std::vector<Cell>& spot(Spot s) const { return spots[static_cast<int>(s)]; }
};

// Reads template tpl of a dungeon from the room model record (missing keys
// read as empty lists).
RoomModel room_model_read(int dungeon, int tpl);

// The models of every template of a dungeon, read from the room model
// record once and kept until the record is written again.
const std::vector<RoomModel>& captured_room_models(int dungeon);
// Drops the kept models (the record is being written).
void forget_captured_room_models();

// The models of the templates admitted on floor F, in template order.
std::vector<RoomModel> admitted_room_models(int dungeon, int floor);

}  // namespace dungeon
