/*
 * Every record field lives in one shared map, zorlet_map, under a key that starts with the
 * Zorlet's id. Reads go through find with a default for absent fields, and writes go through
 * store, so getters and setters must agree on the field name. The stat functions take names
 * without the underscore and add it, while the private helpers expect it to be there. Deletion has
 * no per-record container to drop, so it rebuilds each key and erases it.
 */
#include "creatures/zorlet_record.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/rounding.h"

namespace creatures {

namespace {

// Every single field a record may hold (the indexed skill entries aside).
constexpr std::array<const char*, 37> kRecordFields = {
    "_kind",      "_version",       "_name",          "_stage",        "_LV",
    "_EXP",       "_maxEXP",        "_base_hp",       "_base_ap",      "_base_str",
    "_base_def",  "_base_agi",      "_base_psy",      "_rmaxHP",       "_maxHP",
    "_HP",        "_rmaxAP",        "_maxAP",         "_AP",           "_str",
    "_def",       "_agi",           "_psy",           "_basic_kind",   "_eg",
    "_food_time", "_happiness",     "_nutrition",     "_rescuer",      "_rescuer_id",
    "_skills",    "_equiped_skills", "_status_poison", "_status_paral", "_status_stress",
    "_status_sleep", "_special"};

plat::Value find(int id, const char* field, const plat::Value& def) {
  return frame::zl_map_find(state().zorlet_map, zorlet_key(id, field), def);
}

double find_real(int id, const char* field, double def) { return find(id, field, def).real(); }

// The cast drops the fraction toward zero: a stored 2.9 reads as 2, whereas zorlet_get_stat would
// give 3.
int find_int(int id, const char* field, int def) { return static_cast<int>(find_real(id, field, def)); }

void store(int id, const char* field, const plat::Value& value) {
  frame::zl_map_add(state().zorlet_map, zorlet_key(id, field), value);
}

}  // namespace

std::string zorlet_key(int id, const std::string& field) { return std::to_string(id) + field; }

std::string zorlet_skill_key(int id, int i) { return std::to_string(id) + "_" + std::to_string(i) + "_skill"; }

std::string zorlet_equiped_skill_key(int id, int slot) {
  return std::to_string(id) + "_" + std::to_string(slot) + "_equiped_skill";
}

// The result runs from 0.8 to 1.2: 50 + 50 gives 1.0, and 100 + 100 gives 1.2. Sums outside 0 to
// 200 are clamped, so they cannot leave that range.
double care_factor(double happiness, double nutrition) {
  return 0.8 + 0.4 * std::min(200.0, std::max(0.0, happiness + nutrition)) / 200.0;
}

double zorlet_care_factor(int id) { return care_factor(zorlet_get_happiness(id), zorlet_get_nutrition(id)); }

// Rounding happens on reading only. A stored 59.4 stays 59.4 in the map but reads as 60, so
// writing back a value read here loses the fraction.
double zorlet_get_stat(int id, const std::string& field) {
  return std::ceil(find_real(id, ("_" + field).c_str(), -1));
}

// The joined name is a temporary that lives until store returns, so the pointer must not be kept
// beyond the call.
void zorlet_set_stat(int id, const std::string& field, double value) { store(id, ("_" + field).c_str(), value); }

void zorlet_set_text(int id, const std::string& field, const std::string& text) {
  store(id, ("_" + field).c_str(), text);
}

double zorlet_get_basestat(int id, const std::string& stat) {
  std::string lower = stat;
  // The cast to unsigned char matters because tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return zorlet_get_stat(id, "base_" + lower);
}

int zorlet_get_kind(int id) { return find_int(id, "_kind", -1); }
int zorlet_get_version(int id) { return find_int(id, "_version", 0); }
// The default of -1 means that an id without a record reads as an egg.
int zorlet_get_stage(int id) { return find_int(id, "_stage", -1); }
int zorlet_get_level(int id) { return find_int(id, "_LV", 1); }

std::string zorlet_get_name(int id) {
  if (zorlet_get_stage(id) < 0) return frame::system_string_get("s_egg");
  return find(id, "_name", "????").str();
}

double zorlet_get_happiness(int id) { return find_real(id, "_happiness", 0); }
double zorlet_get_nutrition(int id) { return find_real(id, "_nutrition", 0); }
std::string zorlet_get_rescuername(int id) { return find(id, "_rescuer", "????").str(); }
double zorlet_get_rescuerid(int id) { return find_real(id, "_rescuer_id", -1); }
// Without a stored time the Zorlet counts as fed right now, so no hunger time has built up.
double zorlet_get_foodtime(int id) { return find_real(id, "_food_time", plat::datetime_now()); }
double zorlet_get_hatching(int id) {
  // A cost a damaged save made negative or not a number would pay the
  // player for hatching: such a cost reads as the default.
  constexpr double kDefaultCost = 100000;
  const double cost = find_real(id, "_eg", kDefaultCost);
  // Infinity is turned away as well, while a cost of 0 is kept: -5 reads as 100000, 0 as 0.
  return std::isfinite(cost) && cost >= 0 ? cost : kDefaultCost;
}
int zorlet_get_basicattack(int id) { return find_int(id, "_basic_kind", 0); }
double zorlet_is_special(int id) { return find_real(id, "_special", 0); }
// Halves go to the even neighbour, so 0.5 is stored as 0 and 1.5 as 2. zorlet_get_sprites compares
// the mark with exactly 1.
void zorlet_set_special(int id, double flag) { store(id, "_special", plat::round_half_even(flag)); }

double zorlet_is_poisoned(int id) { return find_real(id, "_status_poison", 0); }
void zorlet_set_poisoned(int id, double flag) { store(id, "_status_poison", flag); }
double zorlet_is_paralyzed(int id) { return find_real(id, "_status_paral", 0); }
void zorlet_set_paralyzed(int id, double flag) { store(id, "_status_paral", flag); }
double zorlet_is_stressed(int id) { return find_real(id, "_status_stress", 0); }
void zorlet_set_stressed(int id, double flag) { store(id, "_status_stress", flag); }
double zorlet_is_sleeping(int id) { return find_real(id, "_status_sleep", 0); }
void zorlet_set_sleeping(int id, double flag) { store(id, "_status_sleep", flag); }

int zorlet_get_skills(int id) { return find_int(id, "_skills", 0); }

int zorlet_get_skill(int id, int i) {
  // Goes to the map directly because the index stands between id and field, a key shape that find
  // does not build.
  return static_cast<int>(frame::zl_map_find(state().zorlet_map, zorlet_skill_key(id, i), -1).real());
}

int zorlet_get_type(int id) {
  return zorletkind_get_type(zorlet_get_kind(id), zorlet_get_stage(id), zorlet_get_version(id));
}

SpriteSet zorlet_get_sprites(int id) {
  // Eggs are settled before the kind table is asked, so the special mark affects the sprites only
  // until hatching.
  if (zorlet_get_stage(id) < 0) return zorlet_is_special(id) == 1 ? kSpecialEggSprites : kPlainEggSprites;
  return zorletkind_get_sprites(zorlet_get_kind(id), zorlet_get_stage(id), zorlet_get_version(id));
}

// Expects an existing record: the maxima are read with a default of -1, and that value would be
// written if they were absent.
void zorlet_healing(int id) {
  zorlet_set_stat(id, "HP", zorlet_get_stat(id, "maxHP"));
  zorlet_set_stat(id, "AP", zorlet_get_stat(id, "maxAP"));
  zorlet_set_paralyzed(id, 0);
  zorlet_set_poisoned(id, 0);
  zorlet_set_sleeping(id, 0);
  zorlet_set_stressed(id, 0);
}

// Removes only the map entries; zorlet_remove takes the id out of the lists and updates the team.
void zorlet_record_delete(int id) {
  plat::KeyedMap* map = plat::map_get(state().zorlet_map);
  if (!map) return;
  // Both counts must be read before the last loop, which erases them too; read later they would be
  // 0 and the indexed entries would stay behind. With 3 learned skills, id 4 loses "4_0_skill" to
  // "4_2_skill".
  const int learned = zorlet_get_skills(id);
  const int equipped = static_cast<int>(find_real(id, "_equiped_skills", 0));
  for (int i = 0; i < learned; ++i) map->erase(zorlet_skill_key(id, i));
  for (int s = 0; s < equipped; ++s) map->erase(zorlet_equiped_skill_key(id, s));
  // A new single field must also be added to kRecordFields, or it would outlive its record.
  for (const char* field : kRecordFields) map->erase(zorlet_key(id, field));
}

}  // namespace creatures
