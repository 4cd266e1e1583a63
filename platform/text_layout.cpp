/*
 * Breaks texts into lines and measures them with SDL_ttf, keeping both kinds of answer in caches.
 * A text is first cut to its byte limit, then split into paragraphs, wrapped by measured width and
 * trimmed to the widest line allowed. The finished layout is stored under font, spacing, wrap
 * width and text, so a repeated call skips all of that. The opened font handle is kept in the Font
 * itself.
 */
#include "platform/text_layout.h"

#include <SDL_ttf.h>

#include <set>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/lru_cache.h"

namespace plat {

namespace {

// Screens lay out and measure the same texts every frame; shaping them is
// the dearest part of drawing text, so the answers are kept. Fonts are
// named by file and size, which fix every measurement.
constexpr size_t kCachedLayouts = 512;
constexpr size_t kCachedWidths = 2048;

// The separators keep the parts apart: size 1 with text "2" and size 12 with no text must not
// share a key.
std::string font_key(const Font* f) { return f->file + '\x1f' + std::to_string(f->size) + '\x1f'; }

LruCache<std::string, TextLayout>& layouts() {
  static LruCache<std::string, TextLayout> cache(kCachedLayouts, nullptr);
  return cache;
}

LruCache<std::string, int>& widths() {
  static LruCache<std::string, int> cache(kCachedWidths, nullptr);
  return cache;
}

TTF_Font* ttf(const Font* f) { return static_cast<TTF_Font*>(open_font(f)); }

int measure(TTF_Font* f, const std::string& font, const std::string& s) {
  if (s.empty()) return 0;
  const std::string key = font + s;
  if (const int* w = widths().find(key)) return *w;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  widths().insert(key, w);
  return w;
}

// Cuts a line to the characters that fit in the widest line image.
std::string fit_line(TTF_Font* f, const std::string& line) {
  if (line.empty()) return line;
  int extent = 0, count = 0;
  if (TTF_MeasureUTF8(f, line.c_str(), kMaxLineWidth, &extent, &count) != 0) return line;
  size_t bytes = 0;
  for (int chars = 0; bytes < line.size(); ++bytes) {
    // UTF-8 continuation bytes do not count as characters, so the cut lands on a lead byte. For
    // "aéb" with a count of 2 the loop stops at byte 3 and keeps "aé".
    if ((static_cast<unsigned char>(line[bytes]) & 0xC0) == 0x80) continue;
    if (chars++ == count) break;
  }
  return line.substr(0, bytes);
}

// Splits one paragraph (no '\n') at the last space that keeps each line
// within `wrap_width` pixels.
void wrap_paragraph(TTF_Font* f, const std::string& font, const std::string& para, double wrap_width,
                    std::vector<std::string>& out) {
  std::string line;
  size_t pos = 0;
  while (pos <= para.size() && out.size() < kMaxTextLines) {
    const size_t sp = para.find(' ', pos);
    const std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
    std::string candidate = line.empty() ? word : line + " " + word;
    // A single word wider than the limit is not broken: with nothing on the line yet it is taken
    // whole, and fit_line cuts it later if need be.
    if (measure(f, font, candidate) > wrap_width && !line.empty()) {
      out.push_back(line);
      line = word;
    } else {
      line = std::move(candidate);
    }
    if (sp == std::string::npos) break;
    pos = sp + 1;
  }
  // Pushed even when empty, so a blank paragraph keeps its line. After a stop at the line cap this
  // adds one line too many, which layout_text trims.
  out.push_back(line);
}

}  // namespace

void* open_font(const Font* f) {
  if (!f) return nullptr;
  if (f->handle) return f->handle;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* h = TTF_OpenFont(f->file.c_str(), f->size);
  if (!h) {
    // Only the log entry is limited to once for each file; a font that failed is tried again at
    // the next call.
    static std::set<std::string> reported;
    if (reported.insert(f->file).second) log_line("cannot open font " + f->file + ": " + TTF_GetError());
    return nullptr;
  }
  f->handle = h;
  return h;
}

const Font* style_font(const TextStyle& style) { return style.font ? style.font : default_font(); }

std::string utf8_prefix(const std::string& utf8, size_t max_bytes) {
  if (utf8.size() <= max_bytes) return utf8;
  // The byte at `end` is the first one dropped. If it continues a character, that character would
  // be split, so the cut moves back: "aé" at 2 bytes becomes "a".
  size_t end = max_bytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end);
}

bool layout_text(const std::string& utf8, const TextStyle& style, TextLayout& out) {
  out.lines.clear();
  const Font* font = style_font(style);
  TTF_Font* f = ttf(font);
  if (!f) return false;
  const std::string text = utf8_prefix(utf8, kMaxTextBytes);
  const std::string fkey = font_key(font);
  const std::string key = fkey + std::to_string(style.sep) + '\x1f' + std::to_string(style.wrap_width) + '\x1f' + text;
  if (const TextLayout* kept = layouts().find(key)) {
    out = *kept;
    return true;
  }
  out.line_height = style.sep >= 0 ? style.sep : TTF_FontLineSkip(f);
  size_t start = 0;
  // The `<=` gives a text ending in '\n' its last empty line ("a\n" makes two lines), and an empty
  // text one line.
  while (start <= text.size() && out.lines.size() < kMaxTextLines) {
    const size_t nl = text.find('\n', start);
    const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (style.wrap_width > 0) wrap_paragraph(f, fkey, para, style.wrap_width, out.lines);
    else out.lines.push_back(para);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  if (out.lines.size() > kMaxTextLines) out.lines.resize(kMaxTextLines);
  for (auto& line : out.lines) line = fit_line(f, line);
  layouts().insert(key, out);
  return true;
}

int line_width(const Font* font, const std::string& line) {
  TTF_Font* f = ttf(font);
  return f ? measure(f, font_key(font), line) : 0;
}

}  // namespace plat
