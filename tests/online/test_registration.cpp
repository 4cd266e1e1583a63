#include <gtest/gtest.h>

#include <string>

#include "frame/state.h"
#include "online/nexus_orders.h"
#include "online/order_answers.h"
#include "platform/crypto.h"
#include "platform/log.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/online/online_game.h"

namespace {

class Registration : public onlinetest::OnlineGame {
 protected:
  // Runs the transport, handing every answer to the status bar, until the
  // registration request has settled.
  bool settle_registration() {
    return pump([](const plat::AsyncEvent& ev) { online::status_bar_answer(online::web_answer_of(ev)); },
                [] { return startup::state().orequest_account == -1; });
  }
};

// The server's user_id 57 becomes the player number, its code is kept and
// both are on disk at once; no second registration goes out, and the next
// order is signed with the code received.
TEST_F(Registration, TheServersAnswerRegistersThePlayerAndSaves) {
  start_server();
  plat::log_clear();
  server->script("get+notifications", testserver::scripted(testserver::Reply::Drop));
  add_member(true);
  online::nexus_new_rescuer();
  ASSERT_NE(startup::state().orequest_account, -1);
  ASSERT_TRUE(settle_registration());
  EXPECT_EQ(frame::state().rescuer_id, 57);
  EXPECT_EQ(startup::state().osec_code, "code-57-\xc3\xb1x");

  online::nexus_new_rescuer();
  EXPECT_EQ(startup::state().orequest_account, -1) << "a registered player registers no more";
  online::nexus_get_notifications();
  ASSERT_TRUE(pump([](const plat::AsyncEvent& ev) { online::status_bar_answer(online::web_answer_of(ev)); },
                   [] { return startup::state().orequest_rescuer_notifications == -1; }));
  EXPECT_EQ(server->received("new+rescuer").size(), 1u);
  ASSERT_EQ(server->received("get+notifications").size(), 1u);
  EXPECT_TRUE(server->received("get+notifications").front().hash_ok);

  // Neither the shared secrets, nor the code, nor any body or hash reached
  // the log, failures included.
  std::vector<std::string> secrets{onlinetest::request_key(), onlinetest::new_player_salt(), "code-57-"};
  for (const testserver::Received& r : server->received()) {
    secrets.push_back(r.hash);
    secrets.push_back(r.data_text.substr(0, 24));
  }
  ASSERT_FALSE(plat::log_lines().empty()) << "the dropped answer is logged";
  for (const std::string& line : plat::log_lines())
    for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;

  // What was saved comes back in a fresh start.
  frame::state().rescuer_id = -1;
  startup::state().osec_code.clear();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(frame::state().rescuer_id, 57);
  EXPECT_EQ(startup::state().osec_code, "code-57-\xc3\xb1x");
}

// Only a whole, good answer registers; a failed one leaves the player
// unregistered, free to try again.
TEST_F(Registration, OnlyAGoodWholeAnswerRegisters) {
  const std::string long_code(300, 'k');
  struct Case {
    const char* name;
    std::string json;
    double rescuer_id;
    std::string code;
  } cases[] = {
      {"good", R"({"gid":"ZLPGM","status":"OK","hash":"abc","user_id":57})", 57, "abc"},
      {"user_id as a text", R"({"gid":"ZLPGM","status":"OK","hash":"abc","user_id":"57"})", 57, "abc"},
      {"user_id a real", R"({"gid":"ZLPGM","status":"OK","hash":"abc","user_id":57.4})", 57, "abc"},
      {"no user_id", R"({"gid":"ZLPGM","status":"OK","hash":"abc"})", -1, ""},
      {"no hash", R"({"gid":"ZLPGM","status":"OK","user_id":57})", -1, ""},
      {"refused", R"({"gid":"ZLPGM","status":"ER","hash":"abc","user_id":57})", -1, ""},
      {"a code longer than a save keeps",
       R"({"gid":"ZLPGM","status":"OK","user_id":57,"hash":")" + long_code + R"("})", -1, ""},
  };
  for (const Case& c : cases) {
    frame::state().rescuer_id = -1;
    startup::state().osec_code.clear();
    startup::state().orequest_account = 8;
    EXPECT_TRUE(online::status_bar_answer({8, 0, plat::base64_encode(c.json)})) << c.name;
    EXPECT_EQ(startup::state().orequest_account, -1) << c.name;
    EXPECT_EQ(frame::state().rescuer_id, c.rescuer_id) << c.name;
    EXPECT_EQ(startup::state().osec_code, c.code) << c.name;
  }
}

}  // namespace
