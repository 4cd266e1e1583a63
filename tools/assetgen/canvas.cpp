/*
 * Draws anti-aliased shapes into a float picture in memory. A shape is a signed-distance function
 * with a bounding box; paint maps the box through the current transform to find the pixels to
 * visit, maps those pixels back into drawing units, and turns the distance there into a coverage
 * that is blended in. Pixels stay premultiplied until rgba turns them into straight bytes. The
 * transform and its saved stack affect whatever is drawn after them, so the order of those calls
 * matters.
 */
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/image_io.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

double length(double x, double y) { return std::sqrt(x * x + y * y); }

// Exact distance to a closed polygon, negative inside (even-odd rule).
double polygon_distance(const std::vector<Pt>& v, double px, double py) {
  double d = 1e18;
  bool inside = false;
  // j trails i by one corner, starting at the last, so the closing edge is included.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    double wx = px - v[i].x, wy = py - v[i].y;
    double len2 = ex * ex + ey * ey;
    // Position of the nearest point along the edge, held to its ends; a zero-length edge counts as
    // its corner.
    double t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0, 1.0) : 0.0;
    d = std::min(d, length(wx - ex * t, wy - ey * t));
    bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
    // Flips when the edge crosses the point's row on one particular side. Pairing >= with < counts
    // a corner shared by two edges once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return inside ? -d : d;
}

Shape bounded(std::function<double(double, double)> f, double l, double t, double r, double b) {
  return Shape{std::move(f), l, t, r, b};
}

// Returned by reference, so set_font_dir changes the string that both font paths are built from.
std::string& font_dir() {
  static std::string dir = "/usr/share/fonts/truetype/dejavu/";
  return dir;
}

}  // namespace

