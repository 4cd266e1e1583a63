#pragma once
#include <vector>

#include "battle/battle_attack.h"

// The basic attacks of the elements (and of the skills of each element):
// one animation family each, their steps made of the rounds of particles
// in bp_rounds.h. Their timings are in battle_attack_make.cpp.

namespace battle {

// The plain element's attack: no particles, one hit reaction at once.
class AT_Basic : public BattleAttack {
 public:
  ZL_KIND(AT_Basic)
};

// Grass: leaves thrown at the centre, two rounds.
class AT_Basic_Grass : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Grass)

 protected:
  void make_step(int k) override;
};

// Plasma: bolts drifting out from the centre, two rounds.
class AT_Basic_Plasma : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Plasma)

 protected:
  void make_step(int k) override;
};

// Dragon: five spinning balls at the centre, each 72 degrees round from
// the one before, from an angle drawn when the attack is made.
class AT_Basic_Dragon : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Dragon)
  // The direction the first ball is turned 72 degrees past.
  double first_direction = 0;
  void on_create() override;

 protected:
  void make_step(int k) override;
};

// Numen: a ring of twelve runes that fly at the centre.
class AT_Basic_Numen : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Numen)

 protected:
  void make_step(int k) override;
};

// Wind: five rounds of slashes at the centre.
class AT_Basic_Wind : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Wind)

 protected:
  void make_step(int k) override;
};

// Steam: puffs at the feet and high, two rounds.
class AT_Basic_Steam : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Steam)

 protected:
  void make_step(int k) override;
};

// Necros: clouds in the box, two rounds.
class AT_Basic_Necros : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Necros)

 protected:
  void make_step(int k) override;
};

// Crystal: eight crystals, at the feet and high in turn, that stand until
// the hit, then all fade out together.
class AT_Basic_Crystal : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Crystal)
  // The crystals made so far.
  std::vector<plat::InstanceId> crystals;

 protected:
  void make_step(int k) override;
  void after_reaction() override;
};

// Earth: twelve rocks, at the feet and high in turn, that rise and break.
class AT_Basic_Earth : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Earth)

 protected:
  void make_step(int k) override;
};

// Fire: flames in the lower part of the box, two rounds.
class AT_Basic_Fire : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Fire)

 protected:
  void make_step(int k) override;
};

// Water: bubbles in the box, two rounds.
class AT_Basic_Water : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Water)

 protected:
  void make_step(int k) override;
};

// Cosmos: meteors falling from beyond the facing top corner, two rounds.
class AT_Basic_Cosmos : public BattleAttack {
 public:
  ZL_KIND(AT_Basic_Cosmos)

 protected:
  void make_step(int k) override;
};

}  // namespace battle
