#include "startup/save_festivals.h"

#include <array>
#include <string>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/containers.h"
#include "startup/save_lines.h"
#include "startup/state.h"

namespace startup {

namespace {

std::array<SavedList, 2> festival_lists() {
  return {{{"fest_number", "fest_", &state().festival_list},
           {"result_number", "result_", &frame::state().festival_results_list}}};
}

void take_records(int map) { replace_map(frame::state().festival_map, map); }

int list_size(int list) {
  const plat::ValueList* l = plat::list_get(list);
  return l ? l->size() : 0;
}

// A festival that was joined and whose results never arrived, with no
// pending results saved, gets its results fetched again.
void queue_unfetched_results() {
  const frame::State& f = frame::state();
  const std::string id = std::to_string(kResultsRecheckFestival);
  const bool joined = frame::zl_map_find_int(f.festival_map, id + "_choice", -1) >= 0;
  const bool results_in = frame::zl_map_find_int(f.festival_map, id + "_results", 0) != 0;
  // With "3_choice" stored as 0, no "3_results", one joined festival and an empty results list, 3
  // is queued. Choice 0 counts as joined because only a negative value, such as the default -1,
  // means no choice.
  if (list_size(f.festival_results_list) == 0 && list_size(state().festival_list) > 0 && joined && !results_in)
    plat::list_get(f.festival_results_list)->push_back(kResultsRecheckFestival);
}

}  // namespace

bool zl_save_festivals(int bk, StagedFiles& set) {
  // The map's text takes its chain step before the lists' text, the order in which the loader
  // steps through the lines.
  const std::string records = chained_map_text(frame::state().festival_map);
  const std::string lists = chained_lists_text(festival_lists());
  return stage_lines(set, save_file_name(kFestivalsFile, bk), {records, lists});
}

int zl_load_festivals(int bk) {
  switch (load_two_line_file(save_file_name(kFestivalsFile, bk), take_records, festival_lists())) {
    case TwoLineRead::Read: queue_unfetched_results(); return 1;
    case TwoLineRead::Undecodable: take_records(plat::map_create()); return 0;
    case TwoLineRead::Missing: return 1;
  }
  return 0;
}

}  // namespace startup
