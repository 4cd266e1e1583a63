#pragma once
#include <string>

#include "creatures/sprite_sets.h"

// The Zorlet record: one owned Zorlet's fields in zorlet_map under
// "<id>_<field>". Reads never fail: an absent field reads its default.

namespace creatures {

// The record key of a field given with its leading underscore ("3_kind").
std::string zorlet_key(int id, const std::string& field);
// The key of learned skill i ("3_0_skill").
std::string zorlet_skill_key(int id, int i);
// The key of equipped slot s ("3_0_equiped_skill").
std::string zorlet_equiped_skill_key(int id, int slot);

// The Care factor: 0.8 + 0.4 x min(200, max(0, happiness + nutrition)) / 200.
double care_factor(double happiness, double nutrition);
// The Care factor of the Zorlet's stored happiness and nutrition.
double zorlet_care_factor(int id);

// A stat named without its underscore ("HP", "maxAP", "str"), as the
// ceiling of the stored value; -1 when absent.
double zorlet_get_stat(int id, const std::string& field);
// Writes a field named without its underscore, unchanged.
void zorlet_set_stat(int id, const std::string& field, double value);
// Writes a text field named without its underscore ("name", "rescuer").
void zorlet_set_text(int id, const std::string& field, const std::string& text);
// A potential ("hp" .. "psy", any case) as its ceiling; -1 when absent.
double zorlet_get_basestat(int id, const std::string& stat);

// The kind; -1 when absent.
int zorlet_get_kind(int id);
// The version; 0 when absent.
int zorlet_get_version(int id);
// The stage (-1 egg, 0, 1); -1 when absent.
int zorlet_get_stage(int id);
// The level; 1 when absent.
int zorlet_get_level(int id);
// The name, or the UI text "s_egg" while the Zorlet is an egg; "????" when absent.
std::string zorlet_get_name(int id);
// Happiness, 0 to 100; 0 when absent.
double zorlet_get_happiness(int id);
// Nutrition, 0 to 100; 0 when absent.
double zorlet_get_nutrition(int id);
// The name of the player who obtained it; "????" when absent.
std::string zorlet_get_rescuername(int id);
// That player's server id; -1 when absent.
double zorlet_get_rescuerid(int id);
// The date-time of the last meal; the current date-time when absent.
double zorlet_get_foodtime(int id);
// The magma gems this egg costs to hatch; 100000 when absent.
double zorlet_get_hatching(int id);
// The Basic attack kind (0 physical, 1 mental); 0 when absent.
int zorlet_get_basicattack(int id);
// The special-egg mark; 0 when absent.
double zorlet_is_special(int id);
// Stores the special-egg mark taken to the nearest whole number.
void zorlet_set_special(int id, double flag);

// Persistent status flags (0 when absent); the setters store the flag unchanged.
double zorlet_is_poisoned(int id);
void zorlet_set_poisoned(int id, double flag);
double zorlet_is_paralyzed(int id);
void zorlet_set_paralyzed(int id, double flag);
double zorlet_is_stressed(int id);
void zorlet_set_stressed(int id, double flag);
double zorlet_is_sleeping(int id);
void zorlet_set_sleeping(int id, double flag);

// The number of learned skills; 0 when absent.
int zorlet_get_skills(int id);
// The skill id learned in place i; -1 when absent.
int zorlet_get_skill(int id, int i);

// The Elemental type of the Zorlet's kind, stage and version (13 for an egg).
int zorlet_get_type(int id);
// The plain or special egg set while an egg, else the kind's set.
SpriteSet zorlet_get_sprites(int id);

// Full healing: HP and AP to their maxima, the four statuses cleared.
void zorlet_healing(int id);
// Deletes every field of the record, learned and equipped entries included.
void zorlet_record_delete(int id);

}  // namespace creatures
