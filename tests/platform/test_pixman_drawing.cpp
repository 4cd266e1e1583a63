#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/image_io.h"
#include "platform/random.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/text_mask.h"
#include "tests/support/test_env.h"

namespace {

// A premultiplied pixel: r, g, b, a.
using Px = std::array<int, 4>;

int mul(int a, int b) { return (a * b + 127) / 255; }  // exactly rounded a * b / 255
Px premul(int r, int g, int b, int a) { return Px{mul(r, a), mul(g, a), mul(b, a), a}; }

// The exact reference: a plain picture of premultiplied pixels and the
// few ways the drawing list puts pixels on it.
struct Reference {
  int w, h;
  std::vector<Px> px;
  Reference(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_), Px{0, 0, 0, 255}) {}
  Px& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void over(int x, int y, const Px& s) {
    if (!inside(x, y)) return;
    Px& d = at(x, y);
    for (int c = 0; c < 4; ++c) d[static_cast<size_t>(c)] = s[static_cast<size_t>(c)] + mul(d[static_cast<size_t>(c)], 255 - s[3]);
  }
  void set(int x, int y, const Px& s) {
    if (inside(x, y)) at(x, y) = s;
  }
  // Every pixel whose centre `source` maps to a source pixel gets `paint`.
  void each_pixel(const std::function<bool(double, double, int&, int&)>& source,
                  const std::function<void(int, int, int, int)>& paint) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int sx = 0, sy = 0;
        if (source(x + 0.5, y + 0.5, sx, sy)) paint(x, y, sx, sy);
      }
  }
};

// The exact blend of the four pixels around the image point (u, v), as
// `sample` gives them (clear outside the image).
Px bilinear(const std::function<Px(int, int)>& sample, double u, double v) {
  const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
  const double fx = u - x0, fy = v - y0;
  Px s{};
  for (size_t c = 0; c < 4; ++c)
    s[c] = static_cast<int>(std::lround((sample(x0, y0)[c] * (1 - fx) + sample(x0 + 1, y0)[c] * fx) * (1 - fy) +
                                        (sample(x0, y0 + 1)[c] * (1 - fx) + sample(x0 + 1, y0 + 1)[c] * fx) * fy));
  return s;
}

Px scaled(const Px& p, int m) { return Px{mul(p[0], m), mul(p[1], m), mul(p[2], m), mul(p[3], m)}; }

// The test image, straight RGBA: opaque, clear and translucent pixels.
constexpr int kW = 4, kH = 3;
const int kImage[kH][kW][4] = {
    {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 0}},
    {{200, 100, 50, 128}, {10, 20, 30, 255}, {255, 255, 0, 64}, {0, 255, 255, 255}},
    {{128, 128, 128, 255}, {255, 0, 255, 200}, {0, 0, 0, 255}, {90, 180, 45, 1}},
};
// The image as drawn: as it stands, or made wholly opaque (opaque images
// take their own way through the drawing).
bool g_opaque_image = false;
int image_alpha(int x, int y) { return g_opaque_image ? 255 : kImage[y][x][3]; }
Px image_px(int x, int y) {
  const int* p = kImage[y][x];
  return premul(p[0], p[1], p[2], image_alpha(x, y));
}

// A sprite of one frame showing the straight RGBA pixels, from a file of
// its own.
const plat::Sprite* sprite_of(const std::string& name, const std::vector<uint8_t>& rgba, int w, int h) {
  const std::string file = testenv::fresh_dir(name) + "image.png";
  EXPECT_TRUE(plat::image_write_png(file, rgba, w, h));
  plat::Sprite s;
  s.name = name;
  s.file = file;
  s.width = w;
  s.height = h;
  return plat::sprite_add(s);
}

const plat::Sprite* test_sprite() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int* p = kImage[y][x];
      rgba.insert(rgba.end(), {static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]), static_cast<uint8_t>(p[2]),
                               static_cast<uint8_t>(image_alpha(x, y))});
    }
  return sprite_of("spr_pixman_reference", rgba, kW, kH);
}

