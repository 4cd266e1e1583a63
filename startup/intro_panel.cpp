/*
 * Fades a titled text panel in and out and draws it at its current alpha. Opening and closing just
 * set a direction in fading; step, called once a frame, moves alpha that way and clears fading at
 * either end, and draw_gui scales everything it draws by alpha.
 */
#include "startup/intro_panel.h"

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"

namespace startup {

namespace {

constexpr double kFadeStep = 0.1;
constexpr double kBackdropAlpha = 0.8;
constexpr double kTextLeft = 60, kHeadY = 40, kBodyY = 80;
constexpr double kBodySeparation = 24, kBodyWidth = 560;
// The team picture and its mirror image meet at the top centre.
constexpr const char* kTeamSprite = "spr_intro_team";
constexpr double kTeamScale = 0.5;

}  // namespace

void IntroPanel::open(const std::string& head_key, const std::string& body_key) {
  str_head = frame::system_string_get(head_key);
  str_body = frame::system_string_get(body_key);
  // alpha is not reset, so opening during a fade-out carries on from the opacity reached.
  fading = 1;
}

bool IntroPanel::step(double factor) {
  if (fading > 0) {
    alpha = frame::fade_up(alpha, kFadeStep * factor);
    if (alpha < 1) return false;
    // Clearing the direction here makes true come back once per fade-in; a finished fade-out
    // returns false.
    fading = 0;
    return true;
  }
  if (fading < 0) {
    alpha = frame::fade_down(alpha, kFadeStep * factor);
    if (alpha <= 0) fading = 0;
  }
  return false;
}

void IntroPanel::draw_gui(double gui_width, double gui_height) const {
  if (alpha <= 0) return;
  const auto& palette = frame::state().palette;
  plat::draw::rect(0, 0, gui_width, gui_height, palette.color_back_new, kBackdropAlpha * alpha);
  for (double side : {1.0, -1.0}) {
    plat::draw::sprite(plat::sprite(kTeamSprite), 0, gui_width / 2, 0, side * kTeamScale, kTeamScale, 0, 0xFFFFFF,
                       alpha);
  }
  frame::draw_set_alpha(alpha);
  frame::draw_set_font(frame::font_of(frame::FontRole::Title));
  frame::draw_onbar_color(kTextLeft, kHeadY, str_head, palette.color_orange);
  frame::draw_set_font(frame::font_of(frame::FontRole::Body));
  frame::draw_onbar_width(kTextLeft, kBodyY, str_body, kBodySeparation, kBodyWidth);
  // Alpha is shared drawing state: left as it is, later drawing would come out faded.
  frame::draw_set_alpha(1);
}

}  // namespace startup
