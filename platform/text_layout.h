#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw.h"

namespace plat {

// The most of one text that is laid out: bytes, lines, and pixels of one
// line's image. Longer texts (a damaged save, a server answer) are cut, so
// no text can stall a frame or ask for a huge image.
inline constexpr size_t kMaxTextBytes = 4096;
inline constexpr size_t kMaxTextLines = 64;
inline constexpr int kMaxLineWidth = 4096;

// A text as it is drawn: its lines in order and the distance between them.
struct TextLayout {
  std::vector<std::string> lines;
  double line_height = 0;
};

// The font of a style (the default font when it names none), opened on
// first use; nullptr when it cannot be opened (logged once).
void* open_font(const Font* font);
const Font* style_font(const TextStyle& style);

// Lays a text out in the style's font: lines at '\n' and, with a wrap
// width, at the last space that keeps a line within it; every cap applied.
// False when the font cannot be opened.
bool layout_text(const std::string& utf8, const TextStyle& style, TextLayout& out);

// The width in pixels of one laid-out line.
int line_width(const Font* font, const std::string& line);

// The longest start of `utf8` (cut between characters) at most `max_bytes`.
std::string utf8_prefix(const std::string& utf8, size_t max_bytes);

}  // namespace plat
