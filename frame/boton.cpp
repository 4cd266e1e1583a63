/*
 * Carries a button from creation to removal: button_setup arms an alarm, the alarm starts the
 * appearance, on_step advances it until the button is ready, and user event 10 turns it to
 * vanishing, which ends in destruction. The gui_ fields say where it is seen, while x, y and the
 * image scales hold the room-space copy that pointer tests use. A press sets select and
 * current_in, holding updates current_in, and release sends the command to the owner if both are
 * still set. This code raises ok when the appearance ends and clears it on dismissal, and both
 * press and release require it.
 */
#include "frame/boton.h"

#include <algorithm>
#include <cmath>

#include "frame/hooks.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr int kAppearAlarm = 0;
constexpr double kFadeIn = 0.05;
constexpr double kFadeOut = 0.1;

// Zero counts as positive, so it gives an unmirrored scale.
double sign_of(double v) { return v < 0 ? -1 : 1; }

}  // namespace

void Boton::on_create() { image_speed = 0; }

void button_setup(Boton& b, plat::InstanceId owner, double x, double y, double side, const plat::Sprite* back,
                  const plat::Sprite* icon, double slide, const std::string& command, double delay, bool immediate) {
  b.sp = back;
  b.ico = icon;
  if (!b.mask_index) b.mask_index = back;
  b.side = side < 0 ? -1 : 1;
  b.orig_x = b.gui_x = x;
  b.gui_y = y;
  // Half the box width times slide is the starting offset, and a twentieth of that is the step, to
  // match the twenty steps a fade of 0.05 takes at speed 1. A box from 0 to 99 with slide 1 starts
  // at -50 and moves 2.5 a step. Without a back sprite there is no slide.
  const double w = back ? (back->box_right() - back->box_left() + 1) / 2.0 : 0;
  b.gui_x_diff = -w * slide;
  b.fact_fx = w * slide / 20;
  b.valueReturn = plat::Value(command);
  b.myCTRL = owner;
  // Full opacity sends the first appear_step straight to finish_appearing, so the button has ok
  // set on return and needs no alarm.
  if (immediate && delay <= 0) {
    b.opacity = 1;
    b.gui_x_diff = 0;
    b.start_appearing_now();
    return;
  }
  // Until it is ready, its twin already lies where it will be seen.
  b.place_hit_area();
  set_alarm(b.id, kAppearAlarm, std::max(1.0, delay), kAlarmEventFamily, kAppearAlarm, "");
}

void Boton::start_appearing_now() {
  start_appearing();
  appear_step();
}

void Boton::on_alarm(int timer) {
  // The phase test keeps a late alarm from reviving a dismissed button.
  if (timer == kAppearAlarm && phase_ == Phase::Waiting) start_appearing();
}

void Boton::on_step() {
  if (phase_ == Phase::Appearing) appear_step();
  // The vanishing starts in the frame after the dismissal.
  else if (phase_ == Phase::Vanishing && plat::rt().current_frame() > dismissed_frame_) vanish_step();
}

void Boton::appear_step() {
  const double f = state().sys_speed;
  if (opacity < 1) {
    opacity += kFadeIn * f;
    gui_x_diff += fact_fx * f;
    // The step that reaches full opacity only snaps away overshoot; presses are accepted from the
    // next step, when finish_appearing sets ok.
    if (opacity >= 1) {
      opacity = 1;
      gui_x = orig_x;
      gui_x_diff = 0;
    }
    return;
  }
  finish_appearing();
}

void Boton::finish_appearing() {
  gui_x = orig_x;
  gui_x_diff = 0;
  ok = 1;
  phase_ = Phase::Ready;
  place_hit_area();
}

void Boton::vanish_step() {
  const double f = state().sys_speed;
  if (opacity > 0) {
    opacity -= kFadeOut * f;
    // Twice the slide at twice the fade rate covers the same distance back: ten steps of 5 retrace
    // the 50 of the example in button_setup.
    gui_x -= 2 * fact_fx * f;
  }
  if (opacity <= 0) plat::rt().destroy(this);
}

void Boton::on_user_event(int n) {
  if (n != 10) return;
  // Dismissal: a button that never began to appear is simply gone.
  ok = 0;
  stop_alarm(id, kAppearAlarm);
  if (phase_ == Phase::Waiting) opacity = 0;
  // A repeated dismissal keeps the first frame number; otherwise event 10 sent every frame could
  // hold off the vanishing.
  if (phase_ != Phase::Vanishing) dismissed_frame_ = plat::rt().current_frame();
  phase_ = Phase::Vanishing;
}

void Boton::place_hit_area() {
  const CameraFrame cam = camera_frame();
  x = cam.view_x + (gui_x + gui_x_diff) * cam.gui_ratio;
  y = cam.view_y + (gui_y + gui_y_diff) * cam.gui_ratio;
  image_xscale = 0.5 * cam.gui_ratio * side;
  image_yscale = 0.5 * cam.gui_ratio;
}

