/*
 * Writes the decor storage as one chained line and reads it back, with both directions walking the
 * same table of keys and lists. Saving copies each list into a fresh record, which is then
 * encoded, chained and staged. Loading hands the decoded record to apply, which refills the same
 * lists, so changing a key in the table changes the file format both ways.
 */
#include "startup/save_decor.h"

#include "gamedata/state.h"
#include "startup/save_lines.h"

namespace startup {

namespace {

// One stored list of the decor storage: its keys and its list.
struct DecorList {
  const char* count_key;
  const char* prefix;
  // A pointer to member keeps the table constant, while the list's id is looked up in the live
  // state at each use.
  int gamedata::State::*list;
};

// An id list and its units list carry separate counts.
constexpr DecorList kDecorLists[] = {
    {"decor_toy_n", "decor_toy_", &gamedata::State::decor_inventory_toys},
    {"decor_toy_units_n", "decor_toy_units_", &gamedata::State::decor_inventory_toys_amount},
    {"decor_curtain_n", "decor_curtain_", &gamedata::State::decor_inventory_curtain},
    {"decor_carpet_n", "decor_carpet_", &gamedata::State::decor_inventory_carpet},
    {"decor_plant_n", "decor_plant_", &gamedata::State::decor_inventory_plants},
    {"decor_plant_units_n", "decor_plant_units_", &gamedata::State::decor_inventory_plants_amount},
    {"decor_furniture_n", "decor_furniture_", &gamedata::State::decor_inventory_furniture},
    {"decor_furniture_units_n", "decor_furniture_units_", &gamedata::State::decor_inventory_furniture_amount},
};

constexpr double kNoId = -1;

void apply(int record) {
  gamedata::State& g = gamedata::state();
  for (const DecorList& l : kDecorLists) load_list(record, l.count_key, l.prefix, g.*l.list, kNoId, false);
}

}  // namespace

bool zl_save_decor(int bk, StagedFiles& set) {
  const gamedata::State& g = gamedata::state();
  LineRecord record;
  for (const DecorList& l : kDecorLists) save_list(record.id(), l.count_key, l.prefix, g.*l.list);
  return save_chained_line(set, save_file_name(kDecorFile, bk), record);
}

int zl_load_decor(int bk) { return load_chained_line(save_file_name(kDecorFile, bk), apply); }

}  // namespace startup
