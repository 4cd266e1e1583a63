/*
 * Carries a festival's record from its first listing through its end to its results. Listing
 * registers it and refreshes its fields; ending it marks its score as pending and clears the
 * joined festival; results are stored separately when they come. A pending score stays marked
 * until an answer settles it, and `score_sent_for` ties that answer to its order.
 * festival_score_sent therefore has to be called before festival_score_answered, or the answer
 * settles nothing.
 */
#include "online/festival_record.h"

#include "dungeon/floor_bookkeeping.h"
#include "dungeon/floor_pickups.h"
#include "frame/hooks.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "online/notification_records.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace online {

namespace {

// The festival the score order last went out for (-1 none).
int score_sent_for = -1;

// Works on a reference into the shared state, so a newly made map is stored there and later calls
// find the same one.
int festivals() {
  int& map = frame::state().festival_map;
  if (!plat::map_exists(map)) map = plat::map_create();
  return map;
}

plat::ValueList& list_of(int& id) {
  if (!plat::list_exists(id)) id = plat::list_create();
  return *plat::list_get(id);
}

std::string key(int festival, const char* suffix) { return std::to_string(festival) + suffix; }

void put(const std::string& k, const plat::Value& v) { frame::zl_map_add(festivals(), k, v); }

// A missing mark reads as 0, so erasing it and never having set it both mean that nothing is
// pending.
bool score_pending(int festival) { return frame::zl_map_find_int(festivals(), key(festival, "_score_pending"), 0) != 0; }

// The "fest_registered_" mark keeps a later listing from registering the festival again. New ids
// go to the end of the list, and festival_score_festival relies on that order to find the oldest
// first.
void register_festival(const ListedFestival& f) {
  put("fest_registered_" + std::to_string(f.id), 1);
  put(key(f.id, "_read"), 0);
  put(key(f.id, "_time"), plat::datetime_local_now());
  put(key(f.id, "_title"), f.title);
  notification_festival_new(f.id);
  list_of(startup::state().festival_list).push_back(f.id);
  startup::state().unread_events = 1;
}

}  // namespace

int festival_record_map() { return festivals(); }

std::string festival_key(int festival, const std::string& suffix) { return std::to_string(festival) + suffix; }

double festival_end_time(int year, int month, int day, int hour, int minute) {
  return plat::datetime_create(year, month, day, hour, minute, 59);
}

bool festival_note_listed(const ListedFestival& f, double utc_now) {
  // With an end of 18:00:59, registration is possible until just before 17:30:59. A festival first
  // seen later is not registered, though its fields are still stored below.
  const bool open = utc_now < plat::datetime_inc_minute(f.end, -kRegistrationCloseMinutes);
  const bool fresh = open && frame::zl_map_find_int(festivals(), "fest_registered_" + std::to_string(f.id), 0) == 0;
  if (fresh) register_festival(f);
  put("fest_spkind_" + std::to_string(f.id), f.coin_kind);
  put("fest_item_name_" + std::to_string(f.id), f.points_name);
  put(key(f.id, "_title"), f.title);
  put(key(f.id, "_body"), f.body);
  put(key(f.id, "_icon"), f.icon);
  put(key(f.id, "_time_end"), f.end);
  frame::State& fs = frame::state();
  // The joined festival's end is also held in the state, so a changed end has to reach both
  // places.
  if (f.id == fs.current_dateevent) fs.current_dateevent_date_end = f.end;
  return fresh;
}

void festival_end_noted(int festival) {
  put(key(festival, "_score_pending"), 1);
  notification_festival_end(festival);
}

// The id is kept in a local and `current_dateevent` is cleared last, once the steps for the ended
// festival are done. A second call then stops at the guard. The pending mark is set even when no
// score hook is installed, so the score can still go out later.
void festival_end_joined() {
  frame::State& fs = frame::state();
  const int id = fs.current_dateevent;
  if (id < 0) return;
  if (frame::hooks().nexus_update_festival_score) frame::hooks().nexus_update_festival_score(id, true);
  festival_end_noted(id);
  festival_coins_remove();
  fs.current_dateevent = -1;
}

void festival_end_by_absence(double utc_now) {
  const int id = frame::state().current_dateevent;
  if (id < 0) return;
  // The listed end may still lie ahead, so it is moved to now before the usual ending runs.
  put(key(id, "_time_end"), utc_now);
  festival_end_joined();
}

void festival_results_store(const FestivalResults& r) {
  if (r.id <= 0) return;
  notification_festival_results(r.id);
  put(key(r.id, "_results"), 1);
  // Both read marks are reset, so a festival the player has already read counts as unread again
  // now that it has results.
  put(key(r.id, "_read"), 0);
  put(key(r.id, "_read_results"), 0);
  startup::state().unread_events = 1;
  put(key(r.id, "_result_team0"), r.team0);
  put(key(r.id, "_result_team1"), r.team1);
  put(key(r.id, "_result_prize_winner"), r.prize_winner);
  put(key(r.id, "_result_prize_loser"), r.prize_loser);
  plat::ValueList& waiting = list_of(frame::state().festival_results_list);
  const int at = waiting.find_index(plat::Value(r.id));
  // Only the first match is removed; an id that is not waiting gives a negative index and leaves
  // the list alone.
  if (at >= 0) waiting.erase(at);
}

void festival_coins_remove() {
  if (!plat::Runtime::has_current()) return;
  plat::rt().each<dungeon::DO_Coin>([](dungeon::DO_Coin& c) {
    // A negative `event_coin` marks a coin that belongs to no festival, which stays. Coins already
    // dying are skipped, so a repeated call does not start their fade again.
    if (c.event_coin < 0 || c.toDie) return;
    c.toDie = 1;
    dungeon::erase_object_keys("coin", c.map_id, {"_x", "_y", "_value", "_event"});
    c.on_user_event(dungeon::DO_DungeonElement::kFadeOutEvent);
  });
}

// A joined festival takes precedence over pending ones. With none joined, a list of 3, 5, 8 and
// scores pending for 5 and 8, this gives 5, and 8 once the score of 5 is settled.
int festival_score_festival() {
  const int current = frame::state().current_dateevent;
  if (current >= 0) return current;
  const plat::ValueList* registered = plat::list_get(startup::state().festival_list);
  if (!registered) return -1;
  for (const plat::ListSlot& slot : registered->slots()) {
    const int id = static_cast<int>(slot.value.number());
    if (score_pending(id)) return id;
  }
  return -1;
}

void festival_score_sent(int festival) { score_sent_for = festival; }

void festival_score_answered() {
  // The answer to a score sent during a running festival finds no pending mark and erases nothing.
  if (score_sent_for >= 0 && score_pending(score_sent_for)) plat::map_get(festivals())->erase(key(score_sent_for, "_score_pending"));
  score_sent_for = -1;
}

}  // namespace online
