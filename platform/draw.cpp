/*
 * Turns drawing calls in layer units into rectangles, polygons and image copies in target pixels,
 * handed to the current graphics context. Shapes map their corner points through the layer
 * transform, while sprites and text lines share one placement routine that works out size,
 * mirroring, pivot and turn. Calls that would show nothing, for lack of a context or of opacity,
 * return early. The layer must already have been started on the context, since its scale and
 * rotation are read at the time of each draw.
 */
#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx.h"
#include "platform/text_layout.h"

namespace plat {

namespace {

// Takes 0xRRGGBB. Opacity is clamped before the cast, as an out-of-range double would not convert
// to a byte; adding 0.5 rounds to nearest, so 0.5 gives 127.5 + 0.5 = 128.
Color8 to_color(uint32_t rgb, double alpha) {
  const auto a = static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
  return Color8{static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                static_cast<uint8_t>(rgb & 0xFF), a};
}

PixelPoint target_point(const Gfx& g, double x, double y) {
  PixelPoint p;
  g.to_target(x, y, p.x, p.y);
  return p;
}

// A quad from (x1, y1) to (x2, y2) of the current layer, mapped to pixels.
void fill_quad(Gfx& g, double x1, double y1, double x2, double y2, Color8 c) {
  if (g.rotation_deg() == 0) {
    // Upright: a plain rectangle fill, much cheaper than a polygon.
    const PixelPoint a = target_point(g, std::min(x1, x2), std::min(y1, y2));
    // Both corners are rounded and the size is their difference, so rectangles sharing an edge
    // neither overlap nor leave a gap. At scale 1.5 from origin 0, units 0 to 1 cover pixels 0 to
    // 2 and units 1 to 2 cover pixels 2 to 3.
    const PixelPoint b = target_point(g, std::max(x1, x2), std::max(y1, y2));
    const double l = std::round(a.x), t = std::round(a.y);
    g.fill_rect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(std::round(b.x) - l),
                static_cast<int>(std::round(b.y) - t), c);
    return;
  }
  // The corners go round the rectangle in order; swapping two would make the outline cross itself,
  // and fill_polygon expects a convex shape.
  g.fill_polygon({target_point(g, x1, y1), target_point(g, x2, y1), target_point(g, x2, y2), target_point(g, x1, y2)},
                 c);
}

// Where an image rectangle (src) lands so that the local point (ax, ay) of
// the scaled image is on the layer point (x, y), turned by `angle`
// (degrees, counter-clockwise) about that point.
CopyPlacement place(const Gfx& g, int sx, int sy, int sw, int sh, double x, double y, double ax, double ay,
                    double xscale, double yscale, double angle) {
  double px = 0, py = 0;
  g.to_target(x, y, px, py);
  // Sizes use the absolute scale, and the sign only sets the flip flags, so width and height stay
  // positive for a mirrored image.
  const double kx = std::fabs(xscale) * g.scale_x();
  const double ky = std::fabs(yscale) * g.scale_y();
  CopyPlacement at;
  at.src_x = sx;
  at.src_y = sy;
  at.src_w = sw;
  at.src_h = sh;
  at.w = sw * kx;
  at.h = sh * ky;
  // Mirroring moves the anchor to the other side: in a 16-pixel-wide image with ax 4, a negative
  // xscale puts it 12 pixels from the left edge, times the scale. Without this a flipped sprite
  // would jump sideways instead of turning over about its origin.
  at.cx = (xscale < 0 ? sw - ax : ax) * kx;
  at.cy = (yscale < 0 ? sh - ay : ay) * ky;
  at.x = px - at.cx;
  at.y = py - at.cy;
  at.flip_x = xscale < 0;
  at.flip_y = yscale < 0;
  // The caller's angle is counter-clockwise and the placement's is clockwise, hence the minus; the
  // layer's own rotation is already clockwise and is added.
  at.angle = -angle + g.rotation_deg();
  if (at.angle == 0) {
    // Unturned images land on whole pixels, edges rounded alike, so tiles
    // side by side meet without a gap at any scale.
    const double x0 = std::round(at.x), y0 = std::round(at.y);
    // The far edge is rounded and the near one subtracted, rather than rounding the width. With x
    // 10.4 and w 16.5 the image spans 10 to 27, and a neighbour starting at 26.9 also begins at
    // 27.
    at.w = std::round(at.x + at.w) - x0;
    at.h = std::round(at.y + at.h) - y0;
    at.x = x0;
    at.y = y0;
  }
  return at;
}

// Where a whole frame lands, or nothing to draw.
bool frame_placement(const Sprite* spr, double frame, double x, double y, double xscale, double yscale, double angle,
                     double alpha, CopyPlacement& at) {
  Gfx* g = Gfx::current();
  if (!g || !spr || alpha <= 0 || spr->width <= 0 || spr->height <= 0) return false;
  // Frames lie side by side in one strip, so frame 2 of a 32-pixel-wide sprite starts at source x
  // 64. The sprite's origin is the anchor that lands on (x, y).
  at = place(*g, spr->frame_of(frame) * spr->width, 0, spr->width, spr->height, x, y, spr->xorigin, spr->yorigin,
             xscale, yscale, angle);
  return true;
}

void copy_frame(const Sprite* spr, SpriteLook look, double frame, double x, double y, double xscale, double yscale,
                double angle, uint32_t color, double alpha) {
  CopyPlacement at;
  if (frame_placement(spr, frame, x, y, xscale, yscale, angle, alpha, at))
    Gfx::current()->copy_sprite(*spr, look, at, to_color(color, alpha));
}

// Walks the corners top right, top left, bottom left, bottom right, with seven points 15 degrees
// apart on each, 28 in all. The sine is subtracted because y grows downwards. It needs ordered
// corners and a radius of at most half the shorter side, or the arcs would cross.
std::vector<PixelPoint> round_rect_points(const Gfx& g, double x1, double y1, double x2, double y2, double radius) {
  constexpr int kSteps = 6;
  std::vector<PixelPoint> pts;
  const double cx[4] = {x2 - radius, x1 + radius, x1 + radius, x2 - radius};
  const double cy[4] = {y1 + radius, y1 + radius, y2 - radius, y2 - radius};
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s <= kSteps; ++s) {
      const double a = (corner * 90.0 + s * 90.0 / kSteps) * std::numbers::pi / 180.0;
      pts.push_back(target_point(g, cx[corner] + radius * std::cos(a), cy[corner] - radius * std::sin(a)));
    }
  return pts;
}

}  // namespace

