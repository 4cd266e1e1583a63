/*
 * Keeps the skills' fixed data as compile-time rows and copies it into a keyed map in the battle
 * state, from which the getters answer. skills_load must run first, since it creates that map and
 * fills it in two passes, first the general fields and then the stat modifiers. Writers and
 * getters share the same Field constants, so the key and the value for an absent entry are each
 * defined in one place. Getters take a plat::Value and look the key up anew on each call.
 */
#include "battle/skill_table.h"

#include <array>
#include <cstddef>

#include "battle/attack_objects.h"
#include "battle/elements.h"
#include "battle/state.h"
#include "creatures/table_keys.h"
#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "platform/containers.h"

namespace battle {

namespace {

// One stored field: its key suffix and what a read gives when it is absent.
struct Field {
  const char* key;
  int absent;
};

// The second value is the answer for a skill without that entry, not a default for the rows below:
// an id outside the table reads as costing 100 AP with power 20.
constexpr Field kIcon{"_icon", -1};
constexpr Field kAP{"_AP", 100};
constexpr Field kPower{"_power", 20};
constexpr Field kPowerKind{"_powerkind", kPowerGraded};
constexpr Field kBattleKind{"_battlekind", kBattleOffensive};
constexpr Field kPrecision{"_precission", 35};
constexpr Field kBasicKind{"_basickind", kBasicNeither};
constexpr Field kType{"_type", kBasic};
constexpr Field kTarget{"_target", kTargetOneOpponent};
constexpr Field kObject{"_obj", kAtBasic};
constexpr Field kHpRestore{"_HP_restore", 0};
constexpr Field kApRestore{"_AP_restore", 0};
constexpr Field kHpAbsorb{"_HP_absorb", 0};

// The seven status chances in the order they are written.
constexpr std::array<Field, 7> kStatusRates = {{{"_conf_rate", 0},
                                                {"_sleep_rate", 0},
                                                {"_paral_rate", 0},
                                                {"_poison_rate", 0},
                                                {"_pain_rate", 0},
                                                {"_mute_rate", 0},
                                                {"_manipulation_rate", 0}}};
// These are positions in kStatusRates, so both must keep the same order, as must the rates array
// built in write_skill.
enum StatusIndex { kConf, kSleep, kParal, kPoison, kPain, kMute, kManipulation };

// The six modified stats, each with a chance and a step.
constexpr std::array<Field, 6> kBonusRates = {{{"_bonus_str_rate", 0},
                                               {"_bonus_psy_rate", 0},
                                               {"_bonus_def_rate", 0},
                                               {"_bonus_agi_rate", 0},
                                               {"_bonus_dex_rate", 0},
                                               {"_bonus_avd_rate", 0}}};
constexpr std::array<Field, 6> kBonusSteps = {
    {{"_bonus_str", 0}, {"_bonus_psy", 0}, {"_bonus_def", 0}, {"_bonus_agi", 0}, {"_bonus_dex", 0}, {"_bonus_avd", 0}}};
// Positions in kBonusRates and kBonusSteps alike, and the order of the two arrays in ModifierRow.
// Moving one entry without the others would pair a stat with another stat's numbers.
enum StatIndex { kStr, kPsy, kDef, kAgi, kDex, kAvd };

// How a row stores its status chances: all seven (zeros included), or only
// those that are not zero.
enum class Chances { All, NonZero };

// One skill; its icon is its id and its animation is the basic-attack
// object of its element.
struct SkillRow {
  // The rows below fill these members by position, so reordering them silently changes the meaning
  // of every row.
  int ap, power, powerkind, battlekind, precision, basickind, type, target;
  int conf, sleep, paral, poison;
  Chances chances;
};

// Short names that keep the storage column of the table narrow.
constexpr Chances A = Chances::All;
constexpr Chances Z = Chances::NonZero;

// A row's position is its skill id, so a row inserted in the middle renumbers all after it and
// breaks the ids in kModifierRows. Row 3, for example, costs 5 AP, has power 15 and precision 45,
// and carries a sleep chance of 100.
constexpr std::array<SkillRow, kGameSkills> kSkills = {{
    // AP, power, power kind, battle kind, precision, basic kind, element,
    // target; confusion, sleep, paralysis and poison chances; storage.
    {5, 25, 0, 0, 100, 0, kWind, 1, 0, 0, 30, 0, A},          // 0
    {7, 35, 0, 0, 80, 1, kFire, 1, 30, 0, 0, 0, A},           // 1
    {10, 40, 0, 0, 100, 0, kNecros, 1, 0, 0, 0, 50, A},       // 2
    {5, 15, 2, 0, 45, 1, kWater, 1, 0, 100, 0, 0, A},         // 3
    {2, 0, 3, 1, 100, -2, kDragon, 0, 0, 0, 0, 0, A},         // 4
    {3, 15, 0, 0, 100, 1, kCrystal, 1, 0, 0, 0, 0, Z},        // 5
    {3, 15, 0, 0, 100, 0, kDragon, 1, 0, 0, 0, 0, Z},         // 6
    {3, 15, 0, 0, 100, 0, kNecros, 1, 0, 0, 0, 20, Z},        // 7
    {3, 15, 0, 0, 100, 1, kNecros, 1, 0, 0, 0, 15, Z},        // 8
    {3, 15, 0, 0, 100, 1, kFire, 1, 0, 0, 0, 0, Z},           // 9
    {3, 15, 0, 0, 100, 1, kEarth, 1, 0, 0, 0, 0, Z},          // 10
    {2, 0, 3, 1, 100, -2, kGrass, 0, 0, 0, 0, 0, A},          // 11
    {2, 0, 3, 1, 100, -2, kSteam, 0, 0, 0, 0, 0, A},          // 12
    {2, 0, 3, 2, 90, -2, kNecros, 1, 0, 0, 0, 0, A},          // 13
    {5, 0, 3, 2, 60, -2, kNecros, 1, 0, 0, 0, 100, A},        // 14
    {5, 0, 3, 2, 60, -2, kNumen, 1, 100, 0, 0, 0, A},         // 15
    {9, 40, 0, 0, 95, 1, kPlasma, 1, 0, 0, 0, 0, Z},          // 16
    {5, 0, 3, 2, 60, -2, kWind, 1, 0, 100, 0, 0, A},          // 17
    {7, 0, 3, 2, 50, -2, kDragon, -2, 0, 0, 100, 0, A},       // 18
    {12, 35, 0, 0, 95, 1, kCosmos, -2, 0, 0, 0, 0, Z},        // 19
    {15, 40, 0, 0, 90, 1, kWater, -3, 0, 0, 0, 0, Z},         // 20
    {15, 40, 0, 0, 30, 0, kNumen, -3, 0, 0, 0, 0, Z},         // 21
    {13, 0, 3, 2, 100, -2, kEarth, -3, 100, 0, 0, 0, A},      // 22
    {15, 50, 0, 0, 90, 1, kNecros, 1, 0, 0, 0, 70, Z},        // 23
    {9, 30, 0, 0, 95, 1, kNecros, 1, 0, 0, 50, 50, Z},        // 24
    {12, 0, 3, 2, 50, -2, kNecros, -2, 100, 100, 0, 100, A},  // 25
}};

// The skills that change modifiers store all twelve modifier fields.
struct ModifierRow {
  // The id of a row in kSkills; the modifiers are stored in addition to that row's own fields.
  int skill;
  std::array<int, 6> rates;  // str, psy, def, agi, dex, avd
  std::array<int, 6> steps;
};

// Skill 4 has a chance of 100 to change str by +1 and the same chance to change agi by -1; its
// other four stats have chance and step 0.
constexpr std::array<ModifierRow, 4> kModifierRows = {{
    {4, {100, 0, 0, 100, 0, 0}, {1, 0, 0, -1, 0, 0}},
    {11, {0, 0, 100, 0, 0, 100}, {0, 0, 1, 0, 0, -1}},
    {12, {0, 0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 1}},
    {13, {0, 0, 0, 0, 100, 0}, {0, 0, 0, 0, -1, 0}},
}};

// Both write and read build their keys here, which guarantees that a getter looks where the loader
// stored.
std::string field_key(const plat::Value& skill, const Field& f) { return creatures::kind_row_key(skill, f.key); }

void write(int id, const Field& f, int value) { frame::zl_map_add(state().skill_map, field_key(id, f), value); }

int read(const plat::Value& skill, const Field& f) {
  // The map hands back a general value, so the number is taken as a real and cut to an int. When
  // the key is missing, f.absent takes the same path.
  return static_cast<int>(frame::zl_map_find(state().skill_map, field_key(skill, f), f.absent).real());
}

void write_skill(int id, const SkillRow& r) {
  write(id, kIcon, id);
  write(id, kAP, r.ap);
  write(id, kPower, r.power);
  write(id, kPowerKind, r.powerkind);
  write(id, kBattleKind, r.battlekind);
  write(id, kPrecision, r.precision);
  write(id, kBasicKind, r.basickind);
  write(id, kType, r.type);
  write(id, kTarget, r.target);
  // The animation object is worked out from the element, so changing a row's element changes its
  // animation too.
  write(id, kObject, basic_attack_object(r.type));
  // The rows have no columns for pain, mute and manipulation, so these three are 0 for every
  // skill.
  const std::array<int, 7> rates = {r.conf, r.sleep, r.paral, r.poison, 0, 0, 0};
  // Row 7 stores just its poison chance of 20, while row 0 stores all seven, six of them 0. The
  // getters answer alike in both cases, because an absent chance reads as 0; only the set of keys
  // in the map differs.
  for (size_t i = 0; i < rates.size(); ++i)
    if (r.chances == Chances::All || rates[i] != 0) write(id, kStatusRates[i], rates[i]);
}

// Stores zeros as well, so a skill listed here gets all twelve keys. A skill not listed gets none
// and reads as 0 for each through the absent values.
void write_modifiers(const ModifierRow& r) {
  for (size_t i = 0; i < kBonusRates.size(); ++i) {
    write(r.skill, kBonusRates[i], r.rates[i]);
    write(r.skill, kBonusSteps[i], r.steps[i]);
  }
}

}  // namespace

void skills_load() {
  // The old map is released while its handle is still held, before the next line overwrites it.
  // Starting again from an empty map keeps entries of an earlier load from lingering.
  plat::map_destroy(state().skill_map);
  state().skill_map = plat::map_create();
  for (int id = 0; id < kGameSkills; ++id) write_skill(id, kSkills[static_cast<size_t>(id)]);
  // This pass uses other key suffixes than the first, so it adds to the rows without replacing
  // anything in them.
  for (const ModifierRow& r : kModifierRows) write_modifiers(r);
}

// The stored icon is the skill id, and the result is one higher: skill 0 gives 1, skill 25 gives
// 26. A skill without an entry reads -1 and gives 0, which no table skill does.
int skill_get_icon(const plat::Value& skill) { return read(skill, kIcon) + 1; }
int skill_get_AP(const plat::Value& skill) { return read(skill, kAP); }
int skill_get_power(const plat::Value& skill) { return read(skill, kPower); }
int skill_get_powerkind(const plat::Value& skill) { return read(skill, kPowerKind); }
int skill_get_battlekind(const plat::Value& skill) { return read(skill, kBattleKind); }
int skill_get_precission(const plat::Value& skill) { return read(skill, kPrecision); }
int skill_get_basickind(const plat::Value& skill) { return read(skill, kBasicKind); }
int skill_get_type(const plat::Value& skill) { return read(skill, kType); }
// Returns the stored code unchanged, and it can be negative: skill 18 gives -2 and skill 20 gives
// -3.
int skill_get_target(const plat::Value& skill) { return read(skill, kTarget); }
int skill_get_object(const plat::Value& skill) { return read(skill, kObject); }
int skill_get_hp_restore(const plat::Value& skill) { return read(skill, kHpRestore); }
int skill_get_ap_restore(const plat::Value& skill) { return read(skill, kApRestore); }
int skill_get_hp_absorb(const plat::Value& skill) { return read(skill, kHpAbsorb); }

int skill_get_conf_rate(const plat::Value& skill) { return read(skill, kStatusRates[kConf]); }
int skill_get_sleep_rate(const plat::Value& skill) { return read(skill, kStatusRates[kSleep]); }
int skill_get_paral_rate(const plat::Value& skill) { return read(skill, kStatusRates[kParal]); }
int skill_get_poison_rate(const plat::Value& skill) { return read(skill, kStatusRates[kPoison]); }
int skill_get_pain_rate(const plat::Value& skill) { return read(skill, kStatusRates[kPain]); }
int skill_get_mute_rate(const plat::Value& skill) { return read(skill, kStatusRates[kMute]); }
int skill_get_manipulation_rate(const plat::Value& skill) { return read(skill, kStatusRates[kManipulation]); }

// Each stat has a pair of getters, one for the chance and one for the signed step. Skill 13
// answers 100 for the dex chance and -1 for the dex step.
int skill_get_bonus_str_rate(const plat::Value& skill) { return read(skill, kBonusRates[kStr]); }
int skill_get_bonus_str(const plat::Value& skill) { return read(skill, kBonusSteps[kStr]); }
int skill_get_bonus_psy_rate(const plat::Value& skill) { return read(skill, kBonusRates[kPsy]); }
int skill_get_bonus_psy(const plat::Value& skill) { return read(skill, kBonusSteps[kPsy]); }
int skill_get_bonus_def_rate(const plat::Value& skill) { return read(skill, kBonusRates[kDef]); }
int skill_get_bonus_def(const plat::Value& skill) { return read(skill, kBonusSteps[kDef]); }
int skill_get_bonus_agi_rate(const plat::Value& skill) { return read(skill, kBonusRates[kAgi]); }
int skill_get_bonus_agi(const plat::Value& skill) { return read(skill, kBonusSteps[kAgi]); }
int skill_get_bonus_dex_rate(const plat::Value& skill) { return read(skill, kBonusRates[kDex]); }
int skill_get_bonus_dex(const plat::Value& skill) { return read(skill, kBonusSteps[kDex]); }
int skill_get_bonus_avd_rate(const plat::Value& skill) { return read(skill, kBonusRates[kAvd]); }
int skill_get_bonus_avd(const plat::Value& skill) { return read(skill, kBonusSteps[kAvd]); }

// Only the key is built here, without a look at the skill map, so it works before skills_load and
// for ids outside the table.
std::string skill_name_key(const plat::Value& skill) { return "skill_name_" + creatures::key_piece(skill); }
std::string skill_desc_key(const plat::Value& skill) { return "skill_desc_" + creatures::key_piece(skill); }
std::string skill_get_name(const plat::Value& skill) { return frame::system_string_get(skill_name_key(skill)); }
std::string skill_get_desc(const plat::Value& skill) { return frame::system_string_get(skill_desc_key(skill)); }

}  // namespace battle
