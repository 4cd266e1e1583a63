/*
 * Builds a complete egg record step by step under the id in zorletMaxID, then publishes it in the
 * lists and advances the id. The identity comes first because the stat rolls read happiness and
 * nutrition back from the record. The random draws run in a fixed order, potentials, Basic attack
 * kind, hatch cost, so moving a call changes which draw feeds which value. Both public functions
 * share this path and differ only in the special mark.
 */
#include "creatures/zorlet_creation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "creatures/player.h"
#include "creatures/kind_table.h"
#include "creatures/skill_learning.h"
#include "creatures/state.h"
#include "creatures/table_keys.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "platform/datetime.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace creatures {

namespace {

// Potentials are rolled in this order; a stat starts at 15 % of its
// potential (times the Care factor).
constexpr std::array<const char*, 6> kPotentials = {"hp", "ap", "str", "def", "agi", "psy"};
constexpr double kStartShare = 0.15;
constexpr double kStartHappiness = 5;
constexpr double kStartNutrition = 5;
constexpr double kStartMaxExp = 125;
constexpr double kFoodTimeDaysAgo = 12;

// HP potential is five times the kind's stat. With a base of 60 and a draw of 40 the factor is
// 0.99, so "hp" gives 297 and another stat 59.4.
double roll_potential(double kind, double version, const char* stat) {
  const double factor = 0.95 + plat::rules_random().real(100) / 1000.0;
  const double base = zorletkind_get_stat(kind, 0, version, stat);
  return std::string(stat) == "hp" ? base * 5 * factor : base * factor;
}

// HP and AP keep a raw maximum (moved by level-ups), its ceiling and the
// current value.
void set_pool(int id, const std::string& name, double potential, double cf) {
  // A new egg has a Care factor of 0.82, so a potential of 297 gives 297 x 0.15 x 0.82 = 36.531,
  // stored as 37.
  const double raw = plat::round_half_even(potential * kStartShare * cf);
  zorlet_set_stat(id, "rmax" + name, raw);
  zorlet_set_stat(id, "max" + name, std::ceil(raw));
  zorlet_set_stat(id, name, std::ceil(raw));
}

void roll_stats(int id, double kind, double version) {
  std::array<double, kPotentials.size()> potential{};
  for (size_t i = 0; i < kPotentials.size(); ++i) {
    potential[i] = roll_potential(kind, version, kPotentials[i]);
    zorlet_set_stat(id, std::string("base_") + kPotentials[i], potential[i]);
  }
  // Needs the happiness and nutrition from write_identity; without them both would read as 0 and
  // the factor would be 0.8 instead of 0.82.
  const double cf = zorlet_care_factor(id);
  set_pool(id, "HP", potential[0], cf);
  set_pool(id, "AP", potential[1], cf);
  for (size_t i = 2; i < kPotentials.size(); ++i)
    zorlet_set_stat(id, kPotentials[i], plat::round_half_even(potential[i] * kStartShare * cf));
}

// With a base of 200 the draw is scaled to 50; a draw of 30 gives 10 + 230 = 240.
double roll_hatch_cost(double kind, double version) {
  const double base = zorletkind_get_hatching(kind, version);
  return 10 + plat::round_half_even(base + plat::rules_random().real(base / 4));
}

void learn_innate_skills(int id, double kind, double version) {
  // The egg is at stage -1, so its skills are taken from the stage 0 row, and only those with a
  // learning level of 1 or less.
  const int entries = zorletkind_get_skills(kind, 0, version);
  for (int i = 0; i < entries; ++i)
    if (zorletkind_get_skill_level(kind, 0, version, i) <= 1)
      zorlet_add_skill(id, zorletkind_get_skill_id(kind, 0, version, i));
}

void write_identity(int id, double kind, double version) {
  zorlet_set_stat(id, "kind", kind);
  zorlet_set_text(id, "name", zorletkind_get_name(kind));
  zorlet_set_stat(id, "version", version);
  zorlet_set_stat(id, "LV", 1);
  zorlet_set_stat(id, "stage", -1);
  zorlet_set_text(id, "rescuer", player_rescuer());
  zorlet_set_stat(id, "rescuer_id", player_rescuer_id());
  zorlet_set_stat(id, "happiness", kStartHappiness);
  zorlet_set_stat(id, "nutrition", kStartNutrition);
}

void create(const plat::Value& kind_arg, const plat::Value& version_arg, bool special) {
  const int id = state().zorletMaxID;
  // Because 0.0 is the first argument, a value that is not a number also becomes 0, just as a
  // negative one does.
  const double kind = std::max(0.0, kind_arg.number());
  const double version = std::max(0.0, version_arg.number());
  write_identity(id, kind, version);
  roll_stats(id, kind, version);
  zorlet_set_stat(id, "maxEXP", kStartMaxExp);
  zorlet_set_stat(id, "EXP", 0);
  zorlet_set_stat(id, "basic_kind", zorletkind_get_basicattack(kind, version));
  zorlet_set_stat(id, "eg", roll_hatch_cost(kind, version));
  // Only a starting value: hatching in zorlet_grow writes a new meal time.
  zorlet_set_stat(id, "food_time", plat::datetime_now() - kFoodTimeDaysAgo);
  // Both counts are zeroed before any skill is learned; doing it afterwards would wipe the count
  // that zorlet_record_delete uses to find the skill entries.
  zorlet_set_stat(id, "skills", 0);
  zorlet_set_stat(id, "equiped_skills", 0);
  learn_innate_skills(id, kind, version);
  zorlet_set_poisoned(id, 0);
  zorlet_set_paralyzed(id, 0);
  zorlet_set_stressed(id, 0);
  zorlet_set_sleeping(id, 0);
  // Other eggs get no such field, and its absence reads as 0.
  if (special) zorlet_set_stat(id, "special", 1);
  zorlet_list_insert_new(id);
  // Advanced last, so every step above works on the same id.
  state().zorletMaxID += 1;
}

}  // namespace

void zorlet_new(const plat::Value& kind, const plat::Value& version) { create(kind, version, false); }

void zorlet_new_special(const plat::Value& kind, const plat::Value& version) { create(kind, version, true); }

}  // namespace creatures