namespace draw {

void sprite(const Sprite* spr, double frame, double x, double y, double xscale, double yscale, double angle,
            uint32_t color, double alpha) {
  copy_frame(spr, SpriteLook::Plain, frame, x, y, xscale, yscale, angle, color, alpha);
}

void sprite_part(const Sprite* spr, double frame, double left, double top, double w, double h, double x,
                 double y, double xscale, double yscale, uint32_t color, double alpha) {
  Gfx* g = Gfx::current();
  if (!g || !spr || alpha <= 0 || w <= 0 || h <= 0) return;
  // The part is cut to whole pixels inside the frame, so it cannot take in the next frame of the
  // strip. With left 20 and w 20 on a 32-pixel-wide sprite, rw becomes 12 and the copy is drawn
  // narrower, not stretched.
  const int l = std::clamp(static_cast<int>(left), 0, spr->width);
  const int tp = std::clamp(static_cast<int>(top), 0, spr->height);
  const int rw = std::clamp(static_cast<int>(w), 0, spr->width - l);
  const int rh = std::clamp(static_cast<int>(h), 0, spr->height - tp);
  if (rw <= 0 || rh <= 0) return;
  const CopyPlacement at =
      place(*g, spr->frame_of(frame) * spr->width + l, tp, rw, rh, x, y, 0, 0, xscale, yscale, 0);
  g->copy_sprite(*spr, SpriteLook::Plain, at, to_color(color, alpha));
}

void sprite_stretched(const Sprite* spr, double frame, double x, double y, double w, double h, uint32_t color,
                      double alpha) {
  Gfx* g = Gfx::current();
  if (!g || !spr || alpha <= 0 || spr->width <= 0 || spr->height <= 0) return;
  // The scale is the wanted size over the frame size, so a 32-pixel frame at w 80 is drawn at 2.5;
  // the width and height test above also guards these divisions. The anchor is the top-left
  // corner, not the sprite's origin.
  const CopyPlacement at = place(*g, spr->frame_of(frame) * spr->width, 0, spr->width, spr->height, x, y, 0, 0,
                                 w / spr->width, h / spr->height, 0);
  g->copy_sprite(*spr, SpriteLook::Plain, at, to_color(color, alpha));
}

void sprite_silhouette(const Sprite* spr, double frame, double x, double y, double xscale, double yscale,
                       double angle, uint32_t color, double alpha) {
  copy_frame(spr, SpriteLook::Silhouette, frame, x, y, xscale, yscale, angle, color, alpha);
}

void sprite_effect(const Sprite* spr, double frame, double x, double y, double xscale, double yscale, double angle,
                   const BlendEffect& effect, double alpha) {
  if (!blend_effect_supported()) return;
  // The effect's opacity multiplies the caller's, and the product is what frame_placement tests,
  // so a fully faded effect draws nothing. The white passed on is neutral; only its alpha matters.
  const double opacity = alpha * blend_effect_opacity(effect);
  CopyPlacement at;
  if (frame_placement(spr, frame, x, y, xscale, yscale, angle, opacity, at))
    Gfx::current()->copy_sprite_effect(*spr, blend_effect_code(effect), at, to_color(0xFFFFFF, opacity));
}

bool shaders_supported() { return blend_effect_supported(); }

void rect(double x1, double y1, double x2, double y2, uint32_t color, double alpha, bool outline) {
  Gfx* g = Gfx::current();
  if (!g || alpha <= 0) return;
  const Color8 c = to_color(color, alpha);
  if (!outline) {
    fill_quad(*g, x1, y1, x2, y2, c);
    return;
  }
  // The strips are laid inwards from (x1, y1) and (x2, y2), taken as the top-left and bottom-right
  // corners. At scale 2 a strip is 0.5 units thick.
  const double tx = 1.0 / g->scale_x(), ty = 1.0 / g->scale_y();  // one output pixel
  fill_quad(*g, x1, y1, x2, y1 + ty, c);
  fill_quad(*g, x1, y2 - ty, x2, y2, c);
  // The side strips stop short of the top and bottom ones, so a translucent outline does not blend
  // twice at its corners.
  fill_quad(*g, x1, y1 + ty, x1 + tx, y2 - ty, c);
  fill_quad(*g, x2 - tx, y1 + ty, x2, y2 - ty, c);
}

void round_rect(double x1, double y1, double x2, double y2, double radius, uint32_t color, double alpha,
                bool outline) {
  Gfx* g = Gfx::current();
  if (!g || alpha <= 0) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // The corners must be ordered first: a negative side would put the upper bound below 0, which
  // std::clamp does not allow. A 10 by 4 box asked for radius 5 gets 2.
  radius = std::clamp(radius, 0.0, std::min(x2 - x1, y2 - y1) / 2);
  const auto pts = round_rect_points(*g, x1, y1, x2, y2, radius);
  if (outline) g->outline_polygon(pts, to_color(color, alpha));
  else g->fill_polygon(pts, to_color(color, alpha));
}

void line(double x1, double y1, double x2, double y2, double width, uint32_t color, double alpha) {
  Gfx* g = Gfx::current();
  if (!g || alpha <= 0) return;
  const double dx = x2 - x1, dy = y2 - y1;
  const double len = std::hypot(dx, dy);
  // A line without length has no direction, and the next step divides by it.
  if (len <= 0) return;
  // (nx, ny) is at right angles to the line and half its width long. From (0, 0) to (10, 0) with
  // width 4 it is (0, 2), so the quad covers y from -2 to 2 and ends flush with both end points.
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  g->fill_polygon({target_point(*g, x1 + nx, y1 + ny), target_point(*g, x2 + nx, y2 + ny),
                   target_point(*g, x2 - nx, y2 - ny), target_point(*g, x1 - nx, y1 - ny)},
                  to_color(color, alpha));
}

void circle(double x, double y, double r, uint32_t color, double alpha, bool outline) {
  Gfx* g = Gfx::current();
  if (!g || alpha <= 0 || r <= 0) return;
  constexpr int kSteps = 32;
  std::vector<PixelPoint> pts;
  // The points are 11.25 degrees apart, and the first is not repeated because the polygon closes
  // itself. They are mapped from layer units, so unequal layer scales give an ellipse.
  for (int i = 0; i < kSteps; ++i) {
    const double a = i * 2 * std::numbers::pi / kSteps;
    pts.push_back(target_point(*g, x + r * std::cos(a), y + r * std::sin(a)));
  }
  if (outline) g->outline_polygon(pts, to_color(color, alpha));
  else g->fill_polygon(pts, to_color(color, alpha));
}

void text(double x, double y, const std::string& utf8, const TextStyle& st) {
  Gfx* g = Gfx::current();
  if (!g || utf8.empty() || st.alpha <= 0) return;
  const Font* font = style_font(st);
  TextLayout layout;
  if (!font || !layout_text(utf8, st, layout)) return;
  const double total_h = layout.line_height * static_cast<double>(layout.lines.size());
  double top = 0;
  // Offsets are in unscaled text units; place() applies the scale later. Three lines of height 20
  // set to the middle start at -30, -10 and 10 from the anchor.
  if (st.valign == VAlign::Middle) top = -total_h / 2;
  if (st.valign == VAlign::Bottom) top = -total_h;
  const Color8 c = to_color(st.color, st.alpha);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    int w = 0, h = 0;
    // A line without an image is skipped, but the index still advances, so a blank line keeps its
    // height.
    if (!g->text_size(*font, layout.lines[i], w, h)) continue;
    double left = 0;
    // Uses this line's own width, so lines of different lengths are centred or right-aligned one
    // by one.
    if (st.halign == HAlign::Center) left = -w / 2.0;
    if (st.halign == HAlign::Right) left = -w;
    // The anchor is the text's reference point; each line is placed by its
    // offset from it, so rotation turns the whole block.
    const double ax = -left, ay = -(top + layout.line_height * static_cast<double>(i));
    g->copy_text(*font, layout.lines[i], place(*g, 0, 0, w, h, x, y, ax, ay, st.xscale, st.yscale, st.angle), c);
  }
}

// Needs no graphics context and ignores the style's scale and angle; text that cannot be laid out
// measures 0.
double text_width(const std::string& utf8, const TextStyle& st) {
  TextLayout layout;
  if (!layout_text(utf8, st, layout)) return 0;
  double widest = 0;
  for (const auto& l : layout.lines) widest = std::max<double>(widest, line_width(style_font(st), l));
  return widest;
}

double text_height(const std::string& utf8, const TextStyle& st) {
  TextLayout layout;
  if (!layout_text(utf8, st, layout)) return 0;
  return layout.line_height * static_cast<double>(layout.lines.size());
}

void set_interpolation(bool on) {
  if (Gfx* g = Gfx::current()) g->set_interpolation(on);
}

bool interpolation() {
  Gfx* g = Gfx::current();
  return g && g->interpolation();
}

}  // namespace draw
}  // namespace plat
