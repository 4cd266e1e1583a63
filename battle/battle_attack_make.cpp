/*
 * Turns an attack object's number into its timing and a new instance, both read from one row of a
 * table. attack_timing and battle_attack_create share the same lookup, so a number gets the steps
 * meant for its class. The new attack has only its object number filled in here; its creator sets
 * the other fields and arms the start.
 */
#include "battle/battle_attack_make.h"

#include "battle/at_basic_attacks.h"
#include "battle/at_chromacrystal.h"
#include "battle/at_restore.h"
#include "battle/attack_objects.h"
#include "platform/runtime.h"

namespace battle {

namespace {

using Maker = BattleAttack* (*)();

// Gives every class the same plain function signature, so a table row can hold its maker.
template <class T>
BattleAttack* make() {
  return plat::rt().create<T>(0, 0);
}

struct Family {
  int object;
  AttackTiming timing;
  Maker maker;
};

// Steps, their interval, the reaction and the report, in units after the
// start. Two rounds 15 apart with a reaction each report 30 after the
// round that would come next.
constexpr AttackTiming kOneHit{1, 0, Reacts::EachStep, 0, 15};
constexpr AttackTiming kTwoRounds{2, 15, Reacts::EachStep, 0, 60};
// Steps at 0, 5, 10, 15 and 20, the reaction at 25, the report at 55.
constexpr AttackTiming kFiveQuick{5, 5, Reacts::Once, 25, 55};
constexpr AttackTiming kRunes{1, 0, Reacts::Once, 52, 82};
constexpr AttackTiming kCrystals{8, 5, Reacts::Once, 40, 70};
// The steps run to 22, so the reaction at 12 comes among them, just after the seventh.
constexpr AttackTiming kRocks{12, 2, Reacts::Once, 12, 54};
constexpr AttackTiming kRestore{6, 5, Reacts::Once, 15, 60};
// The negative report unit keeps the attack from ever reporting.
constexpr AttackTiming kGlow{4, 5, Reacts::Never, 0, -1};

const Family kFamilies[] = {
    {kAtChromacrystal, kGlow, &make<AT_Chromacrystal>},
    {kAtBasic, kOneHit, &make<AT_Basic>},
    {kAtBasicGrass, kTwoRounds, &make<AT_Basic_Grass>},
    {kAtBasicPlasma, kTwoRounds, &make<AT_Basic_Plasma>},
    {kAtBasicDragon, kFiveQuick, &make<AT_Basic_Dragon>},
    {kAtBasicNumen, kRunes, &make<AT_Basic_Numen>},
    {kAtBasicWind, kFiveQuick, &make<AT_Basic_Wind>},
    {kAtBasicSteam, kTwoRounds, &make<AT_Basic_Steam>},
    {kAtBasicNecros, kTwoRounds, &make<AT_Basic_Necros>},
    {kAtBasicCrystal, kCrystals, &make<AT_Basic_Crystal>},
    {kAtBasicEarth, kRocks, &make<AT_Basic_Earth>},
    {kAtRestoreHp, kRestore, &make<AT_Restore_HP>},
    {kAtRestoreAp, kRestore, &make<AT_Restore_AP>},
    {kAtRestorePoison, kRestore, &make<AT_Restore_Poison>},
    {kAtRestoreParal, kRestore, &make<AT_Restore_Paral>},
    {kAtRestoreStress, kRestore, &make<AT_Restore_Stress>},
    {kAtRestoreSleep, kRestore, &make<AT_Restore_Sleep>},
    {kAtBasicFire, kTwoRounds, &make<AT_Basic_Fire>},
    {kAtBasicWater, kTwoRounds, &make<AT_Basic_Water>},
    {kAtBasicCosmos, kTwoRounds, &make<AT_Basic_Cosmos>},
};

const Family& family_of(int object) {
  for (const Family& f : kFamilies)
    if (f.object == object) return f;
  // This ends only because kAtBasic has a row of its own; without that row it would recurse
  // forever.
  return family_of(kAtBasic);
}

bool g_animations = true;

}  // namespace

AttackTiming attack_timing(int object) { return family_of(object).timing; }

BattleAttack* battle_attack_create(int object) {
  const Family& f = family_of(object);
  BattleAttack* a = f.maker();
  // The row's number, not the one asked for: an unknown object becomes kAtBasic, and its later
  // timing lookups agree with its class.
  a->object = f.object;
  return a;
}

void set_attack_animations(bool on) { g_animations = on; }
bool attack_animations() { return g_animations; }

}  // namespace battle
