/*
 * Checks a rendered screenshot against the source pictures of the sprites it should contain. An
 * expected colour comes from a texel in the sprite's strip, and the shown colour from the screen
 * pixel that the sprite's position, origin and scales lead to. The two then meet in a per-channel
 * comparison. The shot itself comes from running frames on a temporary backend, saving the output
 * as a PNG and loading that file, so load must succeed before pixels are sampled.
 */
#include "tests/support/shot_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/image_io.h"
#include "platform/runtime.h"
#include "tests/support/test_env.h"

namespace testshot {

namespace {

// Texels around a sampled point that must match it for a flat face.
constexpr int kFlatRadius = 3;
// Largest channel gap from the centre texel that still counts as one colour.
constexpr int kFlatLevels = 2;

// Takes the worst channel, so a tolerance bounds each one separately: (10, 20, 30) against (12,
// 20, 25) gives 5.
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
    // Four RGBA bytes a texel, row after row. There is no bounds check, so callers keep x and y
    // inside the strip.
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
  // A picture 960 pixels high gives 2 pixels per GUI unit. A height of 0 is refused above because
  // gui_width divides by this.
  k_ = h_ / 480.0;
  return true;
}

Rgb Shot::at(double gui_x, double gui_y) const {
  // With k_ at 2, GUI x 10.3 becomes 20.6 and reads pixel 20.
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
  // The window is 7 x 7 texels, so the caller must leave kFlatRadius texels free on all sides of
  // the point.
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
  // These bounds keep the whole window inside both the rectangle and the strip: left 0 and w 20 in
  // a wide strip scan x from 3 to 16. The first hit in row order wins, in strip coordinates.
  for (int y = std::max(top + kFlatRadius, kFlatRadius); y < std::min(top + h, strip.h) - kFlatRadius; ++y)
    for (int x = std::max(left + kFlatRadius, kFlatRadius); x < std::min(left + w, strip.w) - kFlatRadius; ++x)
      if (flat_at(strip, 0, x, y)) return std::make_pair(x, y);
  return std::nullopt;
}

::testing::AssertionResult shows_face(const Shot& shot, const Placed& p, double dx, double dy, int tolerance) {
  const plat::Sprite* s = plat::sprite(p.sprite);
  Strip strip;
  if (!read_strip(s, strip)) return ::testing::AssertionFailure() << "no picture for " << p.sprite;
  // Frames share the strip's width equally; the floor of 1 avoids dividing by zero.
  const int fw = strip.w / std::max(1, s->frames);
  // A mirrored sprite shows its texel (origin - offset / scale).
  const int tx = static_cast<int>(std::lround(s->xorigin + dx / p.xscale));
  const int ty = static_cast<int>(std::lround(s->yorigin + dy / p.yscale));
  // Measured against the frame's width, not the strip's, so the window cannot reach into a
  // neighbouring frame.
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

::testing::AssertionResult shows_picture(const Shot& shot, const Placed& p, int tolerance) {
  // Share of the inner texels that must match.
  constexpr double kShare = 0.75;
  const plat::Sprite* s = plat::sprite(p.sprite);
  if (!s || s->file.empty()) return ::testing::AssertionFailure() << "no picture for " << p.sprite;
  Strip strip;
  if (!plat::image_read_rgba(s->file, strip.px, strip.w, strip.h))
    return ::testing::AssertionFailure() << "cannot read " << s->file;
  const int fw = strip.w / std::max(1, s->frames), x0 = p.frame * fw;
  const auto opaque_round = [&](int tx, int ty) {
    for (int y = ty - 1; y <= ty + 1; ++y)
      for (int x = tx - 1; x <= tx + 1; ++x)
        if (strip.texel(x0 + x, y)[3] != 255) return false;
    return true;
  };
  int inner = 0, shown = 0;
  for (int ty = 1; ty < strip.h - 1; ++ty) {
    for (int tx = 1; tx < fw - 1; ++tx) {
      if (!opaque_round(tx, ty)) continue;
      // Counts the texels that qualify, the base for the share below.
      ++inner;
      const uint8_t* t = strip.texel(x0 + tx, ty);
      // The added 0.5 aims at the texel's centre: texel 10 with origin 8 and scale 0.5 lies 1.25
      // GUI units right of gui_x. A negative scale mirrors it.
      const double gx = p.gui_x + (tx + 0.5 - s->xorigin) * p.xscale;
      const double gy = p.gui_y + (ty + 0.5 - s->yorigin) * p.yscale;
      shown += static_cast<bool>(shows_colour(shot, gx, gy, Rgb{t[0], t[1], t[2]}, tolerance));
    }
  }
  // A picture without inner texels fails here, where 0 >= 0 would otherwise pass.
  if (inner > 0 && shown >= kShare * inner) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << p.sprite << " shows " << shown << " of " << inner
                                       << " inner texels where it is placed";
}

Shot shot_of_frames(plat::Runtime& rt, const std::string& name, int w, int h, const std::function<void()>& run) {
  plat::Backend backend(plat::BackendOptions{true, w, h, "t", plat::Drawing::Pixman});
  rt.set_gfx(backend.gfx());
  run();
  std::vector<uint8_t> out;
  int ow = 0, oh = 0;
  Shot shot;
  const bool read = backend.gfx()->read_output(out, ow, oh);
  // The backend is a local, so the runtime must let go of its gfx before this function returns.
  // The output is read first, while the backend is still attached.
  rt.set_gfx(nullptr);
  plat::assets_release_gpu();
  const std::string png = testenv::fresh_dir(name) + "shot.png";
  // EXPECT records a failure and carries on, so the caller gets a Shot back even when writing or
  // loading failed.
  EXPECT_TRUE(read && plat::image_write_png(png, out, ow, oh));
  EXPECT_TRUE(shot.load(png));
  return shot;
}

}  // namespace testshot
