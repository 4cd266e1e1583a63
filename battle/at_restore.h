#pragma once
#include "battle/battle_attack.h"

// The restoring animations of the medicines: marks of what is restored
// rising from the target's feet, with the restoring sound at the start.

namespace battle {

// The family; each member names the image of its marks.
class AT_Restore : public BattleAttack {
 public:
  ZL_KIND(AT_Restore)
  // The sound of a restoring animation's start.
  static constexpr int kRestoreSound = 32;

 protected:
  virtual const char* mark_image() const = 0;
  void make_step(int k) override;
  void on_start() override;
};

// HP medicines.
class AT_Restore_HP : public AT_Restore {
 public:
  ZL_KIND(AT_Restore_HP)

 protected:
  const char* mark_image() const override { return "sp_bp_cure_HP"; }
};

// The AP medicine.
class AT_Restore_AP : public AT_Restore {
 public:
  ZL_KIND(AT_Restore_AP)

 protected:
  const char* mark_image() const override { return "sp_bp_cure_AP"; }
};

// The poison cure.
class AT_Restore_Poison : public AT_Restore {
 public:
  ZL_KIND(AT_Restore_Poison)

 protected:
  const char* mark_image() const override { return "sp_bp_cure_poison"; }
};

// The paralysis cure.
class AT_Restore_Paral : public AT_Restore {
 public:
  ZL_KIND(AT_Restore_Paral)

 protected:
  const char* mark_image() const override { return "sp_bp_cure_paral"; }
};

// The confusion cure.
class AT_Restore_Stress : public AT_Restore {
 public:
  ZL_KIND(AT_Restore_Stress)

 protected:
  const char* mark_image() const override { return "sp_bp_cure_stress"; }
};

// The sleep cure.
class AT_Restore_Sleep : public AT_Restore {
 public:
  ZL_KIND(AT_Restore_Sleep)

 protected:
  const char* mark_image() const override { return "sp_bp_cure_sleep"; }
};

}  // namespace battle
