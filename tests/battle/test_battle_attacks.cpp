// The attack objects: when each family's steps, hit reactions and report
// come, what the hit reaction shows for each kind of result, what is
// handed back, and that an attack whose figures are gone still reports.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/at_basic_attacks.h"
#include "battle/at_restore.h"
#include "battle/attack_objects.h"
#include "battle/battle_attack_box.h"
#include "battle/bfx_hit.h"
#include "battle/bp_crystals.h"
#include "battle/bp_draco_balls.h"
#include "battle/bp_floating_rune.h"
#include "battle/bp_leaf.h"
#include "battle/bp_rounding_rocks.h"
#include "battle/particle_restore.h"
#include "battle/stand_in_attack.h"
#include "frame/music.h"
#include "platform/assets.h"
#include "tests/battle/attack_room.h"

namespace {

using battle::BattleAttack;

// What the target showed while an attack played: the units (after the
// attack's start) of each hit flash, whether it took its damage pose, and
// the units of the report.
struct Watched {
  std::vector<double> flashes;
  int bursts = 0;
  bool damage_pose = false;
  std::vector<double> reports;
  double start = -1;
};

class Attacks : public attacktest::AttackRoom {
 protected:
  // Plays the attack, armed to start in `delay` units, for `units` units.
  Watched play(BattleAttack* a, double units, double delay = 1) {
    const plat::InstanceId id = a->id;
    a->arm(delay);
    Watched w;
    bool flashing = false;
    std::set<plat::InstanceId> bursts;
    const size_t reported_before = taker->reports.size();
    for (int f = 0; f < frames_of(units); ++f) {
      frames(1);
      const auto* live = rt.get<BattleAttack>(id);
      if (w.start < 0 && live && live->started) w.start = now();
      rt.each<battle::bfxHit>([&](battle::bfxHit& h) { bursts.insert(h.id); });
      if (target && rt.exists(target->id)) {
        if (target->damageFX && !flashing) w.flashes.push_back(now() - w.start);
        flashing = target->damageFX;
        w.damage_pose |= target->pose == target->sp_damage;
      }
    }
    w.bursts = static_cast<int>(bursts.size());
    for (size_t i = reported_before; i < taker->reports.size(); ++i)
      w.reports.push_back(taker->reports[i].at - w.start);
    return w;
  }
  // True when `at` falls within the frame of `unit`: at or after it, by
  // less than a frame.
  bool within_frame(double at, double unit_due) const { return at >= unit_due - 1e-9 && at < unit_due + unit(); }
};

// Each family's hit reactions and report, in units after its start, at
// both frame rates (a reaction due at 25 may come in the frame of 27).
TEST_P(Attacks, EachFamilyReactsAndReportsAtTheUnitsOfItsTiming) {
  struct Case {
    int object;
    std::vector<double> reactions;
    double report;
  };
  const Case cases[] = {
      {battle::kAtBasic, {0}, 15},          {battle::kAtBasicGrass, {0, 15}, 60},
      {battle::kAtBasicPlasma, {0, 15}, 60}, {battle::kAtBasicDragon, {25}, 55},
      {battle::kAtBasicNumen, {52}, 82},    {battle::kAtBasicWind, {25}, 55},
      {battle::kAtBasicSteam, {0, 15}, 60},  {battle::kAtBasicNecros, {0, 15}, 60},
      {battle::kAtBasicCrystal, {40}, 70},  {battle::kAtBasicEarth, {12}, 54},
      {battle::kAtRestoreHp, {15}, 60},      {battle::kAtRestoreAp, {15}, 60},
      {battle::kAtRestorePoison, {15}, 60},  {battle::kAtRestoreParal, {15}, 60},
      {battle::kAtRestoreStress, {15}, 60},  {battle::kAtRestoreSleep, {15}, 60},
      {battle::kAtBasicFire, {0, 15}, 60},   {battle::kAtBasicWater, {0, 15}, 60},
      {battle::kAtBasicCosmos, {0, 15}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const Watched w = play(attack(c.object), c.report + 40);
    ASSERT_EQ(w.flashes.size(), c.reactions.size());
    for (size_t i = 0; i < c.reactions.size(); ++i)
      EXPECT_TRUE(within_frame(w.flashes[i], c.reactions[i])) << "reaction at " << w.flashes[i];
    ASSERT_EQ(w.reports.size(), 1u) << "one report";
    EXPECT_TRUE(within_frame(w.reports[0], c.report)) << "report at " << w.reports[0];
    // The timing the animations off report by is the same.
    EXPECT_DOUBLE_EQ(battle::attack_report_units(c.object), c.report);
  }
}

// Four targets: the attacks start at 1, 21, 41 and 61 units and with the
// grass animation the last reports at 121, each with its position.
TEST_P(Attacks, AttacksOnFourTargetsStartTwentyUnitsApart) {
  std::vector<plat::InstanceId> ids;
  std::vector<double> starts(4, -1);
  for (int i = 0; i < 4; ++i) {
    BattleAttack* a = attack(battle::kAtBasicGrass, i);
    a->arm(1 + 20 * i);
    ids.push_back(a->id);
  }
  for (int f = 0; f < frames_of(140); ++f) {
    frames(1);
    for (size_t i = 0; i < ids.size(); ++i)
      if (starts[i] < 0 && rt.get<BattleAttack>(ids[i])->started) starts[i] = now();
  }
  ASSERT_EQ(taker->reports.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(within_frame(starts[static_cast<size_t>(i)], 1 + 20 * i));
    EXPECT_EQ(taker->reports[static_cast<size_t>(i)].attack_id, i);
  }
  EXPECT_TRUE(within_frame(taker->reports.back().at, 121)) << taker->reports.back().at;
}

// What each kind of result shows and hands back. Water and grass react in
// both rounds; the restoring medicine once, in its fourth round.
TEST_P(Attacks, TheHitReactionAndTheResultsFollowTheHit) {
  struct Case {
    const char* name;
    int object;
    int element;  // of the action, against a basic target unless said
    int defender;
    bool hit, decisive;
    int battlekind, powerkind;
    double power;
    // Handed back, then seen.
    double damage, multiplier;
    int flashes, shakes;
    bool pose;
  };
  using namespace battle;
  const Case cases[] = {
      {"miss", kAtBasicWater, kWater, kBasic, false, false, kBattleOffensive, kPowerFormula, 20, 0, 1, 0, 0, false},
      {"hit", kAtBasicWater, kWater, kBasic, true, false, kBattleOffensive, kPowerFormula, 20, 37, 1, 2, 2, true},
      {"immune", kAtBasicGrass, kGrass, kFire, true, false, kBattleOffensive, kPowerFormula, 20, 0, 0, 0, 0, false},
      {"absorbing", kAtBasicWater, kWater, kNecros, true, false, kBattleOffensive, kPowerFormula, 20, -19, -0.5, 2, 0,
       false},
      {"decisive on immune", kAtBasicGrass, kGrass, kFire, true, true, kBattleOffensive, kPowerFormula, 20, 9999999, 1,
       0, 2, true},
      {"restoring", kAtRestoreHp, kBasic, kBasic, true, false, kBattleRestoring, kPowerPlain, 0, 0, 1, 1, 0, false},
      {"no damage kind", kAtBasic, kWater, kBasic, true, false, kBattleOffensive, kPowerNone, 20, 0, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::log_clear();
    target->on_user_event(objBattleCreature::kNormalPoseEvent);
    BattleAttack* a = attack(c.object);
    a->action.element = c.element;
    a->action.battlekind = c.battlekind;
    a->action.powerkind = c.powerkind;
    a->action.power = c.power;
    a->prepared.defender_type = c.defender;
    a->prepared.roll.hit = c.hit;
    a->prepared.roll.decisive = c.decisive;
    const Watched w = play(a, 80);
    EXPECT_EQ(static_cast<int>(w.flashes.size()), c.flashes);
    EXPECT_EQ(shakes(), c.shakes);
    EXPECT_EQ(w.damage_pose, c.pose);
    EXPECT_EQ(w.bursts, c.shakes) << "a burst with each shake";
    ASSERT_EQ(w.reports.size(), 1u) << "the whole animation plays, then reports";
    a->on_user_event(BattleAttack::kHandBackEvent);
    EXPECT_FALSE(rt.exists(a->id)) << "handed back, it is gone";
    const battle::AttackResult& r = taker->handed_back;
    EXPECT_DOUBLE_EQ(r.damage, c.damage);
    EXPECT_DOUBLE_EQ(r.multiplier, c.multiplier);
    EXPECT_EQ(r.hit, c.hit);
    EXPECT_EQ(r.decisive, c.decisive);
    EXPECT_EQ(r.who, 0);
    EXPECT_EQ(r.where, 1);
    units(40);
  }
}

// A restoring animation plays its sound at its start; a hit flash plays
// the flash sound.
TEST_P(Attacks, RestoringStartsWithItsSoundAndAFlashSounds) {
  const auto playing = [](int sound) { return plat::audio().is_sound_playing(frame::audio_asset(sound)); };
  BattleAttack* a = attack(battle::kAtRestoreHp);
  a->action.battlekind = battle::kBattleRestoring;
  a->action.powerkind = battle::kPowerPlain;
  a->action.power = 0;
  a->arm(1);
  units(2);
  EXPECT_TRUE(playing(battle::AT_Restore::kRestoreSound));
  EXPECT_FALSE(playing(BattleAttack::kHitSound));
  units(15);
  EXPECT_TRUE(playing(BattleAttack::kHitSound));
}

// The damage box is the target's damage pose at its anchor, x2 on the side
// it faces, with the depth just in front of the figure.
TEST_P(Attacks, TheDamageBoxIsTheDamagePoseAtTheAnchor) {
  struct Case {
    double facing, x1, x2;
  };
  for (const Case c : {Case{-1, 538, 490}, Case{1, 490, 538}}) {
    SCOPED_TRACE(c.facing);
    target->b_xs = c.facing;
    // The figure has moved since the controller noted its anchor.
    target->x += 30;
    const battle::AttackBox b = battle::attack_box_of(*target);
    target->x -= 30;
    EXPECT_DOUBLE_EQ(b.x1, c.x1);
    EXPECT_DOUBLE_EQ(b.x2, c.x2);
    EXPECT_DOUBLE_EQ(b.y1, 124);
    EXPECT_DOUBLE_EQ(b.y2, 174);
    EXPECT_DOUBLE_EQ(b.center_x, 514);
    EXPECT_DOUBLE_EQ(b.center_y, 149);
    EXPECT_DOUBLE_EQ(b.x, 520);
    EXPECT_DOUBLE_EQ(b.xscale, c.facing);
    EXPECT_DOUBLE_EQ(b.depth, -173.0 / 240);
    EXPECT_LT(b.depth, target->depth) << "in front of the target";
  }
}

// The burst of a physical hit stands at the striker's front edge, 0.4 of
// the way up to the top of its attack image, mirrored by its facing; a
// non-physical hit shakes without it.
TEST_P(Attacks, ThePhysicalBurstStandsAtTheStrikersFrontEdge) {
  for (const bool physical : {true, false}) {
    SCOPED_TRACE(physical);
    BattleAttack* a = attack(battle::kAtBasic);
    a->fx_enabled = physical;
    a->arm(1);
    units(2);
    const battle::bfxHit* burst = nullptr;
    rt.each<battle::bfxHit>([&](battle::bfxHit& h) { burst = &h; });
    if (!physical) {
      EXPECT_EQ(burst, nullptr);
      continue;
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_DOUBLE_EQ(burst->x, 300 + (55 + 1 - 32));
    EXPECT_DOUBLE_EQ(burst->y, 172 + 0.4 * (10 - 78));
    EXPECT_GT(burst->image_xscale, 0) << "the striker faces right";
    EXPECT_DOUBLE_EQ(burst->depth, a->box.depth);
    units(60);
  }
}

// An attack whose figure is gone, before its start or in the middle of
// its animation, still reports at its unit; with no target it makes no
// particles.
TEST_P(Attacks, AnAttackWhoseFigureIsGoneStillReportsAtItsUnit) {
  struct Case {
    const char* name;
    bool actor_gone;
    double gone_at;  // units after the attack is made
  };
  const Case cases[] = {{"target before the start", false, 0},
                        {"target in the animation", false, 20},
                        {"actor before the start", true, 0},
                        {"actor in the animation", true, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actor = figure(300, 172, 1);
    target = figure(520, 172, -1);
    BattleAttack* a = attack(battle::kAtBasicGrass);
    const plat::InstanceId id = a->id;
    battle::objBattleCreature* gone = c.actor_gone ? actor : target;
    if (c.gone_at == 0) rt.destroy(gone);
    const int leaves_before = rt.count<battle::BP_Leaf>();
    a->arm(1);
    const double start = now() + 1;
    units(c.gone_at);
    if (c.gone_at > 0) rt.destroy(gone);
    if (!c.actor_gone) target = nullptr;
    units(70);
    ASSERT_FALSE(taker->reports.empty());
    EXPECT_TRUE(within_frame(taker->reports.back().at - start, 60)) << taker->reports.back().at - start;
    EXPECT_TRUE(rt.get<BattleAttack>(id)->reported);
    if (!c.actor_gone && c.gone_at == 0) {
      EXPECT_EQ(rt.count<battle::BP_Leaf>(), leaves_before);
    }
    taker->reports.clear();
    rt.destroy(id);
    units(60);
  }
}

// What each family makes over its whole animation: how many of which
// particle, and for the restoring ones the image of what is restored.
TEST_P(Attacks, EachFamilyMakesItsParticles) {
  struct Case {
    int object;
    std::string kind;
    int made;
    std::string image;
  };
  const Case cases[] = {
      {battle::kAtBasic, "", 0, ""},
      {battle::kAtBasicGrass, "BP_Leaf", 10, ""},
      {battle::kAtBasicPlasma, "BP_Bolt", 10, ""},
      {battle::kAtBasicDragon, "BP_DracoBalls", 5, ""},
      {battle::kAtBasicNumen, "BP_FloatingRune", 12, ""},
      {battle::kAtBasicWind, "BP_WindSlash", 25, ""},
      {battle::kAtBasicSteam, "BP_Steam", 8, ""},
      {battle::kAtBasicNecros, "BP_Necrogas", 10, ""},
      {battle::kAtBasicCrystal, "BP_Crystals", 8, ""},
      {battle::kAtBasicEarth, "BP_RoundingRocks", 12, ""},
      {battle::kAtRestoreHp, "ParticleDRestore", 24, "sp_bp_cure_HP"},
      {battle::kAtRestoreAp, "ParticleDRestore", 24, "sp_bp_cure_AP"},
      {battle::kAtRestorePoison, "ParticleDRestore", 24, "sp_bp_cure_poison"},
      {battle::kAtRestoreParal, "ParticleDRestore", 24, "sp_bp_cure_paral"},
      {battle::kAtRestoreStress, "ParticleDRestore", 24, "sp_bp_cure_stress"},
      {battle::kAtRestoreSleep, "ParticleDRestore", 24, "sp_bp_cure_sleep"},
      {battle::kAtBasicFire, "BP_Flames", 10, ""},
      {battle::kAtBasicWater, "BP_Bubble", 10, ""},
      {battle::kAtBasicCosmos, "BP_Minimeteor", 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    std::set<plat::InstanceId> made;
    std::set<std::string> images;
    int other_particles = 0;
    BattleAttack* a = attack(c.object);
    a->arm(1);
    for (int f = 0; f < frames_of(90); ++f) {
      frames(1);
      rt.each<battle::BP_Particle>([&](battle::BP_Particle& p) {
        if (c.kind == p.kind_name()) {
          made.insert(p.id);
          if (p.sprite_index) images.insert(p.sprite_index->name);
        } else if (std::string(p.kind_name()) != "bfxHit" && std::string(p.kind_name()) != "BP_Rockbreak" &&
                   std::string(p.kind_name()) != "BP_Bubblebreak") {
          ++other_particles;
        }
      });
    }
    EXPECT_EQ(static_cast<int>(made.size()), c.made);
    EXPECT_EQ(other_particles, 0);
    if (!c.image.empty()) {
      EXPECT_EQ(images, std::set<std::string>{c.image});
    }
    rt.destroy(a);
    units(60);
  }
}

// The dragon's five balls spin off 72 degrees apart; the crystals stand
// until the hit at 40 units, then all eight fade out together.
TEST_P(Attacks, DragonBallsTurnFromBallToBallAndCrystalsEndTogether) {
  std::vector<double> directions;
  auto* dragon = static_cast<battle::AT_Basic_Dragon*>(attack(battle::kAtBasicDragon));
  dragon->arm(1);
  std::set<plat::InstanceId> seen;
  for (int f = 0; f < frames_of(30); ++f) {
    frames(1);
    rt.each<battle::BP_DracoBalls>([&](battle::BP_DracoBalls& b) {
      if (seen.insert(b.id).second) directions.push_back(b.direction);
    });
  }
  ASSERT_EQ(directions.size(), 5u);
  // Each ball was seen after its first frame's spin, clockwise by 12 a
  // unit, from 72 degrees past the one before (the first from the angle
  // drawn when the attack was made).
  const auto turn = [](double from, double to) { return std::fmod(to - from + 720, 360); };
  EXPECT_NEAR(turn(dragon->first_direction, directions[0]), std::fmod(72 - 12 * unit() + 360, 360), 1e-6);
  for (size_t i = 1; i < directions.size(); ++i) EXPECT_NEAR(turn(directions[i - 1], directions[i]), 72, 1e-6) << i;

  auto* crystal = static_cast<battle::AT_Basic_Crystal*>(attack(battle::kAtBasicCrystal));
  crystal->arm(1);
  const auto fading = [&] {
    int n = 0;
    for (plat::InstanceId id : crystal->crystals)
      if (const auto* p = rt.get<battle::BP_Crystals>(id); p && p->fading_out()) ++n;
    return n;
  };
  units(40);
  ASSERT_EQ(crystal->crystals.size(), 8u);
  EXPECT_EQ(fading(), 0);
  units(2 * unit());
  EXPECT_EQ(fading(), 8);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, Attacks, ::testing::Values(60, 20));

}  // namespace
