#pragma once
#include <cstdint>
#include <string>

namespace creature_screens {

// Draws a value of a creature panel right-aligned on `x` in the status
// bar's shadowed text, leaving the alignment left as the panels expect.
void draw_text_right(double x, double y, const std::string& text, uint32_t color = 0xFFFFFF);

}  // namespace creature_screens
