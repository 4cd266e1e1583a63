/*
 * Draws a frame in two stages: the world goes into one texture, which start_gui stretches onto the
 * output texture before the interface is drawn over it, and present puts the output on the window.
 * Sprites, effect strips and lines of text become textures on first use, stay in caches and are
 * drawn through copy(). On a software renderer copy() prefers a ready-scaled texture from scaled_.
 * Those are keyed by their source texture, so a source's scaled copies have to go before the
 * source is destroyed or its address is reused.
 */
#include "platform/gfx_sdl.h"

#include <SDL.h>

#include <cmath>

#include "platform/sprite.h"
#include "platform/sprite_image.h"
#include "platform/text_mask.h"

namespace plat {

namespace {

constexpr size_t kMaxCachedTexts = 768;
// Effect pictures kept: a few looks of the poses on screen.
constexpr size_t kMaxEffectImages = 64;

// The surface only borrows the bytes of rgba, while the texture gets its own copy, so the caller
// may drop the buffer afterwards. Rows are tightly packed (w * 4 bytes). Returns nullptr when
// either SDL step fails.
SDL_Texture* texture_from_rgba(SDL_Renderer* r, std::vector<uint8_t>& rgba, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

SDL_Vertex vertex(const PixelPoint& p, Color8 c) {
  return SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}, SDL_Color{c.r, c.g, c.b, c.a},
                    SDL_FPoint{0, 0}};
}

}  // namespace

SdlGfx::SdlGfx(SDL_Renderer* renderer)
    : renderer_(renderer),
      texts_(kMaxCachedTexts,
             [this](const std::string&, TextEntry& e) {
               // The scaled copies go first: a later texture at the same address would otherwise
               // match their keys and be drawn with this line's picture.
               forget_texture(e.texture);
               SDL_DestroyTexture(e.texture);
             }),
      scaled_(kMaxScaledPixels, [](SDL_Texture* t) { SDL_DestroyTexture(t); }),
      effects_(kMaxEffectImages, [this](const EffectKey&, SDL_Texture*& t) {
        // A strip that gave no texture is cached as nullptr, so there may be nothing to destroy.
        if (!t) return;
        forget_texture(t);
        SDL_DestroyTexture(t);
      }) {
  SDL_RendererInfo info{};
  // If the query fails this stays false, and scaled_copy then makes no copies.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  resize_output(out_w_, out_h_);
}

SdlGfx::~SdlGfx() {
  flush_textures();
  if (world_) SDL_DestroyTexture(world_);
  if (output_) SDL_DestroyTexture(output_);
}

