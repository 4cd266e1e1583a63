#include "platform/gfx_pixman.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/sprite.h"
#include "platform/sprite_image.h"

namespace plat {

namespace {

constexpr size_t kMaxCachedTexts = 768;
// Shapes (rounded panels, outlines, arrows) kept as masks, and the widest
// and tallest one kept; larger ones are filled afresh each time.
constexpr size_t kMaxCachedShapes = 256;
// Effect pictures kept: a few looks of the poses on screen.
constexpr size_t kMaxEffectImages = 64;
constexpr int kMaxShapeSide = 2048;
constexpr int64_t kMaxScaledPixels = 8 * 1024 * 1024;
// Nearest sampling takes the source pixel whose span holds the sample
// point, a point on a boundary going to the pixel after it.
constexpr double kNearestBias = 1.0 / 65536;

uint8_t premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

// A colour in pixman's 16-bit channels, premultiplied by `a`.
pixman_color_t pixman_color(Color8 c) {
  const auto wide = [](uint8_t v) { return static_cast<uint16_t>(v * 257); };
  return pixman_color_t{wide(premultiply(c.r, c.a)), wide(premultiply(c.g, c.a)), wide(premultiply(c.b, c.a)),
                        wide(c.a)};
}

pixman_image_t* solid(Color8 c) {
  const pixman_color_t pc = pixman_color(c);
  return pixman_image_create_solid_fill(&pc);
}

pixman_image_t* new_image(int w, int h) { return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0); }

void release(pixman_image_t*& image) {
  if (image) pixman_image_unref(image);
  image = nullptr;
}

int image_width(pixman_image_t* image) { return image ? pixman_image_get_width(image) : 0; }
int image_height(pixman_image_t* image) { return image ? pixman_image_get_height(image) : 0; }

bool all_opaque(const std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return true;
}

// An image without a clear or translucent pixel is kept without alpha, so
// pixman copies it where it would otherwise blend every pixel.
pixman_image_t* from_rgba(const std::vector<uint8_t>& rgba, int w, int h) {
  pixman_image_t* image =
      pixman_image_create_bits(all_opaque(rgba) ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h, nullptr, 0);
  if (!image) return nullptr;
  auto* bits = pixman_image_get_data(image);
  const int stride = pixman_image_get_stride(image) / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      bits[y * stride + x] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(premultiply(p[0], p[3])) << 16 |
                             static_cast<uint32_t>(premultiply(p[1], p[3])) << 8 | premultiply(p[2], p[3]);
    }
  return image;
}

// A view of the rectangle (x, y, w, h) of an image, sharing its pixels;
// nothing is read beyond its edges.
pixman_image_t* part_of(pixman_image_t* image, int x, int y, int w, int h) {
  const pixman_format_code_t format = pixman_image_get_format(image);
  const int bytes_per_pixel = PIXMAN_FORMAT_BPP(format) / 8;
  const int stride = pixman_image_get_stride(image);
  auto* base = reinterpret_cast<uint8_t*>(pixman_image_get_data(image)) + static_cast<ptrdiff_t>(y) * stride +
               static_cast<ptrdiff_t>(x) * bytes_per_pixel;
  return pixman_image_create_bits(format, w, h, reinterpret_cast<uint32_t*>(base), stride);
}

// Copies smaller than this are blended whole: splitting them saves less
// than the extra composites cost.
constexpr int64_t kMinCorePixels = 16 * 1024;

// The first and one past the last opaque pixel of a line of n pixels, or
// an empty span when it has none.
std::pair<int, int> opaque_ends(const uint32_t* p, int n, int step) {
  const auto opaque = [&](int i) { return (p[static_cast<ptrdiff_t>(i) * step] >> 24) == 0xFF; };
  int first = 0, last = n;
  while (first < n && !opaque(first)) ++first;
  while (last > first && !opaque(last - 1)) --last;
  return {first, last};
}

