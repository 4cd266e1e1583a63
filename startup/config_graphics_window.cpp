/*
 * Runs the window in which the player picks a graphics level, from fade-in to fade-out. User event
 * 15 must come first to load the levels and the current setting; on_step then fades the window in,
 * adds the choice buttons and opens the bar to presses. The bar and the stepper buttons both
 * change current_config, and refresh brings the bar and the select button in line with it. A
 * choice stores the quality, answers the owner and starts the fade-out, which ends with the window
 * destroying itself.
 */
#include "startup/config_graphics_window.h"

#include <algorithm>
#include <cmath>

#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/music.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "platform/sprite.h"
#include "startup/ctrl_init.h"

namespace startup {

namespace {

using frame::system_string_get;

constexpr int kSfxOpen = 29;
constexpr double kFadeStep = 0.1;
// At speed 1 the scale takes ten steps from 1.25 to 1, as many as alpha takes from 0 to 1, so both
// parts of the opening end together.
constexpr double kShrinkStep = 0.025;
constexpr double kGrowStep = 0.05;
constexpr double kBackdropAlpha = 0.9;
constexpr double kStepperOffset = 205, kStepperDrop = 35;
// Bar widths are in full-size units: 702 here covers 351 on screen once drawn at half size.
constexpr double kFullBar = 702;
// The window's pieces: frame, bar, fill and end mark are drawn at half size.
constexpr const char* kWindowSprite = "spr_gfx_window";
constexpr const char* kBarSprite = "spr_gfx_bar";
constexpr const char* kFillSprite = "spr_gfx_fill";
constexpr const char* kEndSprite = "spr_gfx_end";
constexpr const char* kIconSprite = "spr_gfx_icon";
constexpr double kHalf = 0.5;
constexpr double kIconScale = 0.75, kIconInset = 64, kIconRise = 40;
constexpr double kBarFillTop = 12, kBarHeight = 22;
constexpr double kFrameHalfWidth = 300, kFrameHalfHeight = 150, kFrameRise = 30;
constexpr double kDescWrap = 400;
constexpr double kDescLineStep = 48;  // full-size units between the lines

// Display height each level needs; the highest also needs a desktop.
constexpr std::array<int, kGraphicsLevels> kLevelMinHeight = {0, 360, 720, 960, 1440};

constexpr std::array<const char*, kGraphicsLevels> kLevelNames = {"s_grph_low", "s_grph_normal", "s_grph_good",
                                                                  "s_grph_great", "s_grph_wasteful"};

double f() { return frame::state().sys_speed; }

}  // namespace

// Levels count from 1 and the tables from 0, so the range test must come before the lookup. A
// desktop display 1080 high allows level 4 (960) but not level 5 (1440).
bool graphics_level_enabled(int level, bool desktop, int display_height) {
  if (level < 1 || level > kGraphicsLevels) return false;
  if (level == kGraphicsLevels && !desktop) return false;
  return display_height >= kLevelMinHeight[static_cast<size_t>(level - 1)];
}

// Level 1 gives 46 + 122 = 168 and level 4 gives 534. The top level skips the formula, which would
// give 656, and fills the whole bar.
double graphics_bar_width(int level) { return level >= kGraphicsLevels ? kFullBar : 46 + 610.0 * level / 5; }

int graphics_level_at(double m) {
  // A pointer left of the bar lands below level 1 and is clamped to it.
  const double level = plat::round_half_even((m - 23) / 305 * 5);
  return static_cast<int>(std::clamp(level, 1.0, static_cast<double>(kGraphicsLevels)));
}

void ConfigGraphicsWindow::on_create() {
  frame::sfx_play(kSfxOpen);
  alpha = 0;
  scale = 1.25;
  // While ok is 0 a press on the bar does nothing; on_step sets it to 1 once the window is fully
  // shown.
  ok = 0;
  moving = 0;
  p_move = 0;
}

double ConfigGraphicsWindow::centre_x() const { return plat::rt().gui_width() / 2; }
double ConfigGraphicsWindow::centre_y() const { return plat::rt().gui_height() / 2; }

// Reads `desktop`, so that field must be set before user event 15 is sent.
void ConfigGraphicsWindow::set_up() {
  const int h = plat::display_height();
  for (int level = 1; level <= kGraphicsLevels; ++level) {
    const auto i = static_cast<size_t>(level - 1);
    config_enable[i] = graphics_level_enabled(level, desktop, h);
    config_name[i] = system_string_get(kLevelNames[i]);
    config_desc[i] = system_string_get(std::string(kLevelNames[i]) + "_desc");
  }
  const double q = plat::round_half_even(frame::state().config_quality);
  // The stored quality counts from 0 and the levels from 1, so quality 2 selects level 3. The
  // clamp keeps a stored value such as 9 inside the tables.
  current_config = static_cast<int>(std::clamp(q + 1, 1.0, static_cast<double>(kGraphicsLevels)));
  for (auto [side, command] : {std::pair{1.0, "mnMore"}, std::pair{-1.0, "mnLess"}}) {
    frame::BotonMini* b = frame::boton_mini_acc_new(id, centre_x() + side * kStepperOffset, centre_y() + kStepperDrop,
                                                    1, side > 0 ? "+" : "-", 0, command, 0);
    b->depth = depth - 1;
  }
  refresh();
}

// Must follow every change of current_config, which has to lie from 1 to kGraphicsLevels because
// it indexes config_enable.
void ConfigGraphicsWindow::refresh() {
  const bool full = current_config >= kGraphicsLevels;
  w_bar = graphics_bar_width(current_config);
  show_glow = full ? 0 : 1;
  // The select button is made only after the fade-in, so the call from set_up comes too early for
  // it; on_step calls refresh again once it exists. Dimming does not block the button: the "mnOK"
  // command tests the level itself.
  if (auto* b = plat::rt().get<frame::Boton>(bt_select))
    b->alpha_factor = config_enable[static_cast<size_t>(current_config - 1)] ? 1 : 0.5;
}

void ConfigGraphicsWindow::make_choice_buttons() {
  const double w = plat::rt().gui_width(), h = plat::rt().gui_height();
  frame::BotonTXT* select = frame::boton_txt_new(id, w, h, -1, system_string_get("s_select"), -1, "mnOK", 1, nullptr);
  frame::BotonTXT* recommended =
      frame::boton_txt_new(id, 0, h, 1, system_string_get("s_used_recommended_grph"), 1, "mnCancel", 1, nullptr);
  select->depth = recommended->depth = depth - 1;
  bt_select = select->id;
}

void ConfigGraphicsWindow::on_step() {
  if (phase_ == Phase::FadingIn) {
    alpha = frame::fade_up(alpha, kFadeStep * f());
    scale = frame::fade_down(scale, kShrinkStep * f(), 1);
    // Both the fade and the shrink must be finished before the choice buttons appear.
    if (alpha < 1 || scale > 1) return;
    phase_ = Phase::Open;
    make_choice_buttons();
    refresh();
    ok = 1;
  } else if (phase_ == Phase::Closing) {
    alpha = frame::fade_down(alpha, kFadeStep * f());
    scale += kGrowStep * f();
    if (alpha <= 0) plat::rt().destroy(this);
  }
  // A drag that began on the bar goes on when the pointer leaves it: only the horizontal position
  // counts, and past either end the level stays at the lowest or highest.
  if (changing == 1 && plat::rt().input().pointer(0).down) select_at_pointer();
}

bool ConfigGraphicsWindow::pointer_on_bar() const {
  const auto& p = plat::rt().input().pointer(0);
  const double below = p.gui_y - centre_y();
  return std::fabs(p.gui_x - centre_x()) < kBarHalfWidth && below >= kBarTop && below <= kBarBottom;
}

void ConfigGraphicsWindow::select_at_pointer() {
  // graphics_level_at expects a distance from the bar's left edge, hence the subtraction.
  current_config = graphics_level_at(plat::rt().input().pointer(0).gui_x - (centre_x() - kBarHalfWidth));
  refresh();
}

void ConfigGraphicsWindow::on_global_press() {
  if (ok != 1 || !pointer_on_bar()) return;
  changing = 1;
  select_at_pointer();
}

void ConfigGraphicsWindow::on_global_release() { changing = 0; }

void ConfigGraphicsWindow::choose(double quality) {
  frame::state().config_quality = quality;
  // Must be set before close, which answers the owner only when restart is 1.
  restart = 1;
  close();
}

void ConfigGraphicsWindow::close() {
  // Clearing both flags stops new presses and a running drag from changing the level during the
  // fade-out.
  ok = 0;
  changing = 0;
  frame::dismiss_buttons(id);
  phase_ = Phase::Closing;
  if (restart == 1) frame::answer_owner(myCTRL, valueToReturn);
}

void ConfigGraphicsWindow::on_user_event(int n) {
  if (n == 15) set_up();
  if (n == 12) refresh();
  // Commands that arrive during the fade-out are dropped, so a second click cannot store another
  // quality or answer the owner twice.
  if (n != 10 || phase_ == Phase::Closing) return;
  const std::string cmd = valueReturn.str();
  if (cmd == "mnMore") {
    // Wraps at the top: 4 goes to 5, and 5 goes to 5 % 5 + 1 = 1.
    current_config = current_config % kGraphicsLevels + 1;
    refresh();
  } else if (cmd == "mnLess") {
    // Adding kGraphicsLevels keeps the remainder from going negative: 1 goes to 4 % 5 + 1 = 5, and
    // 3 goes to 6 % 5 + 1 = 2.
    current_config = (current_config + kGraphicsLevels - 2) % kGraphicsLevels + 1;
    refresh();
  } else if (cmd == "mnOK") {
    // The bar and the steppers can reach a level this display does not allow; confirming it does
    // nothing and the window stays open.
    if (config_enable[static_cast<size_t>(current_config - 1)]) choose(current_config - 1);
  } else if (cmd == "mnCancel") {
    // Takes the recommended quality whatever level the bar shows.
    choose(recommended_quality(desktop, plat::display_height()));
  } else if (cmd == "mnClose") {
    close();
  }
}

void ConfigGraphicsWindow::on_draw_gui() {
  if (alpha <= 0) return;
  const auto& pal = frame::state().palette;
  const double cx = centre_x(), cy = centre_y(), a = alpha;
  plat::draw::rect(0, 0, plat::rt().gui_width(), plat::rt().gui_height(), pal.color_back_new, kBackdropAlpha * a);
  // The frame's half sizes follow the scale, so the texts and the icon placed from them move with
  // the frame while it shrinks or grows. The bar keeps its size throughout.
  const double fw = kFrameHalfWidth * scale, fh = kFrameHalfHeight * scale, fy = cy - kFrameRise;
  plat::draw::sprite(plat::sprite(kWindowSprite), 0, cx, fy, kHalf * scale, kHalf * scale, 0, 0xFFFFFF, a);
  plat::draw::sprite(plat::sprite(kBarSprite), 0, cx, fy, kHalf, kHalf, 0, 0xFFFFFF, a);
  const double left = cx - kBarHalfWidth, top = cy + kBarFillTop;
  if (const plat::Sprite* fill = plat::sprite(kFillSprite)) {
    // w_bar cuts the source image in full-size units, so level 1 shows 168 of them as 84 on
    // screen.
    plat::draw::sprite_part(fill, 0, 0, 0, w_bar, fill->height, left, top, kHalf, kHalf, 0xFFFFFF, a);
  }
  if (show_glow == 1) {
    // Sits where the fill ends, so its offset is halved like the fill.
    plat::draw::sprite(plat::sprite(kEndSprite), 0, left + w_bar * kHalf, top + kBarHeight / 2, kHalf, kHalf, 0,
                       0xFFFFFF, a);
  }
  plat::draw::sprite(plat::sprite(kIconSprite), 0, cx + fw - kIconInset, fy - kIconRise, kIconScale * scale,
                     kIconScale * scale, 0, 0xFFFFFF, a);
  const auto i = static_cast<size_t>(current_config - 1);
  frame::draw_set_alpha(a);
  frame::draw_set_font(frame::font_of(frame::FontRole::Title));
  frame::draw_onbar_color(cx - fw + 24, fy - fh + 20, config_name[i], pal.color_orange);
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_set_font(frame::font_of(frame::FontRole::Body));
  frame::draw_onbar_color(cx + fw - 24, fy - fh + 26, system_string_get("s_graphics_quality"),
                          pal.color_green_header);
  // The alignment set for the heading would otherwise also apply to the description, which starts
  // at the left edge.
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_width(cx - fw + 24, fy - fh + 70, config_desc[i], kDescLineStep, kDescWrap);
  frame::draw_set_alpha(1);
}

}  // namespace startup
