/*
 * Formats the shop's counts and draws a line of text through the shared text state, which the draw
 * sets up first and then partly puts back to left, top and alpha 1.
 */
#include "home/ctrl_store_text.h"

#include "frame/text_draw.h"
#include "platform/rounding.h"
#include "platform/value.h"

namespace home {

std::string shop_number_text(double n) { return plat::Value(plat::round_half_even(n)).str(); }

std::string shop_held_text(double units) { return "x" + shop_number_text(units); }

void shop_text(double x, double y, const std::string& text, uint32_t color, plat::HAlign align, double alpha,
               frame::FontRole font, double max_width) {
  if (text.empty()) return;
  frame::draw_set_font(frame::font_of(font));
  frame::draw_set_halign(align);
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_alpha(alpha);
  if (max_width > 0)
    frame::draw_onbar_adjust_color(x, y, text, max_width, color);
  else
    frame::draw_onbar_color(x, y, text, color);
  // The font is not put back: the one chosen above stays in force until the next draw_set_font.
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_alpha(1);
}

}  // namespace home