// The box of a copy inside which every pixel is opaque, as the copy's
// middle row and column bound it (a smoothed copy of an opaque image fades
// only at its edges); empty when that box is small or not wholly opaque.
pixman_box32_t opaque_core(pixman_image_t* copy) {
  const int w = image_width(copy), h = image_height(copy);
  const int stride = pixman_image_get_stride(copy) / 4;
  const uint32_t* bits = pixman_image_get_data(copy);
  const auto [x1, x2] = opaque_ends(bits + static_cast<ptrdiff_t>(h / 2) * stride, w, 1);
  const auto [y1, y2] = opaque_ends(bits + w / 2, h, stride);
  const pixman_box32_t none{0, 0, 0, 0};
  if (static_cast<int64_t>(x2 - x1) * (y2 - y1) < kMinCorePixels) return none;
  for (int y = y1; y < y2; ++y) {
    const uint32_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
    for (int x = x1; x < x2; ++x)
      if ((row[x] >> 24) != 0xFF) return none;
  }
  return {x1, y1, x2, y2};
}

// The map from target pixels to the pixels of the placed image part.
pixman_f_transform_t target_to_source(const CopyPlacement& at) {
  pixman_f_transform_t m;
  pixman_f_transform_init_identity(&m);
  const auto then = [&m](const pixman_f_transform_t& step) {
    pixman_f_transform_t r;
    pixman_f_transform_multiply(&r, &step, &m);
    m = r;
  };
  pixman_f_transform_t step;
  pixman_f_transform_init_translate(&step, -(at.x + at.cx), -(at.y + at.cy));
  then(step);
  if (at.angle != 0) {
    const double a = -at.angle * std::numbers::pi / 180.0;
    pixman_f_transform_init_rotate(&step, std::cos(a), std::sin(a));
    then(step);
  }
  pixman_f_transform_init_translate(&step, at.cx, at.cy);
  then(step);
  pixman_f_transform_init_scale(&step, at.flip_x ? -1 : 1, at.flip_y ? -1 : 1);
  then(step);
  pixman_f_transform_init_translate(&step, at.flip_x ? at.w : 0, at.flip_y ? at.h : 0);
  then(step);
  pixman_f_transform_init_scale(&step, at.src_w / at.w, at.src_h / at.h);
  then(step);
  return m;
}

// The transform under which an image samples, in target coordinates,
// what `at` places there.
pixman_transform_t placement_transform(const CopyPlacement& at, bool smooth) {
  pixman_f_transform_t f = target_to_source(at);
  if (!smooth) {
    f.m[0][2] += kNearestBias;
    f.m[1][2] += kNearestBias;
  }
  pixman_transform_t t;
  pixman_transform_from_pixman_f_transform(&t, &f);
  return t;
}

