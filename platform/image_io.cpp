/*
 * Writes RGBA buffers to PNG files and turns lines of text into RGBA buffers, both through SDL
 * surfaces in main memory. Text takes its font from a cache keyed by file and size, is rendered,
 * converted to RGBA byte order, then copied out row by row. The cache lives until text_fonts_close
 * empties it; text drawn after that opens its fonts anew.
 */
#include "platform/image_io.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <utility>

namespace plat {

namespace {

// Fonts stay open until text_fonts_close: a generator asks for the same
// few faces hundreds of times.
std::map<std::pair<std::string, int>, TTF_Font*>& font_cache() {
  static std::map<std::pair<std::string, int>, TTF_Font*> cache;
  return cache;
}

TTF_Font* open_font(const std::string& file, int size) {
  auto& cache = font_cache();
  auto key = std::make_pair(file, size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // SDL_ttf starts on the first font request, so callers need no setup. A failed start or open is
  // not cached, and the next call tries again.
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (font) cache[key] = font;
  return font;
}

// The surface must have 4 bytes a pixel. Rows are copied singly because pitch may exceed w * 4: at
// width 3 and pitch 16, 12 bytes are taken and 4 skipped.
void copy_rows(const SDL_Surface* s, std::vector<uint8_t>& rgba) {
  rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
  const auto* src = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(&rgba[static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4],
                src + static_cast<ptrdiff_t>(y) * s->pitch, static_cast<size_t>(s->w) * 4);
  }
}

}  // namespace

void text_fonts_close() {
  for (auto& [key, font] : font_cache()) TTF_CloseFont(font);
  // Without this, open_font would return pointers to closed fonts.
  font_cache().clear();
}

bool image_write_png(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;
  // The surface borrows the caller's pixels, so SDL_FreeSurface leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool text_rasterize(const std::string& font_file, int size, const std::string& utf8, uint32_t rgb,
                    std::vector<uint8_t>& rgba, int& w, int& h) {
  if (utf8.empty()) return false;
  TTF_Font* font = open_font(font_file, size);
  if (!font) return false;
  SDL_Color c{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
              static_cast<Uint8>(rgb & 0xFF), 255};
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, utf8.c_str(), c);
  if (!text) return false;
  // RGBA32 means the bytes R, G, B, A in memory order on either endianness.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(text);
  if (!conv) return false;
  w = conv->w;
  h = conv->h;
  copy_rows(conv, rgba);
  SDL_FreeSurface(conv);
  return true;
}

}  // namespace plat
