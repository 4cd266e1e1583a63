/*
 * Files each rescuer's answer as separate entries of one shared map and rebuilds a card from them,
 * so a card can be shown without asking the server. cache_write_answer bounds the decoded fields
 * and stores them, cache_record_fresh tells whether they may still be used, and cache_read turns
 * them back into CardValues. All three build their keys with cache_key, so the field names used
 * for writing and reading must stay the same. An entry that is absent reads as a default, not as
 * an error.
 */
#include "online/rescuer_cache.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "dungeon/rescuer_request.h"
#include "frame/keyed_map.h"
#include "online/nexus_request_answer.h"
#include "platform/containers.h"
#include "platform/value.h"
#include "startup/save_bounds.h"
#include "startup/state.h"

namespace online {

namespace {

constexpr double kSecondsPerDay = 86400;
// Counters past 2^53 no longer count one by one.
constexpr double kLargestCounter = 9007199254740992.0;

// Looked up at every call, so no function here holds on to a map number that the state has since
// replaced.
int cache_map() { return startup::state().charas_cached_map; }

// The shown counters, their cache fields and their answer keys.
struct CounterField {
  double CardValues::*value;
  const char* field;
};
// One table drives both directions: cache_write_answer reads "rescuer" + field from the answer
// ("rescuer_likes") and stores it under number + field ("57_likes"), and cache_read fetches it
// from there. A row added here is therefore written and read without further code.
constexpr CounterField kCounters[] = {
    {&CardValues::likes, "_likes"},
    {&CardValues::playtime_secs, "_playtime_secs"},
    {&CardValues::playtime_hours, "_playtime_hours"},
    {&CardValues::rescues, "_rescues"},
    {&CardValues::coins, "_coins"},
    {&CardValues::zorldex_slots, "_zorldex_slots"},
    {&CardValues::zorldex_stages, "_zorldex_stages"},
    {&CardValues::victories, "_victories"},
    {&CardValues::defeats, "_defeats"},
};

double find_whole(double rescuer, const std::string& field, double def) {
  return frame::zl_map_find_int(cache_map(), cache_key(rescuer, field), def);
}

void put(double rescuer, const std::string& field, const plat::Value& value) {
  frame::zl_map_add(cache_map(), cache_key(rescuer, field), value);
}

// The lower bound -1 is the mark for a value not known, so an answer of -7 is stored as -1.
double counter_of(const nlohmann::json& a, const std::string& key, double def) {
  return std::clamp(answer_whole(a, key, def), -1.0, kLargestCounter);
}

std::string name_of(const nlohmann::json& a) {
  return startup::cut_to_characters(answer_text(a, "rescuer_name", dungeon::kUnnamedRescuer),
                                    dungeon::kRescuerNameCharacters);
}

}  // namespace

// The number is rounded and made an integer first, because std::to_string on a double would give
// "57.000000" and match no stored key.
std::string cache_key(double rescuer, const std::string& field) {
  return std::to_string(static_cast<long long>(std::round(rescuer))) + field;
}

// A record is stale unless it has a numeric stamp and an "_update" of exactly 0; the default of 1
// makes a record without that flag count as marked.
bool cache_record_fresh(double rescuer, double now) {
  const int map = cache_map();
  const std::string time_key = cache_key(rescuer, "_time"), update_key = cache_key(rescuer, "_update");
  const plat::Value* time = plat::map_get(map) ? plat::map_get(map)->find(time_key) : nullptr;
  if (!time || !time->is_real() || frame::zl_map_find_int(map, update_key, 1) != 0) return false;
  // Whole milliseconds, so 12:05:00 is exactly five minutes after 12:00:00.
  const double age = std::round((now - time->real()) * kSecondsPerDay * 1000) / 1000;
  // An age of 0 is fresh and 299.999 is too, but 300 is not.
  return age >= 0 && age < kCacheFreshSeconds;
}

// Touches only the flag, so the old values stay readable until cache_write_answer replaces them
// and sets the flag back to 0.
void cache_mark_for_update(double rescuer) { put(rescuer, "_update", plat::Value(1)); }

CachedRescuer cache_read(double rescuer, int festival, int dungeon) {
  CachedRescuer c;
  CardValues& v = c.values;
  const int map = cache_map();
  v.name = frame::zl_map_find(map, cache_key(rescuer, "_name"), "????").str();
  v.avatar = static_cast<int>(find_whole(rescuer, "_avatar", -1));
  for (const CounterField& f : kCounters) v.*f.value = find_whole(rescuer, f.field, -1);
  v.liked = find_whole(rescuer, "_liked", 1) != 0 ? 1 : 0;
  v.floor_record = find_whole(rescuer, "_record_" + std::to_string(dungeon), 0);
  if (festival >= 0) {
    v.festival_points = find_whole(rescuer, "_event_score_" + std::to_string(festival), -1);
    v.festival_team = static_cast<int>(find_whole(rescuer, "_event_team_" + std::to_string(festival), -1));
  }
  c.team_json = frame::zl_map_find(map, cache_key(rescuer, "_team"), "").str();
  c.refuge_json = frame::zl_map_find(map, cache_key(rescuer, "_refuge"), "").str();
  return c;
}

void cache_write_answer(double rescuer, const nlohmann::json& a, int festival, const std::string& team_json,
                        const std::string& refuge_json, double now) {
  // The count comes from the server, so it is bounded before it sizes the loop and becomes an int.
  // A count of 3 stores "_record_0" to "_record_2", the keys cache_read looks up by dungeon
  // number.
  const int records = static_cast<int>(std::clamp(answer_whole(a, "rescuer_records", 0), 0.0, double{kMaxRescuerRecords}));
  for (int i = 0; i < records; ++i) {
    const std::string n = std::to_string(i);
    put(rescuer, "_record_" + n, plat::Value(counter_of(a, "rescuer_record_" + n, 0)));
  }
  put(rescuer, "_name", plat::Value(name_of(a)));
  put(rescuer, "_avatar", plat::Value(counter_of(a, "rescuer_avatar", -1)));
  for (const CounterField& f : kCounters)
    put(rescuer, f.field, plat::Value(counter_of(a, std::string("rescuer") + f.field, -1)));
  put(rescuer, "_liked", plat::Value(answer_whole(a, "rescuer_liked", 1) != 0 ? 1 : 0));
  put(rescuer, "_team", plat::Value(team_json));
  put(rescuer, "_refuge", plat::Value(refuge_json));
  if (festival >= 0) {
    const std::string f = std::to_string(festival);
    put(rescuer, "_event_score_" + f, plat::Value(counter_of(a, "rescuer_event_score_" + f, -1)));
    put(rescuer, "_event_team_" + f, plat::Value(std::clamp(answer_whole(a, "rescuer_event_team_" + f, -1), -1.0, 1.0)));
  }
  // The stamp and the cleared flag are what make the record pass cache_record_fresh; without
  // either one the values above would be stored but count as stale.
  put(rescuer, "_time", plat::Value(now));
  put(rescuer, "_update", plat::Value(0));
}

}  // namespace online
