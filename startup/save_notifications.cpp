#include "startup/save_notifications.h"

#include <array>
#include <string>

#include "frame/keyed_map.h"
#include "platform/containers.h"
#include "startup/save_lines.h"
#include "startup/state.h"

namespace startup {

namespace {

// The inbox lists as line 2 keeps them.
std::array<SavedList, 3> inbox_lists() {
  State& s = state();
  return {{{"not_all_number", "not_all_", &s.notification_list_inv},
           {"not_game_number", "not_game_", &s.notification_list_ingame},
           {"not_official_number", "not_official_", &s.notification_list_official}}};
}

void take_records(int map) {
  State& s = state();
  replace_map(s.notification_map, map);
  s.notifications_last_id = frame::zl_map_find_int(map, "last_id", 0);
  s.notifications_last_news_id = frame::zl_map_find_int(map, "last_news_id", 0);
}

}  // namespace

bool zl_save_notifications(int bk, StagedFiles& set) {
  State& s = state();
  // The counters need a map to be stored in, so one is created when none exists yet.
  if (!plat::map_exists(s.notification_map)) s.notification_map = plat::map_create();
  frame::zl_map_add(s.notification_map, "last_id", s.notifications_last_id);
  frame::zl_map_add(s.notification_map, "last_news_id", s.notifications_last_news_id);
  // Encoding must follow the two additions above, or the line would carry outdated counters.
  const std::string records = chained_map_text(s.notification_map);
  const std::string inbox = chained_lists_text(inbox_lists());
  return stage_lines(set, save_file_name(kNotificationsFile, bk), {records, inbox});
}

int zl_load_notifications(int bk) {
  switch (load_two_line_file(save_file_name(kNotificationsFile, bk), take_records, inbox_lists())) {
    case TwoLineRead::Read: return 1;
    // An empty map sets both counters to 0 through their defaults, while the inbox lists keep
    // their contents.
    case TwoLineRead::Undecodable: take_records(plat::map_create()); return 0;
    case TwoLineRead::Missing: return 0;
  }
  return 0;
}

}  // namespace startup