class DrawList : public plat::Instance {
 public:
  std::function<void()> world, gui;
  void on_draw() override {
    if (world) world();
  }
  void on_draw_gui() override {
    if (gui) gui();
  }
};

// Draws one frame of a 64 x 48 room (world, GUI and output all 64 x 48)
// with the pixman drawing; the room's background is the image tiled.
std::vector<uint8_t> draw_frame(const plat::Sprite* spr, std::function<void()> world, std::function<void()> gui) {
  plat::RoomDef r;
  r.name = "rmPixmanReference";
  r.width = 64;
  r.height = 48;
  r.view = plat::View{0, 0, 64, 48, 0, true};
  plat::BackgroundLayer bg;
  bg.image = spr->name;
  bg.visible = true;
  r.backgrounds[0] = bg;
  plat::room_add(r);
  plat::Backend backend(plat::BackendOptions{true, 64, 48, "t", plat::Drawing::Pixman});
  EXPECT_EQ(backend.drawing(), plat::Drawing::Pixman);
  plat::Runtime rt;
  rt.set_gfx(backend.gfx());
  rt.start_room(r.name);
  rt.set_surface_size(64, 48);
  rt.set_gui_size(64, 48);
  auto* list = rt.create<DrawList>(0, 0);
  list->world = std::move(world);
  list->gui = std::move(gui);
  rt.frame(1.0 / 60);
  std::vector<uint8_t> out;
  int w = 0, h = 0;
  EXPECT_TRUE(backend.gfx()->read_output(out, w, h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  plat::assets_release_gpu();
  return out;
}

// The largest difference of any channel between the drawing and the
// reference (compared premultiplied, since the output is opaque).
int largest_difference(const std::vector<uint8_t>& out, Reference& ref, std::string& where) {
  int worst = 0;
  for (int y = 0; y < ref.h; ++y)
    for (int x = 0; x < ref.w; ++x) {
      const Px& p = ref.at(x, y);
      for (int c = 0; c < 4; ++c) {
        const int d = std::abs(out[static_cast<size_t>((y * ref.w + x) * 4 + c)] - p[static_cast<size_t>(c)]);
        if (d > worst) {
          worst = d;
          where = std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(c);
        }
      }
    }
  return worst;
}

void reference_background(Reference& ref) {
  for (int y = 0; y < ref.h; ++y)
    for (int x = 0; x < ref.w; ++x) ref.over(x, y, image_px(x % kW, y % kH));
}

// The image's pixel under a point, the image mapped by `to_image`.
std::function<bool(double, double, int&, int&)> nearest(std::function<void(double, double, double&, double&)> to_image) {
  return [to_image](double x, double y, int& sx, int& sy) {
    double u = 0, v = 0;
    to_image(x, y, u, v);
    sx = static_cast<int>(std::floor(u));
    sy = static_cast<int>(std::floor(v));
    return u >= 0 && v >= 0 && sx < kW && sy < kH;
  };
}

bool in_convex(const std::vector<std::array<double, 2>>& poly, double x, double y) {
  int sign = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto& a = poly[i];
    const auto& b = poly[(i + 1) % poly.size()];
    const double cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s != 0 && sign != 0 && s != sign) return false;
    if (s != 0) sign = s;
  }
  return true;
}

class PixmanDrawing : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { g_opaque_image = GetParam(); }
  void TearDown() override { g_opaque_image = false; }
};

// A rounded rectangle as drawn: the pixels whose centres lie inside its
// outline of six steps a corner.
void fill_round_rect(Reference& ref, double x1, double y1, double x2, double y2, double r, const Px& colour) {
  std::vector<std::array<double, 2>> outline;
  const double cx[4] = {x2 - r, x1 + r, x1 + r, x2 - r}, cy[4] = {y1 + r, y1 + r, y2 - r, y2 - r};
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s <= 6; ++s) {
      const double a = (corner * 90.0 + s * 15.0) * std::numbers::pi / 180.0;
      outline.push_back({cx[corner] + r * std::cos(a), cy[corner] - r * std::sin(a)});
    }
  for (int y = 0; y < ref.h; ++y)
    for (int x = 0; x < ref.w; ++x)
      if (in_convex(outline, x + 0.5, y + 0.5)) ref.set(x, y, colour);
}