Shape circle(double cx, double cy, double r) {
  return bounded([=](double x, double y) { return length(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r,
                 cy + r);
}

Shape ellipse(double cx, double cy, double rx, double ry) {
  // Keeps the divisions below finite for a flat ellipse.
  rx = std::max(rx, 0.01);
  ry = std::max(ry, 0.01);
  return bounded(
      [=](double x, double y) {
        double nx = (x - cx) / rx, ny = (y - cy) / ry;
        double k0 = length(nx, ny);
        double k1 = length((x - cx) / (rx * rx), (y - cy) / (ry * ry));
        // At the centre both lengths approach 0, so the depth is given directly.
        if (k1 < 1e-9) return -std::min(rx, ry);
        // An estimate, exact for circles: with both radii 10 and a point 15 away, k0 is 1.5 and k1
        // is 0.15, giving 5.
        return k0 * (k0 - 1.0) / k1;
      },
      cx - rx, cy - ry, cx + rx, cy + ry);
}

Shape round_rect(double x1, double y1, double x2, double y2, double radius) {
  double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  double hx = std::abs(x2 - x1) / 2, hy = std::abs(y2 - y1) / 2;
  // A radius larger than half the shorter side is cut to it, which makes round ends.
  radius = std::min({radius, hx, hy});
  return bounded(
      [=](double x, double y) {
        // Symmetry folds the point into one quadrant, measured from the centre of the corner's
        // arc. With half sizes 10 and radius 4, a point 13 to the right has qx 7 and qy -6, so the
        // result is 7 - 4 = 3.
        double qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
        return length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
      },
      cx - hx, cy - hy, cx + hx, cy + hy);
}

Shape polygon(std::vector<Pt> points) {
  double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
  for (const auto& p : points) {
    l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
  }
  return bounded([v = std::move(points)](double x, double y) { return polygon_distance(v, x, y); }, l, t, r,
                 b);
}

Shape capsule(double x1, double y1, double x2, double y2, double width) {
  double h = width / 2;
  return bounded(
      [=](double x, double y) {
        double ex = x2 - x1, ey = y2 - y1, wx = x - x1, wy = y - y1;
        double len2 = ex * ex + ey * ey;
        double t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0, 1.0) : 0.0;
        return length(wx - ex * t, wy - ey * t) - h;
      },
      std::min(x1, x2) - h, std::min(y1, y2) - h, std::max(x1, x2) + h, std::max(y1, y2) + h);
}

Shape regular(double cx, double cy, double r, int sides, double angle) {
  std::vector<Pt> v;
  for (int i = 0; i < sides; ++i) {
    // Rows run downwards, so angles turn clockwise on the picture.
    double a = angle + 2 * kPi * i / sides;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return polygon(std::move(v));
}

Shape star(double cx, double cy, double r_out, double r_in, int points, double angle) {
  std::vector<Pt> v;
  for (int i = 0; i < points * 2; ++i) {
    double a = angle + kPi * i / points;
    // Even steps are tips, so the first tip lies at `angle`; 5 points make 10 corners 36 degrees
    // apart.
    double r = i % 2 == 0 ? r_out : r_in;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return polygon(std::move(v));
}

Shape subtract(Shape a, Shape b) {
  Shape s = a;
  // The larger value wins, so a point must be inside a and outside b. The box of a still holds the
  // result.
  s.distance = [fa = a.distance, fb = b.distance](double x, double y) { return std::max(fa(x, y), -fb(x, y)); };
  return s;
}

Shape unite(Shape a, Shape b) {
  Shape s{nullptr, std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
  s.distance = [fa = a.distance, fb = b.distance](double x, double y) { return std::min(fa(x, y), fb(x, y)); };
  return s;
}

Shape outline_of(Shape s, double width) {
  Shape o = s;
  o.distance = [f = s.distance, width](double x, double y) {
    double d = f(x, y);
    // With width 3, a depth of 1 gives max(-1, -2) = -1 and is kept; a depth of 5 gives max(-5, 2)
    // = 2 and is left out.
    return std::max(d, -d - width);
  };
  return o;
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0.f) {}

void Canvas::reset_transform() {
  const double id[6] = {1, 0, 0, 1, 0, 0};
  std::copy(id, id + 6, m_);
}

void Canvas::save() {
  std::array<double, 6> m;
  std::copy(m_, m_ + 6, m.begin());
  saved_.push_back(m);
}

void Canvas::restore() {
  // A restore without a matching save leaves the transform as it is.
  if (saved_.empty()) return;
  std::copy(saved_.back().begin(), saved_.back().end(), m_);
  saved_.pop_back();
}

void Canvas::translate(double dx, double dy) {
  // The offset is in current drawing units: after scale(2, 2), translate(10, 0) moves by 20
  // pixels.
  m_[4] += m_[0] * dx + m_[2] * dy;
  m_[5] += m_[1] * dx + m_[3] * dy;
}

void Canvas::rotate(double r) {
  double c = std::cos(r), s = std::sin(r);
  // The old entries are copied first because each new one mixes two of them.
  double a = m_[0], b = m_[1], cc = m_[2], d = m_[3];
  m_[0] = a * c + cc * s;
  m_[1] = b * c + d * s;
  m_[2] = -a * s + cc * c;
  m_[3] = -b * s + d * c;
}

void Canvas::scale(double sx, double sy) {
  m_[0] *= sx, m_[1] *= sx, m_[2] *= sy, m_[3] *= sy;
}

// One average factor for both axes: scale(2, 8) gives 4, so distances in pixels are approximate
// under uneven scales.
double Canvas::scale_factor() const { return std::sqrt(std::abs(m_[0] * m_[3] - m_[1] * m_[2])); }

Pt Canvas::to_local(double px, double py) const {
  double det = m_[0] * m_[3] - m_[1] * m_[2];
  double x = px - m_[4], y = py - m_[5];
  // Inverse of the transform, which needs a non-zero determinant; a scale of 0 must not be in
  // force when painting.
  return {(m_[3] * x - m_[2] * y) / det, (-m_[1] * x + m_[0] * y) / det};
}

double Canvas::coverage(const Shape& s, double px, double py, double grow) const {
  double k = scale_factor();
  Pt c = to_local(px, py);
  // The distance is scaled to pixels before grow is taken off, so rim widths are in pixels and do
  // not follow the transform.
  double d = s.distance(c.x, c.y) * k - grow;
  // A pixel's corner is about 0.71 from its centre, so beyond 0.75 it counts as wholly inside or
  // outside and needs no samples.
  if (d <= -0.75) return 1;
  if (d >= 0.75) return 0;
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      Pt q = to_local(px - 0.375 + 0.25 * sx, py - 0.375 + 0.25 * sy);
      if (s.distance(q.x, q.y) * k - grow < 0) ++hits;
    }
  }
  return hits / 16.0;
}

void Canvas::blend(int x, int y, const Rgba& c, double coverage) {
  if (coverage <= 0) return;
  // Indexes without a check, so callers clip x and y first.
  float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
  // Source-over on premultiplied values: white at half coverage on a clear pixel stores 0.5 in all
  // four channels.
  float a = static_cast<float>(coverage * c.a / 255.0);
  p[0] = c.r / 255.f * a + p[0] * (1 - a);
  p[1] = c.g / 255.f * a + p[1] * (1 - a);
  p[2] = c.b / 255.f * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Canvas::paint(const Shape& shape, const Style& style) {
  double grow = style.outline_width;
  double k = scale_factor();
  double xs[4] = {shape.left, shape.right, shape.left, shape.right};
  double ys[4] = {shape.top, shape.top, shape.bottom, shape.bottom};
  double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
  // All four corners are mapped, since a rotation can make any of them the outermost.
  for (int i = 0; i < 4; ++i) {
    double X = m_[0] * xs[i] + m_[2] * ys[i] + m_[4], Y = m_[1] * xs[i] + m_[3] * ys[i] + m_[5];
    l = std::min(l, X), r = std::max(r, X), t = std::min(t, Y), b = std::max(b, Y);
  }
  double pad = grow + 2 + k;
  // Clipping to the canvas here is what keeps blend within the buffer.
  int x0 = std::max(0, static_cast<int>(std::floor(l - pad))), x1 = std::min(w_ - 1, static_cast<int>(std::ceil(r + pad)));
  int y0 = std::max(0, static_cast<int>(std::floor(t - pad))), y1 = std::min(h_ - 1, static_cast<int>(std::ceil(b + pad)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double cx = x + 0.5, cy = y + 0.5;
      // The rim colour covers the grown shape including its inside, and the fill goes on top, so a
      // translucent fill lets the rim colour show through.
      if (grow > 0) blend(x, y, style.outline, coverage(shape, cx, cy, grow));
      blend(x, y, style.fill, coverage(shape, cx, cy, 0));
    }
  }
}

void Canvas::fill(const Shape& shape, Rgba colour) { paint(shape, Style{colour, {}, 0}); }

void Canvas::gradient(Rgba top, Rgba bottom) {
  for (int y = 0; y < h_; ++y) {
    // Runs from 0 in the first row to 1 in the last; a single row takes the top colour.
    double f = h_ > 1 ? static_cast<double>(y) / (h_ - 1) : 0;
    Rgba c{static_cast<uint8_t>(std::lround(top.r + (bottom.r - top.r) * f)),
           static_cast<uint8_t>(std::lround(top.g + (bottom.g - top.g) * f)),
           static_cast<uint8_t>(std::lround(top.b + (bottom.b - top.b) * f)),
           static_cast<uint8_t>(std::lround(top.a + (bottom.a - top.a) * f))};
    for (int x = 0; x < w_; ++x) blend(x, y, c, 1);
  }
}

void Canvas::blit(const std::vector<uint8_t>& rgba, int w, int h, int x, int y, double alpha) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int X = x + i, Y = y + j;
      if (X < 0 || Y < 0 || X >= w_ || Y >= h_) continue;
      const uint8_t* s = &rgba[(static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)) * 4];
      // The source alpha goes in as coverage with the colour's own alpha at 255, so it is not
      // applied twice.
      blend(X, Y, Rgba{s[0], s[1], s[2], 255}, s[3] / 255.0 * alpha);
    }
  }
}