// Makes `image` sample, in target coordinates, what `at` places there.
void set_placement(pixman_image_t* image, const CopyPlacement& at, bool smooth) {
  const pixman_transform_t t = placement_transform(at, smooth);
  pixman_image_set_transform(image, &t);
  pixman_image_set_filter(image, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
}

// The pixels of the target the placed image may touch.
pixman_box32_t covered_box(const CopyPlacement& at) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  const double a = at.angle * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  for (auto [u, v] : {std::pair{0.0, 0.0}, {at.w, 0.0}, {0.0, at.h}, {at.w, at.h}}) {
    const double qx = u - at.cx, qy = v - at.cy;
    const double x = at.x + at.cx + qx * c - qy * s, y = at.y + at.cy + qx * s + qy * c;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return pixman_box32_t{static_cast<int32_t>(std::floor(x0)) - 1, static_cast<int32_t>(std::floor(y0)) - 1,
                        static_cast<int32_t>(std::ceil(x1)) + 1, static_cast<int32_t>(std::ceil(y1)) + 1};
}

bool clip(pixman_box32_t& b, int w, int h) {
  b.x1 = std::max(b.x1, 0);
  b.y1 = std::max(b.y1, 0);
  b.x2 = std::min(b.x2, w);
  b.y2 = std::min(b.y2, h);
  return b.x1 < b.x2 && b.y1 < b.y2;
}

pixman_triangle_t triangle(const PixelPoint& a, const PixelPoint& b, const PixelPoint& c) {
  const auto pt = [](const PixelPoint& p) {
    return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
  };
  return pixman_triangle_t{pt(a), pt(b), pt(c)};
}

// The whole pixels a set of triangles touches.
pixman_box32_t triangles_box(const std::vector<pixman_triangle_t>& tris) {
  pixman_fixed_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
  for (const pixman_triangle_t& t : tris)
    for (const pixman_point_fixed_t& p : {t.p1, t.p2, t.p3}) {
      x1 = std::min(x1, p.x);
      y1 = std::min(y1, p.y);
      x2 = std::max(x2, p.x);
      y2 = std::max(y2, p.y);
    }
  return {pixman_fixed_to_int(pixman_fixed_floor(x1)), pixman_fixed_to_int(pixman_fixed_floor(y1)),
          pixman_fixed_to_int(pixman_fixed_floor(x2)) + 1, pixman_fixed_to_int(pixman_fixed_floor(y2)) + 1};
}

// The triangles sampled at pixel centres into a one-bit mask of the box.
pixman_image_t* shape_mask(const std::vector<pixman_triangle_t>& tris, const pixman_box32_t& box, int w, int h) {
  pixman_image_t* bits = pixman_image_create_bits(PIXMAN_a1, w, h, nullptr, 0);
  if (bits) pixman_add_triangles(bits, -box.x1, -box.y1, static_cast<int>(tris.size()), tris.data());
  return bits;
}

// A one-bit mask as an eight-bit one (coverage 0 or 255), which pixman
// blends through far faster.
pixman_image_t* one_bit_to_alpha(pixman_image_t* bits, int w, int h) {
  if (!bits) return nullptr;
  pixman_image_t* alpha = pixman_image_create_bits(PIXMAN_a8, w, h, nullptr, 0);
  if (alpha) pixman_image_composite32(PIXMAN_OP_SRC, bits, nullptr, alpha, 0, 0, 0, 0, 0, 0, w, h);
  pixman_image_unref(bits);
  return alpha;
}

// The shape's points relative to its box, as the key of its mask.
std::string shape_key(const std::vector<pixman_triangle_t>& tris, const pixman_box32_t& box) {
  std::string key;
  key.reserve(tris.size() * 6 * sizeof(pixman_fixed_t));
  const pixman_fixed_t ox = pixman_int_to_fixed(box.x1), oy = pixman_int_to_fixed(box.y1);
  for (const pixman_triangle_t& t : tris)
    for (const pixman_point_fixed_t& p : {t.p1, t.p2, t.p3})
      for (const pixman_fixed_t v : {p.x - ox, p.y - oy}) key.append(reinterpret_cast<const char*>(&v), sizeof v);
  return key;
}

// Images with more bands than this are blended whole: the extra
// composites would cost more than the rows they spare.
constexpr size_t kMaxBands = 16;

// What a row of a premultiplied image holds: nothing (every pixel zero,
// which blends as nothing), only opaque pixels (which blend as a copy), or
// a mix, between the first and one past the last pixel that is not clear.
struct RowKind {
  enum { Clear, Opaque, Mixed } kind = Clear;
  int x1 = 0, x2 = 0;
};

RowKind row_kind(const uint32_t* row, int w) {
  int x1 = 0, x2 = w;
  while (x1 < w && row[x1] == 0) ++x1;
  if (x1 == w) return {};
  while (row[x2 - 1] == 0) --x2;
  bool opaque = x1 == 0 && x2 == w;
  for (int x = x1; opaque && x < x2; ++x) opaque = (row[x] >> 24) == 0xFF;
  return opaque ? RowKind{RowKind::Opaque, 0, w} : RowKind{RowKind::Mixed, x1, x2};
}

}  // namespace

