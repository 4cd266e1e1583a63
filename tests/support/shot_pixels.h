#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace plat {
class Runtime;
}

namespace testshot {

// A colour as three channels.
struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The colour of a 0xRRGGBB value.
Rgb rgb_of(uint32_t color);

// A screenshot of the game read back, addressed in GUI units: the GUI is
// 480 units high and keeps the picture's aspect.
class Shot {
 public:
  // False when the picture cannot be read.
  bool load(const std::string& png);
  // The pixel under a GUI point (clamped to the picture).
  Rgb at(double gui_x, double gui_y) const;
  double gui_width() const { return w_ / k_; }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  std::vector<uint8_t> px_;
  int w_ = 0, h_ = 0;
  double k_ = 1;  // pixels per GUI unit
};

// Where a sprite is drawn in a shot: its frame, its GUI point and its
// scales (negative mirrors).
struct Placed {
  std::string sprite;
  int frame = 0;
  double gui_x = 0, gui_y = 0;
  double xscale = 0.5, yscale = 0.5;
};

// Does the shot show the sprite's own colour at (dx, dy) GUI units from
// where it is drawn? The point must fall on an opaque, flat stretch of the
// sprite's face (a test that picks an edge or a translucent texel fails),
// and the pixel may differ from it by `tolerance` levels a channel:
// scaling and blending round, but a face that is not there, is covered or
// is dimmed differs by far more.
::testing::AssertionResult shows_face(const Shot& shot, const Placed& p, double dx, double dy, int tolerance);

// A texel of the sprite's picture, inside the rectangle (left, top, w, h)
// of its strip, that lies on an opaque stretch of one colour, as
// shows_face needs; nullopt when the rectangle has none.
std::optional<std::pair<int, int>> flat_texel_in(const std::string& sprite, int left, int top, int w, int h);

// Does the shot show this colour at a GUI point, within `tolerance`
// levels a channel?
::testing::AssertionResult shows_colour(const Shot& shot, double gui_x, double gui_y, Rgb want, int tolerance);

// Does the shot show the sprite's picture where it is placed? Most of its
// inner opaque texels (whose neighbours are opaque too, so scaling does not
// blend them with what lies under) must show their own colour there, within
// `tolerance` levels a channel; fit for shaded pictures with no flat face.
::testing::AssertionResult shows_picture(const Shot& shot, const Placed& p, int tolerance = 48);

// Draws what `run` runs (frames of the runtime) into a software picture of
// w x h pixels, writes it as "shot.png" in a fresh test folder `name` and
// reads it back.
Shot shot_of_frames(plat::Runtime& rt, const std::string& name, int w, int h, const std::function<void()>& run);

}  // namespace testshot
