/*
 * Builds the particles of one attack round in or around an AttackBox and returns their ids,
 * keeping no state of its own. The path is to pick a place, create the particle with its depth,
 * set its fields and then, except for the restore marks, start it at once or arm its start alarm.
 * From there the particles run on their own steps and alarms; the ids matter later for crystals,
 * which crystals_end sends into their ending. Random draws share one stream, so adding or
 * reordering a draw changes the looks that follow.
 */
#include "battle/bp_rounds.h"

#include <cmath>
#include <limits>

#include "battle/bp_bolt.h"
#include "battle/bp_bubble.h"
#include "battle/bp_crystals.h"
#include "battle/bp_draco_balls.h"
#include "battle/bp_flames.h"
#include "battle/bp_floating_rune.h"
#include "battle/bp_leaf.h"
#include "battle/bp_minimeteor.h"
#include "battle/bp_rounding_rocks.h"
#include "battle/bp_steam.h"
#include "battle/bp_wind_slash.h"
#include "battle/particle_depth.h"
#include "battle/particle_restore.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRoundSize = 5;
// Thrown pieces end at the latest this long after they were made.
constexpr double kThrownLife = 45;
constexpr double kLeafSpeed = 8, kBoltSpeed = 0.6, kDracoSpeed = 12, kRuneSpeed = 5;
constexpr double kBoltReach = 0.2;
constexpr int kRunes = 12;
constexpr double kRuneRadius = 32, kRuneStep = 30, kRuneGap = 2, kRuneFlight = 40;
// Runes are drawn in front of every figure.
constexpr double kRuneDepth = -1;
constexpr double kLowRockSpeed = 5, kHighRockSpeed = 6;
constexpr double kCeiling = 0.7, kCeilingUp = 0.3, kCeilingDown = 0.6;
constexpr double kFlameHeight = 0.8, kFlameSpeed = 6;
constexpr double kMeteorSpeed = 5, kMeteorOffset = 10, kMeteorScatter = 10, kMeteorSlope = 45, kMeteorLanding = 5;
constexpr int kPuffsEachLine = 2, kRestoreMarks = 4;

plat::Random& looks() { return plat::looks_random(); }
double uniform(double n) { return looks().real(n); }
// The two end values come up half as often as the others: for n = 5, 0 needs a draw up to 0.5,
// while 1 takes 0.5 to 1.5.
double rounded(double n) { return plat::round_half_even(uniform(n)); }
double cos_deg(double d) { return std::cos(d * kPi / 180); }
double sin_deg(double d) { return std::sin(d * kPi / 180); }

// Places the rounds use: a uniform x across the box, a y at the feet or
// high above them, a uniform point of the box.
double across(const AttackBox& b) { return b.x1 + uniform(b.width()); }
// Screen y grows downward, so this lies 1 to 6 below the anchor, and high() 10 to 22 above it.
double at_feet(const AttackBox& b) { return b.y + 1 + rounded(5); }
double high(const AttackBox& b) { return b.y - 10 - rounded(12); }
struct Place {
  double x, y;
};
Place in_box(const AttackBox& b) {
  const double px = across(b);
  return {px, b.y1 + uniform(b.height())};
}

// A particle of kind T at a place and depth (depth by its y when NaN).
template <class T>
T* make(double x, double y, double depth) {
  T* p = plat::rt().create<T>(x, y);
  // Depth must be in place before the start event, where BP_RoundingRocks copies it for its burst.
  p->depth = std::isnan(depth) ? depth_by_y(y) : depth;
  return p;
}

// NaN can mark "by y" because ordinary numbers such as 0 or -1 are usable depths; it never equals
// itself, hence the isnan test.
constexpr double kByY = std::numeric_limits<double>::quiet_NaN();

void start_now(BP_Particle* p) { p->on_user_event(0); }

// Thrown pieces start at once and end on their soft alarm.
void throw_now(BP_Particle* p, double max_speed, double direction) {
  p->maxSpeed = max_speed;
  p->direction = direction;
  start_now(p);
  p->arm(BP_Particle::kEndAlarm, kThrownLife);
}

