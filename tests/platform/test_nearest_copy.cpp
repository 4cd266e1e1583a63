// The world's picture copied onto the output as runs of whole pixels
// gives, to the bit, what pixman's own nearest-sampled composite gives,
// for the scales and shifts a window of any size asks for.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "platform/nearest_copy.h"
#include "platform/random.h"

namespace {

struct Image {
  pixman_image_t* image;
  Image(int w, int h, pixman_format_code_t format = PIXMAN_a8r8g8b8)
      : image(pixman_image_create_bits(format, w, h, nullptr, 0)) {}
  ~Image() { pixman_image_unref(image); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  std::vector<uint32_t> pixels() const {
    const uint32_t* bits = pixman_image_get_data(image);
    return {bits, bits + pixman_image_get_stride(image) / 4 * pixman_image_get_height(image)};
  }
  void fill(plat::Random& rng, uint32_t v) {
    uint32_t* bits = pixman_image_get_data(image);
    const int n = pixman_image_get_stride(image) / 4 * pixman_image_get_height(image);
    for (int i = 0; i < n; ++i) bits[i] = v ? v : static_cast<uint32_t>(rng.integer(0xFFFFFFFFll));
  }
};

// Target to source: scaled by (kx, ky), shifted by (dx, dy) source pixels,
// plus the small push the game gives nearest sampling.
pixman_transform_t transform(double kx, double ky, double dx, double dy) {
  pixman_f_transform_t f;
  pixman_f_transform_init_scale(&f, kx, ky);
  f.m[0][2] = dx + 1.0 / 65536;
  f.m[1][2] = dy + 1.0 / 65536;
  pixman_transform_t t;
  pixman_transform_from_pixman_f_transform(&t, &f);
  return t;
}

TEST(NearestCopy, MatchesPixmanForEveryScaleAWindowAsks) {
  const struct {
    int src_w, src_h, w, h;
    double kx, ky, dx, dy;
  } cases[] = {
      {854, 480, 853, 480, 854.0 / 853, 1, 0, 0},       // a world one pixel wider than the window
      {427, 240, 854, 480, 0.5, 0.5, 0, 0},             // twice as large
      {640, 360, 853, 480, 640.0 / 853, 0.75, 0, 0},    // a third larger
      {1000, 600, 853, 480, 1000.0 / 853, 1.25, 0, 0},  // smaller
      {300, 200, 400, 300, 1, 1, 0, 0},                 // one to one, the rest outside the source
      {300, 200, 300, 200, 1, 1, -20.5, 7.25},          // shifted: a clear band on each side
      {300, 200, 300, 200, -1, 1, 300, 0},              // mirrored
      {5, 3, 17, 11, 5.0 / 17, 3.0 / 11, 0, 0},
  };
  plat::Random rng;
  rng.seed(3);
  for (const auto& c : cases) {
    Image src(c.src_w, c.src_h);
    src.fill(rng, 0);
    const pixman_transform_t t = transform(c.kx, c.ky, c.dx, c.dy);
    // Both targets start out full of a colour neither copy may leave.
    Image ours(c.w + 3, c.h + 2), theirs(c.w + 3, c.h + 2);
    ours.fill(rng, 0x12345678);
    theirs.fill(rng, 0x12345678);
    plat::NearestCopy copy;
    ASSERT_TRUE(copy.copy(src.image, ours.image, t, c.w, c.h)) << c.w << "x" << c.h;
    pixman_image_set_transform(src.image, &t);
    pixman_image_set_filter(src.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, theirs.image, 0, 0, 0, 0, 0, 0, c.w, c.h);
    EXPECT_EQ(ours.pixels(), theirs.pixels()) << c.src_w << "x" << c.src_h << " to " << c.w << "x" << c.h;
    // A second copy with what it learnt, after the source changed.
    pixman_image_set_transform(src.image, nullptr);
    src.fill(rng, 0);
    ASSERT_TRUE(copy.copy(src.image, ours.image, t, c.w, c.h));
    pixman_image_set_transform(src.image, &t);
    pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, theirs.image, 0, 0, 0, 0, 0, 0, c.w, c.h);
    EXPECT_EQ(ours.pixels(), theirs.pixels()) << "again, " << c.w << "x" << c.h;
  }
}

TEST(NearestCopy, TurnedTransformsAndOtherFormatsAreLeftToPixman) {
  Image src(20, 20), dst(20, 20), opaque(20, 20, PIXMAN_x8r8g8b8);
  plat::NearestCopy copy;
  pixman_transform_t turned;
  pixman_transform_init_rotate(&turned, pixman_double_to_fixed(0.8), pixman_double_to_fixed(0.6));
  EXPECT_FALSE(copy.copy(src.image, dst.image, turned, 20, 20));
  pixman_transform_t identity;
  pixman_transform_init_identity(&identity);
  EXPECT_FALSE(copy.copy(opaque.image, dst.image, identity, 20, 20));
  EXPECT_FALSE(copy.copy(src.image, opaque.image, identity, 20, 20));
  EXPECT_FALSE(copy.copy(src.image, dst.image, identity, 21, 20)) << "a box larger than the target";
  EXPECT_TRUE(copy.copy(src.image, dst.image, identity, 20, 20));
}

}  // namespace
