/*
 * Builds the hatch prompt, pins it to a spot in the room and paints it on the GUI layer. The room
 * place is the source and the GUI place is derived from it on each camera update, so moving the
 * prompt means changing room_x and room_y. Event 1 turns the cost into text and a colour, and
 * drawing only reads those two.
 */
#include "creature_screens/hatching_window.h"

#include <cmath>

#include "frame/fade.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr double kFade = 0.05;
// Where the parts stand, in GUI units from the prompt's centre.
constexpr double kTitleY = -26;
constexpr double kBarX = -70, kBarY = 10;
constexpr double kCostX = 10, kCostY = 2;
constexpr double kEggX = 90, kEggY = 0, kEggScale = 0.5;

}  // namespace

HatchingWindow* hatching_window_new(plat::InstanceId owner, double room_x, double room_y, double cost) {
  auto* w = plat::rt().create<HatchingWindow>(room_x, room_y);
  w->room_x = room_x;
  w->room_y = room_y;
  w->remain_gems = cost;
  // The base's slide is not used: the prompt only fades in where it stands.
  frame::button_setup(*w, owner, 0, 0, 1, plat::sprite("spr_hatch_prompt"), nullptr, 0, "mnHatchEgg", 0, false);
  w->start_appearing_now();
  // Event 1 formats remain_gems, so it comes after the cost is stored; a later change of the cost
  // shows only once the event is sent again.
  w->on_user_event(1);
  return w;
}

void HatchingWindow::appear_step() {
  opacity = frame::fade_up(opacity, kFade * frame::state().sys_speed);
  if (opacity >= 1) finish_appearing();
}

void HatchingWindow::vanish_step() {
  opacity = frame::fade_down(opacity, kFade * frame::state().sys_speed);
  if (opacity <= 0) plat::rt().destroy(this);
}

void HatchingWindow::on_user_event(int n) {
  switch (n) {
    case 0:
    case 10: Boton::on_user_event(10); break;
    case 1: {
      // Halves round away from zero, so a cost of 2.5 reads 3, while the colour test below
      // compares the unrounded cost.
      cost_text = std::to_string(static_cast<long long>(std::llround(remain_gems)));
      cost_color = gamedata::magmarocks_held() >= remain_gems ? 0xFFFFFF : frame::state().palette.color_error;
      break;
    }
    case 12: camera_twin_update(frame::camera_frame()); break;
    default: break;
  }
}

void HatchingWindow::place_hit_area() { camera_twin_update(frame::camera_frame()); }

// Anchored in the room: the GUI place follows from the room place.
void HatchingWindow::camera_twin_update(const frame::CameraFrame& cam) {
  x = room_x;
  y = room_y;
  // With view_x 100, room_x 300 and an inverted ratio of 0.5, the GUI x is (300 - 100) * 0.5 =
  // 100.
  gui_x = orig_x = (room_x - cam.view_x) * cam.gui_ratio_inverted;
  gui_y = (room_y - cam.view_y) * cam.gui_ratio_inverted;
  // on_draw_gui does not read this scale; it paints the prompt at a fixed 0.5.
  image_xscale = image_yscale = 0.5 * cam.gui_ratio;
}

void HatchingWindow::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  plat::draw::sprite(sp, button_frame(), gui_x, gui_y, 0.5, 0.5, 0, 0xFFFFFF, a);
  frame::draw_set_alpha(a);
  frame::draw_set_halign(plat::HAlign::Center);
  frame::draw_onbar_color(gui_x, gui_y + kTitleY, frame::system_string_get("s_hatch_egg"),
                          frame::state().palette.color_orange);
  frame::draw_set_halign(plat::HAlign::Left);
  plat::draw::sprite(plat::sprite("spr_magmagem_bar"), 0, gui_x + kBarX, gui_y + kBarY, 0.5, 0.5, 0, 0xFFFFFF, a);
  frame::draw_set_halign(plat::HAlign::Center);
  frame::draw_onbar_color(gui_x + kCostX, gui_y + kCostY, cost_text, cost_color);
  frame::draw_set_halign(plat::HAlign::Left);
  // The text alpha is shared draw state and would carry over to whatever is drawn next; the
  // sprites take theirs as an argument.
  frame::draw_set_alpha(1);
  plat::draw::sprite(plat::sprite("spr_icon_egg"), 0, gui_x + kEggX, gui_y + kEggY, kEggScale, kEggScale, 0, 0xFFFFFF,
                     a);
}

}  // namespace creature_screens
