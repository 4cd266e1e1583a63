/*
 * Switches the shared horizontal alignment for one text, then sets it to left, whatever it was
 * before.
 */
#include "creature_screens/panel_text.h"

#include "frame/text_draw.h"

namespace creature_screens {

void draw_text_right(double x, double y, const std::string& text, uint32_t color) {
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_color(x, y, text, color);
  frame::draw_set_halign(plat::HAlign::Left);
}

}  // namespace creature_screens
