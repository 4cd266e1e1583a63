#include "tests/support/shot_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/assets.h"

namespace testshot {

namespace {

// Texels around a sampled point that must match it for a flat face.
constexpr int kFlatRadius = 3;
constexpr int kFlatLevels = 2;

int difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

std::string text(Rgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
  return buf;
}

// A sprite's frames as read from its picture strip.
struct Strip {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  const uint8_t* texel(int x, int y) const {
    return &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  }
};

}  // namespace

Rgb rgb_of(uint32_t color) {
  return Rgb{static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
             static_cast<int>(color & 0xFF)};
}

bool Shot::load(const std::string& png) {
  if (!plat::image_read_rgba(png, px_, w_, h_) || h_ <= 0) return false;
  k_ = h_ / 480.0;
  return true;
}

Rgb Shot::at(double gui_x, double gui_y) const {
  const int x = std::clamp(static_cast<int>(std::floor(gui_x * k_)), 0, w_ - 1);
  const int y = std::clamp(static_cast<int>(std::floor(gui_y * k_)), 0, h_ - 1);
  const uint8_t* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
  return Rgb{p[0], p[1], p[2]};
}

::testing::AssertionResult shows_colour(const Shot& shot, double gui_x, double gui_y, Rgb want, int tolerance) {
  const Rgb got = shot.at(gui_x, gui_y);
  if (difference(got, want) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << gui_x << ", " << gui_y << ") the shot shows " << text(got)
                                       << ", not " << text(want);
}

namespace {

// Whether the texel of a strip (x taken within the frame starting at x0)
// lies on an opaque stretch of one colour.
bool flat_at(const Strip& strip, int x0, int tx, int ty) {
  const uint8_t* centre = strip.texel(x0 + tx, ty);
  const Rgb face{centre[0], centre[1], centre[2]};
  for (int y = ty - kFlatRadius; y <= ty + kFlatRadius; ++y)
    for (int x = tx - kFlatRadius; x <= tx + kFlatRadius; ++x) {
      const uint8_t* t = strip.texel(x0 + x, y);
      if (t[3] != 255 || difference(Rgb{t[0], t[1], t[2]}, face) > kFlatLevels) return false;
    }
  return true;
}

bool read_strip(const plat::Sprite* s, Strip& strip) {
  return s && !s->file.empty() && plat::image_read_rgba(s->file, strip.px, strip.w, strip.h);
}

}  // namespace

std::optional<std::pair<int, int>> flat_texel_in(const std::string& sprite, int left, int top, int w, int h) {
  Strip strip;
  if (!read_strip(plat::sprite(sprite), strip)) return std::nullopt;
  for (int y = std::max(top + kFlatRadius, kFlatRadius); y < std::min(top + h, strip.h) - kFlatRadius; ++y)
    for (int x = std::max(left + kFlatRadius, kFlatRadius); x < std::min(left + w, strip.w) - kFlatRadius; ++x)
      if (flat_at(strip, 0, x, y)) return std::make_pair(x, y);
  return std::nullopt;
}

::testing::AssertionResult shows_face(const Shot& shot, const Placed& p, double dx, double dy, int tolerance) {
  const plat::Sprite* s = plat::sprite(p.sprite);
  Strip strip;
  if (!read_strip(s, strip)) return ::testing::AssertionFailure() << "no picture for " << p.sprite;
  const int fw = strip.w / std::max(1, s->frames);
  // A mirrored sprite shows its texel (origin - offset / scale).
  const int tx = static_cast<int>(std::lround(s->xorigin + dx / p.xscale));
  const int ty = static_cast<int>(std::lround(s->yorigin + dy / p.yscale));
  if (tx < kFlatRadius || ty < kFlatRadius || tx >= fw - kFlatRadius || ty >= strip.h - kFlatRadius)
    return ::testing::AssertionFailure() << "(" << dx << ", " << dy << ") lies off " << p.sprite;
  const int x0 = p.frame * fw;
  if (!flat_at(strip, x0, tx, ty))
    return ::testing::AssertionFailure() << "(" << dx << ", " << dy << ") is not on a flat opaque face of " << p.sprite;
  const uint8_t* centre = strip.texel(x0 + tx, ty);
  const Rgb face{centre[0], centre[1], centre[2]};
  auto r = shows_colour(shot, p.gui_x + dx, p.gui_y + dy, face, tolerance);
  if (!r) r << " (the face of " << p.sprite << ")";
  return r;
}

}  // namespace testshot
