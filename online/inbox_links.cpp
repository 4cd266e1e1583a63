/*
 * Links the inbox screen to the creature hub and to the state dump through registered functions,
 * so neither has to call the inbox by name.
 */
#include "online/inbox_links.h"

#include <nlohmann/json.hpp>

#include "creature_screens/hub_screen_openers.h"
#include "online/notification_rows.h"
#include "online/notification_screen.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/settings_dump_fields.h"

namespace online {

namespace {

// Gives the text "null" when there is no runtime, no inbox or an inbox that is already closing, so
// a screen on its way out is not reported as up.
std::string inbox_json() {
  if (!plat::Runtime::has_current()) return "null";
  const NotificationScreen* s = plat::rt().first<NotificationScreen>();
  if (!s || s->closing()) return "null";
  int unread = 0;
  // A record with no "_read" entry counts as unread, because the fallback is 0.
  for (int record : s->entries()) unread += notification_int(record, "_read", 0) != 1 ? 1 : 0;
  const bool detail = s->view() == NotificationScreen::View::Detail;
  return nlohmann::json{{"tab", s->tab()},
                        {"rows", s->entry_count()},
                        {"shown", s->shown_rows()},
                        {"unread", unread},
                        {"detail", detail ? s->selected() : -1},
                        {"offer", detail && s->offer() ? reward_look(*s->offer(), kNewsGiftStyle).text : ""}}
      .dump();
}

}  // namespace

void connect_inbox() {
  startup::add_overlay_kind_above(NotificationScreen::kKindName);
  creature_screens::inbox_opener() = [](plat::InstanceId owner, const std::string& answer) {
    notification_screen_open(owner, answer);
  };
}

// Registers the function itself rather than its text, so the values are those of the moment it is
// called.
void add_inbox_dump_field() { plat::state_dump_add("inbox", inbox_json); }

}  // namespace online
