#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/blend_effect.h"
#include "platform/gfx.h"
#include "platform/lru_cache.h"
#include "platform/nearest_copy.h"
#include "platform/scaled_copies.h"
#include "platform/text_mask.h"

struct SDL_Window;
typedef union pixman_image pixman_image_t;
struct pixman_box32;
typedef struct pixman_box32 pixman_box32_t;
struct pixman_triangle;
typedef struct pixman_triangle pixman_triangle_t;

namespace plat {

// Drawing in software with pixman: the world and the output are
// premultiplied a8r8g8b8 images in memory, sprites premultiplied images,
// texts 8-bit masks under a solid colour. Headless it draws into memory
// only; with a window, present() puts the output on the window's surface.
class PixmanGfx : public Gfx {
 public:
  explicit PixmanGfx(SDL_Window* window = nullptr);
  ~PixmanGfx() override;

  bool read_output(std::vector<uint8_t>& rgba, int& w, int& h) override;
  void present() override;
  void fill_rect(int x, int y, int w, int h, Color8 c) override;
  void fill_polygon(const std::vector<PixelPoint>& points, Color8 c) override;
  void outline_polygon(const std::vector<PixelPoint>& points, Color8 c) override;
  void copy_sprite(const Sprite& sprite, SpriteLook look, const CopyPlacement& at, Color8 c) override;
  void copy_sprite_effect(const Sprite& sprite, uint32_t effect, const CopyPlacement& at, Color8 c) override;
  bool text_size(const Font& font, const std::string& line, int& w, int& h) override;
  void copy_text(const Font& font, const std::string& line, const CopyPlacement& at, Color8 c) override;
  void forget_sprite(const Sprite* sprite) override;

 protected:
  void start_world(int w, int h, Color8 clear) override;
  void start_gui(double kx, double ky) override;
  void resize_output(int w, int h) override;
  void drop_images() override;

 private:
  struct TextImage {
    TextMask mask;
    pixman_image_t* image = nullptr;
  };
  pixman_image_t* sprite_image(const Sprite& sprite);
  // The strip through the blend effect, made once; nullptr when it has none.
  pixman_image_t* effect_image(const Sprite& sprite, uint32_t effect);
  TextImage* text_image(const Font& font, const std::string& line);
  // Composites part of `image` placed by `at`: as the source (tinted by
  // the colour), or as the mask under the solid colour.
  void composite(pixman_image_t* image, bool as_mask, const CopyPlacement& at, Color8 c);
  // Blends `image` into the box of the target, its pixel (sx, sy) (after
  // its transform, if it has one) on the box's top-left corner.
  void blend(pixman_image_t* image, bool as_mask, Color8 c, int sx, int sy, const pixman_box32_t& box);
  // The part scaled and mirrored as placed, made once; nullptr when too large.
  pixman_image_t* scaled_copy(pixman_image_t* image, const CopyPlacement& at);
  void forget_image(pixman_image_t*& image);
  // Notes the opaque core of a scaled copy of an opaque image, if it has a
  // large one; drops it with the copy.
  void keep_core(pixman_image_t* copy);
  void drop_core(pixman_image_t* copy);
  // Blends a copy plainly (white, fully opaque) in parts: its opaque core
  // as an image without alpha, which pixman copies rather than blends, and
  // the bands around it as they are; false when it has no core there.
  bool blend_by_core(pixman_image_t* copy, int sx, int sy, const pixman_box32_t& box);
  // Notes the row bands of a large image with clear or opaque rows, if it
  // has few enough; drops them with the image.
  void keep_bands(pixman_image_t* image);
  void drop_bands(pixman_image_t* image);
  // Blends an image plainly (white, fully opaque) by its bands: wholly
  // clear rows left alone, wholly opaque ones copied, the rest blended
  // over the columns they touch; false when it has no bands.
  bool blend_by_bands(pixman_image_t* image, int sx, int sy, const pixman_box32_t& box);
  // Fills triangles with one colour through a one-bit mask of their
  // shape, kept for the next frame's same shape at the same sub-pixel
  // offset.
  void fill_triangles(const std::vector<pixman_triangle_t>& tris, Color8 c);

  SDL_Window* window_ = nullptr;
  pixman_image_t* world_ = nullptr;
  pixman_image_t* output_ = nullptr;
  pixman_image_t* target_ = nullptr;
  // The world of this frame was drawn straight into the output.
  bool world_in_output_ = false;
  std::unordered_map<const Sprite*, pixman_image_t*> sprites_;
  LruCache<std::string, TextImage> texts_;
  // The opaque core of a scaled copy: an image without alpha over its
  // pixels and where it lies in the copy (declared before the copies, so
  // it outlasts them: dropping a copy drops its core).
  struct OpaqueCore {
    pixman_image_t* view = nullptr;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  std::unordered_map<pixman_image_t*, OpaqueCore> cores_;
  // A run of rows of an image that are not all clear: wholly opaque (with
  // an image without alpha over them, copied rather than blended), or
  // mixed, with the columns any of them covers.
  struct RowBand {
    int y1 = 0, y2 = 0, x1 = 0, x2 = 0;
    pixman_image_t* opaque_view = nullptr;
  };
  std::unordered_map<pixman_image_t*, std::vector<RowBand>> bands_;
  ScaledCopies<pixman_image_t*> scaled_;
  struct ShapeMask {
    pixman_image_t* image = nullptr;
    int w = 0, h = 0;
  };
  LruCache<std::string, ShapeMask> shapes_;
  // The strips drawn through the blend effect (after the scaled copies, so
  // they go first: dropping one drops its copies).
  using EffectKey = EffectImageKey<const Sprite*>;
  LruCache<EffectKey, pixman_image_t*, EffectImageKeyHash<const Sprite*>> effects_;
  // The world's picture put on the output without smoothing.
  NearestCopy world_copy_;
};

}  // namespace plat
