#pragma once
#include "battle/held_particle.h"

namespace battle {

// The direction from one point to another, in degrees counter-clockwise
// with 0 to the right (0 when they coincide).
double direction_between(double x1, double y1, double x2, double y2);
// How far apart two directions are, 0 to 180 degrees.
double direction_gap(double a, double b);
// Whether a piece at (x, y) that first set off at `first_aim` degrees has
// gone past its target (tx, ty): the target now lies more than 90 degrees
// off that aim, or the piece stands on it.
bool went_past(double x, double y, double tx, double ty, double first_aim);

// A battle particle: the short-lived pieces an attack scatters over its
// target. Its maker sets the fields below, then starts it with custom event
// 0 (at once or through soft alarm 20); soft alarm 1 starts its ending and
// soft alarm 21 runs custom event 1. The phases every member is made of are
// here. Looks are counted per 1/60 s and scaled by the frame-time factor.
class BP_Particle : public HeldParticle {
 public:
  ZL_KIND(BP_Particle)

  // The pace its maker gives it: a speed per 1/60 s, or a turn for a ball.
  double maxSpeed = 0;
  // The point an aimed particle flies at.
  double target_x = 0, target_y = 0;
  // The height above which an earth rock breaks.
  double min_y = 0;
  // The rise per 1/60 s of a rising particle.
  double v_spd = 0;
  // The sideways sense, +1 or -1.
  double f_xs = 1;
  // Set once custom event 0 has started it.
  bool started = false;

  void on_alarm(int timer) override;
  // Custom event 0 starts the particle; members add what their start does.
  void on_user_event(int n) override;

  // Soft alarm ids a maker arms on a particle: the ending, the start
  // (custom event 0) and the flight (custom event 1).
  static constexpr int kEndAlarm = 1;
  static constexpr int kStartAlarm = 20;
  static constexpr int kFlyAlarm = 21;
  // Arms one of them `units` of 1/60 s from now.
  void arm(int soft_alarm, double units);

 protected:
  // Takes a still image at an opacity (transparent unless said).
  void take_image(const char* image, double alpha = 0);
  // Opacity up by 0.1 a unit to 1; true once opaque.
  bool fade_in();
  // Opacity and x scale up by 0.1, y scale by `y_step` (0.2 unless said) a
  // unit, each to 1; true once all three are there.
  bool grow(double y_step = 0.2);
  // Opacity down by `step` a unit; destroys the particle at 0 and then
  // returns true.
  bool fade_out(double step);
  // Speed for this frame from maxSpeed, so the pace holds at any frame rate.
  void move_at_max_speed();
  // Animation at `frames_per_unit` whatever the frame rate.
  void animate(double frames_per_unit);
  // Aims at the target point and remembers that first aim.
  void aim_at_target();
  // True once the particle has gone past its target.
  bool passed_target() const;
  // The frame-time factor.
  static double factor();

 private:
  double first_aim_ = 0;
};

}  // namespace battle
