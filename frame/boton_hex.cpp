/*
 * Builds hexagon and box buttons and gives them a zoom in place of the base's slide. The shared
 * b_scale drives the back sprite, the icon and the hit area, shrinking to 0.5 as the button
 * appears and growing again as it vanishes. On a scrolling bar, on_step turns the position into
 * alpha_factor_list, which dims the drawing and, through the base's press test, also refuses
 * presses near the faded ends. The box differs from the hexagon only in its back sprite and the
 * way its icon is drawn.
 */
#include "frame/boton_hex.h"

#include <algorithm>

#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

// Twenty appearing steps at speed 1 take the zoom from 0.75 down to 0.5; the ten vanishing steps
// bring it up to about 0.625.
constexpr double kZoomStep = 0.0125;
constexpr double kBarFadeWidth = 64;

template <class T>
T* make_hex(plat::InstanceId owner, double x, double y, const char* back, const plat::Sprite* icon,
            const std::string& command, double delay, const std::string& badge) {
  T* b = make_button<T>(owner, x, y, 1, plat::sprite(back), icon, 0, command, delay, false);
  b->str = badge;
  b->id_buton_sys = 0;
  b->bot_sfx2 = kSfxSoftClick;
  b->icon_scale = 1;
  // Without an icon the slot is disabled: frame 2 fails press_allowed, and neither release nor
  // deselection resets it.
  if (!icon) b->set_button_frame(2);
  return b;
}

}  // namespace

BotonHex* boton_hex_new(plat::InstanceId owner, double x, double y, const plat::Sprite* icon,
                        const std::string& command, double delay, const std::string& badge) {
  // Made for the decoration controller, the hexagon takes its second look.
  const plat::Instance* caller = plat::rt().find(owner);
  // An owner that cannot be found gives the ordinary hexagon.
  const bool decor = caller && std::string(caller->kind_name()) == "CTRLDecorado";
  return make_hex<BotonHex>(owner, x, y, decor ? ui_sprites::kButtonHexDecor : ui_sprites::kButtonHex, icon,
                            command, delay, badge);
}

BotonBox* boton_box_new(plat::InstanceId owner, double x, double y, const plat::Sprite* icon,
                        const std::string& command, double delay, const std::string& badge) {
  return make_hex<BotonBox>(owner, x, y, ui_sprites::kButtonBox, icon, command, delay, badge);
}

double BotonHex::bar_fade(double gx) const {
  // The factor falls linearly to 0 over 64 units past a limit. With limit_left at 100, a button at
  // 68 gets (68 - 36) / 64 = 0.5, and at 36 or less it gets 0.
  if (gx < limit_left) return std::max(0.0, (gx - (limit_left - kBarFadeWidth)) / kBarFadeWidth);
  if (gx > limit_right) return std::max(0.0, (limit_right + kBarFadeWidth - gx) / kBarFadeWidth);
  return 1;
}

void BotonHex::on_step() {
  Boton::on_step();
  // Only movable buttons are faded, because the default limits of -1 would hide anything at 63 or
  // beyond.
  if (movible == 1) alpha_factor_list = bar_fade(gui_x);
}

void BotonHex::appear_step() {
  const double f = state().sys_speed;
  if (opacity < 1) {
    opacity += 0.05 * f;
    b_scale -= kZoomStep * f;
    if (opacity >= 1) {
      opacity = 1;
      b_scale = 0.5;
    }
    return;
  }
  // The final zoom must be set before finish_appearing, which calls place_hit_area and sizes the
  // hit area from b_scale.
  b_scale = 0.5;
  finish_appearing();
}

void BotonHex::vanish_step() {
  const double f = state().sys_speed;
  if (opacity > 0) {
    opacity -= 0.1 * f;
    b_scale += kZoomStep * f;
  }
  if (opacity <= 0) plat::rt().destroy(this);
}

void BotonHex::place_hit_area() {
  const CameraFrame cam = camera_frame();
  camera_twin_update(cam);
  image_xscale = image_yscale = b_scale * cam.gui_ratio;
}

// Only the position follows the camera here; the scale stays as place_hit_area last set it.
void BotonHex::camera_twin_update(const CameraFrame& cam) {
  x = cam.view_x + (gui_x + gui_x_diff) * cam.gui_ratio;
  y = cam.view_y + (gui_y + gui_y_diff) * cam.gui_ratio;
}

void BotonHex::draw_icon(double dx, double dy, double a) {
  plat::draw::sprite(ico, ico_sub, dx + 1, dy, b_scale * icon_scale, b_scale * icon_scale, image_angle, 0xFFFFFF, a);
}

void BotonBox::draw_icon(double dx, double dy, double a) {
  // Smoothing is off while the icon is drawn, to keep its pixels sharp, and the previous setting
  // is restored for later drawing. At rest the scale is 0.5 * 2 = 1, the picture's own size.
  const bool smooth = plat::draw::interpolation();
  plat::draw::set_interpolation(false);
  plat::draw::sprite(ico, ico_sub, dx + 1, dy + 20, b_scale * 2, b_scale * 2, image_angle, 0xFFFFFF, a);
  plat::draw::set_interpolation(smooth);
}

void BotonHex::draw_badge(double dx, double dy, double a) {
  if (str.empty()) return;
  plat::draw::sprite(plat::sprite(ui_sprites::kBadge), 0, dx, dy, 0.5, 0.5, 0, 0xFFFFFF, a);
  draw_set_font(font_of(FontRole::Badge));
  draw_set_halign(plat::HAlign::Center);
  draw_set_valign(plat::VAlign::Middle);
  draw_set_alpha(a);
  draw_onbar_color(dx + 15, dy + 8, str, info_color);
  // Alignment and opacity are shared drawing state, so they are put back for whatever draws next.
  draw_set_valign(plat::VAlign::Top);
  draw_set_alpha(1);
}

void BotonHex::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double dx = gui_x + gui_x_diff;
  plat::draw::sprite(sp, image_index, dx, gui_y, b_scale, b_scale, image_angle, 0xFFFFFF, a);
  if (ico) draw_icon(dx, gui_y, a);
  draw_badge(dx, gui_y, a);
}

}  // namespace frame
