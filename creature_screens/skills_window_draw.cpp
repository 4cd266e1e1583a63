// The skills window's GUI drawing: its panel with the selected skill's
// details, the bottom bar under the learned skills and its scroll arrows.
#include <string>

#include "creature_screens/skills_window.h"
#include "creature_screens/panel_text.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// The panel and the places on it, in GUI units.
constexpr double kLeft = 8, kTop = 44, kWidth = 280, kHeight = 350;
// The x places count from the panel's left edge and move with its slide; the y places are fixed
// GUI heights.
constexpr double kTextX = 16, kValueX = 264, kIconScale = 0.3, kSmallIconScale = 0.25;
// The description's width of 248 is the span from kTextX to kValueX, 264 - 16.
constexpr double kNameY = 140, kDescY = 170, kDescSep = 36, kDescWidth = 248;
constexpr double kRowsY = 236, kRowStep = 22;
constexpr double kBottomHeight = 70;
constexpr double kArrowLeftX = 160, kArrowRightInset = 190, kArrowScale = 0.35, kArrowY = 446;

}  // namespace

// Draws from the window's current values and changes none of them. A fully faded window draws
// nothing.
void SkillsWindow::draw() const {
  if (alpha <= 0) return;
  const auto& r = plat::rt();
  const auto& pal = frame::state().palette;
  // The text settings are shared with other drawing, so they are saved here and put back at the
  // end.
  const frame::TextDrawState before = frame::text_draw_state();
  // With the offset at -100 the panel's left edge is at -92; at rest it is at 8.
  const double a = alpha, x = kLeft + offset, w = r.gui_width(), h = r.gui_height();
  plat::draw::sprite_stretched(plat::sprite("spr_skills_bottom_bar"), 0, 0, h - kBottomHeight + bottom_offset, w,
                               kBottomHeight, 0xFFFFFF, a);
  plat::draw::sprite_stretched(plat::sprite("spr_skills_panel"), 0, x, kTop, kWidth, kHeight, 0xFFFFFF, a);
  // Sprites are given the alpha directly, but text takes it from the shared drawing state.
  frame::draw_set_alpha(a);
  const plat::Sprite* icons = plat::sprite("spr_skill_icons");
  if (details.icon >= 0)
    plat::draw::sprite(icons, details.icon, x + kTextX + 12, kNameY + 10, kIconScale, kIconScale, 0, 0xFFFFFF, a);
  frame::draw_onbar_adjust_color(x + kTextX + 32, kNameY, details.name, kWidth - 64, pal.color_orange);
  frame::draw_onbar_width(x + kTextX, kDescY,
                          details.desc_is_key ? frame::system_string_get(details.desc) : details.desc, kDescSep,
                          kDescWidth);
  // The order matters: the icons below are placed by row number, 3 for the attack type and 4 for
  // the element.
  const struct {
    const char* label;
    const std::string& value;
  } rows[] = {{"s_power", details.power}, {"s_sucess_hit", details.hit}, {"s_AP", details.ap},
              {"s_type", details.attack}, {"s_element", details.element}};
  // Five rows, 22 apart, run from 236 to 324.
  double y = kRowsY;
  for (const auto& row : rows) {
    frame::draw_onbar(x + kTextX, y, frame::system_string_get(row.label));
    draw_text_right(x + kValueX, y, row.value);
    y += kRowStep;
  }
  // At rest the icons stand at 8 + 264 - 120 = 152, to the left of the right-aligned values.
  const double icon_x = x + kValueX - 120;
  if (details.attack_icon)
    plat::draw::sprite(details.attack_icon, 0, icon_x, kRowsY + 3 * kRowStep + 8, kSmallIconScale, kSmallIconScale, 0,
                       0xFFFFFF, a);
  if (details.element_icon >= 0)
    plat::draw::sprite(plat::sprite("sp_elements"), details.element_icon, icon_x, kRowsY + 4 * kRowStep + 8,
                       kSmallIconScale, kSmallIconScale, 0, 0xFFFFFF, a);
  // The flag holds the arrows back until the fade in is over and drops them as soon as closing
  // starts.
  if (arrows_shown && bar.left_arrow())
    plat::draw::sprite(plat::sprite("spr_icon_arrow_left"), 0, kArrowLeftX, kArrowY, kArrowScale, kArrowScale, 0,
                       0xFFFFFF, a);
  if (arrows_shown && bar.right_arrow())
    plat::draw::sprite(plat::sprite("spr_icon_arrow_right"), 0, w - kArrowRightInset, kArrowY, kArrowScale,
                       kArrowScale, 0, 0xFFFFFF, a);
  frame::text_draw_state() = before;
}

}  // namespace creature_screens
