#pragma once
#include <string>
#include <vector>

namespace plat {

// A path: points with a speed factor each (100 = the follower's own
// speed), straight or smoothed, open or closed. Followers move along its
// length at a speed in units per frame.
class Path {
 public:
  struct Point {
    double x = 0, y = 0, speed = 100;
  };

  void add_point(double x, double y, double speed = 100);
  void clear();
  // Reverses the order of the points in place.
  void reverse();
  void set_smooth(bool smooth, int precision = 4);
  void set_closed(bool closed);
  const std::vector<Point>& points() const { return points_; }
  bool closed() const { return closed_; }
  bool smooth() const { return smooth_; }

  double length() const;
  // The point at a fraction of the length (0 start, 1 end), with the speed
  // factor there.
  Point at(double position) const;

 private:
  void rebuild() const;

  std::vector<Point> points_;
  bool closed_ = false;
  bool smooth_ = false;
  int precision_ = 4;
  // The polyline actually followed, with the running length at each vertex.
  mutable std::vector<Point> line_;
  mutable std::vector<double> run_;
  mutable bool dirty_ = true;
};

// Paths by id (the game names path assets by number); -1 for none.
int path_add();
Path* path_get(int id);
void path_delete(int id);
// Reads a path asset: {"points": [[x, y] or [x, y, speed], ...],
// "closed": bool, "smooth": bool, "precision": 1..8}. Returns the new id, or
// -1 when the text is malformed (the reason, naming the key, in `error`).
int path_parse(const std::string& json_text, std::string* error = nullptr);
// The same for a path file, logging the file and the reason when it fails.
int path_load_file(const std::string& full_path);

}  // namespace plat
