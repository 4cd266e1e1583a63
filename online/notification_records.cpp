/*
 * Stores inbox entries in one keyed map and files their numbers in the lists that index them. Each
 * adder takes a number from next_record and then puts its fields under it. raise_local also
 * announces its record, while the server and news adders leave that to their caller, who must read
 * popup_chain_idle before the first add, because next_record fills the queue that it tests.
 */
#include "online/notification_records.h"

#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "online/badges.h"
#include "online/popups.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace online {

namespace {

// Badges owed to records that arrived behind a pop-up.
bool badges_owed = false;

// Works on the id held in the state, so a map created here is kept and found by the next call.
int& records() {
  int& map = startup::state().notification_map;
  if (!plat::map_exists(map)) map = plat::map_create();
  return map;
}

// The id is replaced when its list does not exist, so callers pass the state's own field and not a
// copy.
plat::ValueList& list_of(int& id) {
  if (!plat::list_exists(id)) id = plat::list_create();
  return *plat::list_get(id);
}

void put(int record, const char* suffix, const plat::Value& v) {
  frame::zl_map_add(records(), notification_key(record, suffix), v);
}

// Takes the next record number and files it in the all list and the
// pop-up queue.
int next_record() {
  startup::State& s = startup::state();
  // "amount" is both the count and the next free number: at 3, the new record is 3 and the counter
  // becomes 4. Numbers start at 0.
  const int n = static_cast<int>(frame::zl_map_find_int(records(), "amount", 0));
  frame::zl_map_add(records(), "amount", n + 1);
  list_of(s.notification_list_inv).push_back(n);
  list_of(s.notification_list).push_back(n);
  return n;
}

// The shared steps of the five local notifications; `extra` names the
// kind's own field.
void raise_local(int kind, const char* extra, int value) {
  startup::State& s = startup::state();
  // Read before next_record, whose push would make the queue look busy and keep this pop-up from
  // starting.
  const bool idle = popup_chain_idle();
  const int n = next_record();
  put(n, "_nid", -1);
  put(n, "_kind", kind);
  put(n, "_rival_id", -1);
  put(n, "_rival_name", "");
  put(n, "_rival_avatar", -1);
  put(n, extra, value);
  // This list takes the festival id, whereas the other lists take the record number.
  if (kind == kKindFestivalEnd) list_of(frame::state().festival_results_list).push_back(value);
  put(n, "_time", plat::datetime_utc_now());
  list_of(s.notification_list_ingame).push_back(n);
  announce_arrivals(idle);
}

}  // namespace

std::string notification_key(int record, const char* suffix) { return std::to_string(record) + suffix; }

int notification_kind(int record) {
  return frame::zl_map_find_whole(startup::state().notification_map, notification_key(record, "_kind"), 0);
}

int notification_add_server(const ServerNotification& v) {
  const int n = next_record();
  put(n, "_nid", v.nid);
  put(n, "_kind", v.kind);
  put(n, "_rival_id", v.rival_id);
  put(n, "_rival_avatar", v.rival_avatar);
  put(n, "_battle_id", v.battle_id);
  put(n, "_rival_name", v.rival_name);
  put(n, "_read", 0);
  put(n, "_time", v.time);
  return n;
}

bool news_registered(double news_id) {
  return frame::zl_map_find_int(records(), "news_registered_" + plat::real_text(news_id), 0) != 0;
}

int notification_add_news(const NewsItem& item) {
  // Nothing here tests for an earlier registration, so the caller asks news_registered first; a
  // repeated id would make a second record. The key starts with a letter and cannot clash with a
  // record's fields, which start with their number.
  frame::zl_map_add(records(), "news_registered_" + plat::real_text(item.nid), 1);
  const int n = next_record();
  put(n, "_nid", item.nid);
  put(n, "_kind", kKindNews);
  put(n, "_title", item.title);
  put(n, "_body", item.body);
  put(n, "_attachments", item.attachments);
  put(n, "_link", item.link);
  put(n, "_read", 0);
  put(n, "_time", item.time);
  list_of(startup::state().notification_list_official).push_back(n);
  return n;
}

bool popup_chain_idle() {
  const plat::ValueList* queue = plat::list_get(startup::state().notification_list);
  // A queue not yet created counts as empty.
  return (!queue || queue->size() == 0) && !popup_on_screen();
}

void announce_arrivals(bool chain_was_idle) {
  if (!chain_was_idle) {
    // One flag covers any number of waiting arrivals, since a single button_notify call pays for
    // them all.
    badges_owed = true;
    return;
  }
  // A room without a status bar leaves the pop-up to the next one that has it.
  if (frame::menu_bar()) notification_popup_step();
  else frame::state().required_notif_display = 1;
  button_notify();
}

void pay_owed_badges() {
  if (!badges_owed) return;
  // Cleared before the call, so the debt is paid once even if button_notify leads back here.
  badges_owed = false;
  button_notify();
}

void reset_owed_badges() { badges_owed = false; }

// The five wrappers differ only in kind, field name and value. This one takes no argument and
// stores 0 under "_world_id".
void notification_new_unlocked() { raise_local(kKindAreaUnlocked, "_world_id", 0); }
void notification_shelter_unlocked(int style) { raise_local(kKindHomeStyle, "_shelter_id", style); }
void notification_festival_new(int festival) { raise_local(kKindFestivalNew, "_event_id", festival); }
void notification_festival_end(int festival) { raise_local(kKindFestivalEnd, "_event_id", festival); }
void notification_festival_results(int festival) { raise_local(kKindFestivalResults, "_event_id", festival); }

}  // namespace online
