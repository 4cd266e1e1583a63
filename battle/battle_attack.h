#pragma once
#include <vector>

#include "battle/battle_attack_report.h"
#include "battle/bp_rounds.h"
#include "battle/combatant.h"
#include "battle/effects_alive.h"
#include "battle/hit_rules.h"
#include "platform/instance.h"

// The attack object of one target of an action: made by the controller
// with the action's parameters and the rolls the rules made for the
// target, it works out the hit when it starts, plays the action's
// animation over the target in steps of particles, makes the target react
// at the steps its family names, reports to the controller at its unit and
// hands its results back when asked. Every number it draws comes from the
// looks stream, so the animations never move a rule.

namespace battle {

class objBattleCreature;

// Which steps of an animation make the target react.
enum class Reacts { EachStep, Once, Never };

// When the steps of a family's animation come, in units of 1/60 s after
// its start: `steps` steps `interval` apart from the start, the hit
// reaction at each step or once at `reaction_at`, the report at
// `report_at` (never when negative).
struct AttackTiming {
  int steps = 1;
  double interval = 0;
  Reacts reacts = Reacts::EachStep;
  double reaction_at = 0;
  double report_at = 15;
};

class BattleAttack : public plat::Instance, public AttackObjectNumbered {
 public:
  ZL_KIND(BattleAttack)
  int attack_object_number() const override { return object; }
  // Soft alarm of the start, armed by the creator.
  static constexpr int kStartAlarm = 0;
  // Custom events: the damage step, the report, the hand back, the hit
  // reaction.
  static constexpr int kDamageEvent = 0;
  static constexpr int kReportEvent = 1;
  static constexpr int kHandBackEvent = 2;
  static constexpr int kHitReactionEvent = 3;
  // Swings of the camera when a hit does damage.
  static constexpr int kShakes = 2;
  // The sound of the hit flash.
  static constexpr int kHitSound = 16;

  // Set by the creator: the controller, the object's number, the action's
  // parameters, the terms, levels, defending element and rolls of the
  // target, whether the impact burst shows, the actor's and target's
  // figures and slots, and the target's position in the target list.
  plat::InstanceId myCTRL = plat::kNoone;
  int object = 0;
  ActionParams action;
  PreparedAttack prepared;
  bool fx_enabled = false;
  plat::InstanceId instance_from_ = plat::kNoone;
  plat::InstanceId instance_to_ = plat::kNoone;
  int att_who_id = -1;
  int att_where_id = -1;
  int attack_id = 0;

  // Worked out: the damage, the multiplier, immunity, the damage box.
  double acumulated_damage = 0;
  double hit_bonus = 1;
  bool isInmune = false;
  AttackBox box;
  bool has_box = false;
  // Steps made so far, and the units since the start.
  int current_round = 0;
  double elapsed = 0;
  bool started = false;
  bool reported = false;

  // Arms the start `delay` units from now.
  void arm(double delay);
  // The results handed back.
  AttackResult result() const;
  // The timing of this object's family.
  AttackTiming timing() const;

  void on_alarm(int timer) override;
  void on_begin_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}

 protected:
  // What a family adds: the particles of step k (over `box`), what its
  // start does, and what follows its hit reaction.
  virtual void make_step(int k) {}
  virtual void on_start() {}
  virtual void after_reaction() {}
  // The start replaces the damage step where a family computes nothing.
  virtual void damage_step();
  // The figures, or null once gone.
  objBattleCreature* actor() const;
  objBattleCreature* target() const;

 private:
  void start();
  void run_due();
  void hit_reaction();
  void impact_burst(const objBattleCreature& striker);
  void report();
  void hand_back();
  bool first_frame_ = false;
  bool reacted_ = false;
};

}  // namespace battle
