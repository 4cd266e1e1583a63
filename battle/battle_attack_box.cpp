/*
 * Works out a target's damage box and drawing depth from its image's bounding box and its anchor.
 */
#include "battle/battle_attack_box.h"

#include <utility>

#include "battle/obj_battle_creature.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace battle {

// The right edge is inclusive, hence the 1: edge 40 with origin 16 reaches 25.
double image_right_extent(const plat::Sprite* s) { return s ? s->box_right() + 1 - s->xorigin : 0; }

double image_top_extent(const plat::Sprite* s) { return s ? s->box_top() - s->yorigin : 0; }

AttackBox attack_box_of(const objBattleCreature& target) {
  AttackBox b;
  b.x = target.battle_t_x;
  b.y = target.battle_t_y;
  b.xscale = target.facing();
  b.x1 = b.x2 = b.x;
  b.y1 = b.y2 = b.y;
  // With neither image the box stays a single point at the anchor.
  if (const plat::Sprite* s = target.sp_damage ? target.sp_damage : target.sp_normal) {
    b.x1 = b.x + s->box_left() - s->xorigin;
    b.x2 = b.x + image_right_extent(s);
    b.y1 = b.y + image_top_extent(s);
    b.y2 = b.y + s->box_bottom() + 1 - s->yorigin;
  }
  b.center_x = (b.x1 + b.x2) / 2;
  b.center_y = (b.y1 + b.y2) / 2;
  // Facing left leaves x1 greater than x2.
  if (b.xscale < 0) std::swap(b.x1, b.x2);
  const int h = plat::rt().room_height();
  b.depth = h > 0 ? -(b.y + 1) / h : 0;
  return b;
}

}  // namespace battle
