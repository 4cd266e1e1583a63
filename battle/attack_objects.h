#pragma once

// Numbers of the attack-animation objects, as the skill and item tables and
// the basic attack name them.

namespace battle {

inline constexpr int kAtChromacrystal = 126;
inline constexpr int kAtBasic = 127;
inline constexpr int kAtBasicGrass = 128;
inline constexpr int kAtBasicPlasma = 129;
inline constexpr int kAtBasicDragon = 130;
inline constexpr int kAtBasicNumen = 131;
inline constexpr int kAtBasicWind = 132;
inline constexpr int kAtBasicSteam = 133;
inline constexpr int kAtBasicNecros = 134;
inline constexpr int kAtBasicCrystal = 135;
inline constexpr int kAtBasicEarth = 136;
inline constexpr int kAtRestoreHp = 137;
inline constexpr int kAtRestoreAp = 138;
inline constexpr int kAtRestorePoison = 139;
inline constexpr int kAtRestoreParal = 140;
inline constexpr int kAtRestoreStress = 141;
inline constexpr int kAtRestoreSleep = 142;
inline constexpr int kAtBasicFire = 143;
inline constexpr int kAtBasicWater = 144;
inline constexpr int kAtBasicCosmos = 145;

// The basic-attack object of an Elemental type: one per element 0 to 11,
// kAtBasic for the plain element, eggs and anything else.
int basic_attack_object(int element);

}  // namespace battle
