#pragma once
// The notification room with what the inbox shows and grants: the item,
// decor and Zorlet tables, the inventory and decor storage, and an opener
// that keeps the inbox's answers. Records are made with their time `ago`
// minutes before the fixed clock.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_lists.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/owner.h"
#include "frame/resizer.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "online/notification_records.h"
#include "online/notification_screen.h"
#include "online/rescuer_card_opening.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "tests/frame/live_button.h"
#include "tests/online/notification_room.h"

namespace inboxtest {

// The screen the inbox answers.
class Opener : public frame::Owner {
 public:
  ZL_KIND(Opener)
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

class InboxRoom : public notiftest::NotificationRoom {
 protected:
  void SetUp() override {
    NotificationRoom::SetUp();
    creatures::reset_state();
    gamedata::reset_state();
    gamedata::db_inventory_create();
    gamedata::decor_load();
    gamedata::inventory_create();
    gamedata::decor_storage_create();
    creatures::zorlets_load();
    creatures::create_containers();
    frame::state().rescuer = "Ada";
    online::rescuer_card_opener() = [this](const online::CardOpening& o) { cards.push_back(o); };
    plat::set_open_url_log_only(true);
    opener = rt.create<Opener>(0, 0);
    // The frame service: taps are new at each press, used ones freed again.
    rt.create<frame::Resizer>(0, 0);
  }
  void TearDown() override {
    online::rescuer_card_opener() = nullptr;
    NotificationRoom::TearDown();
  }

  static double minutes_ago(double ago) { return plat::datetime_inc_minute(plat::datetime_utc_now(), -ago); }

  // A server notification about a rival.
  static int add_server(int kind, double ago = 60, double rival = 12, const std::string& name = "Rex") {
    online::ServerNotification v;
    v.kind = kind;
    v.rival_id = rival;
    v.rival_name = name;
    v.rival_avatar = 3;
    v.battle_id = 40;
    v.time = minutes_ago(ago);
    return online::notification_add_server(v);
  }
  // A news item (stamped, as they are, with the local time).
  static int add_news(const std::string& title, const std::string& attachments = "", const std::string& link = "",
                      double ago = 60) {
    static double next_id = 500;
    online::NewsItem item;
    item.nid = next_id++;
    item.title = title;
    item.body = "Body of " + title;
    item.attachments = attachments;
    item.link = link;
    item.time = plat::datetime_utc_to_local(minutes_ago(ago));
    return online::notification_add_news(item);
  }
  static void put(int record, const char* suffix, const plat::Value& v) {
    frame::zl_map_add(startup::state().notification_map, online::notification_key(record, suffix), v);
  }
  static plat::Value field(int record, const char* suffix) {
    return frame::zl_map_find(startup::state().notification_map, online::notification_key(record, suffix),
                              plat::Value(-99));
  }

  // The inbox opened and taking input with its rows built.
  online::NotificationScreen* open_inbox() {
    online::NotificationScreen* s = online::notification_screen_open(opener->id, "mnRestart");
    for (int i = 0; i < 200 && !(s->ok == 1 && rows_ready(*s)); ++i) step();
    EXPECT_EQ(s->ok, 1);
    return s;
  }
  // Every row in view is built and ready.
  bool rows_ready(const online::NotificationScreen& s) {
    for (int i = 0; i < s.entry_count(); ++i) {
      const frame::BotonList* b = s.row(i);
      if ((!b && i < online::NotificationScreen::kShownRows) || (b && b->ok != 1)) return false;
    }
    return true;
  }
  // Takes the inbox and its buttons away and forgets the last selection.
  void clear_inbox(online::NotificationScreen* s) {
    frame::state().dg_noticicationScreen_last_return = "none";
    rt.destroy(s);
    rt.each<frame::Boton>([&](frame::Boton& b) { rt.destroy(&b); });
    step();
  }
  // Runs frames until `done` holds (at most `limit`); true when it did.
  bool steps_until(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  void tap(double gx, double gy) {
    rt.input().pointer_move(0, gx, gy);
    rt.input().pointer_press(0, gx, gy);
    step();
    rt.input().pointer_release(0, gx, gy);
    step(2);
  }
  // A press, a vertical move of `dy` in steps of 5 units, a release.
  void drag(double gx, double gy, double dy) {
    rt.input().pointer_move(0, gx, gy);
    rt.input().pointer_press(0, gx, gy);
    step();
    const double dir = dy < 0 ? -1 : 1;
    for (double d = 5; d <= std::fabs(dy); d += 5) {
      rt.input().pointer_move(0, gx, gy + dir * d);
      step();
    }
    rt.input().pointer_release(0, gx, gy + dy);
    step(2);
  }
  frame::Boton* button(const online::NotificationScreen* s, const std::string& command) {
    return testroom::live_button(rt, s->id, command);
  }
  bool button_ready(const online::NotificationScreen* s, const std::string& command) {
    frame::Boton* b = button(s, command);
    return b && b->ok == 1;
  }
  void tap_button(frame::Boton* b) {
    ASSERT_NE(b, nullptr);
    tap(b->gui_x, b->gui_y);
  }
  double cx() { return rt.gui_width() / 2; }

  Opener* opener = nullptr;
  std::vector<online::CardOpening> cards;
};

}  // namespace inboxtest