void Canvas::text(const std::string& utf8, double x, double y, int size, Rgba colour, bool bold, double rim) {
  std::vector<uint8_t> img;
  int w = 0, h = 0;
  static std::mutex font_lock;  // the font library is not thread-safe
  std::lock_guard<std::mutex> hold(font_lock);
  uint32_t rgb = (static_cast<uint32_t>(colour.r) << 16) | (static_cast<uint32_t>(colour.g) << 8) | colour.b;
  if (!plat::text_rasterize(bold ? font_bold() : font_regular(), size, utf8, rgb, img, w, h)) return;
  // The transform moves just the text's centre; the letters are neither scaled nor turned.
  double X = m_[0] * x + m_[2] * y + m_[4], Y = m_[1] * x + m_[3] * y + m_[5];
  int left = static_cast<int>(std::lround(X - w / 2.0)), top = static_cast<int>(std::lround(Y - h / 2.0));
  if (rim > 0) {
    std::vector<uint8_t> dark = img;
    // Recolours the copy but keeps its alpha, so the rim has the shape of the letters.
    for (size_t i = 0; i < dark.size(); i += 4) dark[i] = 16, dark[i + 1] = 30, dark[i + 2] = 40;
    int r = static_cast<int>(std::lround(rim));
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        // Stamps the dark copy over a small disc around the text. With r = 2 the offset (2, 1)
        // passes, as 5 <= 5, and (2, 2) does not.
        if ((dx || dy) && dx * dx + dy * dy <= r * r + 1) blit(dark, w, h, left + dx, top + dy, 0.6);
      }
    }
  }
  blit(img, w, h, left, top, colour.a / 255.0);
}

std::vector<uint8_t> Canvas::rgba() const {
  std::vector<uint8_t> out(px_.size());
  for (size_t i = 0; i < px_.size(); i += 4) {
    float a = px_[i + 3];
    for (int c = 0; c < 3; ++c) {
      // Divides the alpha back out; clear pixels become black with alpha 0. White at half coverage
      // ends as 255 with alpha 128.
      float v = a > 0 ? px_[i + static_cast<size_t>(c)] / a : 0.f;
      out[i + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    }
    out[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
  }
  return out;
}

void Canvas::harden_alpha(double threshold) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    float a = px_[i + 3];
    // The threshold should be above 0, so that clear pixels are cleared here and never reach the
    // division by a.
    if (a < threshold) {
      px_[i] = px_[i + 1] = px_[i + 2] = px_[i + 3] = 0;
    } else {
      for (size_t c = 0; c < 3; ++c) px_[i + c] /= a;
      px_[i + 3] = 1;
    }
  }
}

std::string font_regular() { return font_dir() + "DejaVuSans.ttf"; }

std::string font_bold() { return font_dir() + "DejaVuSans-Bold.ttf"; }

// Adds a missing final slash because file names are appended directly; an empty folder stays
// empty, leaving bare file names.
void set_font_dir(const std::string& dir) { font_dir() = dir.empty() || dir.back() == '/' ? dir : dir + "/"; }

}  // namespace assetgen
