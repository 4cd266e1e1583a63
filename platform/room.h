#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace plat {

class Runtime;

// The one view (camera): the part of the room shown, its tilt in degrees
// and the size of the port it is drawn into.
struct View {
  double x = 0, y = 0, w = 640, h = 480, angle = 0;
  bool visible = true;
};

// A background layer: an image drawn behind (or, when `foreground`, in
// front of) the instances, tiled or not, scrolled by its speed each frame.
struct BackgroundLayer {
  std::string image;  // sprite name; empty for none
  bool visible = false;
  bool foreground = false;
  bool htiled = true, vtiled = true;
  bool stretch = false;  // fill the room instead of tiling
  double x = 0, y = 0, hspeed = 0, vspeed = 0;
  double alpha = 1;
  uint32_t blend = 0xFFFFFF;
};

// A tile: a rectangle of a tile set image placed in the room at a depth.
// Tile depths form their own large-integer space (1e6, 9e6 ...), drawn
// interleaved with instances by depth.
struct Tile {
  int64_t id = -1;
  std::string image;
  int left = 0, top = 0, width = 0, height = 0;  // source rectangle
  double x = 0, y = 0;
  double depth = 0;
  double xscale = 1, yscale = 1;
  double alpha = 1;
  uint32_t blend = 0xFFFFFF;
  bool visible = true;
};

// An instance placed by a room file, with fields given to it after its
// create event (its creation code).
struct PlacedInstance {
  std::string kind;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;
  std::vector<std::pair<std::string, Value>> fields;
};

constexpr int kBackgroundLayers = 8;

// A room: its size, target frame rate, view, layers, tiles and placed
// instances, as loaded from a data file or built in code.
struct RoomDef {
  std::string name;
  int width = 640, height = 480;
  int speed = 60;  // target frames per second
  uint32_t background_color = 0x000000;
  bool show_background_color = true;
  View view;
  std::array<BackgroundLayer, kBackgroundLayers> backgrounds{};
  std::vector<Tile> tiles;
  std::vector<PlacedInstance> instances;
  // Room creation code, run after every placed instance was created.
  std::function<void(Runtime&)> creation_code;
};

// The table of rooms. Rooms are numbered in the order they were added.
int room_add(RoomDef def);
const RoomDef* room_find(const std::string& name);
const RoomDef* room_by_index(int index);
int room_index(const std::string& name);  // -1 when unknown
std::vector<std::string> room_names();
void rooms_reset();

// Reads a room file (JSON; see assets/rooms/README.md). Returns nullopt
// and a reason in `error` when it is malformed.
std::optional<RoomDef> room_parse(const std::string& json_text, std::string* error);
// Loads every "*.json" room file of a game folder directory; returns how
// many rooms were added.
int rooms_load_dir(const std::string& dir);

}  // namespace plat
