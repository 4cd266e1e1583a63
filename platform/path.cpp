/*
 * Builds paths from points, turns them into a polyline and answers where a follower is at a
 * fraction of its length. The editing methods only change the points or settings and mark the path
 * dirty; length and at call rebuild when they find that mark, so several edits cost one rebuild. A
 * process-wide table owns the paths and hands out ids, and the loaders parse JSON into a path
 * before storing it there.
 */
#include "platform/path.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/file_io.h"
#include "platform/json_fields.h"
#include "platform/log.h"

namespace plat {

namespace {

// The table owns its paths, so a pointer from path_get is good until path_delete on that id. next
// only grows, so a deleted id is not handed out again.
struct PathTable {
  std::map<int, std::unique_ptr<Path>> paths;
  int next = 0;
};
PathTable& table() {
  static PathTable t;
  return t;
}

Path::Point mid(const Path::Point& a, const Path::Point& b) {
  return Path::Point{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
}

// A quadratic curve from a to c pulled towards b, sampled into `steps`
// segments (the end point c included, the start a not). The points are
// copies: a caller may pass points of `out` itself, which grows here.
void curve(std::vector<Path::Point>& out, const Path::Point a, const Path::Point b, const Path::Point c, int steps) {
  // Starting at 1 leaves out a, which the caller has already placed; at i == steps, t is 1 and the
  // point is c.
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    out.push_back(Path::Point{u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y,
                              u * u * a.speed + 2 * u * t * b.speed + t * t * c.speed});
  }
}

Path parse_path(const nlohmann::json& j) {
  const JsonFields fields(j, "");
  const auto& points = fields.at("points");
  if (!points.is_array()) throw FieldError("points: not a list");
  Path p;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& pt = points[i];
    const std::string what = "points[" + std::to_string(i) + "]";
    if (!pt.is_array() || pt.size() < 2) throw FieldError(what + ": not a list of 2 or 3 numbers");
    p.add_point(json_real(pt[0], what), json_real(pt[1], what), pt.size() > 2 ? json_real(pt[2], what) : 100);
  }
  p.set_closed(fields.flag("closed", false));
  // The wide range accepts an out-of-range precision here, and set_smooth then clamps it to 1..8
  // instead of the whole asset being refused.
  p.set_smooth(fields.flag("smooth", false), fields.integer("precision", 4, -1000000, 1000000));
  return p;
}

// A new path from the tree, or -1 with the reason.
int add_path(const nlohmann::json& j, std::string* error) {
  try {
    // Parsing comes before path_add, so a malformed asset leaves no empty path in the table and
    // uses up no id.
    Path p = parse_path(j);
    const int id = path_add();
    *path_get(id) = std::move(p);
    return id;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return -1;
  }
}

}  // namespace

void Path::add_point(double x, double y, double speed) {
  points_.push_back(Point{x, y, speed});
  dirty_ = true;
}

void Path::clear() {
  points_.clear();
  dirty_ = true;
}

void Path::reverse() {
  std::reverse(points_.begin(), points_.end());
  dirty_ = true;
}

void Path::set_smooth(bool smooth, int precision) {
  smooth_ = smooth;
  precision_ = std::clamp(precision, 1, 8);
  dirty_ = true;
}

void Path::set_closed(bool closed) {
  closed_ = closed;
  dirty_ = true;
}

// Recomputes line_ and run_ from the points. It is const because these are caches, which length
// and at refresh on demand.
void Path::rebuild() const {
  dirty_ = false;
  line_.clear();
  run_.clear();
  if (points_.empty()) return;
  std::vector<Point> pts = points_;
  // Repeating the first point closes the loop, so the code below can treat the closing segment
  // like the others.
  if (closed_ && pts.size() > 1) pts.push_back(pts.front());
  if (!smooth_ || pts.size() < 3) {
    line_ = pts;
  } else {
    // Smooth: from each segment's midpoint to the next, bent by the point
    // between them; the ends of an open path are kept.
    const int steps = 1 << precision_;
    const size_t n = pts.size();
    if (closed_) {
      // The last entry repeats the first, so pts[n - 2] is the last real point. For A, B, C the
      // line starts at the midpoint of C and A, bends round A, B and C in turn, and ends where it
      // began.
      line_.push_back(mid(pts[n - 2], pts[0]));
      for (size_t i = 0; i + 1 < n; ++i) curve(line_, line_.back(), pts[i], mid(pts[i], pts[i + 1]), steps);
    } else {
      line_.push_back(pts[0]);
      for (size_t i = 1; i + 1 < n; ++i) {
        // The first and last curves reach the real end points instead of midpoints. With three
        // points both cases apply, and a single curve joins the ends.
        const Point from = i == 1 ? pts[0] : mid(pts[i - 1], pts[i]);
        const Point to = i + 2 == n ? pts[n - 1] : mid(pts[i], pts[i + 1]);
        curve(line_, from, pts[i], to, steps);
      }
    }
  }
  double total = 0;
  // run_[i] is the distance from the start to line_[i], so the two vectors must stay the same
  // length.
  run_.push_back(0);
  for (size_t i = 1; i < line_.size(); ++i) {
    total += std::hypot(line_[i].x - line_[i - 1].x, line_[i].y - line_[i - 1].y);
    run_.push_back(total);
  }
}

double Path::length() const {
  if (dirty_) rebuild();
  return run_.empty() ? 0 : run_.back();
}

Path::Point Path::at(double position) const {
  if (dirty_) rebuild();
  if (line_.empty()) return Point{};
  // A single point, or points that all coincide, has no length to divide by.
  if (line_.size() == 1 || run_.back() <= 0) return line_.front();
  const double d = std::clamp(position, 0.0, 1.0) * run_.back();
  // Finds the first vertex beyond d; run_[0] is 0, so i is at least 1. With run_ 0, 10, 30 and
  // position 0.5, d is 15, i is 2 and t is 5 / 20 = 0.25.
  const auto it = std::upper_bound(run_.begin(), run_.end(), d);
  // No vertex lies beyond the full length, so position 1 lands here.
  if (it == run_.end()) return line_.back();
  const size_t i = static_cast<size_t>(it - run_.begin());
  const double seg = run_[i] - run_[i - 1];
  const double t = seg > 0 ? (d - run_[i - 1]) / seg : 0;
  const Point& a = line_[i - 1];
  const Point& b = line_[i];
  return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
}

int path_add() {
  const int id = table().next++;
  table().paths[id] = std::make_unique<Path>();
  return id;
}

Path* path_get(int id) {
  auto it = table().paths.find(id);
  return it == table().paths.end() ? nullptr : it->second.get();
}

void path_delete(int id) { table().paths.erase(id); }

int path_parse(const std::string& text, std::string* error) {
  auto j = json_parse_asset(text);
  if (!j) {
    if (error) *error = "not JSON, or nested too deep";
    return -1;
  }
  return add_path(*j, error);
}

int path_load_file(const std::string& full_path) {
  std::string error;
  auto j = json_read_asset(full_path, kManifestCap, &error);
  const int id = j ? add_path(*j, &error) : -1;
  if (id < 0) log_line("path file " + full_path + " not loaded: " + error);
  return id;
}

}  // namespace plat
