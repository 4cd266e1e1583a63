/*
 * Fills an ActionParams from one of three sources: the actor's own fields, the skill table's
 * getters or an item's battle fields. Each function sets the same seven fields on a fresh struct,
 * so a field added to ActionParams keeps its default until all three set it.
 */
#include "battle/action_params.h"

#include "platform/rounding.h"

namespace battle {

ActionParams basic_attack_params(const Combatant& actor) {
  ActionParams p;
  // A stage of 3 gives 20 + 10 * 3 = 50.
  p.power = 20 + 10 * plat::round_half_even(actor.stage);
  p.powerkind = kPowerFormula;
  p.precision = kBasicAttackPrecision;
  p.element = actor.type;
  p.basickind = actor.basic_kind;
  p.battlekind = kBattleOffensive;
  p.object = basic_attack_object(actor.type);
  return p;
}

ActionParams skill_action_params(const plat::Value& skill) {
  ActionParams p;
  p.power = skill_get_power(skill);
  p.powerkind = skill_get_powerkind(skill);
  p.precision = skill_get_precission(skill);
  p.element = skill_get_type(skill);
  p.basickind = skill_get_basickind(skill);
  p.battlekind = skill_get_battlekind(skill);
  p.object = skill_get_object(skill);
  return p;
}

ActionParams item_action_params(const ItemBattleFields& item) {
  ActionParams p;
  p.power = item.power;
  p.powerkind = item.powerkind;
  p.precision = kItemPrecision;
  p.element = item.element;
  p.basickind = kBasicNeither;
  p.battlekind = item.battlekind;
  p.object = item.object;
  return p;
}

}  // namespace battle
