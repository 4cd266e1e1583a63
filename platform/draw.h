#pragma once
#include <cstdint>
#include <string>

#include "platform/assets.h"
#include "platform/blend_effect.h"

namespace plat {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// How a text is drawn. `sep` is the distance between lines (unscaled; -1
// for the font's own), `wrap_width` the widest a line may get before it
// wraps at a space (unscaled; -1 for no wrapping). '\n' starts a new line.
struct TextStyle {
  const Font* font = nullptr;  // default font when null
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  double xscale = 1, yscale = 1, angle = 0;
  uint32_t color = 0xFFFFFF;
  double alpha = 1;
  double sep = -1;
  double wrap_width = -1;
};

// Drawing for handlers. In world drawing (draw begin, draw) positions are
// room units seen through the view; in GUI drawing they are GUI units.
// Without a graphics context (logic-only tests) every call does nothing,
// while measuring still works.
namespace draw {

void sprite(const Sprite* spr, double frame, double x, double y, double xscale = 1, double yscale = 1,
            double angle = 0, uint32_t color = 0xFFFFFF, double alpha = 1);
// A rectangle of one frame (left, top, w, h in sprite pixels) with its
// top-left corner at (x, y).
void sprite_part(const Sprite* spr, double frame, double left, double top, double w, double h, double x,
                 double y, double xscale = 1, double yscale = 1, uint32_t color = 0xFFFFFF,
                 double alpha = 1);
// A frame stretched to fill a rectangle.
void sprite_stretched(const Sprite* spr, double frame, double x, double y, double w, double h,
                      uint32_t color = 0xFFFFFF, double alpha = 1);
// The frame's shape filled with one colour (a white flash, a silhouette,
// a tint drawn over the sprite at some opacity): the look the colour-blend
// and battle-effect shaders give, made from a cached white copy.
void sprite_silhouette(const Sprite* spr, double frame, double x, double y, double xscale, double yscale,
                       double angle, uint32_t color, double alpha);
// The frame drawn through the blend effect (platform/blend_effect.h), at
// the draw's opacity; nothing when the effect is turned off.
void sprite_effect(const Sprite* spr, double frame, double x, double y, double xscale, double yscale, double angle,
                   const BlendEffect& effect, double alpha = 1);
// Whether the blend effect is available (it is made in software, so only a
// test turning it off makes the callers use their fallbacks).
bool shaders_supported();

void rect(double x1, double y1, double x2, double y2, uint32_t color, double alpha = 1,
          bool outline = false);
void round_rect(double x1, double y1, double x2, double y2, double radius, uint32_t color,
                double alpha = 1, bool outline = false);
void line(double x1, double y1, double x2, double y2, double width, uint32_t color, double alpha = 1);
void circle(double x, double y, double r, uint32_t color, double alpha = 1, bool outline = false);
void text(double x, double y, const std::string& utf8, const TextStyle& style = {});

// Measures unscaled text as `text` would lay it out (wrapping included).
double text_width(const std::string& utf8, const TextStyle& style = {});
double text_height(const std::string& utf8, const TextStyle& style = {});

// Texture interpolation (smoothing) for the draws that follow.
void set_interpolation(bool on);
bool interpolation();

}  // namespace draw
}  // namespace plat
