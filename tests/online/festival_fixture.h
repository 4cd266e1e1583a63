#pragma once
// A screen room (NotificationRoom) with helpers to lay out festivals in the
// festival record as the server's answers would.
#include <string>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_lists.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "online/festival_record.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "startup/state.h"
#include "tests/online/notification_room.h"

namespace festtest {

// The festival record as the server's answers leave it.
inline int map() { return online::festival_record_map(); }
inline void put(int festival, const std::string& suffix, const plat::Value& v) {
  frame::zl_map_add(map(), online::festival_key(festival, suffix), v);
}
inline double num(int festival, const std::string& suffix, double def = -12345) {
  return frame::zl_map_find_int(map(), online::festival_key(festival, suffix), def);
}
inline double utc_now() { return plat::datetime_utc_now(); }
// A registered festival ending `minutes_left` minutes from now, first
// seen `seen_minutes_ago` minutes ago.
inline void register_festival(int id, double minutes_left, double seen_minutes_ago = 60) {
  put(id, "_title", "Fair " + std::to_string(id));
  put(id, "_body", "About fair " + std::to_string(id));
  put(id, "_time_end", plat::datetime_inc_minute(utc_now(), minutes_left));
  put(id, "_time", plat::datetime_inc_minute(plat::datetime_local_now(), -seen_minutes_ago));
  put(id, "_read", 0);
  frame::zl_map_add(map(), "fest_registered_" + std::to_string(id), 1);
  frame::zl_map_add(map(), "fest_item_name_" + std::to_string(id), "stars");
  int& list = startup::state().festival_list;
  if (!plat::list_exists(list)) list = plat::list_create();
  plat::list_get(list)->push_back(id);
}
// Joins a festival as a join answer would, with its points.
inline void join(int id, int team, double points) {
  frame::state().current_dateevent = id;
  frame::state().current_dateevent_date_end = frame::zl_map_find(map(), online::festival_key(id, "_time_end"), 0).number();
  put(id, "_choice", team);
  put(id, "_points", points);
  put(id, "_team0", "Suns");
  put(id, "_team1", "Moons");
}
// An event at a position, as an event-list answer stores it.
inline void event(int id, int position, int kind, double points = 0, const std::string& attach = "") {
  const std::string at = "_event_" + std::to_string(position);
  put(id, at + "_kind", kind);
  put(id, at + "_header", "Event " + std::to_string(position));
  put(id, at + "_body", "What event " + std::to_string(position) + " is about");
  put(id, at + "_points", points);
  put(id, at + "_attach", attach);
  if (num(id, "_events", 0) <= position) put(id, "_events", position + 1);
}

// With the Zorlet kinds loaded, as in the game, so egg rewards are known.
class FestivalRoom : public notiftest::NotificationRoom {
 protected:
  void SetUp() override {
    NotificationRoom::SetUp();
    creatures::reset_state();
    creatures::zorlets_load();
    creatures::create_containers();
  }
};

}  // namespace festtest
