#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets.h"

namespace plat {

// One line of text as 8-bit coverage (anti-aliased), rows padded to a
// multiple of 4 bytes; drawn as a mask under a solid colour.
struct TextMask {
  int w = 0, h = 0, stride = 0;
  std::vector<uint8_t> bits;
};

// Renders a laid-out line (see layout_text). False, logged once, when the
// font cannot be opened or the line cannot be rendered; false without a
// word for an empty line.
bool render_text_mask(const Font* font, const std::string& line, TextMask& out);

}  // namespace plat
