/*
 * Runs a creature figure through alarms and numbered user events. Each fade or burst phase does
 * one step, scaled by sys_speed, and re-arms its own alarm until it reaches its limit; the
 * fade-out and the pop end by destroying the figure. A press is only recorded, and the command
 * goes to the owner on release, after the owner is looked up again. The `status` id ties the
 * figure to its panel: open_panel sets it and close_panel clears it.
 */
#include "creature_screens/obj_pet.h"

#include "creature_screens/zorlet_status.h"

#include <cmath>
#include <string>

#include "battle/particle_depth.h"
#include "battle/status_emitter.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "frame/fade.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace creature_screens {

namespace {

// Engine alarms, each re-armed for one frame while its phase runs.
constexpr int kFadeInAlarm = 0, kFadeOutAlarm = 1, kOwnerCheckAlarm = 3, kSwellAlarm = 4, kPopAlarm = 5;
constexpr double kFade = 0.1;
constexpr double kBlinkOdds = 10;
constexpr int kBurstFeedback = 27;
// From scale 1 at speed 1 the swell takes about 50 steps (0.25 / 0.005), and the figure sinks
// about 5 units meanwhile.
constexpr double kSwellTop = 1.25, kSwellStep = 0.005, kSwellShake = 15, kSwellSink = 0.1;
constexpr double kPopFade = 0.05, kPopGrowth = 0.25, kPopDrop = 3;
constexpr double kIconRise = 28, kIconScale = 0.4;
constexpr double kPanelLeft = 77;

// Zero counts as positive, so a scale of 0 still grows.
double sign_of(double v) { return v < 0 ? -1 : 1; }

}  // namespace

void objPet::on_create() {
  image_speed = 0;
  image_alpha = 0;
  shadow_sprite = plat::sprite("spr_shadow");
  depth = battle::depth_by_y(y);
  blend_shader = startup::state().blend_shader_enabled;
  // The emitter lives as long as the figure: made here, kept by id and destroyed in on_destroy.
  emitter_ = battle::status_emitter_create(id)->id;
  // The builders set myCTRL only after creation returns, so the owner is not checked until this
  // alarm has fired.
  alarm[kOwnerCheckAlarm] = 1;
}

void objPet::on_destroy() { plat::rt().destroy(emitter_); }

void objPet::on_alarm(int timer) {
  const double f = frame::state().sys_speed;
  switch (timer) {
    case kFadeInAlarm: fade_in_step(f); break;
    case kFadeOutAlarm: fade_out_step(f); break;
    case kOwnerCheckAlarm: owner_checks_ = true; break;
    case kSwellAlarm: burst_swell(f); break;
    case kPopAlarm: burst_pop(f); break;
    default: break;
  }
}

void objPet::fade_in_step(double f) {
  image_alpha = frame::fade_up(image_alpha, kFade * f);
  if (image_alpha < 1) alarm[kFadeInAlarm] = 1;
}

void objPet::fade_out_step(double f) {
  // A fade-in still running would raise the alpha again by the same step each frame, and the
  // figure would never vanish.
  alarm[kFadeInAlarm] = -1;
  image_alpha = frame::fade_down(image_alpha, kFade * f);
  if (image_alpha > 0) alarm[kFadeOutAlarm] = 1;
  else plat::rt().destroy(this);
}

// The egg swells and shakes, sinking a little, until it is a quarter larger;
// a mirrored figure swells in its mirrored direction.
void objPet::burst_swell(double f) {
  if (image_yscale < kSwellTop) {
    image_yscale = frame::fade_up(image_yscale, kSwellStep * f, kSwellTop);
    image_xscale = sign_of(image_xscale) * frame::fade_up(std::fabs(image_xscale), kSwellStep * f, kSwellTop);
    // The offset is taken from the saved burst_x_, not from the current x, so the shakes do not
    // add up to a drift.
    x = burst_x_ + plat::looks_random().real(kSwellShake);
    y += kSwellSink * f;
    // The step that reaches the top does not return: it goes on to the clean-up below in the same
    // frame.
    if (image_yscale < kSwellTop) {
      alarm[kSwellAlarm] = 1;
      return;
    }
  }
  x = burst_x_;
  image_angle = 0;
  shadow_enabled = 0;
  plat::vfx_stop_all();
  alarm[kPopAlarm] = 1;
}

void objPet::burst_pop(double f) {
  image_alpha = frame::fade_down(image_alpha, kPopFade * f);
  // Growth follows the sign, so a mirrored figure widens too: -1.25 goes to -1.5 at speed 1, where
  // a plain addition would shrink it.
  image_xscale += sign_of(image_xscale) * kPopGrowth * f;
  image_yscale += kPopGrowth * f;
  y += kPopDrop * f;
  if (image_alpha > 0) alarm[kPopAlarm] = 1;
  else plat::rt().destroy(this);
}

void objPet::on_step() {
  animate(frame::state().sys_speed);
  if (owner_checks_) on_user_event(15);
}

// One loop of the normal image may end in a blink (1 in 10); a blink lasts
// one loop of the blink image.
void objPet::animate(double f) {
  if (!sprite_index) return;
  // At 0.1925 and speed 1, a four-frame image loops in about 21 steps.
  image_index += r_image_speed * f;
  const double frames = sprite_index->frames;
  if (image_index < frames) return;
  // Keeps the overshoot, so the pace stays even: 4.1 of 4 frames goes on at 0.1.
  image_index = std::fmod(image_index, frames);
  // An image that is neither of the two, such as the hatching egg, just loops.
  if (sprite_index == sp_normal) {
    if (plat::looks_random().real(kBlinkOdds) < 1) sprite_index = sp_eyes;
  } else if (sprite_index == sp_eyes) {
    sprite_index = sp_normal;
  }
}

