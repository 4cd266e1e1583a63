#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "online/rescuer_card_values.h"

// The cached rescuer records: another rescuer's card data in
// `charas_cached_map` under the rescuer's number and a field ("57_likes"),
// written when the server's answer came and read instead of asking again
// while the record is fresh. The map goes to the cache file with every
// save set.

namespace online {

// How long a record stays fresh, in seconds.
inline constexpr double kCacheFreshSeconds = 5 * 60;
// The most floor records one answer may store.
inline constexpr int kMaxRescuerRecords = 100;

// The key of a rescuer's field in the cache ("57" + "_likes").
std::string cache_key(double rescuer, const std::string& field);

// Whether the rescuer's record was fetched at most 5 minutes before `now`
// (UTC date-time; a fetch stamped after `now`, a clock set back, is not
// fresh) and is not marked for update.
bool cache_record_fresh(double rescuer, double now);

// Marks the record for update, so the next card asks the server again.
void cache_mark_for_update(double rescuer);

// A record as the card takes it: the shown values with the festival fields
// of `festival` and the floor record of `dungeon`, and the team and home
// as JSON texts ("" when none was stored).
struct CachedRescuer {
  CardValues values;
  std::string team_json, refuge_json;
};
CachedRescuer cache_read(double rescuer, int festival, int dungeon);

// Writes the record of a good "get+rescuer+data" answer (its decoded
// fields) fetched at `now`: the floor records, the shown values (bounded),
// the team and home JSON texts, the festival fields when `festival` is 0
// or more, and the fetch stamp. Fields it does not write stay.
void cache_write_answer(double rescuer, const nlohmann::json& answer, int festival, const std::string& team_json,
                        const std::string& refuge_json, double now);

}  // namespace online