TEST_P(PixmanDrawing, TheDrawingListMatchesAnExactReference) {
  plat::assets_reset();
  const plat::Sprite* spr = test_sprite();
  plat::TextStyle text_style;
  text_style.color = 0xFF8000;
  const auto out = draw_frame(
      spr,
      [spr] {
        plat::draw::rect(2, 2, 30, 20, 0x336699);
        plat::draw::rect(20, 10, 50, 30, 0xFF0000, 0.5);
        plat::draw::sprite(spr, 0, 5, 25);
        plat::draw::sprite(spr, 0, 12, 25, 2, 3);
        plat::draw::sprite(spr, 0, 30, 25, -2, 1);
        plat::draw::sprite(spr, 0, 40, 25, 1, 1, 90);
        plat::draw::sprite(spr, 0, 58, 30, 0.5, 1);
        plat::draw::sprite(spr, 0, 50, 5, 1, 1, 0, 0x80FF40, 0.6);
        plat::draw::sprite_silhouette(spr, 0, 56, 5, 1, 1, 0, 0x00FFFF, 0.8);
      },
      [text_style] {
        plat::draw::round_rect(30.25, 32.25, 60.25, 46.25, 5, 0xFFFF00);
        plat::draw::text(4, 30, "Hi", text_style);
      });

  Reference ref(64, 48);
  reference_background(ref);
  for (int y = 2; y < 20; ++y)
    for (int x = 2; x < 30; ++x) ref.set(x, y, Px{0x33, 0x66, 0x99, 255});
  for (int y = 10; y < 30; ++y)
    for (int x = 20; x < 50; ++x) ref.over(x, y, premul(255, 0, 0, 128));
  const auto paint = [&](int x, int y, int sx, int sy) { ref.over(x, y, image_px(sx, sy)); };
  // At scale 1; at twice the width and three times the height; mirrored
  // at twice the width about its origin; turned a quarter counter-clockwise.
  ref.each_pixel(nearest([](double x, double y, double& u, double& v) { u = x - 5, v = y - 25; }), paint);
  ref.each_pixel(nearest([](double x, double y, double& u, double& v) { u = (x - 12) / 2, v = (y - 25) / 3; }), paint);
  ref.each_pixel(nearest([](double x, double y, double& u, double& v) { u = (30 - x) / 2, v = y - 25; }), paint);
  ref.each_pixel(nearest([](double x, double y, double& u, double& v) { u = 25 - y, v = x - 40; }), paint);
  ref.each_pixel(nearest([](double x, double y, double& u, double& v) { u = (x - 58) * 2, v = y - 30; }), paint);
  // Tinted at 0.6: the colour channels multiplied by the tint.
  const int tint_a = 153;
  const Px tint = premul(0x80, 0xFF, 0x40, tint_a);
  ref.each_pixel(nearest([](double x, double y, double& u, double& v) { u = x - 50, v = y - 5; }),
                 [&](int x, int y, int sx, int sy) {
                   const Px s = image_px(sx, sy);
                   Px& d = ref.at(x, y);
                   const int keep = 255 - mul(s[3], tint_a);
                   for (size_t c = 0; c < 4; ++c) d[c] = std::min(255, mul(d[c], keep) + mul(s[c], tint[c]));
                 });
  // The silhouette: the colour at 0.8 through the image's opacity.
  const Px cyan = premul(0, 255, 255, 204);
  ref.each_pixel(nearest([](double x, double y, double& u, double& v) { u = x - 56, v = y - 5; }),
                 [&](int x, int y, int sx, int sy) { ref.over(x, y, scaled(cyan, image_alpha(sx, sy))); });
  // The rounded rectangle: pixel centres inside its outline of six steps
  // a corner.
  fill_round_rect(ref, 30.25, 32.25, 60.25, 46.25, 5, Px{255, 255, 0, 255});
  // The text: its coverage under the colour.
  plat::TextMask mask;
  ASSERT_TRUE(plat::render_text_mask(plat::default_font(), "Hi", mask));
  for (int y = 0; y < mask.h; ++y)
    for (int x = 0; x < mask.w; ++x)
      ref.over(4 + x, 30 + y, scaled(Px{255, 0x80, 0, 255}, mask.bits[static_cast<size_t>(y * mask.stride + x)]));

  std::string where;
  EXPECT_EQ(largest_difference(out, ref, where), 0) << "at " << where;
}

