#pragma once

// Elemental types: the element code of kinds, monsters, skills and items,
// and the rows and columns of the Type matrix.

namespace battle {

inline constexpr int kWater = 0;
inline constexpr int kFire = 1;
inline constexpr int kEarth = 2;
inline constexpr int kWind = 3;
inline constexpr int kGrass = 4;
inline constexpr int kPlasma = 5;
inline constexpr int kSteam = 6;
inline constexpr int kCosmos = 7;
inline constexpr int kCrystal = 8;
inline constexpr int kNumen = 9;
inline constexpr int kNecros = 10;
inline constexpr int kDragon = 11;
// The plain element: neutral against everything.
inline constexpr int kBasic = 12;
// What eggs and unknown kinds read; neutral like kBasic.
inline constexpr int kNoElement = 13;
// The elements 0 to 11 that the Type matrix sets against each other.
inline constexpr int kMatrixElements = 12;

}  // namespace battle
