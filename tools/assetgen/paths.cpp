/*
 * Makes the curved routes between world-map areas. map_path_points looks up an edge, takes its two
 * end positions from map_area_positions and samples a bowed line between them; path_json turns
 * such a list into text.
 */
#include "tools/assetgen/paths.h"

#include <cmath>
#include <sstream>

namespace assetgen {

namespace {

// Each path asset runs from its first area to its second.
struct Edge {
  int from, to;
  double bend;  // sideways bow of the route, in map units
};
constexpr Edge kEdges[11] = {{1, 0, -10}, {1, 2, 12},  {2, 3, -14}, {2, 10, 10}, {3, 4, 12}, {4, 5, -12},
                             {5, 6, 14},  {6, 7, -12}, {7, 11, 10}, {7, 8, -10}, {8, 9, 12}};

}  // namespace

const std::vector<Pt>& map_area_positions() {
  static const std::vector<Pt> p = {{180, 214}, {166, 151}, {237, 129}, {282, 206}, {312, 143}, {374, 181},
                                    {427, 104}, {512, 151}, {542, 120}, {621, 168}, {300, 84},  {468, 210}};
  return p;
}

std::vector<Pt> map_path_points(int n) {
  std::vector<Pt> out;
  if (n < 0 || n > 10) return out;
  const Edge& e = kEdges[n];
  Pt a = map_area_positions()[static_cast<size_t>(e.from)], b = map_area_positions()[static_cast<size_t>(e.to)];
  double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
  // Unit vector across the route; the two areas must not share a position, or len is 0.
  double nx = -dy / len, ny = dx / len;
  // About one step per 8 map units: path 0 is some 64.5 long, giving 8 steps and 9 points.
  int steps = std::max(4, static_cast<int>(len / 8));
  for (int i = 0; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    // A parabola that is 0 at both ends and equals bend at t = 0.5, so the route still starts and
    // ends on its areas.
    double bow = 4 * t * (1 - t) * e.bend;
    out.push_back({std::round(a.x + dx * t + nx * bow), std::round(a.y + dy * t + ny * bow)});
  }
  return out;
}

std::string path_json(const std::vector<Pt>& points) {
  std::ostringstream o;
  o << "{\"points\": [";
  for (size_t i = 0; i < points.size(); ++i) {
    o << (i ? ", " : "") << "[" << points[i].x << ", " << points[i].y << "]";
  }
  o << "], \"closed\": false}\n";
  return o.str();
}

}  // namespace assetgen
