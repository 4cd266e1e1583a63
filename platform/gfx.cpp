#include "platform/gfx.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/image_io.h"
#include "platform/log.h"

namespace plat {

namespace {

// Every live context, the most recent last.
std::vector<Gfx*>& live() {
  static std::vector<Gfx*> all;
  return all;
}

Color8 opaque(uint32_t rgb) {
  return Color8{static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                static_cast<uint8_t>(rgb & 0xFF), 255};
}

}  // namespace

Gfx::Gfx() { live().push_back(this); }

Gfx::~Gfx() { std::erase(live(), this); }

Gfx* Gfx::current() { return live().empty() ? nullptr : live().back(); }

void Gfx::for_each(void (*f)(Gfx&, const Sprite*), const Sprite* sprite) {
  for (Gfx* g : live()) f(*g, sprite);
}

void Gfx::begin_world(const View& view, int surface_w, int surface_h, uint32_t clear_color) {
  // A world image finer than the picture it is shown in only costs time:
  // it is drawn at most at the output's height (the game's pixel grid,
  // which it reads from the render size it asked for, is unchanged).
  if (surface_h > out_h_) {
    surface_w = static_cast<int>(std::lround(static_cast<double>(surface_w) * out_h_ / surface_h));
    surface_h = out_h_;
  }
  surface_w_ = std::max(1, surface_w);
  surface_h_ = std::max(1, surface_h);
  start_world(surface_w_, surface_h_, opaque(clear_color));
  layer_ = LayerTransform{};
  layer_.origin_x = view.x;
  layer_.origin_y = view.y;
  layer_scale(view.w, view.h, surface_w_, surface_h_, layer_.scale_x, layer_.scale_y);
  layer_.rotation_deg = -view.angle;
  layer_.pivot_x = surface_w_ / 2.0;
  layer_.pivot_y = surface_h_ / 2.0;
}

void Gfx::begin_gui(double gui_w, double gui_h) {
  double kx = 1, ky = 1;
  layer_scale(surface_w_, surface_h_, out_w_, out_h_, kx, ky);
  start_gui(kx, ky);
  layer_ = gui_transform(gui_w, gui_h);
}

LayerTransform Gfx::gui_transform(double gui_w, double gui_h) const {
  LayerTransform t;
  layer_scale(gui_w, gui_h, out_w_, out_h_, t.scale_x, t.scale_y);
  return t;
}

void Gfx::set_output_size(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (w == out_w_ && h == out_h_) return;
  out_w_ = w;
  out_h_ = h;
  resize_output(w, h);
}

bool Gfx::save_png(const std::string& path) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!read_output(px, w, h)) return false;
  // Screenshots show what a player sees: fully opaque.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  const bool ok = image_write_png(path, px, w, h);
  if (!ok) log_line("cannot write screenshot " + path);
  return ok;
}

void Gfx::flush_textures() {
  drop_images();
  assets_release_gpu();
}

}  // namespace plat