PixmanGfx::PixmanGfx(SDL_Window* window)
    : window_(window),
      texts_(kMaxCachedTexts, [this](const std::string&, TextImage& t) { forget_image(t.image); }),
      scaled_(kMaxScaledPixels,
              [this](pixman_image_t* image) {
                drop_core(image);
                drop_bands(image);
                pixman_image_unref(image);
              }),
      shapes_(kMaxCachedShapes, [](const std::string&, ShapeMask& m) { release(m.image); }),
      effects_(kMaxEffectImages, [this](const EffectKey&, pixman_image_t*& image) { forget_image(image); }) {
  resize_output(out_w_, out_h_);
}

PixmanGfx::~PixmanGfx() {
  flush_textures();
  release(world_);
  release(output_);
}

void PixmanGfx::resize_output(int w, int h) {
  release(output_);
  output_ = new_image(w, h);
  target_ = output_;
}

void PixmanGfx::start_world(int w, int h, Color8 clear) {
  // A world as large as the output is drawn straight into it.
  world_in_output_ = w == out_w_ && h == out_h_;
  if (world_in_output_) {
    release(world_);
    target_ = output_;
  } else {
    if (image_width(world_) != w || image_height(world_) != h) {
      release(world_);
      world_ = new_image(w, h);
    }
    target_ = world_;
  }
  fill_rect(0, 0, w, h, clear);
}

void PixmanGfx::start_gui(double kx, double ky) {
  if (world_in_output_) {
    world_in_output_ = false;
  } else if (!world_) {
    target_ = output_;
    fill_rect(0, 0, out_w_, out_h_, Color8{0, 0, 0, 255});
  } else {
    const int cover_w = std::min(out_w_, static_cast<int>(std::ceil(surface_w_ * kx)));
    const int cover_h = std::min(out_h_, static_cast<int>(std::ceil(surface_h_ * ky)));
    CopyPlacement whole;
    whole.src_w = surface_w_;
    whole.src_h = surface_h_;
    whole.w = surface_w_ * kx;
    whole.h = surface_h_ * ky;
    // Unsmoothed, the picture is whole pixels moved: copied as memory.
    const bool copied =
        !interpolation() && world_copy_.copy(world_, output_, placement_transform(whole, false), cover_w, cover_h);
    if (!copied) {
      set_placement(world_, whole, interpolation());
      pixman_image_composite32(PIXMAN_OP_SRC, world_, nullptr, output_, 0, 0, 0, 0, 0, 0, cover_w, cover_h);
      pixman_image_set_transform(world_, nullptr);
    }
    target_ = output_;
    fill_rect(cover_w, 0, out_w_ - cover_w, out_h_, Color8{0, 0, 0, 255});
    fill_rect(0, cover_h, cover_w, out_h_ - cover_h, Color8{0, 0, 0, 255});
  }
  target_ = output_;
}

bool PixmanGfx::read_output(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!output_) return false;
  w = out_w_;
  h = out_h_;
  rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  const auto* bits = pixman_image_get_data(output_);
  const int stride = pixman_image_get_stride(output_) / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = bits[y * stride + x];
      const uint32_t a = p >> 24;
      uint8_t* o = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      const auto straight = [a](uint32_t v) { return static_cast<uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0); };
      o[0] = straight((p >> 16) & 0xFF);
      o[1] = straight((p >> 8) & 0xFF);
      o[2] = straight(p & 0xFF);
      o[3] = static_cast<uint8_t>(a);
    }
  return true;
}

void PixmanGfx::present() {
  if (!window_ || !output_) return;
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  SDL_ConvertPixels(std::min(s->w, out_w_), std::min(s->h, out_h_), SDL_PIXELFORMAT_ARGB8888,
                    pixman_image_get_data(output_), pixman_image_get_stride(output_), s->format->format, s->pixels,
                    s->pitch);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UpdateWindowSurface(window_);
}

void PixmanGfx::fill_rect(int x, int y, int w, int h, Color8 c) {
  pixman_box32_t box{x, y, x + std::max(0, w), y + std::max(0, h)};
  if (!target_ || !clip(box, image_width(target_), image_height(target_))) return;
  const pixman_color_t pc = pixman_color(c);
  pixman_image_fill_boxes(c.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, target_, &pc, 1, &box);
}

