#pragma once
#include <string>

#include "platform/value.h"

// The Zorlet kind table: fixed data of the 20 kinds, read only through these
// lookups, each with a fixed default for an entry the table lacks. Kind,
// stage and version may be given as numbers or as their decimal text.

namespace creatures {

// Number of Zorlet kinds (0 to 19).
inline constexpr int kZorletKinds = 20;
// The Elemental type a missing stage row reads (every egg shows it).
inline constexpr int kTypeUnknown = 13;

// A stage stat ("hp", "ap", "str", "psy", "def", "agi", "lck", "dex", "avd");
// -1 when absent. Mind the order: stage before version.
int zorletkind_get_stat(const plat::Value& kind, const plat::Value& stage, const plat::Value& version,
                        const std::string& stat);
// Whether the table has the stage row of that kind, stage and version
// (kinds 6, 12 and 13 have no stage 1).
bool zorletkind_has_stage(const plat::Value& kind, const plat::Value& stage, const plat::Value& version);
// The kind's display name, the same in every language; "WUT?" when absent.
std::string zorletkind_get_name(const plat::Value& kind);
// The Elemental type of the stage row; 13 when absent.
int zorletkind_get_type(const plat::Value& kind, const plat::Value& stage, const plat::Value& version);
// The experience factor of the stage row; 50 when absent.
int zorletkind_get_expfactor(const plat::Value& kind, const plat::Value& stage, const plat::Value& version);
// The level at which the previous stage grows into this one; 10000 (never)
// when absent.
int zorletkind_get_grow_level(const plat::Value& kind, const plat::Value& stage, const plat::Value& version);
// The rarity grade of the version row; 10000 when absent.
int zorletkind_get_rarity(const plat::Value& kind, const plat::Value& version);
// The base hatch cost in magma gems of the version row; 10000 when absent.
int zorletkind_get_hatching(const plat::Value& kind, const plat::Value& version);
// A fresh roll of the Basic attack kind: 0 physical with the version row's
// "_physical" percent, else 1 mental. One draw of the rules generator.
int zorletkind_get_basicattack(const plat::Value& kind, const plat::Value& version);
// The UI text of the description key "zorlet_info_<kind>_v<version>".
std::string zorletkind_get_info(const plat::Value& kind, const plat::Value& version);

// Creates zorlet_kind_map, sets game_zorlets and fills the stats, then the
// sprite keys and the skill-learning table. Runs once at start-up.
void zorlets_load();
// Writes the kind, version and stage rows into zorlet_kind_map.
void zorlets_stats_load();

}  // namespace creatures
