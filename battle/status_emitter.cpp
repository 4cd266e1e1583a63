#include "battle/status_emitter.h"

#include "battle/particle_poisoned.h"
#include "battle/particle_stress.h"
#include "battle/status_figure.h"
#include "frame/obj_alarm.h"
#include "platform/assets.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace battle {

namespace {

// The engine alarm that measures the figure, and the soft alarms of the three
// chains (distinct numbers, as both kinds run the alarm handler) with when
// each first runs.
constexpr int kMeasureAlarm = 0;
constexpr int kPoisonAlarm = 1, kSleepAlarm = 2, kConfusionAlarm = 3;
constexpr double kPoisonStart = 10, kSleepStart = 20, kConfusionStart = 30;
constexpr double kChainStep = 30;
constexpr double kSmallScale = 0.6;
constexpr double kSmallInset = 8;
constexpr double kRise = 0.6;
constexpr double kTopShare = 0.6;
// Particles stand just in front of their figure.
constexpr double kInFront = 0.05;

void arm(plat::InstanceId id, int alarm, double units) {
  frame::set_alarm(id, alarm, units, frame::kAlarmEventFamily, alarm, "");
}

}  // namespace

void objBattlePartEmitter::on_create() { alarm[kMeasureAlarm] = 1; }

void objBattlePartEmitter::on_step() {
  if (!plat::rt().exists(myCTRL)) plat::rt().destroy(this);
}

void objBattlePartEmitter::on_alarm(int timer) {
  const auto* fig = plat::rt().get<StatusFigure>(myCTRL);
  if (!fig) return;
  switch (timer) {
    case kMeasureAlarm: measure(); break;
    case kPoisonAlarm: side_chain(kPoisonAlarm, poison_second_, fig->is_poisoned != 0, "spr_bp_poison_bubble", 1); break;
    case kSleepAlarm: side_chain(kSleepAlarm, sleep_second_, fig->is_sleeping != 0, "sp_part_sleep", -1); break;
    case kConfusionAlarm: confusion_chain(); break;
    default: break;
  }
}

void objBattlePartEmitter::measure() {
  const auto* fig = plat::rt().get<StatusFigure>(myCTRL);
  if (const plat::Sprite* spr = fig->sp_normal) {
    w_ = spr->box_right() - spr->xorigin;
    t_ = spr->box_top() - spr->yorigin;
  }
  s_ = fig->facing();
  arm(id, kPoisonAlarm, kPoisonStart);
  arm(id, kSleepAlarm, kSleepStart);
  arm(id, kConfusionAlarm, kConfusionStart);
}

// Poison on the facing side (sense +1), sleep on the other (-1): a full-size
// particle, then 30 units later a smaller one a little further in.
void objBattlePartEmitter::side_chain(int alarm_id, bool& second, bool active, const char* image, double sense) {
  const auto* fig = plat::rt().get<StatusFigure>(myCTRL);
  if (active) {
    const double reach = (second ? w_ - kSmallInset : w_) * s_ * sense;
    auto* p = plat::rt().create<ParticlePoisoned>(fig->x + reach, fig->y + kTopShare * t_);
    p->sprite_index = plat::sprite(image);
    p->depth = fig->depth - kInFront;
    p->v_spd = kRise;
    p->f_xs = s_ * sense;
    if (second) p->image_xscale = p->image_yscale = kSmallScale;
  }
  second = !second;
  arm(id, alarm_id, kChainStep);
}

void objBattlePartEmitter::confusion_chain() {
  const auto* fig = plat::rt().get<StatusFigure>(myCTRL);
  if (fig->is_stressed) {
    const double across = -w_ * s_ + plat::looks_random().real(2 * w_) * s_;
    auto* p = plat::rt().create<ParticleStress>(fig->x + across, fig->y + t_);
    p->depth = fig->depth - kInFront;
  }
  arm(id, kConfusionAlarm, kChainStep);
}

objBattlePartEmitter* status_emitter_create(plat::InstanceId figure) {
  const plat::Instance* fig = plat::rt().find(figure);
  auto* e = plat::rt().create<objBattlePartEmitter>(fig ? fig->x : 0, fig ? fig->y : 0);
  e->myCTRL = figure;
  return e;
}

}  // namespace battle
