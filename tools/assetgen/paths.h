#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

// The map position of each world-map area, where its place is drawn.
const std::vector<Pt>& map_area_positions();

// The points of world-map path asset n (0..10), in the direction it runs.
std::vector<Pt> map_path_points(int n);

// The JSON text of a path asset.
std::string path_json(const std::vector<Pt>& points);

}  // namespace assetgen
