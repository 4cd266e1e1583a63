#pragma once
#include <string>

namespace dungeon {

// The walker as the driver's state dump shows it, as JSON: the grid cell
// of its position of record, its facing in degrees and whether it is
// frozen, e.g. {"cell":{"x":4,"y":7},"direction":270,"frozen":true};
// "null" when the room has no walker.
std::string walker_dump_json();

}  // namespace dungeon
