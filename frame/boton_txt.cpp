/*
 * Builds the text buttons through make_button and paints each on the GUI layer as a back sprite
 * with a label on top. The constructors store the label, and for the wide button its text offset,
 * on the finished button; the draw calls then combine these with the current opacity and the slide
 * offset gui_x_diff. Labels go through centred_text, which puts alignment and alpha back
 * afterwards because later drawing shares that state.
 */
#include "frame/boton_txt.h"

#include "frame/fonts.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/draw.h"

namespace frame {

namespace {

void centred_text(double x, double y, const std::string& text, FontRole font, double alpha, double max_width) {
  draw_set_font(font_of(font));
  draw_set_halign(plat::HAlign::Center);
  draw_set_valign(plat::VAlign::Middle);
  draw_set_alpha(alpha);
  // A max_width of 0 means no limit, which is how the small button asks for its text unshrunk.
  if (max_width > 0) draw_onbar_adjust(x, y, text, max_width);
  else draw_onbar(x, y, text);
  draw_set_halign(plat::HAlign::Left);
  draw_set_valign(plat::VAlign::Top);
  draw_set_alpha(1);
}

BotonMini* make_mini(const char* back, plat::InstanceId owner, double x, double y, double side, const std::string& text,
                     double slide, const std::string& command, double delay) {
  BotonMini* b = make_button<BotonMini>(owner, x, y, side, plat::sprite(back), nullptr, slide, command, delay, true);
  b->str = text;
  return b;
}

}  // namespace

BotonTXT* boton_txt_new(plat::InstanceId owner, double x, double y, double side, const std::string& text, double slide,
                        const std::string& command, double delay, const plat::Sprite* icon) {
  BotonTXT* b =
      make_button<BotonTXT>(owner, x, y, side, plat::sprite(ui_sprites::kButtonText), icon, slide, command, delay, false);
  b->str = text;
  // The text offset follows slide, while the sprite's mirroring and the icon follow side. With
  // both at -1 on the right screen edge, the text centre lies 110 units left of the anchor and the
  // icon 243 units left.
  b->gui_xt = 110 * slide;
  b->gui_yt = -50;
  return b;
}

void BotonTXT::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double dx = gui_x + gui_x_diff;
  // A side of -1 makes the x scale negative, which flips the sprite about its origin.
  plat::draw::sprite(sp, image_index, dx, gui_y, 0.5 * side, 0.5, image_angle, 0xFFFFFF, a);
  centred_text(dx + gui_xt, gui_y + gui_yt, str, FontRole::Button, a, 190);
  if (ico) plat::draw::sprite(ico, image_index, dx + 243 * side, gui_y - 49, 0.4, 0.4, 0, 0xFFFFFF, a);
}

BotonMini* boton_mini_new(plat::InstanceId owner, double x, double y, double side, const std::string& text,
                          double slide, const std::string& command, double delay) {
  return make_mini(ui_sprites::kButtonMini, owner, x, y, side, text, slide, command, delay);
}

BotonMini* boton_mini_acc_new(plat::InstanceId owner, double x, double y, double side, const std::string& text,
                              double slide, const std::string& command, double delay) {
  return make_mini(ui_sprites::kButtonStepper, owner, x, y, side, text, slide, command, delay);
}

void BotonMini::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double dx = gui_x + gui_x_diff;
  plat::draw::sprite(sp, image_index, dx, gui_y, 0.5 * side, 0.5, image_angle, 0xFFFFFF, a);
  centred_text(dx, gui_y - 1, str, FontRole::Body, a, 0);
}

}  // namespace frame
