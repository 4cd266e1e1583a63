/*
 * Builds the orders the game posts to its server and decides when each may go. Periodic orders
 * keep an id and a send stamp in the startup state: periodic_may_send tests these, and
 * send_periodic posts and updates them. Orders a screen asks for go through send_for_screen, which
 * needs just a registered player and a network and returns the id, or -1 when nothing was sent.
 * Creating the account is the exception, as it runs only while the player is not registered.
 */
#include "online/nexus_orders.h"

#include <cstddef>
#include <limits>
#include <string>

#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "online/festival_record.h"
#include "online/nexus_request.h"
#include "online/order_data.h"
#include "platform/datetime.h"
#include "platform/http.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/state.h"

namespace online {

namespace {

using startup::State;

// A periodic order: its words, where its id and send stamp live, and its
// spacing in minutes without and with battery saving.
struct Periodic {
  const char* words;
  // Pointers to members of the startup state, so one pair of functions can test and update the id
  // and stamp of whichever order it is given.
  double State::*id;
  double State::*stamp;
  double minutes;
  double saving_minutes;
};

constexpr Periodic kUpdateRescuer{"update+rescuer", &State::orequest_update, &State::orequest_update_time, 5, 5};
constexpr Periodic kNotifications{"get+notifications", &State::orequest_rescuer_notifications,
                                  &State::orequest_notif_time, 3, 7};
constexpr Periodic kFestivals{"get+festivals", &State::orequest_rescuer_festivals, &State::orequest_festivals_time,
                              30, 45};
constexpr Periodic kFestivalResults{"get+festival+results", &State::orequest_rescuer_festivals_results,
                                    &State::orequest_festivals_results_time, 30, 45};
constexpr Periodic kFestivalScore{"update+festival+score", &State::orequest_fest_update,
                                  &State::orequest_fest_update_time, 5, 5};

// Registered ids start at 1; 0 and negative values mean there is no account yet.
bool registered() { return frame::state().rescuer_id >= 1; }
bool network_up() { return plat::http().network_available(); }

// Whole seconds are compared, so a spacing that has just passed is never
// lost to the rounding of day fractions.
bool spacing_passed(const Periodic& order) {
  const double spacing = frame::state().config_saving ? order.saving_minutes : order.minutes;
  const double elapsed = plat::datetime_to_unix(plat::datetime_utc_now()) -
                         plat::datetime_to_unix(startup::state().*order.stamp);
  // For a spacing of 5 minutes the limit is 300 seconds: 299.6 elapsed rounds to 300 and passes,
  // 299.4 rounds to 299 and has to wait.
  return plat::round_half_even(elapsed) >= spacing * 60;
}

// The tests a periodic order adds to its own: none in flight, registered,
// the spacing passed unless forced, and last the network.
bool periodic_may_send(const Periodic& order, bool force) {
  // An id other than -1 blocks the order, so it has to be set back to -1 once the answer is dealt
  // with. Forcing skips the spacing alone; the other tests still hold.
  return startup::state().*order.id == -1 && registered() && (force || spacing_passed(order)) && network_up();
}

// Stamps and sends a periodic order whose tests passed, keeping its id.
int64_t send_periodic(const Periodic& order, const DataMap& keys) {
  auto& st = startup::state();
  // Kept so that a post that fails can put the earlier stamp back. Without that, a failed try
  // would make the order wait out a whole spacing again.
  const double last_stamp = st.*order.stamp;
  st.*order.stamp = plat::datetime_utc_now();
  const int64_t id = post_order(order.words, keys, false);
  st.*order.id = static_cast<double>(id);
  if (id < 0) st.*order.stamp = last_stamp;  // nothing left the game
  return id;
}

// A screen's order: registered and a network, then sent.
int64_t send_for_screen(const char* words, const DataMap& keys) {
  if (!registered() || !network_up()) return -1;
  return post_order(words, keys, false);
}

double whole(double v) { return plat::round_half_even(v); }

const std::string& game_lang() { return frame::state().game_lang; }

DataMap festival_keys(double festival) {
  DataMap keys;
  keys["game_lang"] = game_lang();
  keys["fest_id"] = json_number(festival);
  return keys;
}

DataMap rival_keys(double rival) {
  DataMap keys;
  keys["rescuer_id_request"] = json_number(whole(rival));
  return keys;
}

// The points the Festival record holds for a festival; 0 when absent (an
// id past any record's, too).
double festival_points(double festival) {
  constexpr double kLargestFestivalId = 1e15;
  // Written as a negation so that NaN is turned away too; converting NaN or a number too large for
  // int64_t is undefined. There is no lower bound here: nexus_update_festival_score has already
  // refused negative ids.
  if (!(festival <= kLargestFestivalId)) return 0;
  // Festival 12 gives the key "12_points".
  const std::string key = std::to_string(static_cast<int64_t>(whole(festival))) + "_points";
  return frame::zl_map_find(frame::state().festival_map, key, plat::Value(0)).real();
}

// Needs a creature in team slot 0 whose stage is 0 or more; an empty slot is ruled out before its
// stage is asked for.
bool team_leader_hatched() {
  const int leader = creatures::team_member_id(0);
  return leader >= 0 && creatures::zorlet_get_stage(leader) >= 0;
}

void put_floor_records(DataMap& keys) {
  const auto& gd = gamedata::state();
  keys["records"] = gd.game_dungeons;
  // One key goes out per dungeon even if the stored list is shorter. With 3 dungeons and records
  // of 5 and 8, record_0 is 5, record_1 is 8 and record_2 is 0.
  for (int i = 0; i < gd.game_dungeons; ++i) {
    const auto at = static_cast<size_t>(i);
    keys["record_" + std::to_string(i)] = at < gd.dungeon_floor_record.size() ? gd.dungeon_floor_record[at] : 0;
  }
}

}  // namespace

void nexus_new_rescuer() {
  auto& st = startup::state();
  // orequest_account keeps a second account order from leaving while one is in flight. The leader
  // test holds registration back until there is a team to send.
  if (registered() || st.orequest_account != -1 || !team_leader_hatched() || !network_up()) return;
  DataMap keys;
  keys["rescuer"] = frame::state().rescuer;
  put_player_counters(keys);
  keys["avatar"] = st.chara_version;
  put_team_and_home(keys);
  st.orequest_account = static_cast<double>(post_order("new+rescuer", keys, true));
}

void nexus_update_rescuer(bool force) {
  // Comes before the other tests, so even a forced update is not sent from the battle room. The
  // runtime is checked first because the room name is read through it.
  if (plat::Runtime::has_current() && plat::rt().room_name() == startup::kRoomBattle) return;
  if (!periodic_may_send(kUpdateRescuer, force)) return;
  DataMap keys;
  put_player_counters(keys);
  put_floor_records(keys);
  put_team_and_home(keys);
  send_periodic(kUpdateRescuer, keys);
}

int64_t nexus_get_dungeon_rescuers(int amount) {
  DataMap keys;
  keys["amount"] = amount;
  const int64_t id = send_for_screen("get+dungeon+rescuers", keys);
  // Stored even when nothing was sent, so a refused request replaces the previous id with -1.
  startup::state().orequest_dungeon_rescuers = static_cast<double>(id);
  return id;
}

int64_t nexus_get_rescuer_data(double rescuer, double festival) {
  DataMap keys = rival_keys(rescuer);
  keys["rescuer_current_event"] = json_number(whole(festival));
  return send_for_screen("get+rescuer+data", keys);
}

void nexus_get_notifications() {
  if (!periodic_may_send(kNotifications, false)) return;
  DataMap keys;
  keys["game_lang"] = game_lang();
  // Tells the server the last notification id the game holds.
  keys["last_notif_id"] = json_number(whole(startup::state().notifications_last_id));
  send_periodic(kNotifications, keys);
}

void nexus_get_festivals() {
  if (!periodic_may_send(kFestivals, false)) return;
  DataMap keys;
  keys["game_lang"] = game_lang();
  send_periodic(kFestivals, keys);
}

int64_t nexus_get_festival_data(double festival) {
  return send_for_screen("get+festival+data", festival_keys(festival));
}

void nexus_get_festival_result(double festival) {
  // One id and one stamp serve whichever festival is asked about, so a request for one festival
  // also holds back a request for another until the spacing has passed.
  if (!periodic_may_send(kFestivalResults, false)) return;
  send_periodic(kFestivalResults, festival_keys(festival));
}

int64_t nexus_join_festival(double festival, int team) {
  DataMap keys = festival_keys(festival);
  keys["team_id"] = team;
  return send_for_screen("join+festival", keys);
}

int64_t nexus_get_festival_events(double festival) {
  return send_for_screen("get+festival+events", festival_keys(festival));
}

int64_t nexus_update_festival_score(double festival, bool force) {
  // The negated comparison refuses NaN as well as negative ids, before the id is used to look up
  // points.
  if (!(festival >= 0) || !periodic_may_send(kFestivalScore, force)) return -1;
  DataMap keys = festival_keys(festival);
  keys["fest_points"] = json_number(festival_points(festival));
  const int64_t id = send_periodic(kFestivalScore, keys);
  // The festival record counts festivals by int; a larger id names none.
  if (id >= 0 && festival <= std::numeric_limits<int>::max()) festival_score_sent(static_cast<int>(festival));
  return id;
}

int64_t nexus_battle_prepare(double rival) { return send_for_screen("prepare+battle", rival_keys(rival)); }

int64_t nexus_rematch_prepare(double rival, double battle) {
  DataMap keys = rival_keys(rival);
  keys["battle_id"] = json_number(whole(battle));
  return send_for_screen("prepare+rematch", keys);
}

// The battle id comes from the hand-over, not from the caller, so the result has to be sent before
// another battle overwrites it. A result other than 1 is reported as 0.
int64_t nexus_battle_result(double rival, int result) {
  DataMap keys = rival_keys(rival);
  keys["battle_result"] = result == 1 ? 1 : 0;
  keys["battle_id"] = json_number(whole(startup::battle_handover().dg_battle_id_online));
  return send_for_screen("result+battle", keys);
}

int64_t nexus_like_rescuer(double rival) { return send_for_screen("like+rescuer", rival_keys(rival)); }

}  // namespace online
