#pragma once
#include <cstdint>
#include <string>

#include "frame/fonts.h"
#include "platform/draw.h"

// Texts as the shop's screens write them: whole numbers, held counts and
// one line drawn at a point.

namespace home {

// A whole number of coins or units ("250").
std::string shop_number_text(double n);
// A held count ("x5").
std::string shop_held_text(double units);
// Draws one line of text on the GUI layer, centred vertically on y and
// aligned on x, shrunk to `max_width` when that is above 0.
void shop_text(double x, double y, const std::string& text, uint32_t color, plat::HAlign align, double alpha,
               frame::FontRole font, double max_width = 0);

}  // namespace home
