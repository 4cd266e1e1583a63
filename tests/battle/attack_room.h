#pragma once
#include <string>
#include <vector>

#include "battle/battle_attack.h"
#include "battle/battle_attack_make.h"
#include "battle/obj_battle_creature.h"
#include "battle/state.h"
#include "battle/type_matrix.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "platform/audio.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "tests/battle/fx_room.h"

namespace attacktest {

// A controller that notes the unit of every report and what was handed
// back.
class ReportTaker : public plat::Instance, public battle::AttackReportTaker {
 public:
  ZL_KIND(ReportTaker)
  double unit = 1;
  double now = 0;
  struct Report {
    double at;
    int attack_id;
  };
  std::vector<Report> reports;
  void on_begin_step() override { now += unit; }
  int begin_step_priority() const override { return -2; }
  void on_user_event(int n) override {
    if (n == battle::kAttackReportedEvent) reports.push_back({now, reported_attack_id});
  }
};

// A pose image made in code: 64 x 80 with its origin at the feet (32, 78)
// and its box from (left, top) to (right, bottom), inclusive.
inline plat::Sprite pose_sprite(const std::string& name, int left, int top, int right, int bottom) {
  plat::Sprite s;
  s.name = name;
  s.width = 64;
  s.height = 80;
  s.xorigin = 32;
  s.yorigin = 78;
  s.bbox_left = left;
  s.bbox_right = right;
  s.bbox_top = top;
  s.bbox_bottom = bottom;
  return s;
}

// The effects room with a status bar (for the camera's shakes), sound, a
// report taker and two figures: the actor on the left facing right and
// the target on the right facing left.
class AttackRoom : public fxtest::FxRoom {
 protected:
  void SetUp() override {
    FxRoom::SetUp();
    battle::reset_state();
    battle::type_matrix_create();
    plat::audio().shutdown();
    plat::audio().init(false);
    frame::state().config_sfx_enabled = 1;
    rt.create<frame::objMenuBar>(0, 0);
    taker = rt.create<ReportTaker>(0, 0);
    taker->unit = unit();
    actor = figure(300, 172, 1);
    target = figure(520, 172, -1);
    plat::log_set_quiet(true);
    plat::log_clear();
  }
  void TearDown() override {
    plat::audio().stop_all();
    plat::log_set_quiet(false);
    plat::containers_reset();
  }
  battle::objBattleCreature* figure(double x, double y, double facing) {
    auto* c = rt.create<battle::objBattleCreature>(x, y);
    c->sp_normal = c->sp_eyes = c->sp_attack = &normal_;
    c->sp_damage = &damage_;
    c->b_xs = c->def_b_xs = facing;
    c->battle_t_x = x;
    c->battle_t_y = y;
    c->on_user_event(battle::objBattleCreature::kNormalPoseEvent);
    return c;
  }
  // An attack of `object` from the actor on the target, the hit landing
  // with terms 20 against 20 at level 5 and power 20 unless changed.
  battle::BattleAttack* attack(int object, int attack_id = 0) {
    battle::BattleAttack* a = battle::battle_attack_create(object);
    a->myCTRL = taker->id;
    a->action.power = 20;
    a->action.powerkind = battle::kPowerFormula;
    a->action.element = battle::kBasic;
    a->action.basickind = battle::kBasicPhysical;
    a->action.object = object;
    a->prepared.terms = {20, 20};
    a->prepared.attacker_level = a->prepared.defender_level = 5;
    a->prepared.defender_type = battle::kBasic;
    a->prepared.roll.hit = true;
    a->fx_enabled = true;
    a->instance_from_ = actor->id;
    a->instance_to_ = target->id;
    a->att_who_id = 0;
    a->att_where_id = 1;
    a->attack_id = attack_id;
    return a;
  }
  // Units since the test started, as the report taker counts them.
  double now() const { return taker->now; }
  // Camera shakes asked for since the log was last cleared.
  static int shakes() {
    int n = 0;
    for (const std::string& l : plat::log_lines()) n += l == "vfx_start 28" ? 1 : 0;
    return n;
  }

  battle::objBattleCreature* actor = nullptr;
  battle::objBattleCreature* target = nullptr;
  ReportTaker* taker = nullptr;
  // The damage pose leans back: its box is wider and lower than the
  // normal one's.
  plat::Sprite normal_ = pose_sprite("test_normal", 8, 10, 55, 77);
  plat::Sprite damage_ = pose_sprite("test_damage", 2, 30, 49, 79);
};

}  // namespace attacktest