// A round of five at the attack's depth, each placed by `where` and started
// 1 + R(spread) units later.
template <class T, class Where>
std::vector<plat::InstanceId> delayed_round(const AttackBox& b, Where where, double spread, double max_speed = 0) {
  std::vector<plat::InstanceId> made;
  for (int i = 0; i < kRoundSize; ++i) {
    const Place at = where(b);
    auto* p = make<T>(at.x, at.y, b.depth);
    p->maxSpeed = max_speed;
    // The particle waits unstarted for at least 1 unit; a spread of 20 gives delays of 1 to 21,
    // which staggers the five.
    p->arm(BP_Particle::kStartAlarm, 1 + rounded(spread));
    made.push_back(p->id);
  }
  return made;
}

}  // namespace

std::vector<plat::InstanceId> leaf_round(const AttackBox& b) {
  std::vector<plat::InstanceId> made;
  // Width is signed, so a box of width -40 still needs fabs to give a radius of 20.
  const double r = std::fabs(b.width()) / 2;
  for (int i = 0; i < kRoundSize; ++i) {
    const double a = uniform(360);
    // The sine is subtracted because y grows downward: an angle of 90 lands above the centre.
    auto* p = make<BP_Leaf>(b.center_x + cos_deg(a) * r, b.center_y - sin_deg(a) * r, b.depth);
    throw_now(p, kLeafSpeed, direction_between(p->x, p->y, b.center_x, b.center_y));
    made.push_back(p->id);
  }
  return made;
}

std::vector<plat::InstanceId> bolt_round(const AttackBox& b) {
  std::vector<plat::InstanceId> made;
  for (int i = 0; i < kRoundSize; ++i) {
    const double a = uniform(360);
    // For a target facing left the reach is negative and puts the bolt on
    // the far side; it still drifts away from the centre.
    const double d = 1 + uniform(kBoltReach * b.width());
    // A width of 40 puts d between 1 and 9, a width of -40 between 1 and -7. The direction below
    // is taken from the resulting position, not from a, so it stays outward when d is negative.
    auto* p = make<BP_Bolt>(b.center_x + cos_deg(a) * d, b.center_y - sin_deg(a) * d, b.depth);
    throw_now(p, kBoltSpeed, direction_between(b.center_x, b.center_y, p->x, p->y));
    made.push_back(p->id);
  }
  return made;
}

std::vector<plat::InstanceId> draco_round(const AttackBox& b, double direction) {
  auto* p = make<BP_DracoBalls>(b.center_x, b.center_y, b.depth);
  p->maxSpeed = kDracoSpeed;
  p->direction = direction;
  // Started directly rather than through throw_now, so no end alarm is armed here.
  start_now(p);
  return {p->id};
}

std::vector<plat::InstanceId> rune_round(const AttackBox& b) {
  std::vector<plat::InstanceId> made;
  for (int i = 0; i < kRunes; ++i) {
    // Angles run 90, 60, 30, 0 and on, so rune 0 is at the top and rune 3 at the right; twelve
    // steps of 30 close the circle.
    const double a = 90 - kRuneStep * i;
    auto* p = make<BP_FloatingRune>(b.center_x + cos_deg(a) * kRuneRadius, b.center_y - sin_deg(a) * kRuneRadius,
                                    kRuneDepth);
    p->maxSpeed = kRuneSpeed;
    p->target_x = b.center_x;
    p->target_y = b.center_y;
    // Starts fall at 1, 3, 5 up to 23 units, all before the shared flight at 40, so the whole ring
    // is there when it closes in.
    p->arm(BP_Particle::kStartAlarm, 1 + kRuneGap * i);
    p->arm(BP_Particle::kFlyAlarm, kRuneFlight);
    made.push_back(p->id);
  }
  return made;
}

std::vector<plat::InstanceId> wind_round(const AttackBox& b) {
  return delayed_round<BP_WindSlash>(b, [](const AttackBox& a) { return Place{a.center_x, a.center_y}; }, 20);
}

std::vector<plat::InstanceId> steam_round(const AttackBox& b) {
  std::vector<plat::InstanceId> made;
  for (int i = 0; i < 2 * kPuffsEachLine; ++i) {
    // Drawn into a local first: C++ leaves the order of argument evaluation open, and at_feet() or
    // high() draws from the same stream inside the call below.
    const double px = across(b);
    auto* p = make<BP_Steam>(px, i < kPuffsEachLine ? at_feet(b) : high(b), kByY);
    start_now(p);
    p->arm(BP_Steam::kGrowAlarm, 1 + rounded(20));
    made.push_back(p->id);
  }
  return made;
}

