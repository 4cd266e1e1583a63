/*
 * Fills the hook tables of the frame, dungeon and battle code with the functions that send orders
 * and take answers, so those parts reach them through the tables alone. It also builds the
 * "online" dump field: two tables pair an order's words with a field of the startup state, and the
 * values are read when the dump is made.
 */
#include "online/order_links.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/battle_exits.h"
#include "dungeon/hooks.h"
#include "frame/hooks.h"
#include "frame/state.h"
#include "online/festival_record.h"
#include "online/nexus_orders.h"
#include "online/nexus_request.h"
#include "online/order_answers.h"
#include "platform/datetime.h"
#include "platform/state_dump.h"
#include "startup/state.h"

namespace online {

namespace {

using startup::State;

// The id is a pointer to a member, not a value, so one constant table can be read against the
// current state with st.*order.id.
struct HeldOrder {
  const char* words;
  double State::*id;
};

const std::array<HeldOrder, 7> kHeldOrders{{
    {"new+rescuer", &State::orequest_account},
    {"update+rescuer", &State::orequest_update},
    {"get+dungeon+rescuers", &State::orequest_dungeon_rescuers},
    {"get+notifications", &State::orequest_rescuer_notifications},
    {"get+festivals", &State::orequest_rescuer_festivals},
    {"get+festival+results", &State::orequest_rescuer_festivals_results},
    {"update+festival+score", &State::orequest_fest_update},
}};

struct StampedOrder {
  const char* words;
  double State::*stamp;
};

// Only orders with a send time in the state stand here; registration and the dungeon rescuers are
// listed by id alone.
const std::array<StampedOrder, 5> kStampedOrders{{
    {"update+rescuer", &State::orequest_update_time},
    {"get+notifications", &State::orequest_notif_time},
    {"get+festivals", &State::orequest_festivals_time},
    {"get+festival+results", &State::orequest_festivals_results_time},
    {"update+festival+score", &State::orequest_fest_update_time},
}};

// Sends both uploads with force set. The festival is passed explicitly because a forced score
// upload uses the number it is given.
void force_uploads() {
  nexus_update_rescuer(true);
  nexus_update_festival_score(frame::state().current_dateevent, true);
}

std::string online_json() {
  const auto& st = startup::state();
  nlohmann::ordered_json out;
  out["rescuer_id"] = json_number(frame::state().rescuer_id);
  out["in_flight"] = nlohmann::ordered_json::array();
  for (const HeldOrder& order : kHeldOrders) {
    // An id of -1 marks an order with no answer outstanding; any other value puts its words in the
    // list.
    if (st.*order.id != -1) out["in_flight"].push_back(order.words);
  }
  out["stamps"] = nlohmann::ordered_json::object();
  for (const StampedOrder& order : kStampedOrders) {
    const double stamp = st.*order.stamp;
    // A stamp of 0 skips the conversion, so an order not yet sent shows 0 and not some converted
    // date.
    out["stamps"][order.words] = json_number(stamp == 0 ? 0 : std::round(plat::datetime_to_unix(stamp)));
  }
  return out.dump();
}

}  // namespace

void connect_online() {
  auto& fh = frame::hooks();
  fh.nexus_new_rescuer = nexus_new_rescuer;
  fh.nexus_update_rescuer = nexus_update_rescuer;
  fh.nexus_get_notifications = nexus_get_notifications;
  fh.nexus_get_festivals = nexus_get_festivals;
  // The tick's upload goes for the joined festival, else for an ended one
  // whose final score is still pending; a forced upload names its own.
  fh.nexus_update_festival_score = [](int festival, bool force) {
    nexus_update_festival_score(force ? festival : festival_score_festival(), force);
  };
  fh.nexus_get_festival_result = [](int festival) { nexus_get_festival_result(festival); };
  // The result is dropped here, so the hook's caller does not learn whether the answer belonged to
  // one of the orders.
  fh.status_bar_web_answer = [](const plat::AsyncEvent& event) { status_bar_answer(web_answer_of(event)); };
  auto& dh = dungeon::hooks();
  dh.get_dungeon_rescuers = nexus_get_dungeon_rescuers;
  dh.force_uploads = force_uploads;
  battle::end_hooks().battle_result = nexus_battle_result;
}

void add_online_dump_field() { plat::state_dump_add("online", online_json); }

}  // namespace online
