/*
 * Turns the answers to the festival screen's orders into record entries, and decides when joining
 * is allowed and what a failed order shows. Answers name an event's fields by event id, but the
 * record files them by position, so readers need only the stored count and an index. Joining
 * copies the festival's stored end into the shared state, so that end has to be in the record
 * beforehand.
 */
#include "online/festival_join.h"

#include <algorithm>
#include <string>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "online/festival_record.h"
#include "online/festival_times.h"
#include "startup/save_bounds.h"

namespace online {

namespace {

int festivals() { return festival_record_map(); }

std::string key(int festival, const std::string& suffix) { return festival_key(festival, suffix); }

void put(const std::string& k, const plat::Value& v) { frame::zl_map_add(festivals(), k, v); }

// The cut comes after the fallback is chosen, so whatever is returned has been through the
// character limit.
std::string bounded_text(const nlohmann::json& fields, const std::string& k, const char* fallback) {
  return startup::cut_to_characters(answer_text(fields, k, fallback), kTeamNameCharacters);
}

// One event's fields in the answer (by its id) and in the record (by its
// position), with the answer's default.
struct EventField {
  // Key parts: the answer's is a prefix before the event id, the record's a suffix after the
  // position. `text` selects which of the two defaults applies.
  const char* answer;
  const char* record;
  bool text;
  const char* text_default;
  double number_default;
};
constexpr EventField kEventFields[] = {
    {"event_header_", "_header", true, "???", 0},
    {"event_body_", "_body", true, "???", 0},
    {"event_attach_", "_attach", true, "", 0},
    {"event_kind_", "_kind", false, "", 1},
    {"event_points_", "_points", false, "", 0},
};

}  // namespace

FestivalFailure festival_failure(FestivalOrder order, FailureClass failure, std::string_view status,
                                 std::string_view err_code, int stored_events) {
  // An event list that cannot come falls back on the stored one; one that
  // cannot even be sent always shows what is stored.
  if (order == FestivalOrder::Events && (stored_events > 0 || failure == FailureClass::NotSent)) return {true, {}};
  // An event list that failed after being sent, with nothing stored, also ends here with a
  // message.
  return {false, failure_texts(failure, status, err_code, {"ZP950", "ZP605"})};
}

bool festival_join_allowed(int festival, double utc_now) {
  const double end = frame::zl_map_find_int(festivals(), key(festival, "_time_end"), 0);
  if (!festival_open(end, utc_now)) return false;
  const frame::State& fs = frame::state();
  // Joining the current festival again is not blocked, since it does not count as another one. A
  // joined festival whose end has passed does not block either, even while `current_dateevent`
  // still names it.
  const bool other_running =
      fs.current_dateevent >= 0 && fs.current_dateevent != festival && festival_open(fs.current_dateevent_date_end, utc_now);
  return !other_running;
}

void festival_store_teams(int festival, const nlohmann::json& fields) {
  put(key(festival, "_team0"), bounded_text(fields, "fest_team0", "?????"));
  put(key(festival, "_team1"), bounded_text(fields, "fest_team1", "?????"));
}

void festival_store_join(int festival, int team) {
  frame::State& fs = frame::state();
  // Must be read before "_choice" is written below; afterwards it would be true for any valid team
  // and the points would not be started at 0. Team 0 is a real choice, hence the fallback of -1.
  const bool joined_before = frame::zl_map_find_int(festivals(), key(festival, "_choice"), -1) >= 0;
  fs.current_dateevent = festival;
  // A copy of the record's end, which festival_note_listed keeps in step when the server changes
  // it.
  fs.current_dateevent_date_end = frame::zl_map_find(festivals(), key(festival, "_time_end"), 0).number();
  put(key(festival, "_choice"), team);
  if (!joined_before) put(key(festival, "_points"), 0);
}

void festival_store_events(int festival, const nlohmann::json& fields, double utc_now) {
  // Clamping happens before the conversion because converting a double too large for an int is
  // undefined. An answer of 250 events gives 100, and -3 gives 0.
  const int n = static_cast<int>(std::clamp(answer_whole(fields, "n_events", 0), 0.0, double(kMaxFestivalEvents)));
  put(key(festival, "_events"), n);
  for (int i = 0; i < n; ++i) {
    // For festival 12 with event id 7 at position 0, the answer's "event_header_7" is stored as
    // "12_event_0_header".
    const std::string e = plat::real_text(answer_whole(fields, "event_id_" + std::to_string(i), 0));
    const std::string at = key(festival, "_event_" + std::to_string(i));
    for (const EventField& f : kEventFields) {
      if (f.text)
        put(at + f.record, answer_text(fields, f.answer + e, f.text_default));
      else
        put(at + f.record, answer_whole(fields, f.answer + e, f.number_default));
    }
  }
  put(key(festival, "_event_lasttime"), utc_now);
}

// The bound is applied again on reading, so loops over the events stay within 0 to 100 whatever
// number the record holds.
int festival_stored_events(int festival) {
  return std::clamp(frame::zl_map_find_whole(festivals(), key(festival, "_events"), 0), 0, kMaxFestivalEvents);
}

}  // namespace online