// Stricter than the release check: a press also needs both figure and owner to be `ok` and no
// message box to be open.
bool objPet::press_allowed() const {
  const frame::Owner* owner = frame::owner_of(myCTRL);
  return ok == 1 && owner && owner->ok == 1 && owner->p_move == 1 && owner->moving == 0 &&
         !frame::message_box_exists();
}

void objPet::on_press() { pressed_ = press_allowed(); }

void objPet::on_pointer_leave() { pressed_ = false; }

void objPet::on_global_release() {
  // Read and cleared before any return, so a refused release leaves no press behind to fire later.
  const bool fire = pressed_;
  pressed_ = false;
  frame::Owner* owner = frame::owner_of(myCTRL);
  if (!fire || !owner || owner->moving != 0 || owner->p_move != 1) return;
  // "none" is the command the builders start with; such a figure takes presses but sends nothing.
  if (valueReturn.str() == "none" || plat::rt().any<frame::BotonHex>()) return;
  owner->send_command(valueReturn.str(), id);
  frame::tap_notify();
  frame::sfx_play(frame::kSfxSoftClick);
}

// A second tap, once the camera rests on the figure, opens its detail view.
void objPet::tap_view() {
  frame::Owner* owner = frame::owner_of(myCTRL);
  if (!owner || owner->moving != 0 || owner->p_move != 1 || !frame::camera_is_targeted(x)) return;
  owner->send_command(valueReturn.str() + "_view", id);
}

void objPet::on_user_event(int n) {
  switch (n) {
    case 8:
      sprite_index = plat::sprite("spr_egg_hatching");
      image_index = 0;
      // The swell shakes around this place and puts the figure back on it before the pop.
      burst_x_ = x;
      plat::vfx_start(kBurstFeedback);
      alarm[kSwellAlarm] = 1;
      break;
    case 9:
      // The first event 9 opens the panel; another one while that panel exists asks for the detail
      // view.
      if (plat::rt().exists(status)) tap_view();
      else open_panel();
      break;
    case 10: open_panel(); break;
    case 11:
      // Needs sp_normal to be set already, so the builders send this event after choosing the
      // images.
      sprite_index = sp_normal;
      image_index = 0;
      break;
    case 12:
      // Refuses new presses for the rest of the fade-out, which ends in destruction.
      ok = 0;
      alarm[kFadeInAlarm] = -1;
      alarm[kFadeOutAlarm] = 1;
      if (plat::rt().exists(status)) plat::rt().user_event(status, 11);
      break;
    case 14: close_panel(); break;
    case 15:
      // An owner that cannot be found leaves the panel open; only one with p_move at 0 closes it.
      if (const frame::Owner* owner = frame::owner_of(myCTRL); owner && owner->p_move == 0) close_panel();
      break;
    default: break;
  }
}

void objPet::on_draw() {
  // Drawn first so the figure covers it, and with angle 0 so it does not turn with the figure.
  if (shadow_enabled && shadow_sprite)
    plat::draw::sprite(shadow_sprite, 0, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
  if (!sprite_index) return;
  // Drawn all white: the colour-blend look where the shader is there, white
  // fog otherwise; both come out as the image's white shape.
  if (stage_growing == 1)
    plat::draw::sprite_silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, 0xFFFFFF,
                                  image_alpha);
  else
    plat::draw::sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                       image_alpha);
}

void objPet::on_draw_gui() {
  const plat::Sprite* no_zorlet = plat::sprite("spr_no_zorlet");
  if (!sprite_index || sprite_index != no_zorlet) return;
  const auto& r = plat::rt();
  // The rise is taken off in room units before the conversion, because this event draws in GUI
  // coordinates.
  plat::draw::sprite(plat::sprite("spr_no_zorlet_icon"), 0, r.room_to_gui_x(x), r.room_to_gui_y(y - kIconRise),
                     kIconScale, kIconScale, 0, 0xFFFFFF, image_alpha);
}

// The panel stands left of the figure, filled from it; an egg shows the
// player's magma gems against its hatch cost.
void objPet::open_panel() {
  // One panel at a time: while it exists, a further request changes nothing.
  if (plat::rt().exists(status)) return;
  auto* panel = plat::rt().create<ZorletStatus>(x - kPanelLeft, y);
  status = panel->id;
  panel->valueReturn = valueReturn;
  panel->myCTRL = myCTRL;
  panel->zl_id = zl_id;
  panel->true_zorlet = true_zorlet;
  panel->zl_name = zl_name;
  panel->HP = zl_HP;
  panel->maxHP = zl_maxHP;
  panel->AP = zl_AP;
  panel->maxAP = zl_maxAP;
  if (isEgg == 1) {
    panel->str_lv = "-";
    panel->typeZL = 13;
    panel->bar_kind = 1;
    panel->magmagems = magmagems;
  } else {
    panel->str_lv = frame::replace_all(frame::system_string_get("s_lv_short"), "%LEVEL%", std::to_string(zl_LV));
    panel->typeZL = zl_type;
    panel->magmagems = 1;
  }
  // Sent last, so the panel handles both events with its fields already filled.
  panel->on_user_event(10);
  panel->on_user_event(8);
}

void objPet::close_panel() {
  auto* panel = plat::rt().get<ZorletStatus>(status);
  // Event 15 may call this every step while the owner's p_move is 0; the `ok` test and the cleared
  // id keep event 11 from being sent again.
  if (!panel || panel->ok != 1) return;
  panel->on_user_event(11);
  status = plat::kNoone;
}

}  // namespace creature_screens