void PixmanGfx::fill_polygon(const std::vector<PixelPoint>& points, Color8 c) {
  std::vector<pixman_triangle_t> tris;
  for (size_t i = 1; i + 1 < points.size(); ++i) tris.push_back(triangle(points[0], points[i], points[i + 1]));
  fill_triangles(tris, c);
}

void PixmanGfx::outline_polygon(const std::vector<PixelPoint>& points, Color8 c) {
  // Each edge as a band one pixel wide, reaching half a pixel past its ends.
  std::vector<pixman_triangle_t> tris;
  for (size_t i = 0; i < points.size(); ++i) {
    const PixelPoint& a = points[i];
    const PixelPoint& b = points[(i + 1) % points.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) continue;
    const double ux = (b.x - a.x) / len * 0.5, uy = (b.y - a.y) / len * 0.5;
    const PixelPoint p1{a.x - ux - uy, a.y - uy + ux}, p2{b.x + ux - uy, b.y + uy + ux};
    const PixelPoint p3{b.x + ux + uy, b.y + uy - ux}, p4{a.x - ux + uy, a.y - uy - ux};
    tris.push_back(triangle(p1, p2, p3));
    tris.push_back(triangle(p1, p3, p4));
  }
  fill_triangles(tris, c);
}

// Edges sample pixel centres, as a one-bit mask, so shared edges are
// covered once.
void PixmanGfx::fill_triangles(const std::vector<pixman_triangle_t>& tris, Color8 c) {
  if (tris.empty() || !target_) return;
  const pixman_box32_t box = triangles_box(tris);
  const int w = box.x2 - box.x1, h = box.y2 - box.y1;
  if (w <= 0 || h <= 0) return;
  pixman_image_t* src = solid(c);
  if (w > kMaxShapeSide || h > kMaxShapeSide) {
    pixman_composite_triangles(PIXMAN_OP_OVER, src, target_, PIXMAN_a1, 0, 0, 0, 0, static_cast<int>(tris.size()),
                               tris.data());
    pixman_image_unref(src);
    return;
  }
  const std::string key = shape_key(tris, box);
  ShapeMask* mask = shapes_.find(key);
  if (!mask) {
    pixman_image_t* image = one_bit_to_alpha(shape_mask(tris, box, w, h), w, h);
    if (!image) {
      pixman_image_unref(src);
      return;
    }
    mask = &shapes_.insert(key, ShapeMask{image, w, h});
  }
  pixman_image_composite32(PIXMAN_OP_OVER, src, mask->image, target_, 0, 0, 0, 0, box.x1, box.y1, w, h);
  pixman_image_unref(src);
}

pixman_image_t* PixmanGfx::sprite_image(const Sprite& spr) {
  auto it = sprites_.find(&spr);
  if (it != sprites_.end()) return it->second;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  pixman_image_t* image = sprite_strip_rgba(spr, rgba, w, h) ? from_rgba(rgba, w, h) : nullptr;
  if (image) keep_bands(image);
  sprites_[&spr] = image;
  return image;
}

void PixmanGfx::copy_sprite(const Sprite& sprite, SpriteLook look, const CopyPlacement& at, Color8 c) {
  if (pixman_image_t* image = sprite_image(sprite)) composite(image, look == SpriteLook::Silhouette, at, c);
}

pixman_image_t* PixmanGfx::effect_image(const Sprite& spr, uint32_t effect) {
  const EffectKey key{&spr, effect};
  if (pixman_image_t** kept = effects_.find(key)) return *kept;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  pixman_image_t* image = nullptr;
  if (sprite_strip_rgba(spr, rgba, w, h)) {
    blend_effect_apply(effect, rgba);
    image = from_rgba(rgba, w, h);
  }
  return effects_.insert(key, image);
}

void PixmanGfx::copy_sprite_effect(const Sprite& sprite, uint32_t effect, const CopyPlacement& at, Color8 c) {
  if (pixman_image_t* image = effect_image(sprite, effect)) composite(image, false, at, c);
}