// Scaled copies in every look: plain, faded, tinted and as a silhouette,
// each pixel the image's nearest one blended exactly (an opaque image's
// copies are copied rather than blended, to the same pixels).
TEST_P(PixmanDrawing, ScaledCopiesInEveryLookMatchAnExactReference) {
  plat::assets_reset();
  const plat::Sprite* spr = test_sprite();
  const auto out = draw_frame(
      spr,
      [spr] {
        plat::draw::sprite(spr, 0, 2, 2, 3, 2);
        plat::draw::sprite(spr, 0, 18, 2, 2, 3, 0, 0xFFFFFF, 0.6);
        plat::draw::sprite(spr, 0, 30, 2, 3, 3, 0, 0x80FF40, 0.6);
        plat::draw::sprite_silhouette(spr, 0, 2, 20, 4, 2, 0, 0x00FFFF, 0.8);
        plat::draw::sprite(spr, 0, 60, 20, -3, 2);
      },
      nullptr);
  Reference ref(64, 48);
  reference_background(ref);
  const auto scaled_at = [](double x0, double y0, double kx, double ky) {
    return nearest([=](double x, double y, double& u, double& v) { u = (x - x0) / kx, v = (y - y0) / ky; });
  };
  const int fade = 153;
  ref.each_pixel(scaled_at(2, 2, 3, 2), [&](int x, int y, int sx, int sy) { ref.over(x, y, image_px(sx, sy)); });
  ref.each_pixel(scaled_at(18, 2, 2, 3),
                 [&](int x, int y, int sx, int sy) { ref.over(x, y, scaled(image_px(sx, sy), fade)); });
  const Px tint = premul(0x80, 0xFF, 0x40, fade);
  ref.each_pixel(scaled_at(30, 2, 3, 3), [&](int x, int y, int sx, int sy) {
    const Px s = image_px(sx, sy);
    Px& d = ref.at(x, y);
    const int keep = 255 - mul(s[3], fade);
    for (size_t c = 0; c < 4; ++c) d[c] = std::min(255, mul(d[c], keep) + mul(s[c], tint[c]));
  });
  const Px cyan = premul(0, 255, 255, 204);
  ref.each_pixel(scaled_at(2, 20, 4, 2),
                 [&](int x, int y, int sx, int sy) { ref.over(x, y, scaled(cyan, image_alpha(sx, sy))); });
  ref.each_pixel(scaled_at(60, 20, -3, 2), [&](int x, int y, int sx, int sy) { ref.over(x, y, image_px(sx, sy)); });
  std::string where;
  EXPECT_EQ(largest_difference(out, ref, where), 0) << "at " << where;
}

// With interpolation on, a copy at twice the size covers its rectangle,
// sampled between the image's pixels (clear beyond its edges, so the
// ground shows through them), within one level of the exact blend of the
// four nearest.
TEST_P(PixmanDrawing, SmoothScalingIsWithinOneLevelOfTheExactBlend) {
  plat::assets_reset();
  const plat::Sprite* spr = test_sprite();
  const auto out = draw_frame(
      spr,
      [spr] {
        plat::draw::rect(0, 0, 64, 48, 0x406080);
        plat::draw::set_interpolation(true);
        plat::draw::sprite(spr, 0, 8, 8, 2, 2);
        plat::draw::set_interpolation(false);
      },
      nullptr);
  Reference ref(64, 48);
  for (Px& p : ref.px) p = Px{0x40, 0x60, 0x80, 255};
  const auto sample = [](int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH ? image_px(x, y) : Px{}; };
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const double u = (x + 0.5 - 8) / 2 - 0.5, v = (y + 0.5 - 8) / 2 - 0.5;
      if (x < 8 || y < 8 || x >= 8 + 2 * kW || y >= 8 + 2 * kH) continue;
      ref.over(x, y, bilinear(sample, u, v));
    }
  std::string where;
  EXPECT_LE(largest_difference(out, ref, where), 1) << "at " << where;
}

