#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/layer_transform.h"
#include "platform/room.h"

namespace plat {

struct Sprite;
struct Font;

// A colour with its opacity, straight (not premultiplied).
struct Color8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool white() const { return r == 255 && g == 255 && b == 255; }
};

// A point in pixels of the image being drawn into.
struct PixelPoint {
  double x = 0, y = 0;
};

// Where a copy of an image lands, in pixels of the target: the part of the
// image (src_*) fills the rectangle (x, y, w, h), mirrored as asked, then
// turned by `angle` degrees (clockwise on screen) about the point (cx, cy)
// of that rectangle.
struct CopyPlacement {
  int src_x = 0, src_y = 0, src_w = 0, src_h = 0;
  double x = 0, y = 0, w = 0, h = 0;
  double angle = 0, cx = 0, cy = 0;
  bool flip_x = false, flip_y = false;
};

// How a sprite is copied: as it is (tinted by the colour), or as its
// silhouette, its shape filled with the colour.
enum class SpriteLook { Plain, Silhouette };

// The drawing interface of a back end. It holds the picture being made:
// the world image the view is drawn into and the output (the window's
// size) the world is put on and the GUI layer drawn over. The draw::
// functions draw through the current one in layer coordinates; the
// implementations below draw the primitives in target pixels.
class Gfx {
 public:
  // Becomes the current context; the previous one is current again once
  // this one is gone.
  Gfx();
  virtual ~Gfx();
  Gfx(const Gfx&) = delete;
  Gfx& operator=(const Gfx&) = delete;

  // The most recently made graphics still alive, nullptr for none.
  static Gfx* current();
  // Runs `f` on every live graphics context (assets freeing their images).
  static void for_each(void (*f)(Gfx&, const Sprite*), const Sprite* sprite);

  // Starts the world layer: the world image of the given size, cleared,
  // seen through the view.
  void begin_world(const View& view, int surface_w, int surface_h, uint32_t clear_color);
  // Puts the world on the output, then starts the GUI layer of the given
  // size (in GUI units).
  void begin_gui(double gui_w, double gui_h);
  // The size of the finished picture (the window's size).
  void set_output_size(int w, int h);
  // The size of the output in pixels.
  int output_width() const { return out_w_; }
  int output_height() const { return out_h_; }
  // Reads the finished output as straight RGBA (before it is presented).
  virtual bool read_output(std::vector<uint8_t>& rgba, int& w, int& h) = 0;
  // Writes the output as an opaque PNG; false (logged) when it cannot.
  bool save_png(const std::string& path);
  // Shows the output in the window (headless: nothing to show).
  virtual void present() = 0;
  // Frees every image made for drawing (sprites, texts); remade on use.
  void flush_textures();

  // Texture interpolation for the copies that follow: bilinear when on,
  // nearest otherwise.
  void set_interpolation(bool on) { smooth_ = on; }
  bool interpolation() const { return smooth_; }

  // The transform of the layer being drawn.
  const LayerTransform& layer() const { return layer_; }
  // Maps a point of the current layer to target pixels.
  void to_target(double x, double y, double& tx, double& ty) const { layer_.to_target(x, y, tx, ty); }
  double scale_x() const { return layer_.scale_x; }
  double scale_y() const { return layer_.scale_y; }
  double rotation_deg() const { return layer_.rotation_deg; }
  // The transform of a GUI layer of the given size on the current output.
  LayerTransform gui_transform(double gui_w, double gui_h) const;

  // Primitives in pixels of the current target. A rectangle, filled.
  virtual void fill_rect(int x, int y, int w, int h, Color8 c) = 0;
  // A convex polygon, filled; its edges sample pixel centres.
  virtual void fill_polygon(const std::vector<PixelPoint>& points, Color8 c) = 0;
  // The closed outline of a polygon, one pixel wide.
  virtual void outline_polygon(const std::vector<PixelPoint>& points, Color8 c) = 0;
  // Part of a sprite's strip, placed, in the given look.
  virtual void copy_sprite(const Sprite& sprite, SpriteLook look, const CopyPlacement& at, Color8 c) = 0;
  // Part of a sprite's strip through the blend effect of the given code
  // (platform/blend_effect.h), placed, at the colour's opacity.
  virtual void copy_sprite_effect(const Sprite& sprite, uint32_t effect, const CopyPlacement& at, Color8 c) = 0;
  // The pixel size of a laid-out line's image; false when it has none.
  virtual bool text_size(const Font& font, const std::string& line, int& w, int& h) = 0;
  // A laid-out line of text, placed, its coverage in the colour.
  virtual void copy_text(const Font& font, const std::string& line, const CopyPlacement& at, Color8 c) = 0;
  // Forgets the images of a sprite about to change or go.
  virtual void forget_sprite(const Sprite* sprite) = 0;

 protected:
  // Makes the world image (if its size changed) the target and clears it.
  virtual void start_world(int w, int h, Color8 clear) = 0;
  // Puts the world image on the output, scaled by (kx, ky) from its
  // top-left corner, and makes the output the target.
  virtual void start_gui(double kx, double ky) = 0;
  // Makes a new output of the given size.
  virtual void resize_output(int w, int h) = 0;
  // Frees every image made for drawing.
  virtual void drop_images() = 0;

  int out_w_ = 640, out_h_ = 480;
  int surface_w_ = 0, surface_h_ = 0;

 private:
  LayerTransform layer_;
  bool smooth_ = false;
};

}  // namespace plat
