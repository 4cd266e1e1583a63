#pragma once
#include <string>

#include "platform/value.h"

// The skill table: the 26 skills (ids 0 to 25) as keyed fields
// "<id>_<field>" in skill_map. Every read names a default, so an unknown
// id (a rival's empty slot reads -1) gives a harmless plain skill. Ids may
// be given as numbers or as their decimal text.

namespace battle {

// Number of skills (ids 0 to 25).
inline constexpr int kGameSkills = 26;

// Power kinds: how an action's damage is worked out.
inline constexpr int kPowerFormula = 0;  // the damage formula
inline constexpr int kPowerGraded = 1;   // fixed damage, graded damage texts
inline constexpr int kPowerPlain = 2;    // fixed damage, plain damage text
inline constexpr int kPowerNone = 3;     // no damage

// Battle kinds: what an action does to its target.
inline constexpr int kBattleOffensive = 0;
inline constexpr int kBattleRestoring = 1;
inline constexpr int kBattleStatusOnly = 2;

// Basic attack kinds: which stats an action sets against each other.
inline constexpr int kBasicPhysical = 0;
inline constexpr int kBasicMental = 1;
inline constexpr int kBasicNeither = -2;

// Skill targets.
inline constexpr int kTargetOneOpponent = 1;
inline constexpr int kTargetOneAlly = 0;
inline constexpr int kTargetOwnSide = -1;
inline constexpr int kTargetOtherSide = -2;
inline constexpr int kTargetEverybody = -3;

// Creates skill_map and writes every skill's fields; a second call rebuilds
// it.
void skills_load();

// The frame of the skill-icon strip: the stored icon plus 1 (0 when the
// skill is unknown).
int skill_get_icon(const plat::Value& skill);
// The AP the actor pays (100).
int skill_get_AP(const plat::Value& skill);
// The power: percent for the damage formula, else the fixed damage (20).
int skill_get_power(const plat::Value& skill);
// The power kind (1).
int skill_get_powerkind(const plat::Value& skill);
// The battle kind (0).
int skill_get_battlekind(const plat::Value& skill);
// The hit factor in percent (35).
int skill_get_precission(const plat::Value& skill);
// The Basic attack kind (-2).
int skill_get_basickind(const plat::Value& skill);
// The Elemental type of the attack (12).
int skill_get_type(const plat::Value& skill);
// The Skill target (1).
int skill_get_target(const plat::Value& skill);
// The attack-animation object number (127).
int skill_get_object(const plat::Value& skill);
// HP and AP given to a living target after a hit (0; no skill stores them).
int skill_get_hp_restore(const plat::Value& skill);
int skill_get_ap_restore(const plat::Value& skill);
// Read by the effect step, without effect (0).
int skill_get_hp_absorb(const plat::Value& skill);
// Status chances in percent; a negative value cures (0).
int skill_get_conf_rate(const plat::Value& skill);
int skill_get_sleep_rate(const plat::Value& skill);
int skill_get_paral_rate(const plat::Value& skill);
int skill_get_poison_rate(const plat::Value& skill);
int skill_get_pain_rate(const plat::Value& skill);
int skill_get_mute_rate(const plat::Value& skill);
int skill_get_manipulation_rate(const plat::Value& skill);
// Modifier chances in percent and the steps added when they succeed (0).
int skill_get_bonus_str_rate(const plat::Value& skill);
int skill_get_bonus_str(const plat::Value& skill);
int skill_get_bonus_psy_rate(const plat::Value& skill);
int skill_get_bonus_psy(const plat::Value& skill);
int skill_get_bonus_def_rate(const plat::Value& skill);
int skill_get_bonus_def(const plat::Value& skill);
int skill_get_bonus_agi_rate(const plat::Value& skill);
int skill_get_bonus_agi(const plat::Value& skill);
int skill_get_bonus_dex_rate(const plat::Value& skill);
int skill_get_bonus_dex(const plat::Value& skill);
int skill_get_bonus_avd_rate(const plat::Value& skill);
int skill_get_bonus_avd(const plat::Value& skill);

// The UI text keys "skill_name_<id>" and "skill_desc_<id>".
std::string skill_name_key(const plat::Value& skill);
std::string skill_desc_key(const plat::Value& skill);
// The shown name and description; "????" when the text is missing.
std::string skill_get_name(const plat::Value& skill);
std::string skill_get_desc(const plat::Value& skill);

}  // namespace battle
