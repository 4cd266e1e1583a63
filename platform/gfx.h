#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/room.h"

struct SDL_Rect;

namespace plat {

// The graphics context of a back end: an SDL renderer (kept opaque here),
// the render surface the world is drawn into through the view, and the
// transform of the layer being drawn (world or GUI). The draw:: functions
// draw through the current context.
class Gfx {
 public:
  explicit Gfx(void* sdl_renderer);
  ~Gfx();
  Gfx(const Gfx&) = delete;
  Gfx& operator=(const Gfx&) = delete;

  static Gfx* current();

  // Starts the world layer: the render surface of the given size, cleared,
  // seen through the view.
  void begin_world(const View& view, int surface_w, int surface_h, uint32_t clear_color);
  // Puts the world surface on the output, stretched, then starts the GUI
  // layer of the given size.
  void begin_gui(double gui_w, double gui_h);
  // The size of the finished picture (the window's size): the world
  // surface is stretched over it and the GUI layer drawn on top.
  void set_output_size(int w, int h);
  int output_width() const { return out_w_; }
  int output_height() const { return out_h_; }
  // Reads the finished output as RGBA (before it is presented).
  bool read_output(std::vector<uint8_t>& rgba, int& w, int& h);
  bool save_png(const std::string& path);
  void present();
  // Frees every texture (sprites, cached texts); they are remade on use.
  void flush_textures();

  void set_interpolation(bool on) { smooth_ = on; }
  bool interpolation() const { return smooth_; }

  // Maps a point of the current layer to output pixels.
  void to_target(double x, double y, double& ox, double& oy) const;
  double scale_x() const { return kx_; }
  double scale_y() const { return ky_; }
  double rotation_deg() const { return rot_deg_; }
  void* renderer() const { return renderer_; }
  // A texture of a sprite (made on first use); nullptr when it cannot load.
  void* sprite_texture(const struct Sprite* spr);
  // The software renderer stretches an image anew at every draw; a scaled
  // (and mirrored) copy made once and drawn 1:1 afterwards is far cheaper.
  // nullptr when the renderer is not software or the copy is too large.
  void* scaled_copy(void* source, const ::SDL_Rect& src, int w, int h, int flip);
  // Drops the scaled copies of a texture about to be destroyed.
  void forget_texture(void* source);
  // A copy of a sprite that is white wherever the sprite is not clear.
  void* sprite_white_texture(const struct Sprite* spr);
  // A white texture of one line of text, cached; w and h in pixels.
  void* text_texture(const struct Font* font, const std::string& line, int& w, int& h);

 private:
  struct TextEntry {
    void* texture = nullptr;
    int w = 0, h = 0;
    std::list<std::string>::iterator lru;
  };
  void release_texts();
  struct ScaledKey {
    void* source;
    int sx, sy, sw, sh, w, h, flip;
    bool smooth;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
      size_t h = std::hash<void*>()(k.source);
      for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip, static_cast<int>(k.smooth)})
        h = h * 1000003u ^ std::hash<int>()(v);
      return h;
    }
  };
  struct ScaledEntry {
    void* texture = nullptr;
    std::list<ScaledKey>::iterator lru;
  };
  void drop_scaled(const ScaledKey& key);
  static constexpr int64_t kMaxScaledPixels = 8 * 1024 * 1024;
  bool software_ = false;
  std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
  std::list<ScaledKey> scaled_lru_;
  int64_t scaled_pixels_ = 0;

  void* renderer_ = nullptr;
  void* surface_ = nullptr;  // SDL_Texture render target of the world
  void* output_ = nullptr;   // SDL_Texture render target of the picture
  int out_w_ = 640, out_h_ = 480;
  int surface_w_ = 0, surface_h_ = 0;
  // Current layer transform: p' = R(rot) * ((p - origin) * k) + pivot.
  double ox_ = 0, oy_ = 0, kx_ = 1, ky_ = 1, rot_deg_ = 0, pivot_x_ = 0, pivot_y_ = 0;
  bool smooth_ = false;
  std::unordered_map<const struct Sprite*, void*> white_copies_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::list<std::string> text_lru_;
  Gfx* previous_ = nullptr;
};

}  // namespace plat
