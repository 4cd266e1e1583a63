#include "creatures/zorlet_growth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_record.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/rounding.h"

namespace creatures {

namespace {

// Each potential with the stat that approaches it, in write order.
struct StatPair {
  const char* potential;
  const char* current;
};
constexpr std::array<StatPair, 6> kStatPairs = {
    {{"hp", "rmaxHP"}, {"ap", "rmaxAP"}, {"str", "str"}, {"def", "def"}, {"agi", "agi"}, {"psy", "psy"}}};

constexpr double kHatchHungerHours = 12;
constexpr int kLevelCap = 100;

// The stat's value after one level step from level L. From level 99 on the
// step would divide by zero or less, so the stat simply takes its target.
double stepped(double current, double target, int level) {
  const double steps = std::max(1, kLevelCap - level);
  return current + plat::round_half_even((target - current) / steps);
}

// A pool (HP or AP) keeps its share of the maximum across the new maximum;
// with no maximum to share it is refilled.
void write_pool(int id, const std::string& name, double new_raw) {
  const double current = zorlet_get_stat(id, name);
  const double max = zorlet_get_stat(id, "max" + name);
  zorlet_set_stat(id, "rmax" + name, new_raw);
  zorlet_set_stat(id, name, max > 0 ? std::ceil(new_raw * current / max) : std::ceil(new_raw));
  zorlet_set_stat(id, "max" + name, std::ceil(new_raw));
}

void level_step(int id) {
  const int level = zorlet_get_level(id);
  zorlet_set_stat(id, "LV", level + 1);
  const double cf = zorlet_care_factor(id);
  std::array<double, kStatPairs.size()> next{};
  for (size_t i = 0; i < kStatPairs.size(); ++i) {
    const double target = zorlet_get_basestat(id, kStatPairs[i].potential) * cf;
    next[i] = stepped(zorlet_get_stat(id, kStatPairs[i].current), target, level);
  }
  write_pool(id, "HP", next[0]);
  write_pool(id, "AP", next[1]);
  for (size_t i = 2; i < kStatPairs.size(); ++i) zorlet_set_stat(id, kStatPairs[i].current, next[i]);
  zorlet_set_stat(id, "maxEXP", std::pow(4.0 + level, 3));
  zorlet_set_stat(id, "EXP", 0);
}

void hatch(int id) {
  zorlet_set_stat(id, "food_time", plat::datetime_inc_hour(plat::datetime_now(), -kHatchHungerHours));
  plat::ValueList* eggs = plat::list_get(state().zorlet_list_eggs);
  if (!eggs) return;
  const int position = eggs->find_index(plat::Value(id));
  if (position >= 0) eggs->erase(position);
}

void rescale_potentials_to_stage_one(int id, int kind, int version) {
  for (const StatPair& pair : kStatPairs) {
    const double ratio = static_cast<double>(zorletkind_get_stat(kind, 1, version, pair.potential)) /
                         zorletkind_get_stat(kind, 0, version, pair.potential);
    zorlet_set_stat(id, std::string("base_") + pair.potential, zorlet_get_basestat(id, pair.potential) * ratio);
  }
}

}  // namespace

void zorlet_levelup(int id, int n) {
  for (int i = 0; i < n; ++i) level_step(id);
}

int zorlet_is_ready_togrow(int id) {
  const int kind = zorlet_get_kind(id), next = zorlet_get_stage(id) + 1, version = zorlet_get_version(id);
  // Nothing to grow into (the last stage, or a kind without it): never
  // ready, whatever level a damaged save holds.
  if (next > 1 || !zorletkind_has_stage(kind, next, version)) return 0;
  return zorlet_get_level(id) >= zorletkind_get_grow_level(kind, next, version) ? 1 : 0;
}

void zorlet_grow(int id) {
  const int stage = zorlet_get_stage(id);
  // Stage 1 is the last one: there is nothing further to grow into.
  if (stage >= 1) return;
  const int kind = zorlet_get_kind(id);
  const int version = zorlet_get_version(id);
  // A kind without the next stage's row (6, 12 and 13 stay at stage 0) has
  // nothing to grow into either: neither the record nor the Zorldex changes.
  if (!zorletkind_has_stage(kind, stage + 1, version)) return;
  zorlet_set_stat(id, "stage", stage + 1);
  if (stage < 0) hatch(id);
  else rescale_potentials_to_stage_one(id, kind, version);
  if (!zorldex_stage_is_registered(kind, stage + 1)) zorldex_register(kind, stage + 1);
}

}  // namespace creatures
