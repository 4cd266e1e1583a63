#include "battle/battle_attack.h"

#include "battle/battle_attack_box.h"
#include "battle/battle_attack_make.h"
#include "battle/bfx_hit.h"
#include "battle/damage.h"
#include "battle/obj_battle_creature.h"
#include "battle/type_matrix.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "platform/runtime.h"

namespace battle {

namespace {

// The burst sits this share of the way from the striker's origin up to
// the top of its attack image.
constexpr double kBurstHeight = 0.4;
// Steps are due at whole units; the clock adds frame-time factors.
constexpr double kDueSlack = 1e-9;

bool due(double at, double elapsed) { return at <= elapsed + kDueSlack; }

}  // namespace

void BattleAttack::arm(double delay) {
  frame::set_alarm(id, kStartAlarm, delay, frame::kAlarmEventFamily, kStartAlarm, "");
}

AttackTiming BattleAttack::timing() const { return attack_timing(object); }

AttackResult BattleAttack::result() const {
  AttackResult r;
  r.damage = acumulated_damage;
  r.multiplier = hit_bonus;
  r.hit = prepared.roll.hit;
  r.critical = prepared.roll.critical;
  r.decisive = prepared.roll.decisive;
  r.attack_id = attack_id;
  r.who = att_who_id;
  r.where = att_where_id;
  return r;
}

objBattleCreature* BattleAttack::actor() const { return plat::rt().get<objBattleCreature>(instance_from_); }
objBattleCreature* BattleAttack::target() const { return plat::rt().get<objBattleCreature>(instance_to_); }

void BattleAttack::on_alarm(int timer) {
  if (timer == kStartAlarm && !started) start();
}

void BattleAttack::on_user_event(int n) {
  switch (n) {
    case kDamageEvent: damage_step(); break;
    case kReportEvent: report(); break;
    case kHandBackEvent: hand_back(); break;
    case kHitReactionEvent: hit_reaction(); break;
    default: break;
  }
}

// The damage step, the box, then the first step at once; the attack's own
// clock runs from this frame on.
void BattleAttack::start() {
  started = true;
  first_frame_ = true;
  elapsed = 0;
  on_start();
  on_user_event(kDamageEvent);
  if (const objBattleCreature* t = target()) {
    box = attack_box_of(*t);
    has_box = true;
    depth = box.depth;
  }
  run_due();
}

void BattleAttack::damage_step() {
  if (objBattleCreature* a = actor()) a->pose = a->sp_attack;
  if (!prepared.roll.hit || action.powerkind == kPowerNone) return;
  // Immunity is what the element pair says, before a decisive hit sets the
  // multiplier shown to 1.
  isInmune = type_get_bonus(action.element, prepared.defender_type) == 0;
  const HitOutcome out = attack_damage(action, prepared);
  hit_bonus = out.multiplier;
  acumulated_damage += out.damage;
}

void BattleAttack::on_begin_step() {
  if (!started || reported) return;
  // The start ran earlier in this frame's begin step, with the soft alarms.
  if (first_frame_) {
    first_frame_ = false;
    return;
  }
  elapsed += frame::state().sys_speed;
  run_due();
}

// Every step, reaction and report whose unit has come, in that order.
void BattleAttack::run_due() {
  const AttackTiming t = timing();
  while (current_round < t.steps && due(current_round * t.interval, elapsed)) {
    if (has_box) make_step(current_round);
    ++current_round;
    if (t.reacts == Reacts::EachStep) on_user_event(kHitReactionEvent);
  }
  if (t.reacts == Reacts::Once && !reacted_ && due(t.reaction_at, elapsed)) {
    reacted_ = true;
    on_user_event(kHitReactionEvent);
    after_reaction();
  }
  if (t.report_at >= 0 && due(t.report_at, elapsed)) on_user_event(kReportEvent);
}

void BattleAttack::hit_reaction() {
  objBattleCreature* t = target();
  if (prepared.roll.hit && !isInmune && t) {
    t->on_user_event(objBattleCreature::kFlashEvent);
    frame::sfx_play(kHitSound);
  }
  if (acumulated_damage <= 0 || action.battlekind != kBattleOffensive) return;
  frame::camera_shake(kShakes);
  if (const objBattleCreature* a = actor(); a && fx_enabled) impact_burst(*a);
  if (t) t->pose = t->sp_damage;
}

// The burst at the striker's front edge, mirrored by its facing.
void BattleAttack::impact_burst(const objBattleCreature& striker) {
  const double facing = striker.facing();
  const double bx = striker.x + image_right_extent(striker.sp_attack) * facing;
  const double by = striker.y + kBurstHeight * image_top_extent(striker.sp_attack);
  bfx_hit_create(bx, by, has_box ? box.depth : depth, facing);
}

void BattleAttack::report() {
  if (reported) return;
  reported = true;
  attack_report(myCTRL, attack_id);
}

void BattleAttack::hand_back() {
  attack_hand_back(myCTRL, result());
  plat::rt().destroy(id);
}

}  // namespace battle
