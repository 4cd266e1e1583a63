/*
 * Plugs the notification functions into the hook tables of the frame and dungeon subsystems, and
 * registers two functions that describe notifications and festivals as JSON for the state dump.
 * Both describe the current state through list_json, which turns a list id into an array.
 */
#include "online/notification_links.h"

#include <nlohmann/json.hpp>

#include "dungeon/hooks.h"
#include "frame/hooks.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "online/festival_record.h"
#include "online/notification_records.h"
#include "online/popups.h"
#include "platform/containers.h"
#include "platform/state_dump.h"
#include "startup/state.h"

namespace online {

namespace {

// Starting from an array rather than a default value makes a null list come out as [] and not as
// null.
nlohmann::json list_json(int id) {
  nlohmann::json out = nlohmann::json::array();
  if (const plat::ValueList* l = plat::list_get(id))
    for (const plat::ListSlot& slot : l->slots()) out.push_back(slot.value.number());
  return out;
}

// {"amount", "unread_notifications", "unread_notifications_real", "queue"}.
std::string notifications_json() {
  const startup::State& s = startup::state();
  return nlohmann::json{{"amount", frame::zl_map_find_int(s.notification_map, "amount", 0)},
                        {"unread_notifications", s.unread_notifications},
                        {"unread_notifications_real", s.unread_notifications_real},
                        {"queue", list_json(s.notification_list)}}
      .dump();
}

// {"current_dateevent", "registered", "points", "choices"}: the points and
// the chosen team (-1 none) by registered id.
std::string festivals_json() {
  const frame::State& fs = frame::state();
  const nlohmann::json registered = list_json(startup::state().festival_list);
  // Both start as objects, so with no festival registered they are written as {}.
  nlohmann::json points = nlohmann::json::object();
  nlohmann::json choices = nlohmann::json::object();
  // The list decides what is reported: a festival with points in the map but no entry in
  // festival_list is left out.
  for (const auto& id : registered) {
    // One text serves as the JSON key and as the stem of the map keys, to which "_points" and
    // "_choice" are added.
    const std::string f = plat::real_text(id.get<double>());
    points[f] = frame::zl_map_find_int(fs.festival_map, f + "_points", 0);
    // The default is -1 because 0 is a real team.
    choices[f] = frame::zl_map_find_int(fs.festival_map, f + "_choice", -1);
  }
  return nlohmann::json{{"current_dateevent", fs.current_dateevent},
                        {"registered", registered},
                        {"points", points},
                        {"choices", choices}}
      .dump();
}

}  // namespace

// Each hook is a single slot, so a later assignment to the same slot replaces the function set
// here.
void connect_notifications() {
  frame::Hooks& f = frame::hooks();
  f.show_notification = notification_popup_step;
  f.notification_festival_end = festival_end_noted;
  f.end_festival_coins = festival_coins_remove;
  dungeon::Hooks& d = dungeon::hooks();
  d.notification_new_unlocked = notification_new_unlocked;
  d.notification_shelter_unlocked = notification_shelter_unlocked;
  // The functions are handed over, not their text, so each dump can describe the state at the time
  // it is taken.
  plat::state_dump_add("notifications", notifications_json);
  plat::state_dump_add("festivals", festivals_json);
}

}  // namespace online
