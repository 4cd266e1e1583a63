#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// A straight-alpha colour.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A point in drawing units.
struct Pt {
  double x = 0, y = 0;
};

// How a shape is painted: a fill and, when the width is above 0, a dark
// rim of that width around it.
struct Style {
  Rgba fill;
  Rgba outline{16, 30, 40, 255};
  double outline_width = 0;
};

// A signed distance (negative inside) and the box that holds the shape.
struct Shape {
  std::function<double(double, double)> distance;
  double left = 0, top = 0, right = 0, bottom = 0;
};

Shape circle(double cx, double cy, double r);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape round_rect(double x1, double y1, double x2, double y2, double radius);
Shape polygon(std::vector<Pt> points);
// A thick line with round ends.
Shape capsule(double x1, double y1, double x2, double y2, double width);
// A regular polygon with `sides` corners, the first one at `angle` radians.
Shape regular(double cx, double cy, double r, int sides, double angle);
// A star with `points` tips between radii r_in and r_out.
Shape star(double cx, double cy, double r_out, double r_in, int points, double angle);
// The part of `a` outside `b`.
Shape subtract(Shape a, Shape b);
Shape unite(Shape a, Shape b);
// A line of the given width along the edge of a shape, on its inside.
Shape outline_of(Shape s, double width);

// An RGBA picture drawn with anti-aliased shapes: pixels near an edge are
// supersampled 4 x 4, the rest take the distance test once. Drawing goes
// through an affine transform (translate, rotate, scale) set by the caller.
class Canvas {
 public:
  Canvas(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }

  void paint(const Shape& shape, const Style& style);
  void fill(const Shape& shape, Rgba colour);
  // Fills the whole canvas with a vertical blend from top to bottom.
  void gradient(Rgba top, Rgba bottom);
  // Text centred on (x, y) in drawing units, with an optional dark rim.
  void text(const std::string& utf8, double x, double y, int size, Rgba colour, bool bold = true,
            double rim = 2);

  // Transform of the drawing units into pixels: p' = M p.
  void reset_transform();
  // Keeps the transform and gives it back.
  void save();
  void restore();
  void translate(double dx, double dy);
  void rotate(double radians);
  void scale(double sx, double sy);

  // Composites another picture (already in pixels) with its top-left at (x, y).
  void blit(const std::vector<uint8_t>& rgba, int w, int h, int x, int y, double alpha = 1);
  // Straight-alpha RGBA bytes.
  std::vector<uint8_t> rgba() const;
  // Makes every pixel either clear or opaque (collision masks want hard edges).
  void harden_alpha(double threshold);

 private:
  void blend(int x, int y, const Rgba& c, double coverage);
  double coverage(const Shape& s, double px, double py, double grow) const;
  Pt to_local(double px, double py) const;
  double scale_factor() const;

  int w_, h_;
  std::vector<float> px_;  // premultiplied RGBA
  double m_[6] = {1, 0, 0, 1, 0, 0};  // x' = a x + c y + e, y' = b x + d y + f
  std::vector<std::array<double, 6>> saved_;
};

// Font files the generator draws labels with.
std::string font_regular();
std::string font_bold();
void set_font_dir(const std::string& dir);

}  // namespace assetgen
