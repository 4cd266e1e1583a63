/*
 * Runs a fighter's figure from its creation to its removal. Soft alarms and custom events only set
 * flags, poses and jump data; on_step turns these into position, image and opacity, and on_draw
 * layers shadow, body and white copy from the result. A press followed by a release on the figure
 * sends valueReturn to the controller in myCTRL. The status emitter is created and destroyed
 * together with the figure.
 */
#include "battle/obj_battle_creature.h"

#include <algorithm>
#include <cmath>

#include "battle/particle_crystal.h"
#include "battle/status_emitter.h"
#include "frame/boton_hex.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sprite.h"
#include "startup/state.h"

namespace battle {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The arc peaks this far above the straight line.
constexpr double kArcHeight = 32;
constexpr double kFadeStep = 0.1;
constexpr double kPulseStep = 0.05;
constexpr double kPulseLow = 0.4;
constexpr int kPulseStartFrames = 6;
// One cycle of the normal pose in ten is replaced by the eyes image.
constexpr double kBlinkChance = 1;
constexpr double kBlinkRange = 10;
constexpr int kTapSound = 6;

double f() { return frame::state().sys_speed; }

// The smaller angle between two directions, so 350 and 10 are 20 apart and not 340.
double angle_gap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// The alarm number is passed twice, so on_alarm receives the same number that was armed.
void arm_units(plat::InstanceId id, int alarm, double units) {
  frame::set_alarm(id, alarm, units, frame::kAlarmEventFamily, alarm, "");
}

}  // namespace

JumpArc jump_arc(double x, double y, double to_x, double to_y, double speed) {
  JumpArc a;
  a.from_x = x;
  a.from_y = y;
  a.to_x = to_x;
  a.to_y = to_y;
  a.speed = speed;
  a.distance = std::hypot(to_x - x, to_y - y);
  // Room y grows downward, so the y difference is negated: a target straight above gives 90
  // degrees.
  a.dir = std::atan2(-(to_y - y), to_x - x) * 180 / kPi;
  // A jump of length 0 has no arc (and never divides by its length).
  a.step = a.distance > 0 && speed > 0 ? kArcHeight / (a.distance / speed) : 0;
  return a;
}

void objBattleCreature::on_create() {
  image_alpha = 0;
  image_speed = 0;
  valueReturn = plat::Value("none");
  // Until this timer ends pulse_dir is 0 and the pulse stays at 1.
  alarm[kPulseTimer] = kPulseStartFrames;
  arm_units(id, kGlowAlarm, kGlowUnits);
  arm_units(id, kSparkleAlarm, kSparkleUnits);
  battleFX_shader = startup::state().battleFX_shader_enabled == 1;
  blend_shader = startup::state().blend_shader_enabled == 1;
  // The tint comes from a different table when the shader is off, since draw_body then lays it
  // over the pose as a plain silhouette.
  const auto& tones = battleFX_shader ? frame::state().palette.shader_color_blend
                                      : frame::state().palette.not_shader_color_blend;
  c_tone = tones[static_cast<size_t>(crystal_tint())];
  emitter = status_emitter_create(id)->id;
}

int objBattleCreature::crystal_tint() { return gamedata::state().current_crystal_color == 1 ? 1 : 0; }

void objBattleCreature::on_destroy() {
  plat::rt().destroy(emitter);
  emitter = plat::kNoone;
}

void objBattleCreature::on_alarm(int timer) {
  if (timer == kPulseTimer) {
    pulse_dir = -1;
  } else if (timer == kFlashAlarm) {
    damageFX = false;
  } else if (timer == kGlowAlarm) {
    glow_on = !glow_on;
    // The alarm is armed anew on each toggle, or the glow would stop blinking in its present
    // phase.
    arm_units(id, kGlowAlarm, kGlowUnits);
  } else if (timer == kSparkleAlarm) {
    sparkle();
  }
}

void objBattleCreature::sparkle() {
  // fx_enabled has to be set before the first sparkle is due, 20 units after creation; once this
  // branch runs the alarm is not armed again.
  if (sparkles_over || !fx_enabled) {
    sparkles_over = true;
    return;
  }
  crystal_sparkles_make(x, y, crystal_tint());
  arm_units(id, kSparkleAlarm, kSparkleUnits);
}

void objBattleCreature::on_user_event(int n) {
  if (n == kJumpEvent) {
    // The sender of the jump event fills in jump_xto, jump_yto, jump_speed and toDie beforehand.
    jump_to(jump_xto, jump_yto, jump_speed, toDie);
  } else if (n == kFlashEvent) {
    damageFX = true;
    arm_units(id, kFlashAlarm, kFlashUnits);
  } else if (n == kNormalPoseEvent) {
    pose = sp_normal;
    image_index = 0;
  }
  // The pose drawn is also what a tap hits.
  sprite_index = pose;
}

void objBattleCreature::jump_to(double to_x, double to_y, double speed, bool to_die) {
  jump_xto = to_x;
  jump_yto = to_y;
  jump_speed = speed;
  toDie = to_die;
  arc_ = jump_arc(x, y, to_x, to_y, speed);
  jumping = true;
}

void objBattleCreature::set_paralysed(bool paralysed) {
  // Works from or_image_speed, so repeated calls don't add up: 0.1925 becomes 0.028875 however
  // often it is called.
  r_image_speed = paralysed ? or_image_speed * kParalysedShare : or_image_speed;
}