void SdlGfx::start_world(int w, int h, Color8 clear) {
  int tw = 0, th = 0;
  if (world_) SDL_QueryTexture(world_, nullptr, nullptr, &tw, &th);
  // The texture is kept from frame to frame and made anew only when the world's size changes.
  if (!world_ || tw != w || th != h) {
    if (world_) SDL_DestroyTexture(world_);
    world_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  }
  SDL_SetRenderTarget(renderer_, world_);
  // The alpha of the clear colour is ignored: the world starts out opaque.
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlGfx::resize_output(int w, int h) {
  if (output_) SDL_DestroyTexture(output_);
  output_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
}

void SdlGfx::start_gui(double kx, double ky) {
  SDL_SetRenderTarget(renderer_, output_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Before the first start_world there is no world, and the output simply stays black.
  if (!world_) return;
  // Without blending the world's pixels replace the black outright, whatever alpha drawing has
  // left in them.
  SDL_SetTextureBlendMode(world_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(world_, interpolation() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // The world is stretched by the two factors, so a surface 800 wide with kx 1.5 covers 1200
  // output pixels. The fraction is kept, as the copy takes float coordinates.
  const SDL_FRect dst{0, 0, static_cast<float>(surface_w_ * kx), static_cast<float>(surface_h_ * ky)};
  SDL_RenderCopyF(renderer_, world_, nullptr, &dst);
}

// Reads back from the render target, so it switches to the output and leaves it selected. With no
// output, w, h and rgba stay untouched; if the read itself fails, they are already set and rgba
// may hold zeros.
bool SdlGfx::read_output(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!output_) return false;
  SDL_SetRenderTarget(renderer_, output_);
  w = out_w_;
  h = out_h_;
  rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

void SdlGfx::present() {
  // A null target means the window itself.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (output_) {
    // The output has the window's real size, which SDL may not know.
    SDL_SetTextureBlendMode(output_, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, out_w_, out_h_};
    SDL_RenderCopy(renderer_, output_, nullptr, &whole);
  }
  SDL_RenderPresent(renderer_);
}

void SdlGfx::fill_rect(int x, int y, int w, int h, Color8 c) {
  const SDL_Rect r{x, y, w, h};
  // An opaque fill overwrites the pixels, which gives the same colour as blending for less work.
  SDL_SetRenderDrawBlendMode(renderer_, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlGfx::fill_polygon(const std::vector<PixelPoint>& points, Color8 c) {
  if (points.size() < 3) return;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  verts.reserve(points.size());
  for (const auto& p : points) verts.push_back(vertex(p, c));
  // A fan of triangles around point 0: five points give (0,1,2), (0,2,3) and (0,3,4). This covers
  // the shape exactly when it is convex.
  for (size_t i = 1; i + 1 < points.size(); ++i)
    for (size_t v : {size_t{0}, i, i + 1}) idx.push_back(static_cast<int>(v));
  // Geometry drawn without a texture takes its blend mode from the renderer, so it is set here,
  // while the colour travels in the vertices.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void SdlGfx::outline_polygon(const std::vector<PixelPoint>& points, Color8 c) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  for (size_t i = 0; i < points.size(); ++i) {
    const auto& a = points[i];
    // The remainder joins the last point back to the first, closing the outline.
    const auto& b = points[(i + 1) % points.size()];
    SDL_RenderDrawLineF(renderer_, static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                        static_cast<float>(b.y));
  }
}

// Looks are cached apart under the sprite's address. A failure is cached too, as nullptr, so a
// sprite without a picture is not decoded again at every draw.
SDL_Texture* SdlGfx::sprite_texture(const Sprite& spr, SpriteLook look) {
  auto& cache = look == SpriteLook::Plain ? sprites_ : silhouettes_;
  auto it = cache.find(&spr);
  if (it != cache.end()) return it->second;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  SDL_Texture* t = nullptr;
  if (sprite_strip_rgba(spr, rgba, w, h)) {
    // White pixels with their alpha kept: the colour modulation in copy() then turns the whole
    // shape into exactly the colour asked for.
    if (look == SpriteLook::Silhouette)
      for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    t = texture_from_rgba(renderer_, rgba, w, h);
  }
  cache[&spr] = t;
  return t;
}

void SdlGfx::copy_sprite(const Sprite& sprite, SpriteLook look, const CopyPlacement& at, Color8 c) {
  if (SDL_Texture* t = sprite_texture(sprite, look)) copy(t, at, c);
}

SDL_Texture* SdlGfx::effect_texture(const Sprite& spr, uint32_t effect) {
  const EffectKey key{&spr, effect};
  // The outer pointer tells whether the key is known; the texture it points to may still be
  // nullptr from an earlier failure.
  if (SDL_Texture** kept = effects_.find(key)) return *kept;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  SDL_Texture* t = nullptr;
  if (sprite_strip_rgba(spr, rgba, w, h)) {
    blend_effect_apply(effect, rgba);
    t = texture_from_rgba(renderer_, rgba, w, h);
  }
  return effects_.insert(key, t);
}

void SdlGfx::copy_sprite_effect(const Sprite& sprite, uint32_t effect, const CopyPlacement& at, Color8 c) {
  if (SDL_Texture* t = effect_texture(sprite, effect)) copy(t, at, c);
}

SdlGfx::TextEntry* SdlGfx::text_entry(const Font& font, const std::string& line) {
  if (line.empty()) return nullptr;
  // The separator keeps font name and text apart, so font "A" with "BC" does not share a key with
  // font "AB" and "C". Fonts are told apart by name alone.
  const std::string key = font.name + '\x1f' + line;
  if (TextEntry* e = texts_.find(key)) return e;
  TextMask mask;
  if (!render_text_mask(&font, line, mask)) return nullptr;
  // White everywhere, with the mask's coverage as alpha, so one texture serves every text colour.
  // Mask rows are stride bytes apart but the texture's are w: with w 5 and stride 8, pixel (2,1)
  // reads bits[10] and writes byte 31.
  std::vector<uint8_t> rgba(static_cast<size_t>(mask.w) * static_cast<size_t>(mask.h) * 4, 255);
  for (int y = 0; y < mask.h; ++y)
    for (int x = 0; x < mask.w; ++x)
      rgba[static_cast<size_t>(y * mask.w + x) * 4 + 3] = mask.bits[static_cast<size_t>(y * mask.stride + x)];
  SDL_Texture* t = texture_from_rgba(renderer_, rgba, mask.w, mask.h);
  if (!t) return nullptr;
  return &texts_.insert(key, TextEntry{t, mask.w, mask.h});
}

bool SdlGfx::text_size(const Font& font, const std::string& line, int& w, int& h) {
  // Measuring renders the line and caches it, so drawing it next usually costs no second
  // rendering. An empty line has no entry and reports false.
  TextEntry* e = text_entry(font, line);
  if (!e) return false;
  w = e->w;
  h = e->h;
  return true;
}

void SdlGfx::copy_text(const Font& font, const std::string& line, const CopyPlacement& at, Color8 c) {
  if (TextEntry* e = text_entry(font, line)) copy(e->texture, at, c);
}

void SdlGfx::copy(SDL_Texture* t, const CopyPlacement& at, Color8 c) {
  const SDL_Rect src{at.src_x, at.src_y, at.src_w, at.src_h};
  const SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                      static_cast<float>(at.h)};
  int flip = SDL_FLIP_NONE;
  if (at.flip_x) flip |= SDL_FLIP_HORIZONTAL;
  if (at.flip_y) flip |= SDL_FLIP_VERTICAL;
  const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
  // A ready-scaled copy is only worth having for an unturned draw that changes size or mirrors; at
  // 1:1 the source itself will do.
  if (at.angle == 0 && (flip != SDL_FLIP_NONE || dw != src.w || dh != src.h)) {
    if (SDL_Texture* scaled = scaled_copy(t, at, flip)) {
      // Tint and alpha are applied at the draw and are not part of the copy, so differently
      // coloured draws share it.
      SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(scaled, c.a);
      SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
      // Position and size are cut to whole pixels, so x 10.7 draws at 10 and the copy is not
      // resampled again.
      const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), dw, dh};
      SDL_RenderCopy(renderer_, scaled, nullptr, &whole);
      return;
    }
  }
  // These settings stay on the texture after a draw, so each draw has to set them afresh.
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, interpolation() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (at.angle == 0 && flip == SDL_FLIP_NONE) {
    // The plain copy: the software renderer's turning path is far slower.
    SDL_RenderCopyF(renderer_, t, &src, &dst);
    return;
  }
  // The turning point is measured from the top-left corner of dst, not of the target.
  const SDL_FPoint center{static_cast<float>(at.cx), static_cast<float>(at.cy)};
  SDL_RenderCopyExF(renderer_, t, &src, &dst, at.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

// The software renderer stretches an image anew at every draw; a scaled
// (and mirrored) copy made once and drawn 1:1 afterwards is far cheaper.
SDL_Texture* SdlGfx::scaled_copy(SDL_Texture* source, const CopyPlacement& at, int flip) {
  // Smoothing is part of the key, so switching it does not bring back copies made the other way.
  const auto key = ScaledCopies<SDL_Texture*>::Key::of(source, at, interpolation());
  // On nullptr copy() falls back to stretching the source directly.
  if (!software_ || !scaled_.fits(key.w, key.h)) return nullptr;
  if (SDL_Texture* t = scaled_.find(key)) return t;
  const int w = key.w, h = key.h;
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  // This runs in the middle of drawing the world or the output, so the current target is put back
  // once the copy is made.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The source still carries the tint of its last draw, which would be baked into the copy.
  // Blending is off so that colour and alpha arrive unchanged; blending onto the clear texture
  // would darken soft edges before the real draw blends them again.
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(source, interpolation() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  const SDL_Rect src{at.src_x, at.src_y, at.src_w, at.src_h};
  const SDL_Rect whole{0, 0, w, h};
  SDL_RenderCopyEx(renderer_, source, &src, &whole, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetRenderTarget(renderer_, previous);
  scaled_.insert(key, copy);
  return copy;
}

void SdlGfx::forget_texture(SDL_Texture* source) { scaled_.forget_source(source); }

// Needed before a sprite's address can be reused: the caches know sprites by address, and a new
// one there would be drawn with the old picture.
void SdlGfx::forget_sprite(const Sprite* sprite) {
  effects_.erase_if([sprite](const EffectKey& key, SDL_Texture*) { return key.sprite == sprite; });
  for (auto* cache : {&sprites_, &silhouettes_}) {
    auto it = cache->find(sprite);
    if (it == cache->end()) continue;
    // A cached failure has no texture, but its entry still goes, so the next draw tries again.
    if (it->second) {
      forget_texture(it->second);
      SDL_DestroyTexture(it->second);
    }
    cache->erase(it);
  }
}

void SdlGfx::drop_images() {
  // Effects go while scaled_ is still usable, since their clean-up reaches into it. With scaled_
  // emptied before the loop, the sprite textures can be destroyed without dropping their copies
  // one by one.
  effects_.clear();
  scaled_.clear();
  texts_.clear();
  for (auto* cache : {&sprites_, &silhouettes_}) {
    for (auto& [spr, t] : *cache)
      if (t) SDL_DestroyTexture(t);
    cache->clear();
  }
}

}  // namespace plat