std::vector<plat::InstanceId> necros_round(const AttackBox& b) {
  return delayed_round<BP_Necrogas>(b, in_box, 10);
}

std::vector<plat::InstanceId> crystal_step(const AttackBox& b, bool up) {
  const double px = across(b);
  auto* p = make<BP_Crystals>(px, up ? high(b) : at_feet(b), kByY);
  start_now(p);
  return {p->id};
}

std::vector<plat::InstanceId> earth_step(const AttackBox& b, bool up) {
  const double px = across(b);
  auto* p = make<BP_RoundingRocks>(px, up ? high(b) : at_feet(b), b.depth);
  p->maxSpeed = up ? kHighRockSpeed : kLowRockSpeed;
  const double h = b.height();
  // A smaller y is higher. With h = 100 the ceiling begins 70 above the rock's own start, moves up
  // by as much as 30, then down by as much as 60, ending 10 to 100 above it.
  p->min_y = p->y - kCeiling * h;
  p->min_y -= uniform(kCeilingUp * h);
  p->min_y += uniform(kCeilingDown * h);
  start_now(p);
  return {p->id};
}

std::vector<plat::InstanceId> restore_round(const AttackBox& b, const std::string& image) {
  std::vector<plat::InstanceId> made;
  for (int i = 0; i < kRestoreMarks; ++i) {
    const double px = across(b);
    auto* p = make<ParticleDRestore>(px, at_feet(b), kByY);
    // If the lookup finds no sprite, the mark keeps the one it already has.
    if (const plat::Sprite* s = plat::sprite(image)) p->sprite_index = s;
    p->v_spd = looks().choose({1, 2.1, 0.6, 1.9, 1.6, 2.4}).real();
    made.push_back(p->id);
  }
  return made;
}

std::vector<plat::InstanceId> fire_round(const AttackBox& b) {
  const auto low = [](const AttackBox& a) {
    const double px = across(a);
    // Measured up from the bottom edge: a box 50 high places flames from y2 to 40 above it.
    return Place{px, a.y2 - uniform(kFlameHeight * a.height())};
  };
  return delayed_round<BP_Flames>(b, low, 10, kFlameSpeed);
}

std::vector<plat::InstanceId> water_round(const AttackBox& b) {
  return delayed_round<BP_Bubble>(b, in_box, 10);
}

std::vector<plat::InstanceId> cosmos_round(const AttackBox& b) {
  std::vector<plat::InstanceId> made;
  // Facing right (xscale 1) gives 225, down and to the left; facing left (-1) gives 315, down and
  // to the right. Either way the meteors fall back across the box from the side it faces.
  const double fall = 270 - kMeteorSlope * b.xscale;
  for (int i = 0; i < kRoundSize; ++i) {
    const double scatter = uniform(360);
    // Starts lie on a circle of radius 10 centred 10 beyond x2 and 10 above y1, so with xscale 1
    // sx stays between x2 and x2 + 20.
    const double sx = b.x2 + kMeteorOffset * b.xscale + cos_deg(scatter) * kMeteorScatter;
    const double sy = b.y1 - kMeteorOffset - sin_deg(scatter) * kMeteorScatter;
    auto* p = make<BP_Minimeteor>(sx, sy, b.depth);
    p->target_y = b.y2 + uniform(kMeteorLanding);
    p->target_x = sx + cos_deg(fall) * (p->target_y - sy);
    throw_now(p, kMeteorSpeed, fall);
    made.push_back(p->id);
  }
  return made;
}

void crystals_end(const std::vector<plat::InstanceId>& crystals) {
  // Ids are looked up afresh because a crystal may be gone by now; the alarm handler is called
  // directly, so the ending begins without a wait.
  for (plat::InstanceId c : crystals)
    if (auto* p = plat::rt().get<BP_Crystals>(c)) p->on_alarm(BP_Particle::kEndAlarm);
}

}  // namespace battle