PixmanGfx::TextImage* PixmanGfx::text_image(const Font& font, const std::string& line) {
  if (line.empty()) return nullptr;
  const std::string key = font.name + '\x1f' + line;
  if (TextImage* t = texts_.find(key)) return t;
  TextImage t;
  if (!render_text_mask(&font, line, t.mask)) return nullptr;
  TextImage& stored = texts_.insert(key, std::move(t));
  stored.image = pixman_image_create_bits(PIXMAN_a8, stored.mask.w, stored.mask.h,
                                          reinterpret_cast<uint32_t*>(stored.mask.bits.data()), stored.mask.stride);
  return &stored;
}

bool PixmanGfx::text_size(const Font& font, const std::string& line, int& w, int& h) {
  TextImage* t = text_image(font, line);
  if (!t || !t->image) return false;
  w = t->mask.w;
  h = t->mask.h;
  return true;
}

void PixmanGfx::copy_text(const Font& font, const std::string& line, const CopyPlacement& at, Color8 c) {
  TextImage* t = text_image(font, line);
  if (t && t->image) composite(t->image, true, at, c);
}

void PixmanGfx::composite(pixman_image_t* image, bool as_mask, const CopyPlacement& at, Color8 c) {
  if (!target_ || at.w <= 0 || at.h <= 0 || at.src_w <= 0 || at.src_h <= 0) return;
  const bool unturned = at.angle == 0;
  const bool one_to_one = unturned && !at.flip_x && !at.flip_y && at.w == at.src_w && at.h == at.src_h;
  pixman_image_t* scaled = unturned && !one_to_one ? scaled_copy(image, at) : nullptr;
  if (one_to_one || scaled) {
    // Pixel for pixel: unturned placements are on whole pixels.
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    pixman_box32_t box{x, y, x + static_cast<int>(at.w), y + static_cast<int>(at.h)};
    if (!clip(box, image_width(target_), image_height(target_))) return;
    const int sx = (scaled ? 0 : at.src_x) + box.x1 - x, sy = (scaled ? 0 : at.src_y) + box.y1 - y;
    pixman_image_t* drawn = scaled ? scaled : image;
    const bool plain = !as_mask && c.white() && c.a == 255;
    if (plain && ((scaled && blend_by_core(scaled, sx, sy, box)) || blend_by_bands(drawn, sx, sy, box))) return;
    blend(drawn, as_mask, c, sx, sy, box);
    return;
  }
  pixman_box32_t box = covered_box(at);
  if (!clip(box, image_width(target_), image_height(target_))) return;
  pixman_image_t* part = part_of(image, at.src_x, at.src_y, at.src_w, at.src_h);
  if (!part) return;
  // Sampled in target coordinates: the part is moved, scaled, mirrored
  // and turned into place by its transform.
  set_placement(part, at, interpolation());
  blend(part, as_mask, c, box.x1, box.y1, box);
  pixman_image_unref(part);
}

void PixmanGfx::blend(pixman_image_t* image, bool as_mask, Color8 c, int sx, int sy, const pixman_box32_t& box) {
  const int w = box.x2 - box.x1, h = box.y2 - box.y1;
  if (as_mask) {
    pixman_image_t* src = solid(c);
    pixman_image_composite32(PIXMAN_OP_OVER, src, image, target_, 0, 0, sx, sy, box.x1, box.y1, w, h);
    pixman_image_unref(src);
  } else if (c.white()) {
    pixman_image_t* alpha = c.a < 255 ? solid(Color8{0, 0, 0, c.a}) : nullptr;
    pixman_image_composite32(PIXMAN_OP_OVER, image, alpha, target_, sx, sy, 0, 0, box.x1, box.y1, w, h);
    if (alpha) pixman_image_unref(alpha);
  } else {
    // A tint multiplies each colour channel: clear what the image covers,
    // then add the image with its channels scaled by the tint.
    pixman_image_t* alpha = solid(Color8{0, 0, 0, c.a});
    pixman_image_t* tint = solid(c);
    pixman_image_set_component_alpha(tint, 1);
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, image, alpha, target_, sx, sy, 0, 0, box.x1, box.y1, w, h);
    pixman_image_composite32(PIXMAN_OP_ADD, image, tint, target_, sx, sy, 0, 0, box.x1, box.y1, w, h);
    pixman_image_unref(tint);
    pixman_image_unref(alpha);
  }
}

