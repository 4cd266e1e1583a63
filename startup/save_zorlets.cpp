/*
 * Moves the Zorlet records, their three id lists and the team between creatures::State and one
 * chained line. The team is stored as positions in zorlet_list, not as ids, so loading must
 * rebuild that list before it can check the team. Counts and positions from the file are bounded
 * before they are used as loop limits or indexes.
 */
#include "startup/save_zorlets.h"

#include <algorithm>
#include <string>

#include "creatures/state.h"
#include "platform/containers.h"
#include "startup/save_bounds.h"
#include "startup/save_lines.h"

namespace startup {

namespace {

// Element default of the id lists.
constexpr double kNoId = -1;

std::string team_key(int i) { return "team_zorlet_" + std::to_string(i); }

// Whether a stored team position names a Zorlet of the list just read.
bool names_a_zorlet(int position) {
  const plat::ValueList* list = plat::list_get(creatures::state().zorlet_list);
  // An id of -1, which load_list puts in for a missing element, counts as no Zorlet even though
  // its position is in range.
  if (!list || position < 0 || position >= list->size()) return false;
  const plat::Value& id = list->at(position);
  return id.is_real() && id.real() >= 0;
}

// A member whose position names no Zorlet is dropped and the members after
// it move up, so the team never holds a member that is not there.
void load_team(int record) {
  creatures::State& c = creatures::state();
  // The cap is the size of team_zorlet, and team_zorlets never runs ahead of i, so the writes
  // below stay inside it.
  const int stored = load_count(record, "team_zorlets", static_cast<int>(c.team_zorlet.size()));
  c.team_zorlets = 0;
  for (int i = 0; i < stored; ++i) {
    const int position = whole_int(zl_gs_map_load_real(record, team_key(i), -1));
    // Stored positions 2, 9, 0 with a list of five valid ids give the team 2, 0 and a count of 2.
    if (names_a_zorlet(position)) c.team_zorlet[static_cast<std::size_t>(c.team_zorlets++)] = position;
  }
}

void apply(int record) {
  creatures::State& c = creatures::state();
  c.nzorlets = load_count(record, "zorlets_n", record_keys(record));
  // Clamping keeps a negative or huge stored value out of the counter.
  c.zorletMaxID = std::clamp(whole_int(zl_gs_map_load_real(record, "zorlets_maxID", 0)), 0, kGrowingCounterMax);
  load_embedded_map(record, "zorlet_map", c.zorlet_map);
  cut_names_in_record(c.zorlet_map);
  load_list(record, "zorlet_list_n", "zorlet_list_", c.zorlet_list, kNoId, false);
  load_list(record, "zorlet_list_eggs_n", "zorlet_list_eggs_", c.zorlet_list_eggs, kNoId, false);
  load_list(record, "zorlet_list_favourites_n", "zorlet_list_favourites_", c.zorlet_list_favourites, kNoId,
            false);
  // The team comes last because names_a_zorlet looks into zorlet_list, which until load_list has
  // run still holds the earlier game's ids.
  load_team(record);
}

}  // namespace

bool zl_save_zorlets(int bk, StagedFiles& set) {
  const creatures::State& c = creatures::state();
  LineRecord record;
  const int r = record.id();
  zl_gs_map_add(r, "zorlets_n", c.nzorlets);
  zl_gs_map_add(r, "zorlets_maxID", c.zorletMaxID);
  save_embedded_map(r, "zorlet_map", c.zorlet_map);
  save_list(r, "zorlet_list_n", "zorlet_list_", c.zorlet_list);
  save_list(r, "zorlet_list_eggs_n", "zorlet_list_eggs_", c.zorlet_list_eggs);
  save_list(r, "zorlet_list_favourites_n", "zorlet_list_favourites_", c.zorlet_list_favourites);
  // The count written is clamped too, so the loop cannot index past team_zorlet and the file's
  // count matches its keys.
  const int team = std::clamp(c.team_zorlets, 0, static_cast<int>(c.team_zorlet.size()));
  zl_gs_map_add(r, "team_zorlets", team);
  for (int i = 0; i < team; ++i) zl_gs_map_add(r, team_key(i), c.team_zorlet[static_cast<std::size_t>(i)]);
  return save_chained_line(set, save_file_name(kZorletsFile, bk), record);
}

int zl_load_zorlets(int bk) { return load_chained_line(save_file_name(kZorletsFile, bk), apply); }

}  // namespace startup