// A shape is drawn from a mask kept between draws: the same shape elsewhere
// covers the same pixels moved, at another sub-pixel offset its own.
// A large opaque image of random colours, straight RGBA, as a sprite.
constexpr int kNoiseW = 80, kNoiseH = 60;
std::vector<uint8_t> g_noise;
const plat::Sprite* noise_sprite() {
  plat::Random rng;
  rng.seed(11);
  g_noise.clear();
  for (int i = 0; i < kNoiseW * kNoiseH; ++i)
    for (int c = 0; c < 3; ++c) g_noise.push_back(static_cast<uint8_t>(rng.integer(255)));
  std::vector<uint8_t> rgba;
  for (int i = 0; i < kNoiseW * kNoiseH; ++i)
    rgba.insert(rgba.end(), {g_noise[static_cast<size_t>(i) * 3], g_noise[static_cast<size_t>(i) * 3 + 1],
                             g_noise[static_cast<size_t>(i) * 3 + 2], 255});
  return sprite_of("spr_pixman_noise", rgba, kNoiseW, kNoiseH);
}
Px noise_px(int x, int y) {
  if (x < 0 || y < 0 || x >= kNoiseW || y >= kNoiseH) return Px{};
  const uint8_t* p = &g_noise[static_cast<size_t>(y * kNoiseW + x) * 3];
  return Px{p[0], p[1], p[2], 255};
}

// Large opaque images scaled up, smoothed (faded only at their edges) and
// not, each cut by the picture's edges on different sides: every pixel is
// the image's, inside and at its edges alike.
TEST(PixmanOpaqueCopies, LargeScaledOpaqueImagesDrawAsTheirPixels) {
  plat::assets_reset();
  const plat::Sprite* noise = noise_sprite();
  const struct {
    double x, y;
    bool smooth;
  } cases[] = {{-70, -50, true}, {10, 6, true}, {-100, 20, true}, {-40, -90, false}, {30, -10, false}};
  for (const auto& c : cases) {
    const auto out = draw_frame(
        noise,
        [noise, c] {
          plat::draw::rect(0, 0, 64, 48, 0x406080);
          plat::draw::set_interpolation(c.smooth);
          plat::draw::sprite(noise, 0, c.x, c.y, 2, 2);
          plat::draw::set_interpolation(false);
        },
        nullptr);
    Reference ref(64, 48);
    for (Px& p : ref.px) p = Px{0x40, 0x60, 0x80, 255};
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        if (x < c.x || y < c.y || x >= c.x + 2 * kNoiseW || y >= c.y + 2 * kNoiseH) continue;
        if (!c.smooth) {
          ref.set(x, y, noise_px(static_cast<int>(std::floor((x + 0.5 - c.x) / 2)),
                                 static_cast<int>(std::floor((y + 0.5 - c.y) / 2))));
          continue;
        }
        const double u = (x + 0.5 - c.x) / 2 - 0.5, v = (y + 0.5 - c.y) / 2 - 0.5;
        ref.over(x, y, bilinear(noise_px, u, v));
      }
    std::string where;
    EXPECT_LE(largest_difference(out, ref, where), c.smooth ? 1 : 0)
        << "at " << where << " for the image at " << c.x << "," << c.y;
  }
}

