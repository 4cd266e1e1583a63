#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/datetime.h"
#include "online/festival_record.h"
#include "online/order_links.h"
#include "platform/http.h"
#include "startup/settings.h"
#include "startup/state.h"
#include "tests/online/notification_room.h"
#include "tests/online/online_game.h"

namespace {

using nlohmann::json;
using testserver::Reply;

constexpr int kPlayer = 57;
const char* const kCode = "code-57";

// The status bar's own room with the local game server up, the orders and
// their answers joined as at start-up, and a registered player: frames run
// the whole path from the bar's tick to the answer's effect.
class StatusBarAnswers : public notiftest::NotificationRoom {
 protected:
  void SetUp() override {
    NotificationRoom::SetUp();
    online::connect_online();
    server = std::make_unique<testserver::GameServer>(onlinetest::request_key(), onlinetest::new_player_salt(),
                                                      testenv::fresh_dir("status-bar-server"));
    ASSERT_TRUE(server->start());
    plat::http().set_ca_file(server->ca_file());
    plat::http().set_server_url(server->host());
    server->add_player(kPlayer, kCode);
    startup::state().wvr_srvKey = std::string(startup::settings::kServerRequestKeyBase64);
    frame::state().rescuer_id = kPlayer;
    startup::state().osec_code = kCode;
  }
  void TearDown() override {
    plat::http().cancel_all();
    plat::http().set_ca_file("");
    plat::http().set_server_url("");
    plat::async_queue().take_all();
    server->stop();
    NotificationRoom::TearDown();
  }
  // Frames (each a little real time, for the transport) until `done`
  // holds; false after ten seconds.
  bool frames_until(const std::function<bool()>& done) {
    return onlinetest::steps_until([this] { step(); }, done);
  }
  static void join(int id) {
    plat::list_get(startup::state().festival_list)->push_back(id);
    frame::state().current_dateevent = id;
    frame::state().current_dateevent_date_end = plat::datetime_inc_hour(plat::datetime_utc_now(), 24);
    frame::zl_map_add(frame::state().festival_map, std::to_string(id) + "_points", 17);
  }
  static int amount() { return frame::zl_map_find_int(startup::state().notification_map, "amount", 0); }
  std::unique_ptr<testserver::GameServer> server;
};

json one_notification() {
  return {{"n_notifs", 1}, {"notif_id_0", 70}, {"notif_kind_0", 3}, {"notif_rival_name_0", "Rex"}};
}

// The tick asks for notifications; only a good answer makes records, lights
// the badges and raises the pop-up, and every answer frees the order again.
TEST_F(StatusBarAnswers, TheTicksNotificationsOrderTakesEffectOnlyFromAGoodAnswer) {
  const struct {
    const char* name;
    testserver::Scripted answer;
    int records;
  } cases[] = {
      {"good", testserver::scripted(Reply::Ok, 0, one_notification()), 1},
      {"refused", testserver::refusal("ER", "ZP605"), 0},
      {"another game's gid", testserver::scripted(Reply::WrongGid, 0, one_notification()), 0},
      {"not Base64", testserver::scripted(Reply::BadBase64), 0},
      {"cut off", testserver::scripted(Reply::Drop), 0},
      {"in two pieces", testserver::scripted(Reply::Trickle, 30, one_notification()), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A record arriving behind a pop-up lights the badges only once it ends.
    ASSERT_TRUE(frames_until([&] { return popup() == nullptr; }));
    auto& s = startup::state();
    const int before = amount();
    s.unread_notifications_real = 0;
    s.orequest_notif_time = 0;
    server->script("get+notifications", c.answer);
    const size_t asked = server->received("get+notifications").size();
    ASSERT_TRUE(frames_until([&] {
      return server->received("get+notifications").size() > asked && s.orequest_rescuer_notifications == -1;
    }));
    EXPECT_EQ(server->received("get+notifications").size(), asked + 1);
    EXPECT_EQ(amount(), before + c.records);
    EXPECT_EQ(s.unread_notifications_real, c.records > 0 ? 1 : 0);
    EXPECT_EQ(popup() != nullptr, c.records > 0);
  }
}

// The score the tick uploads: the joined festival's, else an ended one's
// final score still pending, which the server's answer settles.
TEST_F(StatusBarAnswers, TheTicksScoreUploadGoesForTheJoinedOrThePendingFestival) {
  const struct {
    const char* name;
    int joined;    // -1: none
    int ended;     // an ended festival whose final score waits; -1: none
    int sent_for;  // -1: no upload
  } cases[] = {
      {"joined", 20, -1, 20},
      {"ended, score pending", -1, 12, 12},
      {"neither", -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = startup::state();
    if (c.ended >= 0) {
      plat::list_get(s.festival_list)->push_back(c.ended);
      online::festival_end_noted(c.ended);
    }
    if (c.joined >= 0) join(c.joined);
    // The festival list names the joined one, ending next year, so it goes on.
    const std::string f = std::to_string(c.joined);
    const json listed = {{"n_fests", 1}, {"fest_id_0", c.joined}, {"fest_date_year_" + f, 2027}};
    server->script("get+festivals", testserver::scripted(Reply::Ok, 0, listed));
    const size_t lists = server->received("get+festivals").size();
    const size_t before = server->received("update+festival+score").size();
    ASSERT_TRUE(frames_until([&] {
      return server->received("get+festivals").size() > lists && s.orequest_rescuer_festivals == -1 &&
             s.orequest_fest_update == -1;
    }));
    const std::vector<testserver::Received> sent = server->received("update+festival+score");
    if (c.sent_for < 0) {
      EXPECT_EQ(sent.size(), before);
    } else {
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_TRUE(sent.back().hash_ok);
      EXPECT_EQ(sent.back().data["fest_id"], c.sent_for);
    }
    EXPECT_EQ(online::festival_score_festival(), c.joined);
    frame::state().current_dateevent = -1;
    s.orequest_fest_update_time = s.orequest_notif_time = s.orequest_festivals_time = 0;
  }
}

}  // namespace
