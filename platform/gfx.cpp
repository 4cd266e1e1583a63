#include "platform/gfx.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <numbers>

#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/log.h"

namespace plat {

namespace {

Gfx*& current_gfx() {
  static Gfx* g = nullptr;
  return g;
}

SDL_Renderer* sdl(void* r) { return static_cast<SDL_Renderer*>(r); }
SDL_Texture* tex(void* t) { return static_cast<SDL_Texture*>(t); }

SDL_Color to_color(uint32_t rgb, double alpha) {
  auto a = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
  return SDL_Color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                   static_cast<Uint8>(rgb & 0xFF), a};
}

constexpr size_t kMaxCachedTexts = 768;

TTF_Font* open_font(const Font* f) {
  if (!f) return nullptr;
  if (f->handle) return static_cast<TTF_Font*>(f->handle);
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* h = TTF_OpenFont(f->file.c_str(), f->size);
  if (!h) {
    static bool reported = false;
    if (!reported) log_line("cannot open font " + f->file + ": " + TTF_GetError());
    reported = true;
    return nullptr;
  }
  f->handle = h;
  return h;
}

const Font* font_or_default(const TextStyle& st) { return st.font ? st.font : default_font(); }

// Splits a text into lines at '\n' and, when a wrap width is given, at the
// last space that keeps a line within it.
std::vector<std::string> layout_lines(const std::string& text, TTF_Font* f, double wrap_width) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrap_width > 0 && f) {
      std::string line;
      size_t pos = 0;
      while (pos <= para.size()) {
        size_t sp = para.find(' ', pos);
        std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        std::string candidate = line.empty() ? word : line + " " + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, candidate.c_str(), &w, &h);
        if (w > wrap_width && !line.empty()) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        pos = sp + 1;
      }
      out.push_back(line);
    } else {
      out.push_back(para);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

double line_height(TTF_Font* f, const TextStyle& st) {
  if (st.sep >= 0) return st.sep;
  return f ? TTF_FontLineSkip(f) : 0;
}

int line_width(TTF_Font* f, const std::string& line) {
  int w = 0, h = 0;
  if (f && !line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
  return w;
}

void fill_polygon(const std::vector<SDL_FPoint>& pts, SDL_Color c) {
  Gfx* g = Gfx::current();
  if (!g || pts.size() < 3) return;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  verts.reserve(pts.size());
  for (const auto& p : pts) verts.push_back(SDL_Vertex{p, c, SDL_FPoint{0, 0}});
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_SetRenderDrawBlendMode(sdl(g->renderer()), SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(sdl(g->renderer()), nullptr, verts.data(), static_cast<int>(verts.size()),
                     idx.data(), static_cast<int>(idx.size()));
}

SDL_FPoint target_point(double x, double y) {
  double ox = 0, oy = 0;
  Gfx::current()->to_target(x, y, ox, oy);
  return SDL_FPoint{static_cast<float>(ox), static_cast<float>(oy)};
}

// A quad from (x1, y1) to (x2, y2) of the current layer, mapped to pixels.
void fill_quad(double x1, double y1, double x2, double y2, SDL_Color c) {
  Gfx* g = Gfx::current();
  if (g->rotation_deg() == 0) {
    // Upright: a plain rectangle fill, much cheaper than geometry.
    const SDL_FPoint a = target_point(std::min(x1, x2), std::min(y1, y2));
    const SDL_FPoint b = target_point(std::max(x1, x2), std::max(y1, y2));
    const SDL_FRect r{std::round(a.x), std::round(a.y), std::round(b.x) - std::round(a.x), std::round(b.y) - std::round(a.y)};
    SDL_SetRenderDrawBlendMode(sdl(g->renderer()), c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl(g->renderer()), c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(sdl(g->renderer()), &r);
    return;
  }
  fill_polygon({target_point(x1, y1), target_point(x2, y1), target_point(x2, y2), target_point(x1, y2)}, c);
}

// Draws a texture rectangle (src) so that the local point (ax, ay) of the
// scaled image lands on the layer point (x, y), rotated by `angle`
// (degrees, counter-clockwise) about that point.
void blit(SDL_Texture* t, const SDL_Rect& src, double x, double y, double ax, double ay, double xscale,
          double yscale, double angle, SDL_Color c) {
  Gfx* g = Gfx::current();
  double px = 0, py = 0;
  g->to_target(x, y, px, py);
  const double sx = std::fabs(xscale) * g->scale_x();
  const double sy = std::fabs(yscale) * g->scale_y();
  const double w = src.w * sx, h = src.h * sy;
  const double cx = (xscale < 0 ? src.w - ax : ax) * sx;
  const double cy = (yscale < 0 ? src.h - ay : ay) * sy;
  SDL_FRect dst{static_cast<float>(px - cx), static_cast<float>(py - cy), static_cast<float>(w),
                static_cast<float>(h)};
  const double sdl_angle = -angle + g->rotation_deg();
  if (sdl_angle == 0) {
    // Unturned images land on whole pixels, edges rounded alike, so tiles
    // side by side meet without a gap at any scale.
    const double x0 = std::round(px - cx), y0 = std::round(py - cy);
    dst = SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(std::round(px - cx + w) - x0),
                    static_cast<float>(std::round(py - cy + h) - y0)};
  }
  SDL_FPoint center{static_cast<float>(cx), static_cast<float>(cy)};
  int flip = SDL_FLIP_NONE;
  if (xscale < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (yscale < 0) flip |= SDL_FLIP_VERTICAL;
  if (sdl_angle == 0 && (flip != SDL_FLIP_NONE || static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h)) {
    if (auto* scaled = tex(g->scaled_copy(t, src, static_cast<int>(dst.w), static_cast<int>(dst.h), flip))) {
      SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(scaled, c.a);
      SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
      const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                           static_cast<int>(dst.h)};
      SDL_RenderCopy(sdl(g->renderer()), scaled, nullptr, &whole);
      return;
    }
  }
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, g->interpolation() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (sdl_angle == 0 && flip == SDL_FLIP_NONE) {
    // The plain copy: the software renderer's turning path is far slower.
    SDL_RenderCopyF(sdl(g->renderer()), t, &src, &dst);
    return;
  }
  SDL_RenderCopyExF(sdl(g->renderer()), t, &src, &dst, sdl_angle, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

Gfx::Gfx(void* sdl_renderer) : renderer_(sdl_renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(sdl(renderer_), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  previous_ = current_gfx();
  current_gfx() = this;
}

Gfx::~Gfx() {
  flush_textures();
  if (surface_) SDL_DestroyTexture(tex(surface_));
  if (output_) SDL_DestroyTexture(tex(output_));
  if (current_gfx() == this) current_gfx() = previous_;
}

Gfx* Gfx::current() { return current_gfx(); }

void Gfx::begin_world(const View& view, int surface_w, int surface_h, uint32_t clear_color) {
  // A surface finer than the picture it is shown in only costs time: it is
  // drawn at most at the output's size (the game's pixel grid, which it
  // reads from the render size it asked for, is unchanged).
  if (surface_h > out_h_) {
    surface_w = static_cast<int>(std::lround(static_cast<double>(surface_w) * out_h_ / surface_h));
    surface_h = out_h_;
  }
  surface_w = std::max(1, surface_w);
  surface_h = std::max(1, surface_h);
  if (!surface_ || surface_w != surface_w_ || surface_h != surface_h_) {
    if (surface_) SDL_DestroyTexture(tex(surface_));
    surface_ = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                 surface_w, surface_h);
    surface_w_ = surface_w;
    surface_h_ = surface_h;
  }
  SDL_SetRenderTarget(sdl(renderer_), tex(surface_));
  SDL_Color c = to_color(clear_color, 1);
  SDL_SetRenderDrawColor(sdl(renderer_), c.r, c.g, c.b, 255);
  SDL_RenderClear(sdl(renderer_));
  ox_ = view.x;
  oy_ = view.y;
  kx_ = view.w > 0 ? surface_w_ / view.w : 1;
  ky_ = view.h > 0 ? surface_h_ / view.h : 1;
  rot_deg_ = -view.angle;
  pivot_x_ = surface_w_ / 2.0;
  pivot_y_ = surface_h_ / 2.0;
}

void Gfx::set_output_size(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (output_ && w == out_w_ && h == out_h_) return;
  if (output_) SDL_DestroyTexture(tex(output_));
  output_ = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  out_w_ = w;
  out_h_ = h;
}

void Gfx::begin_gui(double gui_w, double gui_h) {
  if (!output_) set_output_size(out_w_, out_h_);
  SDL_SetRenderTarget(sdl(renderer_), tex(output_));
  SDL_SetRenderDrawColor(sdl(renderer_), 0, 0, 0, 255);
  SDL_RenderClear(sdl(renderer_));
  if (surface_) {
    SDL_SetTextureBlendMode(tex(surface_), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex(surface_), SDL_ScaleModeLinear);
    SDL_RenderCopy(sdl(renderer_), tex(surface_), nullptr, nullptr);
  }
  ox_ = oy_ = 0;
  kx_ = gui_w > 0 ? out_w_ / gui_w : 1;
  ky_ = gui_h > 0 ? out_h_ / gui_h : 1;
  rot_deg_ = 0;
  pivot_x_ = pivot_y_ = 0;
}

void Gfx::to_target(double x, double y, double& tx, double& ty) const {
  double qx = (x - ox_) * kx_ - pivot_x_;
  double qy = (y - oy_) * ky_ - pivot_y_;
  if (rot_deg_ != 0) {
    const double a = rot_deg_ * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double rx = qx * c - qy * s;
    qy = qx * s + qy * c;
    qx = rx;
  }
  tx = qx + pivot_x_;
  ty = qy + pivot_y_;
}

bool Gfx::read_output(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!output_) return false;
  SDL_SetRenderTarget(sdl(renderer_), tex(output_));
  w = out_w_;
  h = out_h_;
  rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  return SDL_RenderReadPixels(sdl(renderer_), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool Gfx::save_png(const std::string& path) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!read_output(px, w, h)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Screenshots show what a player sees: fully opaque.
  SDL_LockSurface(s);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  SDL_UnlockSurface(s);
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) log_line("cannot write screenshot " + path);
  return ok;
}

void Gfx::present() {
  SDL_SetRenderTarget(sdl(renderer_), nullptr);
  SDL_SetRenderDrawColor(sdl(renderer_), 0, 0, 0, 255);
  SDL_RenderClear(sdl(renderer_));
  if (output_) {
    SDL_SetTextureBlendMode(tex(output_), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl(renderer_), tex(output_), nullptr, nullptr);
  }
  SDL_RenderPresent(sdl(renderer_));
}

void Gfx::release_texts() {
  for (auto& [key, e] : texts_)
    if (e.texture) {
      forget_texture(e.texture);
      SDL_DestroyTexture(tex(e.texture));
    }
  texts_.clear();
  text_lru_.clear();
}

void Gfx::flush_textures() {
  while (!scaled_lru_.empty()) drop_scaled(scaled_lru_.back());
  release_texts();
  for (auto& [spr, t] : white_copies_)
    if (t) SDL_DestroyTexture(tex(t));
  white_copies_.clear();
  assets_release_gpu();
}

void* Gfx::sprite_texture(const Sprite* spr) {
  if (!spr) return nullptr;
  if (spr->texture) return spr->texture;
  SDL_Surface* surf = nullptr;
  if (!spr->file.empty()) {
    surf = IMG_Load(spr->file.c_str());
  } else if (!spr->masks.empty()) {
    // A sprite made in code: white where its mask is opaque.
    surf = SDL_CreateRGBSurfaceWithFormat(0, spr->width * spr->frames, spr->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surf) {
      SDL_LockSurface(surf);
      auto* px = static_cast<uint32_t*>(surf->pixels);
      for (int f = 0; f < spr->frames; ++f)
        for (int y = 0; y < spr->height; ++y)
          for (int x = 0; x < spr->width; ++x) {
            const auto& m = spr->masks[static_cast<size_t>(f) % spr->masks.size()];
            bool on = m[static_cast<size_t>(y * spr->width + x)] != 0;
            px[y * (surf->pitch / 4) + f * spr->width + x] = on ? 0xFFFFFFFFu : 0u;
          }
      SDL_UnlockSurface(surf);
    }
  }
  if (!surf) return nullptr;
  spr->texture = SDL_CreateTextureFromSurface(sdl(renderer_), surf);
  SDL_FreeSurface(surf);
  return spr->texture;
}

void* Gfx::scaled_copy(void* source, const SDL_Rect& src, int w, int h, int flip) {
  if (!software_ || w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxScaledPixels / 4) return nullptr;
  const ScaledKey key{source, src.x, src.y, src.w, src.h, w, h, flip, smooth_};
  auto it = scaled_.find(key);
  if (it != scaled_.end()) {
    scaled_lru_.splice(scaled_lru_.begin(), scaled_lru_, it->second.lru);
    return it->second.texture;
  }
  while (scaled_pixels_ + static_cast<int64_t>(w) * h > kMaxScaledPixels && !scaled_lru_.empty())
    drop_scaled(scaled_lru_.back());
  SDL_Texture* copy = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(sdl(renderer_));
  SDL_SetRenderTarget(sdl(renderer_), copy);
  SDL_SetRenderDrawColor(sdl(renderer_), 0, 0, 0, 0);
  SDL_RenderClear(sdl(renderer_));
  SDL_SetTextureColorMod(tex(source), 255, 255, 255);
  SDL_SetTextureAlphaMod(tex(source), 255);
  SDL_SetTextureBlendMode(tex(source), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(tex(source), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  const SDL_Rect whole{0, 0, w, h};
  SDL_RenderCopyEx(sdl(renderer_), tex(source), &src, &whole, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetRenderTarget(sdl(renderer_), previous);
  scaled_lru_.push_front(key);
  scaled_[key] = ScaledEntry{copy, scaled_lru_.begin()};
  scaled_pixels_ += static_cast<int64_t>(w) * h;
  return copy;
}

void Gfx::drop_scaled(const ScaledKey& key) {
  auto it = scaled_.find(key);
  if (it == scaled_.end()) return;
  int w = 0, h = 0;
  SDL_QueryTexture(tex(it->second.texture), nullptr, nullptr, &w, &h);
  scaled_pixels_ -= static_cast<int64_t>(w) * h;
  SDL_DestroyTexture(tex(it->second.texture));
  scaled_lru_.erase(it->second.lru);
  scaled_.erase(it);
}

void Gfx::forget_texture(void* source) {
  std::vector<ScaledKey> gone;
  for (const auto& [key, entry] : scaled_)
    if (key.source == source) gone.push_back(key);
  for (const auto& key : gone) drop_scaled(key);
}

void* Gfx::sprite_white_texture(const Sprite* spr) {
  if (!spr) return nullptr;
  auto it = white_copies_.find(spr);
  if (it != white_copies_.end()) return it->second;
  SDL_Surface* surf = nullptr;
  if (!spr->file.empty()) {
    if (SDL_Surface* raw = IMG_Load(spr->file.c_str())) {
      surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  } else if (!spr->masks.empty()) {
    surf = SDL_CreateRGBSurfaceWithFormat(0, spr->width * spr->frames, spr->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surf) {
      SDL_LockSurface(surf);
      auto* px = static_cast<uint8_t*>(surf->pixels);
      for (int f = 0; f < spr->frames; ++f)
        for (int y = 0; y < spr->height; ++y)
          for (int x = 0; x < spr->width; ++x)
            px[y * surf->pitch + (f * spr->width + x) * 4 + 3] =
                spr->masks[static_cast<size_t>(f) % spr->masks.size()][static_cast<size_t>(y * spr->width + x)] ? 255 : 0;
      SDL_UnlockSurface(surf);
    }
  }
  void* t = nullptr;
  if (surf) {
    SDL_LockSurface(surf);
    auto* px = static_cast<uint8_t*>(surf->pixels);
    for (int y = 0; y < surf->h; ++y)
      for (int x = 0; x < surf->w; ++x) {
        uint8_t* p = px + y * surf->pitch + x * 4;
        p[0] = p[1] = p[2] = 255;
      }
    SDL_UnlockSurface(surf);
    t = SDL_CreateTextureFromSurface(sdl(renderer_), surf);
    SDL_FreeSurface(surf);
  }
  white_copies_[spr] = t;
  return t;
}

void* Gfx::text_texture(const Font* font, const std::string& line, int& w, int& h) {
  TTF_Font* f = open_font(font);
  if (!f || line.empty()) return nullptr;
  std::string key = font->name + '\x1f' + line;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    text_lru_.splice(text_lru_.begin(), text_lru_, it->second.lru);
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(sdl(renderer_), s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  if (texts_.size() >= kMaxCachedTexts) {
    auto& oldest = text_lru_.back();
    auto old = texts_.find(oldest);
    if (old != texts_.end()) {
      forget_texture(old->second.texture);
      SDL_DestroyTexture(tex(old->second.texture));
      texts_.erase(old);
    }
    text_lru_.pop_back();
  }
  text_lru_.push_front(key);
  texts_[key] = TextEntry{t, w, h, text_lru_.begin()};
  return t;
}

namespace draw {

void sprite(const Sprite* spr, double frame, double x, double y, double xscale, double yscale, double angle,
            uint32_t color, double alpha) {
  Gfx* g = Gfx::current();
  if (!g || !spr || alpha <= 0) return;
  auto* t = tex(g->sprite_texture(spr));
  if (!t) return;
  SDL_Rect src{spr->frame_of(frame) * spr->width, 0, spr->width, spr->height};
  blit(t, src, x, y, spr->xorigin, spr->yorigin, xscale, yscale, angle, to_color(color, alpha));
}

void sprite_part(const Sprite* spr, double frame, double left, double top, double w, double h, double x,
                 double y, double xscale, double yscale, uint32_t color, double alpha) {
  Gfx* g = Gfx::current();
  if (!g || !spr || alpha <= 0 || w <= 0 || h <= 0) return;
  auto* t = tex(g->sprite_texture(spr));
  if (!t) return;
  const int l = std::clamp(static_cast<int>(left), 0, spr->width);
  const int tp = std::clamp(static_cast<int>(top), 0, spr->height);
  const int rw = std::clamp(static_cast<int>(w), 0, spr->width - l);
  const int rh = std::clamp(static_cast<int>(h), 0, spr->height - tp);
  if (rw <= 0 || rh <= 0) return;
  SDL_Rect src{spr->frame_of(frame) * spr->width + l, tp, rw, rh};
  blit(t, src, x, y, 0, 0, xscale, yscale, 0, to_color(color, alpha));
}

void sprite_stretched(const Sprite* spr, double frame, double x, double y, double w, double h, uint32_t color,
                      double alpha) {
  if (!spr || spr->width <= 0 || spr->height <= 0) return;
  Gfx* g = Gfx::current();
  if (!g) return;
  auto* t = tex(g->sprite_texture(spr));
  if (!t) return;
  SDL_Rect src{spr->frame_of(frame) * spr->width, 0, spr->width, spr->height};
  blit(t, src, x, y, 0, 0, w / spr->width, h / spr->height, 0, to_color(color, alpha));
}

void sprite_silhouette(const Sprite* spr, double frame, double x, double y, double xscale, double yscale,
                       double angle, uint32_t color, double alpha) {
  Gfx* g = Gfx::current();
  if (!g || !spr || alpha <= 0) return;
  auto* t = tex(g->sprite_white_texture(spr));
  if (!t) return;
  SDL_Rect src{spr->frame_of(frame) * spr->width, 0, spr->width, spr->height};
  blit(t, src, x, y, spr->xorigin, spr->yorigin, xscale, yscale, angle, to_color(color, alpha));
}

bool shaders_supported() { return true; }

void rect(double x1, double y1, double x2, double y2, uint32_t color, double alpha, bool outline) {
  Gfx* g = Gfx::current();
  if (!g || alpha <= 0) return;
  SDL_Color c = to_color(color, alpha);
  if (!outline) {
    fill_quad(x1, y1, x2, y2, c);
    return;
  }
  const double tx = 1.0 / g->scale_x(), ty = 1.0 / g->scale_y();  // one output pixel
  fill_quad(x1, y1, x2, y1 + ty, c);
  fill_quad(x1, y2 - ty, x2, y2, c);
  fill_quad(x1, y1 + ty, x1 + tx, y2 - ty, c);
  fill_quad(x2 - tx, y1 + ty, x2, y2 - ty, c);
}

void round_rect(double x1, double y1, double x2, double y2, double radius, uint32_t color, double alpha,
                bool outline) {
  Gfx* g = Gfx::current();
  if (!g || alpha <= 0) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  radius = std::clamp(radius, 0.0, std::min(x2 - x1, y2 - y1) / 2);
  constexpr int kSteps = 6;
  std::vector<SDL_FPoint> pts;
  const double cx[4] = {x2 - radius, x1 + radius, x1 + radius, x2 - radius};
  const double cy[4] = {y1 + radius, y1 + radius, y2 - radius, y2 - radius};
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= kSteps; ++s) {
      const double a = (corner * 90.0 + s * 90.0 / kSteps) * std::numbers::pi / 180.0;
      pts.push_back(target_point(cx[corner] + radius * std::cos(a), cy[corner] - radius * std::sin(a)));
    }
  }
  SDL_Color c = to_color(color, alpha);
  if (!outline) {
    fill_polygon(pts, c);
    return;
  }
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    SDL_SetRenderDrawColor(sdl(g->renderer()), c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(sdl(g->renderer()), a.x, a.y, b.x, b.y);
  }
}

void line(double x1, double y1, double x2, double y2, double width, uint32_t color, double alpha) {
  Gfx* g = Gfx::current();
  if (!g || alpha <= 0) return;
  const double dx = x2 - x1, dy = y2 - y1;
  const double len = std::hypot(dx, dy);
  if (len <= 0) return;
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  fill_polygon({target_point(x1 + nx, y1 + ny), target_point(x2 + nx, y2 + ny), target_point(x2 - nx, y2 - ny),
                target_point(x1 - nx, y1 - ny)},
               to_color(color, alpha));
}

void circle(double x, double y, double r, uint32_t color, double alpha, bool outline) {
  Gfx* g = Gfx::current();
  if (!g || alpha <= 0 || r <= 0) return;
  constexpr int kSteps = 32;
  std::vector<SDL_FPoint> pts;
  for (int i = 0; i < kSteps; ++i) {
    const double a = i * 2 * std::numbers::pi / kSteps;
    pts.push_back(target_point(x + r * std::cos(a), y + r * std::sin(a)));
  }
  SDL_Color c = to_color(color, alpha);
  if (!outline) {
    fill_polygon(pts, c);
    return;
  }
  SDL_SetRenderDrawColor(sdl(g->renderer()), c.r, c.g, c.b, c.a);
  for (size_t i = 0; i < pts.size(); ++i)
    SDL_RenderDrawLineF(sdl(g->renderer()), pts[i].x, pts[i].y, pts[(i + 1) % pts.size()].x,
                        pts[(i + 1) % pts.size()].y);
}

void text(double x, double y, const std::string& utf8, const TextStyle& st) {
  Gfx* g = Gfx::current();
  if (!g || utf8.empty() || st.alpha <= 0) return;
  const Font* fd = font_or_default(st);
  TTF_Font* f = open_font(fd);
  if (!f) return;
  const auto lines = layout_lines(utf8, f, st.wrap_width);
  const double lh = line_height(f, st);
  const double total_h = lh * static_cast<double>(lines.size());
  double top = 0;
  if (st.valign == VAlign::Middle) top = -total_h / 2;
  if (st.valign == VAlign::Bottom) top = -total_h;
  const SDL_Color c = to_color(st.color, st.alpha);
  for (size_t i = 0; i < lines.size(); ++i) {
    int w = 0, h = 0;
    auto* t = tex(g->text_texture(fd, lines[i], w, h));
    if (!t) continue;
    double left = 0;
    if (st.halign == HAlign::Center) left = -w / 2.0;
    if (st.halign == HAlign::Right) left = -w;
    // The anchor is the text's reference point; each line is placed by its
    // offset from it, so rotation turns the whole block.
    const double ax = -left, ay = -(top + lh * static_cast<double>(i));
    blit(t, SDL_Rect{0, 0, w, h}, x, y, ax, ay, st.xscale, st.yscale, st.angle, c);
  }
}

double text_width(const std::string& utf8, const TextStyle& st) {
  TTF_Font* f = open_font(font_or_default(st));
  if (!f) return 0;
  double widest = 0;
  for (const auto& l : layout_lines(utf8, f, st.wrap_width)) widest = std::max<double>(widest, line_width(f, l));
  return widest;
}

double text_height(const std::string& utf8, const TextStyle& st) {
  TTF_Font* f = open_font(font_or_default(st));
  if (!f) return 0;
  return line_height(f, st) * static_cast<double>(layout_lines(utf8, f, st.wrap_width).size());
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