// A large image in bands of rows, straight RGBA: clear rows, opaque rows,
// rows with clear columns at both sides, clear rows again, translucent
// rows (some of their pixels clear, some opaque), and clear rows.
constexpr int kBandsW = 160, kBandsH = 120;
std::vector<uint8_t> g_bands;
int bands_alpha(plat::Random& rng, int x, int y) {
  if (y < 20 || (y >= 70 && y < 85) || y >= 110) return 0;
  if (y < 50) return 255;
  if (y < 70) return x < 30 || x >= 130 ? 0 : 1 + static_cast<int>(rng.integer(254));
  const int a = static_cast<int>(rng.integer(300));
  return a > 255 ? (a > 280 ? 0 : 255) : a;
}
const plat::Sprite* bands_sprite() {
  plat::Random rng;
  rng.seed(23);
  g_bands.clear();
  for (int y = 0; y < kBandsH; ++y)
    for (int x = 0; x < kBandsW; ++x) {
      const int a = bands_alpha(rng, x, y);
      for (int c = 0; c < 3; ++c) g_bands.push_back(static_cast<uint8_t>(rng.integer(255)));
      g_bands.push_back(static_cast<uint8_t>(a));
    }
  return sprite_of("spr_pixman_bands", g_bands, kBandsW, kBandsH);
}
Px bands_px(int x, int y) {
  if (x < 0 || y < 0 || x >= kBandsW || y >= kBandsH) return Px{};
  const uint8_t* p = &g_bands[static_cast<size_t>(y * kBandsW + x) * 4];
  return premul(p[0], p[1], p[2], p[3]);
}

// Large images with clear and opaque rows, drawn as they are and scaled
// up, smoothed and not, placed so that every edge between two bands and
// the clear columns cross the picture: every pixel is the plain blend's.
TEST(PixmanBandedImages, ClearAndOpaqueRowsDrawAsThePlainBlend) {
  plat::assets_reset();
  const plat::Sprite* bands = bands_sprite();
  const struct {
    double x, y, scale;
    bool smooth;
  } cases[] = {{-20, -10, 1, false}, {-100, -45, 1, false}, {-10, -80, 1, true},  {-110, -30, 1, false},
               {-40, -80, 2, false}, {-230, -150, 2, false}, {-40, -80, 2, true}, {-230, -150, 2, true},
               {-250, -120, 2, true}, {20, -190, 2, false}};
  for (const auto& c : cases) {
    const auto out = draw_frame(
        bands,
        [bands, c] {
          plat::draw::rect(0, 0, 64, 48, 0x406080);
          plat::draw::set_interpolation(c.smooth);
          plat::draw::sprite(bands, 0, c.x, c.y, c.scale, c.scale);
          plat::draw::set_interpolation(false);
        },
        nullptr);
    Reference ref(64, 48);
    for (Px& p : ref.px) p = Px{0x40, 0x60, 0x80, 255};
    const bool exact = !c.smooth || c.scale == 1;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        if (x < c.x || y < c.y || x >= c.x + c.scale * kBandsW || y >= c.y + c.scale * kBandsH) continue;
        const double u = (x + 0.5 - c.x) / c.scale, v = (y + 0.5 - c.y) / c.scale;
        if (exact) ref.over(x, y, bands_px(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v))));
        else ref.over(x, y, bilinear(bands_px, u - 0.5, v - 0.5));
      }
    std::string where;
    EXPECT_LE(largest_difference(out, ref, where), exact ? 0 : 1)
        << "at " << where << " for the image at " << c.x << "," << c.y << " scaled " << c.scale;
  }
}

TEST(PixmanShapes, TheSameShapeElsewhereAndAtAnotherOffsetIsExact) {
  plat::assets_reset();
  const plat::Sprite* spr = test_sprite();
  const double at[][2] = {{2.25, 2.25}, {34.25, 4.25}, {2.75, 26.4}, {33.6, 27.1}, {2.25, 2.25}};
  const uint32_t colour[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF0000};
  const auto out = draw_frame(
      spr,
      [&] {
        plat::draw::rect(0, 0, 64, 48, 0x000000);
        for (size_t i = 0; i < std::size(at); ++i)
          plat::draw::round_rect(at[i][0], at[i][1], at[i][0] + 25, at[i][1] + 17, 6, colour[i]);
      },
      nullptr);
  Reference ref(64, 48);
  for (size_t i = 0; i < std::size(at); ++i) {
    const uint32_t c = colour[i];
    fill_round_rect(ref, at[i][0], at[i][1], at[i][0] + 25, at[i][1] + 17, 6,
                    Px{static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF), 255});
  }
  std::string where;
  EXPECT_EQ(largest_difference(out, ref, where), 0) << "at " << where;
}

INSTANTIATE_TEST_SUITE_P(TranslucentAndOpaqueImages, PixmanDrawing, ::testing::Bool());

}  // namespace
