/*
 * Looks a filter code up in a table of small tests to decide whether a tile is dimmed; the lookup
 * handles eggs itself, so the tests have to judge hatched Zorlets only.
 */
#include "creature_screens/zorlet_button_filter.h"

namespace creature_screens {

namespace {

constexpr double kHungryHours = 7;

// For code 0, which therefore dims eggs alone.
bool none(const FilterSubject&) { return false; }
// A meal exactly 7 hours ago no longer counts, so that Zorlet stays bright.
bool fed_lately(const FilterSubject& z) { return z.hours_fed < kHungryHours; }
bool hp_full(const FilterSubject& z) { return z.hp_full; }
bool ap_full(const FilterSubject& z) { return z.ap_full; }
bool not_paralysed(const FilterSubject& z) { return !z.status[kSlotParalysis]; }
bool not_poisoned(const FilterSubject& z) { return !z.status[kSlotPoison]; }
bool not_stressed(const FilterSubject& z) { return !z.status[kSlotStress]; }
bool not_asleep(const FilterSubject& z) { return !z.status[kSlotSleep]; }
bool in_perfect_shape(const FilterSubject& z) {
  for (bool s : z.status)
    if (s) return false;
  return z.hp_full && z.ap_full;
}

// Each code with a rule dims every egg and the hatched Zorlets its test names.
struct Rule {
  int code;
  bool (*dims_hatched)(const FilterSubject&);
};
constexpr Rule kRules[] = {
    {0, none},          {2, fed_lately},   {3, hp_full},      {4, ap_full},           {5, not_paralysed},
    {6, not_poisoned}, {7, not_stressed}, {8, not_asleep}, {9, in_perfect_shape},
};

}  // namespace

bool zorlet_filter_dims(int code, const FilterSubject& z) {
  for (const Rule& r : kRules)
    if (r.code == code) return z.egg || r.dims_hatched(z);
  // Codes such as kNoFilter and 1 end here, where even an egg stays bright.
  return false;
}

}  // namespace creature_screens