pixman_image_t* PixmanGfx::scaled_copy(pixman_image_t* image, const CopyPlacement& at) {
  const bool smooth = interpolation();
  const auto key = ScaledCopies<pixman_image_t*>::Key::of(image, at, smooth);
  if (!scaled_.fits(key.w, key.h)) return nullptr;
  if (pixman_image_t* copy = scaled_.find(key)) return copy;
  // A scaled copy of an opaque image keeps its alpha: smooth scaling
  // fades its edges.
  const pixman_format_code_t format = pixman_image_get_format(image);
  pixman_image_t* copy =
      pixman_image_create_bits(format == PIXMAN_x8r8g8b8 ? PIXMAN_a8r8g8b8 : format, key.w, key.h, nullptr, 0);
  pixman_image_t* part = copy ? part_of(image, at.src_x, at.src_y, at.src_w, at.src_h) : nullptr;
  if (!part) {
    if (copy) pixman_image_unref(copy);
    return nullptr;
  }
  CopyPlacement local = at;
  local.x = local.y = 0;
  set_placement(part, local, smooth);
  pixman_image_composite32(PIXMAN_OP_SRC, part, nullptr, copy, 0, 0, 0, 0, 0, 0, key.w, key.h);
  pixman_image_unref(part);
  if (format == PIXMAN_x8r8g8b8) keep_core(copy);
  else keep_bands(copy);
  scaled_.insert(key, copy);
  return copy;
}

void PixmanGfx::keep_core(pixman_image_t* copy) {
  const pixman_box32_t b = opaque_core(copy);
  if (b.x1 >= b.x2) return;
  const int stride = pixman_image_get_stride(copy);
  auto* base = reinterpret_cast<uint8_t*>(pixman_image_get_data(copy)) + static_cast<ptrdiff_t>(b.y1) * stride +
               static_cast<ptrdiff_t>(b.x1) * 4;
  pixman_image_t* view = pixman_image_create_bits(PIXMAN_x8r8g8b8, b.x2 - b.x1, b.y2 - b.y1,
                                                  reinterpret_cast<uint32_t*>(base), stride);
  if (view) cores_[copy] = OpaqueCore{view, b.x1, b.y1, b.x2, b.y2};
}

void PixmanGfx::drop_core(pixman_image_t* copy) {
  auto it = cores_.find(copy);
  if (it == cores_.end()) return;
  pixman_image_unref(it->second.view);
  cores_.erase(it);
}

bool PixmanGfx::blend_by_core(pixman_image_t* copy, int sx, int sy, const pixman_box32_t& box) {
  auto it = cores_.find(copy);
  if (it == cores_.end()) return false;
  const OpaqueCore& core = it->second;
  // The core in target pixels, within the box.
  pixman_box32_t in{box.x1 + core.x1 - sx, box.y1 + core.y1 - sy, box.x1 + core.x2 - sx, box.y1 + core.y2 - sy};
  in.x1 = std::max(in.x1, box.x1), in.y1 = std::max(in.y1, box.y1);
  in.x2 = std::min(in.x2, box.x2), in.y2 = std::min(in.y2, box.y2);
  if (in.x1 >= in.x2 || in.y1 >= in.y2) return false;
  const Color8 white{255, 255, 255, 255};
  // The four bands around the core are blended as they are, the core
  // copied: disjoint parts, so the result is the whole blend's.
  const pixman_box32_t bands[] = {{box.x1, box.y1, box.x2, in.y1},
                                  {box.x1, in.y2, box.x2, box.y2},
                                  {box.x1, in.y1, in.x1, in.y2},
                                  {in.x2, in.y1, box.x2, in.y2}};
  for (const pixman_box32_t& b : bands)
    if (b.x1 < b.x2 && b.y1 < b.y2) blend(copy, false, white, sx + b.x1 - box.x1, sy + b.y1 - box.y1, b);
  blend(core.view, false, white, sx + in.x1 - box.x1 - core.x1, sy + in.y1 - box.y1 - core.y1, in);
  return true;
}

