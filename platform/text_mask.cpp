/*
 * Renders a line in white with SDL_ttf and keeps only the alpha of each pixel as its coverage, so
 * the colour can be chosen when drawing.
 */
#include "platform/text_mask.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/log.h"
#include "platform/text_layout.h"

namespace plat {

bool render_text_mask(const Font* font, const std::string& line, TextMask& out) {
  if (line.empty()) return false;
  auto* f = static_cast<TTF_Font*>(open_font(font));
  if (!f) return false;
  SDL_Surface* raw = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  // Converting to a fixed format puts alpha in the top byte, which the shift by 24 below relies
  // on.
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!s) {
    static bool reported = false;
    if (!reported) log_line(std::string("cannot render a text in font ") + font->name + ": " + SDL_GetError());
    reported = true;
    return false;
  }
  out.w = s->w;
  out.h = s->h;
  // Rounds up to a multiple of 4: a width of 5 gives (5 + 3) / 4 * 4 = 8.
  out.stride = (s->w + 3) / 4 * 4;
  out.bits.assign(static_cast<size_t>(out.stride) * static_cast<size_t>(out.h), 0);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out.bits[static_cast<size_t>(y * out.stride + x)] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace plat
