/*
 * Flattens the constant tables of names, versions and stages into one string-keyed map and answers
 * lookups from it. zorlets_load creates the map, and the stats and sprite loaders then fill it, so
 * it has to run before a lookup can find a row. A getter builds the same key as the loader did and
 * passes its own default for a missing entry. The suffixes used for writing and reading must
 * therefore stay identical, since a mismatch shows up as a default value and not as an error.
 */
#include "creatures/kind_table.h"

#include <array>

#include "creatures/skill_learning.h"
#include "creatures/sprite_sets.h"
#include "creatures/state.h"
#include "creatures/table_keys.h"
#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "platform/containers.h"
#include "platform/random.h"

namespace creatures {

namespace {

// Display names: plain text, not translated.
constexpr std::array<const char*, kZorletKinds> kKindNames = {
    "Boilo",  "Zappit", "Sproutle", "Astrelle", "Prismo", "Drakin", "Aurion",
    "Flickit", "Pebblo", "Tidoo",   "Leafin",   "Voltix", "Mortle", "Gustin",
    "Shardy", "Wispin", "Mossum",   "Zephy",    "Rockby", "Nocturn"};

// One row per kind and version. physical is the percent chance that the Basic attack is physical,
// so it belongs between 0 and 100.
struct VersionRow {
  int kind, version, rarity, hatching, physical;
};

// Kind 5 has two versions, which makes 21 rows for 20 kinds. The array size is fixed, so a new row
// needs a new count.
constexpr std::array<VersionRow, 21> kVersionRows = {{
    {0, 0, 3, 250, 90},   {1, 0, 3, 250, 10},   {2, 0, 3, 250, 90},   {3, 0, 3, 250, 10},
    {4, 0, 3, 250, 10},   {5, 0, 3, 250, 50},   {5, 1, 3, 250, 50},   {6, 0, 5, 3000, 85},
    {7, 0, 2, 120, 25},   {8, 0, 2, 90, 50},    {9, 0, 3, 640, 65},   {10, 0, 2, 135, 50},
    {11, 0, 2, 265, 70},  {12, 0, 3, 460, 70},  {13, 0, 4, 1460, 50}, {14, 0, 2, 425, 35},
    {15, 0, 3, 650, 20},  {16, 0, 3, 385, 50},  {17, 0, 3, 1200, 5},  {18, 0, 3, 512, 40},
    {19, 0, 4, 1600, 0},
}};

constexpr int kNoGrowLevel = -1;  // stage-0 rows hold no grow level

// One row per kind, version and stage. The field order must match the columns of kStageRows,
// because the rows are filled by position and a swap of two ints would still compile.
struct StageRow {
  int kind, version, stage, type, exp_factor;
  int hp, ap, str, psy, def, agi, lck, dex, avd;
  int grow_level;
};

// Short alias that keeps the grow column of the table narrow.
constexpr int N = kNoGrowLevel;
// A stage-1 row carries the level at which stage 0 turns into it, so kind 0 grows at level 12. The
// 21 versions give 21 stage-0 rows, and 18 of them have a stage 1.
constexpr std::array<StageRow, 39> kStageRows = {{
    // kind ver stage type exp   hp   ap  str  psy  def  agi lck dex avd grow
    {0, 0, 0, 6, 200, 250, 240, 300, 100, 350, 100, 5, 100, 100, N},
    {0, 0, 1, 6, 300, 310, 280, 350, 120, 420, 100, 5, 100, 100, 12},
    {1, 0, 0, 5, 200, 350, 220, 100, 300, 250, 280, 5, 100, 100, N},
    {1, 0, 1, 5, 300, 380, 270, 150, 360, 310, 330, 5, 100, 100, 12},
    {2, 0, 0, 4, 200, 250, 200, 300, 200, 250, 150, 5, 100, 100, N},
    {2, 0, 1, 4, 300, 300, 230, 350, 250, 300, 200, 5, 100, 100, 12},
    {3, 0, 0, 7, 200, 390, 200, 110, 300, 200, 310, 5, 100, 100, N},
    {3, 0, 1, 7, 300, 470, 220, 130, 360, 240, 360, 5, 100, 100, 12},
    {4, 0, 0, 8, 220, 160, 250, 90, 350, 200, 250, 5, 100, 100, N},
    {4, 0, 1, 8, 340, 230, 260, 120, 400, 250, 320, 5, 100, 100, 14},
    {5, 0, 0, 11, 220, 250, 250, 250, 250, 250, 250, 5, 100, 100, N},
    {5, 0, 1, 11, 340, 300, 300, 300, 300, 300, 300, 5, 100, 100, 14},
    {5, 1, 0, 11, 220, 250, 250, 250, 250, 250, 250, 5, 100, 100, N},
    {5, 1, 1, 11, 340, 300, 300, 300, 300, 300, 300, 5, 100, 100, 14},
    {6, 0, 0, 9, 300, 350, 320, 350, 200, 250, 270, 10, 90, 100, N},
    {7, 0, 0, 1, 170, 275, 190, 150, 250, 225, 235, 5, 100, 95, N},
    {7, 0, 1, 1, 220, 350, 220, 175, 300, 275, 290, 5, 100, 95, 9},
    {8, 0, 0, 2, 95, 190, 215, 225, 225, 260, 225, 5, 100, 100, N},
    {8, 0, 1, 2, 195, 230, 260, 275, 275, 320, 275, 5, 100, 100, 8},
    {9, 0, 0, 0, 220, 270, 245, 270, 190, 270, 125, 5, 100, 100, N},
    {9, 0, 1, 0, 335, 350, 270, 350, 150, 350, 125, 5, 100, 100, 14},
    {10, 0, 0, 4, 190, 225, 300, 250, 200, 225, 225, 5, 100, 100, N},
    {10, 0, 1, 4, 310, 275, 325, 300, 250, 275, 275, 5, 100, 100, 12},
    {11, 0, 0, 5, 125, 200, 230, 300, 100, 300, 280, 5, 100, 100, N},
    {11, 0, 1, 5, 215, 250, 260, 365, 120, 365, 320, 5, 100, 100, 10},
    {12, 0, 0, 10, 235, 300, 350, 300, 200, 200, 215, 5, 100, 100, N},
    {13, 0, 0, 3, 280, 290, 310, 265, 265, 280, 275, 5, 100, 100, N},
    {14, 0, 0, 8, 190, 260, 190, 235, 180, 225, 350, 5, 100, 100, N},
    {14, 0, 1, 8, 325, 315, 200, 160, 350, 275, 400, 5, 100, 100, 14},
    {15, 0, 0, 10, 140, 250, 220, 145, 280, 225, 265, 5, 100, 100, N},
    {15, 0, 1, 10, 220, 305, 250, 165, 355, 275, 315, 5, 100, 100, 13},
    {16, 0, 0, 4, 160, 260, 260, 125, 315, 300, 185, 5, 100, 100, N},
    {16, 0, 1, 4, 230, 325, 325, 135, 390, 350, 215, 5, 100, 100, 14},
    {17, 0, 0, 3, 135, 315, 235, 160, 300, 225, 215, 5, 100, 100, N},
    {17, 0, 1, 3, 225, 390, 280, 185, 365, 260, 240, 5, 100, 100, 12},
    {18, 0, 0, 2, 130, 275, 180, 290, 135, 300, 265, 5, 100, 100, N},
    {18, 0, 1, 2, 210, 340, 235, 360, 140, 325, 325, 5, 100, 100, 13},
    {19, 0, 0, 10, 225, 275, 250, 175, 325, 325, 275, 5, 100, 100, N},
    {19, 0, 1, 10, 360, 350, 380, 150, 400, 400, 325, 5, 100, 100, 15},
}};

int kind_map() { return state().zorlet_kind_map; }

// The map stores generic values; a found number is read as a real and cut to int, and the default
// takes the same route.
int find_number(const std::string& key, int def) {
  return static_cast<int>(frame::zl_map_find(kind_map(), key, def).real());
}

void add(const std::string& key, const plat::Value& value) { frame::zl_map_add(kind_map(), key, value); }

// Writes one key per column. The names here are the suffixes the getters append, and the stat
// names callers pass are these without the underscore.
void load_stage_row(const StageRow& r) {
  const std::array<std::pair<const char*, int>, 11> fields = {{{"_type", r.type},
                                                               {"_exp_factor", r.exp_factor},
                                                               {"_hp", r.hp},
                                                               {"_ap", r.ap},
                                                               {"_str", r.str},
                                                               {"_psy", r.psy},
                                                               {"_def", r.def},
                                                               {"_agi", r.agi},
                                                               {"_lck", r.lck},
                                                               {"_dex", r.dex},
                                                               {"_avd", r.avd}}};
  for (const auto& [field, value] : fields) add(stage_row_key(r.kind, r.version, r.stage, field), value);
  // The key is left out for stage 0, so the getter answers 10000 there and a level comparison does
  // not see -1 as a level already reached.
  if (r.grow_level != kNoGrowLevel) add(stage_row_key(r.kind, r.version, r.stage, "_grow_level"), r.grow_level);
}

}  // namespace

// The arguments come as stage, version but the key takes version, stage. For kind 5, stage 0 and
// version 1 give 250 HP; swapped, they would silently read stage 1 of version 0, with 300.
int zorletkind_get_stat(const plat::Value& kind, const plat::Value& stage, const plat::Value& version,
                        const std::string& stat) {
  return find_number(stage_row_key(kind, version, stage, "_" + stat), -1);
}

bool zorletkind_has_stage(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  // Every row holds its HP.
  const plat::KeyedMap* map = plat::map_get(kind_map());
  // Asks for the key itself and not its value, so a stage is told apart from a default; a missing
  // map counts as no stage.
  return map && map->contains(stage_row_key(kind, version, stage, "_hp"));
}

std::string zorletkind_get_name(const plat::Value& kind) {
  return frame::zl_map_find(kind_map(), kind_row_key(kind, "_name"), "WUT?").str();
}

int zorletkind_get_type(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  return find_number(stage_row_key(kind, version, stage, "_type"), kTypeUnknown);
}

int zorletkind_get_expfactor(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  return find_number(stage_row_key(kind, version, stage, "_exp_factor"), 50);
}

// Ask with the stage to grow into, not the present one: kind 0, version 0 gives 12 for stage 1 and
// 10000 for stage 0.
int zorletkind_get_grow_level(const plat::Value& kind, const plat::Value& stage, const plat::Value& version) {
  return find_number(stage_row_key(kind, version, stage, "_grow_level"), 10000);
}

int zorletkind_get_rarity(const plat::Value& kind, const plat::Value& version) {
  return find_number(version_row_key(kind, version, "_ra"), 10000);
}

int zorletkind_get_hatching(const plat::Value& kind, const plat::Value& version) {
  return find_number(version_row_key(kind, version, "_eg"), 10000);
}

// Each call rolls anew, so a caller that needs a lasting attack kind has to keep the result.
int zorletkind_get_basicattack(const plat::Value& kind, const plat::Value& version) {
  const int physical = find_number(version_row_key(kind, version, "_physical"), 0);
  // The draw is made whatever the percent is. For kind 0, with 90, a draw of 89.9 gives 0 and a
  // draw of 90 gives 1. A missing row reads as 0 percent and so comes out mental.
  return plat::rules_random().real(100) < physical ? 0 : 1;
}

// This text comes from the UI strings and not from the kind map, so it follows whatever that
// lookup returns for the key.
std::string zorletkind_get_info(const plat::Value& kind, const plat::Value& version) {
  return frame::system_string_get("zorlet_info_" + key_piece(kind) + "_v" + key_piece(version));
}

// Needs the map to exist already, as add writes to the handle held in state.
void zorlets_stats_load() {
  // The position in kKindNames is the kind number, so reordering the names would rename kinds.
  for (int k = 0; k < kZorletKinds; ++k) add(kind_row_key(k, "_name"), kKindNames[static_cast<size_t>(k)]);
  for (const VersionRow& r : kVersionRows) {
    add(version_row_key(r.kind, r.version, "_ra"), r.rarity);
    add(version_row_key(r.kind, r.version, "_eg"), r.hatching);
    add(version_row_key(r.kind, r.version, "_physical"), r.physical);
  }
  for (const StageRow& r : kStageRows) load_stage_row(r);
}

// Rebuilds the whole table: the old map is released before its handle is overwritten.
void zorlets_load() {
  plat::map_destroy(state().zorlet_kind_map);
  state().zorlet_kind_map = plat::map_create();
  state().game_zorlets = kZorletKinds;
  // Stats and sprites share the new map, so both come after its creation; the skill loader makes a
  // map of its own.
  zorlets_stats_load();
  zorlets_sprites_load();
  zorlets_skills_load();
}

}  // namespace creatures