void PixmanGfx::keep_bands(pixman_image_t* image) {
  const int w = image_width(image), h = image_height(image);
  if (pixman_image_get_format(image) != PIXMAN_a8r8g8b8 || static_cast<int64_t>(w) * h < kMinCorePixels) return;
  const int stride = pixman_image_get_stride(image) / 4;
  uint32_t* bits = pixman_image_get_data(image);
  std::vector<RowBand> bands;
  bool spared = false;
  int kind = -1;
  for (int y = 0; y < h; ++y) {
    const RowKind r = row_kind(bits + static_cast<ptrdiff_t>(y) * stride, w);
    spared = spared || r.kind != RowKind::Mixed || r.x1 > 0 || r.x2 < w;
    if (r.kind == kind && r.kind != RowKind::Clear) {
      RowBand& b = bands.back();
      b.y2 = y + 1;
      b.x1 = std::min(b.x1, r.x1);
      b.x2 = std::max(b.x2, r.x2);
    } else if (r.kind != RowKind::Clear) {
      bands.push_back(RowBand{y, y + 1, r.x1, r.x2, nullptr});
    }
    kind = r.kind;
  }
  if (!spared || bands.size() > kMaxBands) return;
  for (RowBand& b : bands) {
    if (row_kind(bits + static_cast<ptrdiff_t>(b.y1) * stride, w).kind != RowKind::Opaque) continue;
    b.opaque_view = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, b.y2 - b.y1,
                                             bits + static_cast<ptrdiff_t>(b.y1) * stride, stride * 4);
    // Without its view the band is blended, which gives the same pixels.
    if (!b.opaque_view) b.x1 = 0, b.x2 = w;
  }
  bands_[image] = std::move(bands);
}

void PixmanGfx::drop_bands(pixman_image_t* image) {
  auto it = bands_.find(image);
  if (it == bands_.end()) return;
  for (RowBand& b : it->second) release(b.opaque_view);
  bands_.erase(it);
}

bool PixmanGfx::blend_by_bands(pixman_image_t* image, int sx, int sy, const pixman_box32_t& box) {
  auto it = bands_.find(image);
  if (it == bands_.end()) return false;
  const Color8 white{255, 255, 255, 255};
  // The image's pixel (sx, sy) lies on the box's top-left corner; the rows
  // between the bands are clear and blend as nothing.
  for (const RowBand& b : it->second) {
    pixman_box32_t part{box.x1 + b.x1 - sx, box.y1 + b.y1 - sy, box.x1 + b.x2 - sx, box.y1 + b.y2 - sy};
    part.x1 = std::max(part.x1, box.x1), part.y1 = std::max(part.y1, box.y1);
    part.x2 = std::min(part.x2, box.x2), part.y2 = std::min(part.y2, box.y2);
    if (part.x1 >= part.x2 || part.y1 >= part.y2) continue;
    const int px = sx + part.x1 - box.x1, py = sy + part.y1 - box.y1;
    if (b.opaque_view) blend(b.opaque_view, false, white, px, py - b.y1, part);
    else blend(image, false, white, px, py, part);
  }
  return true;
}

void PixmanGfx::forget_image(pixman_image_t*& image) {
  if (!image) return;
  scaled_.forget_source(image);
  drop_bands(image);
  release(image);
}

void PixmanGfx::forget_sprite(const Sprite* sprite) {
  effects_.erase_if([sprite](const EffectKey& key, pixman_image_t*) { return key.sprite == sprite; });
  auto it = sprites_.find(sprite);
  if (it == sprites_.end()) return;
  forget_image(it->second);
  sprites_.erase(it);
}

void PixmanGfx::drop_images() {
  effects_.clear();
  scaled_.clear();
  shapes_.clear();
  texts_.clear();
  for (auto& [spr, image] : sprites_) {
    drop_bands(image);
    release(image);
  }
  sprites_.clear();
}

}  // namespace plat