double objBattleCreature::white_alpha() const {
  // The order sets the priority: a black figure gets no white copy, and a hit flash outranks the
  // turn glow.
  if (showing_black) return 0;
  if (damageFX) return kFlashAlpha;
  return myTurn && glow_on ? kGlowAlpha : 0;
}

void objBattleCreature::step_jump(double factor) {
  const double rad = arc_.dir * kPi / 180;
  x += std::cos(rad) * arc_.speed * factor;
  y -= std::sin(rad) * arc_.speed * factor;
  const double left = std::hypot(arc_.to_x - x, arc_.to_y - y);
  const double now = std::atan2(-(arc_.to_y - y), arc_.to_x - x) * 180 / kPi;
  // A step rarely ends exactly on the target. Once the target lies more than 90 degrees off the
  // course it has been overshot, and the figure is set onto it.
  const bool passed = arc_.distance <= 0 || left <= 0 || angle_gap(now, arc_.dir) > 90;
  if (passed) {
    x = arc_.to_x;
    y = arc_.to_y;
    y_diff = 0;
    jumping = false;
    if (toDie) plat::rt().destroy(this);
    return;
  }
  // Negative y_diff is up: the figure rises while more than half the way is left, then sinks, and
  // the limit of 0 keeps it from going below the ground line.
  y_diff += (left > arc_.distance / 2 ? -arc_.step : arc_.step) * factor;
  y_diff = std::min(0.0, y_diff);
}

void objBattleCreature::step_idle(double factor) {
  if (!pose || pose->frames <= 0) return;
  image_index += r_image_speed * factor;
  if (image_index < pose->frames) return;
  // Keeps the part beyond the cycle, so the loop runs evenly: 4.1 in a pose of 4 frames goes on at
  // 0.1.
  image_index = std::fmod(image_index, pose->frames);
  // The pose changes only at the end of a cycle, and the eyes image lasts one cycle. Other poses
  // loop until something else sets the pose.
  if (pose == sp_normal && sp_eyes && plat::looks_random().real(kBlinkRange) < kBlinkChance) pose = sp_eyes;
  else if (pose == sp_eyes) pose = sp_normal;
}

void objBattleCreature::step_pulse(double factor) {
  if (pulse_dir == 0) return;
  pulse += pulse_dir * kPulseStep * factor;
  // The ends are clamped before turning, so a long frame can't push the pulse outside 0.4 to 1.
  if (pulse <= kPulseLow) {
    pulse = kPulseLow;
    pulse_dir = 1;
  } else if (pulse >= 1) {
    pulse = 1;
    pulse_dir = -1;
  }
}

void objBattleCreature::on_step() {
  const double factor = f();
  // The fade-in waits while its frame timer is still counting.
  if (alarm[kFadeInTimer] < 0 && image_alpha < 1) image_alpha = std::min(1.0, image_alpha + kFadeStep * factor);
  step_pulse(factor);
  step_idle(factor);
  if (jumping) step_jump(factor);
  sprite_index = pose;
  // Figures lower in the room are drawn in front: in a room 320 high, y 240 gives -0.75 and y 160
  // gives -0.5. A dead figure keeps its last depth.
  if (!is_dead() && plat::rt().room_height() > 0) depth = -y / plat::rt().room_height();
}

void objBattleCreature::on_press() {
  const frame::Owner* o = frame::owner_of(myCTRL);
  if (o && o->ok && o->p_move && !o->moving) select = true;
}

void objBattleCreature::on_global_release() {
  const bool was = select;
  // Cleared before the checks, so a refused tap leaves nothing selected.
  select = false;
  if (!was) return;
  frame::Owner* o = frame::owner_of(myCTRL);
  // Checked again because the controller may have started moving since the press.
  if (!o || o->moving || !o->p_move || valueReturn.str() == "none") return;
  // The skill and item cells take the taps while they show.
  if (plat::rt().any<frame::BotonHex>()) return;
  frame::tap_notify();
  frame::sfx_play(kTapSound);
  o->send_command(valueReturn.str(), id);
}

void objBattleCreature::on_draw() {
  const double alpha = image_alpha;
  // Drawn at y without y_diff, so the shadow stays on the ground during a jump.
  if (shadow_sprite) plat::draw::sprite(shadow_sprite, 0, x, y, b_xs, 1, 0, 0xFFFFFF, alpha);
  if (!pose) return;
  const double body = alpha * (battle_selected ? pulse : 1);
  const double by = y + y_diff;
  if (showing_black) {
    plat::draw::sprite_silhouette(pose, image_index, x, by, b_xs, 1, 0, 0x000000, body);
    return;
  }
  draw_body(by, body);
  const double white = white_alpha();
  if (white <= 0) return;
  if (blend_shader)
    plat::draw::sprite_effect(pose, image_index, x, by, b_xs, 1, 0, plat::white_blend(0xFFFFFF, white), body);
  else
    plat::draw::sprite_silhouette(pose, image_index, x, by, b_xs, 1, 0, 0xFFFFFF, white * body);
}

void objBattleCreature::draw_body(double by, double body) const {
  if (fx_enabled && battleFX_shader) {
    plat::draw::sprite_effect(pose, image_index, x, by, b_xs, 1, 0, plat::crystal_blend(c_tone, body));
    return;
  }
  plat::draw::sprite(pose, image_index, x, by, b_xs, 1, 0, 0xFFFFFF, body);
  if (fx_enabled) plat::draw::sprite_silhouette(pose, image_index, x, by, b_xs, 1, 0, c_tone, kTintShare * body);
}

}  // namespace battle
