#pragma once
#include "battle/battle_attack.h"

namespace battle {

// The glow of a thrown chromacrystal over its target: two shine rings
// turning at their own paces and a core that swells toward half size. It
// computes nothing, never reports and stays until the room ends.
class AT_Chromacrystal : public BattleAttack {
 public:
  ZL_KIND(AT_Chromacrystal)
  // The core's scale factor and the one it eases toward.
  double glow_scale = 0;
  double glow_goal = 0;
  // The two rings' turns, in degrees.
  double shine_angle_1 = 0;
  double shine_angle_2 = 0;
  bool drawing = false;

  void on_step() override;
  void on_draw() override;

 protected:
  void damage_step() override { drawing = true; }
  void make_step(int k) override;
};

}  // namespace battle
