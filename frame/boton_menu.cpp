/*
 * Creates and draws two button kinds that keep the base's press and command handling: a menu tile,
 * which also keeps its slide, and an action prompt, which replaces the appearance and vanishing
 * with plain fades. Both draw from the gui_ position through text_at, which leaves the shared text
 * settings at left, top and opaque.
 */
#include "frame/boton_menu.h"

#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {
// A max_w above 0 makes the text adjust to that width; 0 draws it without a limit.
void text_at(double x, double y, const std::string& t, FontRole font, uint32_t color, double a, plat::HAlign h,
             plat::VAlign v, double max_w) {
  draw_set_font(font_of(font));
  draw_set_halign(h);
  draw_set_valign(v);
  draw_set_alpha(a);
  if (max_w > 0) draw_onbar_adjust_color(x, y, t, max_w, color);
  else draw_onbar_color(x, y, t, color);
  draw_set_halign(plat::HAlign::Left);
  draw_set_valign(plat::VAlign::Top);
  draw_set_alpha(1);
}
}  // namespace

BotonMenu* boton_menu_new(plat::InstanceId owner, double x, double y, double side, const std::string& title,
                          double slide, const std::string& command, double delay, const plat::Sprite* icon,
                          const std::string& sub_text) {
  BotonMenu* b = make_button<BotonMenu>(owner, x, y, 1, plat::sprite(ui_sprites::kButtonMenuTile), icon, slide,
                                        command, delay, false);
  (void)side;  // a menu tile is never mirrored
  b->str = title;
  b->sub_text = sub_text;
  // Joining group 0 lets set_button_selected remember this tile; with the default of -1 it would
  // be ignored.
  b->id_buton_sys = 0;
  return b;
}

void BotonMenu::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double dx = gui_x + gui_x_diff, dy = gui_y;
  plat::draw::sprite(sp, image_index, dx, dy, 0.5, 0.5, image_angle, 0xFFFFFF, a);
  // The icon uses the same frame number as the back sprite, so both change together on a press.
  // With the default icon_scale of 0.5 it is drawn at 0.375.
  if (ico) plat::draw::sprite(ico, image_index, dx - 108, dy, 0.75 * icon_scale, 0.75 * icon_scale, 0, 0xFFFFFF, a);
  // The title stands on its bottom edge and the second line hangs from its top edge, so they meet
  // near the tile's middle whatever their heights.
  text_at(dx - 75, dy + 4, str, FontRole::Button, 0xFFFFFF, a, plat::HAlign::Left, plat::VAlign::Bottom, 200);
  text_at(dx - 75, dy, sub_text, FontRole::Body, state().palette.color_green_header, a, plat::HAlign::Left,
          plat::VAlign::Top, 200);
  if (notif_enabled == 1)
    plat::draw::sprite(plat::sprite(ui_sprites::kBadgeNotification), 0, dx - 89, dy + 16, 0.5, 0.5, 0, 0xFFFFFF, a);
}

BotonAction* boton_action_new(plat::InstanceId owner, double x, double y, const std::string& text,
                              const std::string& sub_text, const plat::Sprite* icon, uint32_t text_color, double delay,
                              const std::string& command) {
  BotonAction* b =
      make_button<BotonAction>(owner, x, y, 1, plat::sprite(ui_sprites::kHatchPlate), icon, 0, command, delay, false);
  b->str = text;
  b->substr = sub_text;
  b->c_show = text_color;
  return b;
}

void BotonAction::appear_step() {
  if (opacity < 1) {
    // Capping at exactly 1 ends the fade, and the next step makes the prompt ready. At speed 1
    // that is about twenty steps.
    opacity = std::min(1.0, opacity + 0.05 * state().sys_speed);
    return;
  }
  finish_appearing();
}

void BotonAction::vanish_step() {
  // A prompt dismissed before it began to appear has opacity 0, so its first step here destroys
  // it.
  opacity -= 0.1 * state().sys_speed;
  if (opacity <= 0) plat::rt().destroy(this);
}

void BotonAction::place_hit_area() {
  Boton::place_hit_area();
  // The base would mirror the width by side, but the plate is drawn unmirrored, so both scales are
  // made positive. Later camera updates keep that sign.
  image_xscale = image_yscale = 0.5 * camera_frame().gui_ratio;
}

void BotonAction::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double dx = gui_x + gui_x_diff, dy = gui_y;
  plat::draw::sprite(sp, image_index, dx, dy, 0.5, 0.5, 0, 0xFFFFFF, a);
  if (ico) plat::draw::sprite(ico, image_index, dx + 85, dy, 0.4, 0.4, 0, 0xFFFFFF, a);
  // Both lines are centred 20 units left of the anchor, leaving the right side to the icon at 85.
  // The small line sits 13 units above the main one.
  text_at(dx - 20, dy - 17, substr, FontRole::Small, state().palette.color_orange, a, plat::HAlign::Center,
          plat::VAlign::Middle, 0);
  text_at(dx - 20, dy - 4, str, FontRole::Body, c_show, a, plat::HAlign::Center, plat::VAlign::Middle, 0);
}

}  // namespace frame
