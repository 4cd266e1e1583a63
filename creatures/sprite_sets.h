#pragma once
#include <array>

#include "platform/value.h"

// Zorlet sprite sets: five pose images per kind, version and stage, plus a
// shadow, kept as sprite ids in zorlet_kind_map; eggs use fixed sets.

namespace creatures {

// A Zorlet sprite set: mini icon, normal, eyes, damage, attack (indexes 0-4).
using SpriteSet = std::array<int, 5>;

// The sprite id that stands for no sprite.
inline constexpr int kNoSprite = -1;
// The standard shadow, shared by most rows and drawn under every egg.
inline constexpr int kShadowStandard = 6;
// The second shadow (kinds 0, 9 and 15 at stage 1).
inline constexpr int kShadowWide = 12008;
// The shadow of kind 5 version 1 at stage 1.
inline constexpr int kShadowKind5Version1 = 12009;
// Egg icon and egg figure, and the same for the special egg.
inline constexpr int kSpriteEggIcon = 12000;
inline constexpr int kSpriteEggFigure = 12001;
inline constexpr int kSpriteSpecialEggIcon = 12002;
inline constexpr int kSpriteSpecialEggFigure = 12003;
// The set of a plain egg: its icon, then its figure four times.
inline constexpr SpriteSet kPlainEggSprites{kSpriteEggIcon, kSpriteEggFigure, kSpriteEggFigure,
                                            kSpriteEggFigure, kSpriteEggFigure};
// The set of a special egg.
inline constexpr SpriteSet kSpecialEggSprites{kSpriteSpecialEggIcon, kSpriteSpecialEggFigure,
                                              kSpriteSpecialEggFigure, kSpriteSpecialEggFigure,
                                              kSpriteSpecialEggFigure};

// The sprite set of a kind at a stage and version: the plain egg set for a
// stage below -0.5 (the map is not read), else the row's five ids, -1 each
// when absent. Stage before version.
SpriteSet zorletkind_get_sprites(const plat::Value& kind, const plat::Value& stage, const plat::Value& version);
// The row's shadow, or the standard shadow when absent.
int zorletkind_get_shadow(const plat::Value& kind, const plat::Value& stage, const plat::Value& version);
// Adds the six sprite keys of every stage row to zorlet_kind_map.
void zorlets_sprites_load();

}  // namespace creatures
