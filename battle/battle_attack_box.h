#pragma once
#include "battle/bp_rounds.h"

namespace plat {
struct Sprite;
}

namespace battle {

class objBattleCreature;

// How far an image reaches right of its origin (0 for none).
double image_right_extent(const plat::Sprite* s);
// How far an image's top lies above its origin, as a negative height.
double image_top_extent(const plat::Sprite* s);

// The damage box of a target figure: the bounding box of its damage pose
// placed at its anchor (battle_t_x, battle_t_y) without mirroring, with x2
// on the side it faces, and the depth just in front of it.
AttackBox attack_box_of(const objBattleCreature& target);

}  // namespace battle
