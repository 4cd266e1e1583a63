/*
 * Gives the attack particles their shared timing, aiming, motion and fading. Alarms set through
 * arm come back to on_alarm, which turns the start and flight ones into custom events 0 and 1; by
 * default event 0 sets started. Rates are per unit and scaled by factor(), so the helpers are
 * meant to be called on every step.
 */
#include "battle/bp_particle.h"

#include <cmath>

#include "frame/fade.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFadeIn = 0.1;
constexpr double kGrowAlpha = 0.1, kGrowX = 0.1;
constexpr double kPassedGap = 90;
// Closer than this to its target a particle stands on it.
constexpr double kOnTarget = 1e-9;
// The alarm events the start and flight alarms run (soft alarm ids beyond
// the alarm events map onto these two).
constexpr int kStartEvent = 10, kFlyEvent = 11;

int event_of(int soft_alarm) {
  switch (soft_alarm) {
    case BP_Particle::kStartAlarm: return kStartEvent;
    case BP_Particle::kFlyAlarm: return kFlyEvent;
    default: return soft_alarm;
  }
}

}  // namespace

// Degrees in [0, 360), with a smaller y counting as up: from (0, 0) to (0, -5) gives 90.
double direction_between(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  const double d = std::atan2(y1 - y2, x2 - x1) * 180 / kPi;
  return d < 0 ? d + 360 : d;
}

// The shorter way round, 0 to 180: 350 and 10 differ by 340, which becomes 20.
double direction_gap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// Overshooting swings the bearing to the target round, so a gap above 90 from the first aim means
// passed, even when one step jumps over the target. Standing on it is tested first, as no bearing
// exists there.
bool went_past(double x, double y, double tx, double ty, double first_aim) {
  if (std::hypot(tx - x, ty - y) <= kOnTarget) return true;
  return direction_gap(direction_between(x, y, tx, ty), first_aim) > kPassedGap;
}

void BP_Particle::arm(int soft_alarm, double units) {
  frame::set_alarm(id, soft_alarm, units, frame::kAlarmEventFamily, event_of(soft_alarm), "");
}

void BP_Particle::on_alarm(int timer) {
  if (timer == kStartEvent) return on_user_event(0);
  if (timer == kFlyEvent) return on_user_event(1);
  HeldParticle::on_alarm(timer);
}

void BP_Particle::on_user_event(int n) {
  if (n == 0) started = true;
}

void BP_Particle::take_image(const char* image, double alpha) {
  sprite_index = plat::sprite(image);
  image_speed = 0;
  image_alpha = alpha;
}

double BP_Particle::factor() { return frame::state().sys_speed; }

bool BP_Particle::fade_in() {
  image_alpha = frame::fade_up(image_alpha, kFadeIn * factor());
  return image_alpha >= 1;
}

bool BP_Particle::grow(double y_step) {
  const double f = factor();
  image_alpha = frame::fade_up(image_alpha, kGrowAlpha * f);
  image_xscale = frame::fade_up(image_xscale, kGrowX * f);
  image_yscale = frame::fade_up(image_yscale, y_step * f);
  return image_alpha >= 1 && image_xscale >= 1 && image_yscale >= 1;
}

// True means the particle has been destroyed, so the caller's step should end there.
bool BP_Particle::fade_out(double step) {
  image_alpha = frame::fade_down(image_alpha, step * factor());
  if (image_alpha > 0) return false;
  plat::rt().destroy(this);
  return true;
}

void BP_Particle::move_at_max_speed() { speed = maxSpeed * factor(); }

void BP_Particle::animate(double frames_per_unit) { image_speed = frames_per_unit * factor(); }

// Keeps the aim that passed_target later compares with, so it must run before that test.
void BP_Particle::aim_at_target() {
  first_aim_ = direction_between(x, y, target_x, target_y);
  direction = first_aim_;
}

bool BP_Particle::passed_target() const { return went_past(x, y, target_x, target_y, first_aim_); }

}  // namespace battle