void Boton::camera_twin_update(const CameraFrame& cam) {
  x = cam.view_x + (gui_x + gui_x_diff) * cam.gui_ratio;
  y = cam.view_y + (gui_y + gui_y_diff) * cam.gui_ratio;
  // Mirroring is read from the sign already in image_xscale, so only the size follows the camera.
  image_xscale = 0.5 * cam.gui_ratio * sign_of(image_xscale);
  image_yscale = std::fabs(image_xscale);
}

bool Boton::press_allowed() const {
  // Frame 2 marks a disabled button. The two limits refuse presses on a button almost faded out by
  // its list or dimmed to 0.8 or less.
  if (ok != 1 || button_frame() == 2 || alpha_factor_list <= 0.05 || alpha_factor <= 0.8) return false;
  const Owner* owner = owner_of(myCTRL);
  if (!owner || owner->ok != 1 || owner->moving != 0) return false;
  return !message_box_exists() || MessageOwned == 1;
}

void Boton::on_press() {
  if (!press_allowed()) return;
  set_button_frame(1);
  select = 1;
  current_in = 1;
  if (Owner* owner = owner_of(myCTRL)) owner->select_to_drag = command();
}

void Boton::on_global_hold() {
  if (select != 1) return;
  const bool inside = point_inside(plat::rt().pointer_room_x(), plat::rt().pointer_room_y());
  // Acts only when the pointer crosses the edge. Since select stays set outside, sliding back in
  // resumes the press.
  if (inside != (current_in == 1)) {
    current_in = inside ? 1 : 0;
    set_button_frame(inside ? 1 : 0);
  }
}

// Needs a live owner, which on_global_release checks before calling. The highlight is stored
// first, so the owner's command handler already finds it updated.
void Boton::fire() {
  if (perma == 1 && id_buton_sys >= 0) set_button_selected_ext(id_buton_sys, id);
  Owner* owner = owner_of(myCTRL);
  owner->send_command(command(), id);
  tap_notify();
  sfx_play(bot_sfx2);
}

void Boton::on_global_release() {
  const Owner* owner = owner_of(myCTRL);
  if (owner && ok == 1 && select == 1 && current_in == 1 && owner->ok == 1 && owner->moving == 0) fire();
  // This reset also runs for buttons that were not pressed, and a disabled one keeps frame 2. The
  // owner is looked up afresh because the command just sent may have removed it.
  if (button_frame() != 2) {
    set_button_frame(0);
    if (Owner* o = owner_of(myCTRL)) o->select_to_drag = "none";
  }
  select = 0;
  current_in = 0;
}

void Boton::on_deselect() {
  if (button_frame() == 1) set_button_frame(0);
}

void Boton::on_draw_gui() {
  const double a = drawn_alpha();
  if (a <= 0) return;
  const double dx = gui_x + gui_x_diff;
  // Only the back sprite is mirrored by side; the icon keeps its direction.
  plat::draw::sprite(sp, image_index, dx, gui_y, 0.5 * side, 0.5, image_angle, 0xFFFFFF, a);
  if (ico) plat::draw::sprite(ico, image_index, dx, gui_y, 0.44 * icon_scale_but, 0.44 * icon_scale_but, 0, 0xFFFFFF, a);
  if (notif_enabled == 1)
    plat::draw::sprite(plat::sprite(ui_sprites::kBadgeNotification), 0, dx + 22, gui_y + 22, 0.5, 0.5, 0, 0xFFFFFF, a);
}

Boton* boton_new(plat::InstanceId owner, double x, double y, double side, const plat::Sprite* icon, double slide,
                 const std::string& command, double delay) {
  return make_button<Boton>(owner, x, y, side, plat::sprite(ui_sprites::kButton), icon, slide, command, delay, false);
}

Boton* boton_mm_new(plat::InstanceId owner, double x, double y, double side, const plat::Sprite* icon, double slide,
                    const std::string& command, double delay) {
  Boton* b =
      make_button<Boton>(owner, x, y, side, plat::sprite(ui_sprites::kButtonMenuColumn), icon, slide, command, delay, false);
  b->icon_scale_but = 0.75;
  return b;
}

void deselect_buttons() {
  plat::rt().each<Boton>([](Boton& b) {
    // With select cleared, the release that follows cannot fire the command.
    b.select = 0;
    b.current_in = 0;
    b.on_deselect();
  });
  if (hooks().deselect_extra) hooks().deselect_extra();
}

void set_button_selected(plat::InstanceId button) {
  if (button == plat::kNoone) return;
  const Boton* b = plat::rt().get<Boton>(button);
  if (!b || b->id_buton_sys < 0) return;
  set_button_selected_ext(b->id_buton_sys, button);
}

void set_button_selected_ext(int group, plat::InstanceId button) {
  // Other groups are ignored, which also stops a negative number from becoming a huge index in the
  // cast below.
  if (group < 0 || group > 1) return;
  state().buton_instance_select_id[static_cast<size_t>(group)] = button;
}

void dismiss_buttons(plat::InstanceId owner) {
  plat::rt().each<Boton>([owner](Boton& b) {
    if (owner == plat::kNoone || b.myCTRL == owner) b.on_user_event(10);
  });
}

}  // namespace frame
