/*
 * Follows a server answer from transport event to the message a player sees. A transport event
 * becomes a WebAnswer, read_answer sorts that into an outcome class, and failure_texts turns a
 * failed class into header and body texts. The first tests feed these steps from tables without a
 * server. The later ones use the game fixture, and two of them run real requests against the local
 * server with scripted replies. Alongside, status_bar_answer is checked to settle only requests
 * whose ids the game's state holds.
 */
#include <gtest/gtest.h>

#include "frame/state.h"
#include "online/nexus_orders.h"
#include "online/nexus_request_answer.h"
#include "online/nexus_request_failure.h"
#include "online/order_answers.h"
#include "platform/crypto.h"
#include "startup/state.h"
#include "tests/online/online_game.h"

namespace {

using online::AnswerClass;
using online::FailureClass;
using online::WebAnswer;

// Builds a finished answer: status 0 and the JSON in Base64, the form read_answer expects. The id
// matters only to tests that match it against a held request, and those pass their own.
WebAnswer answer_of_json(const std::string& json, int64_t id = 5) { return {id, 0, plat::base64_encode(json)}; }

// The gid is compared before the status counts: a foreign gid with OK is Invalid, while the right
// gid with any status other than OK is Refused. The registration flag adds two required keys, hash
// and user_id, and lacking either one makes an OK answer Invalid.
TEST(Envelope, OnlyTheGamesWholeEnvelopeIsTrusted) {
  struct Case {
    const char* name;
    WebAnswer answer;
    bool registration;
    AnswerClass outcome;
  } cases[] = {
      {"good answer", answer_of_json(R"({"gid":"ZLPGM","status":"OK"})"), false, AnswerClass::Ok},
      {"another game's gid with OK", answer_of_json(R"({"gid":"ZLPGX","status":"OK"})"), false,
       AnswerClass::Invalid},
      {"no gid", answer_of_json(R"({"status":"OK"})"), false, AnswerClass::Invalid},
      {"no status", answer_of_json(R"({"gid":"ZLPGM"})"), false, AnswerClass::Invalid},
      {"a gid that is not a text", answer_of_json(R"({"gid":7,"status":"OK"})"), false, AnswerClass::Invalid},
      {"registration without hash", answer_of_json(R"({"gid":"ZLPGM","status":"OK","user_id":57})"), true,
       AnswerClass::Invalid},
      {"registration without user_id", answer_of_json(R"({"gid":"ZLPGM","status":"OK","hash":"h"})"), true,
       AnswerClass::Invalid},
      {"registration whole", answer_of_json(R"({"gid":"ZLPGM","status":"OK","hash":"h","user_id":57})"), true,
       AnswerClass::Ok},
      {"not Base64", {5, 0, "not*base64!"}, false, AnswerClass::Invalid},
      {"Base64 of no JSON", answer_of_json("gid=ZLPGM"), false, AnswerClass::Invalid},
      {"a JSON list", answer_of_json(R"(["gid","ZLPGM"])"), false, AnswerClass::Invalid},
      {"refused", answer_of_json(R"({"gid":"ZLPGM","status":"ER","err_code":"ZP605"})"), false,
       AnswerClass::Refused},
      {"refused with an unknown status", answer_of_json(R"({"gid":"ZLPGM","status":"ZZ"})"), false,
       AnswerClass::Refused},
      {"failed transport", {5, -1, ""}, false, AnswerClass::TransportFailure},
  };
  for (const Case& c : cases) EXPECT_EQ(online::read_answer(c.answer, c.registration).outcome, c.outcome) << c.name;
}

TEST(Envelope, TransportEventsBecomeWebAnswers) {
  struct Case {
    const char* name;
    bool ok;
    int http_status;
    int status;
  } cases[] = {{"an answer", true, 200, 0}, {"no answer", false, 0, -1}, {"a server fault", true, 503, -1},
               {"not found", true, 404, -1}};
  // The body is the same in each row, so the status depends on the transport flag and the HTTP
  // code alone. A 503 arrives with ok true and must still become -1, or a server's error page
  // would be read as an answer.
  for (const Case& c : cases) {
    plat::AsyncEvent ev;
    ev.id = 9;
    ev.ok = c.ok;
    ev.status = c.http_status;
    ev.body = "e30=";
    const WebAnswer answer = online::web_answer_of(ev);
    EXPECT_EQ(answer.status, c.status) << c.name;
    EXPECT_EQ(answer.id, 9) << c.name;
  }
}

// The screen's own codes come first, then the status; a status nobody
// names is taken as ER.
TEST(Envelope, FailureMessagesFollowTheirPrecedence) {
  // Braces with auto make an initializer_list, whose backing array lives as long as this variable,
  // so the calls in the loop below can use it.
  const auto card = {std::string_view("ZP900"), std::string_view("ZP605")};
  struct Case {
    const char* name;
    FailureClass failure;
    const char* status;
    const char* err_code;
    bool festival_screen;
    const char* header;
    const char* body;
  } cases[] = {
      {"not sent", FailureClass::NotSent, "", "", false, "al_header_connection_error", "al_body_connection_error"},
      {"transport", FailureClass::TransportFailure, "", "", false, "al_header_server_error", "al_body_server_error"},
      {"invalid", FailureClass::Invalid, "OK", "", false, "al_header_online_error", "al_body_online_error"},
      {"user fault beats ER", FailureClass::Refused, "ER", "ZP605", false, "al_header_user_error",
       "al_body_user_error"},
      {"battle fault on the card", FailureClass::Refused, "ER", "ZP900", false, "al_header_battle_error",
       "al_body_battle_error"},
      {"festival fault on the card is passed over", FailureClass::Refused, "MA", "ZP950", false,
       "al_header_maintenace_error", "al_body_maintenace_error"},
      {"festival fault on the festival screen", FailureClass::Refused, "ER", "ZP950", true,
       "al_header_event_error", "al_body_event_error"},
      {"battle fault on the festival screen is passed over", FailureClass::Refused, "UP", "ZP900", true,
       "al_header_requiered_update_error", "al_body_required_update_error"},
      {"ER", FailureClass::Refused, "ER", "", false, "al_header_server_error", "al_body_server_recognize_error"},
      {"unknown status and code", FailureClass::Refused, "XX", "ZP111", false, "al_header_server_error",
       "al_body_server_recognize_error"},
  };
  for (const Case& c : cases) {
    // The two screens differ in one code: the card names ZP900, the festival screen ZP950, and
    // both name ZP605. A code outside the screen's list is skipped and the status decides, so
    // ZP900 with UP on the festival screen gives the update texts.
    const auto texts = c.festival_screen
                           ? online::failure_texts(c.failure, c.status, c.err_code, {"ZP950", "ZP605"})
                           : online::failure_texts(c.failure, c.status, c.err_code, card);
    EXPECT_EQ(texts.header, c.header) << c.name;
    EXPECT_EQ(texts.body, c.body) << c.name;
  }
}

class EnvelopeOnServer : public onlinetest::OnlineGame {};

// A part of an answer settles nothing; the whole one does.
TEST_F(EnvelopeOnServer, PartOfAnAnswerLeavesTheRequestInFlight) {
  // No server is started here, so this only sets the player's id and code, and the held request id
  // 31 is planted by hand.
  register_player(57, "c");
  startup::state().orequest_rescuer_notifications = 31;
  // Status 1 marks a part of an answer: the call returns false and the id stays held, so the rest
  // can still find its request.
  EXPECT_FALSE(online::status_bar_answer({31, 1, ""}));
  EXPECT_EQ(startup::state().orequest_rescuer_notifications, 31);
  EXPECT_FALSE(online::status_bar_answer({30, 0, ""})) << "an id nobody holds is left alone";
  EXPECT_EQ(startup::state().orequest_rescuer_notifications, 31);
  // With status 0 and the held id the request is settled, which frees the field back to -1.
  EXPECT_TRUE(online::status_bar_answer(answer_of_json(R"({"gid":"ZLPGM","status":"OK"})", 31)));
  EXPECT_EQ(startup::state().orequest_rescuer_notifications, -1);
}

// Every way the server can fail an order ends the request in its class
// (and, for a rescuer card, in its message), and leaves the player as they
// were: a registration stays undone, a card's order changes nothing.
TEST_F(EnvelopeOnServer, EachScriptedFailureEndsInItsClassWithNothingChanged) {
  using testserver::Reply;
  // The server must run before any register_player call, since that call adds the player to the
  // server only when one exists.
  start_server();
  add_member(true);
  // Shorter than the 4000 delay of the last row, so that request times out, and well inside the
  // ten seconds pump waits. The fixture's TearDown restores the usual timeout.
  plat::http().set_timeout_ms(1500);
  // A refused registration is expected as Invalid, whereas the same refusal of a card's order is
  // Refused. Registration rows leave the header empty because only card rows compare it.
  struct Case {
    const char* name;
    bool registration;
    testserver::Scripted script;
    AnswerClass outcome;
    const char* card_header;
  } cases[] = {
      {"refused ER", false, testserver::refusal("ER"), AnswerClass::Refused, "al_header_server_error"},
      {"maintenance", false, testserver::refusal("MA"), AnswerClass::Refused, "al_header_maintenace_error"},
      {"update needed", false, testserver::refusal("UP"), AnswerClass::Refused, "al_header_requiered_update_error"},
      {"rescuer fault", false, testserver::refusal("ER", "ZP605"), AnswerClass::Refused, "al_header_user_error"},
      {"battle fault", false, testserver::refusal("ER", "ZP900"), AnswerClass::Refused, "al_header_battle_error"},
      {"festival fault on a card", false, testserver::refusal("MA", "ZP950"), AnswerClass::Refused,
       "al_header_maintenace_error"},
      {"unknown status", false, testserver::refusal("QQ"), AnswerClass::Refused, "al_header_server_error"},
      {"wrong gid", false, testserver::scripted(Reply::WrongGid), AnswerClass::Invalid, "al_header_online_error"},
      {"bad Base64", false, testserver::scripted(Reply::BadBase64), AnswerClass::Invalid, "al_header_online_error"},
      {"connection dropped", false, testserver::scripted(Reply::Drop), AnswerClass::TransportFailure,
       "al_header_server_error"},
      {"registration refused", true, testserver::refusal("ER"), AnswerClass::Invalid, ""},
      {"registration from another game", true, testserver::scripted(Reply::WrongGid), AnswerClass::Invalid, ""},
      {"registration not Base64", true, testserver::scripted(Reply::BadBase64), AnswerClass::Invalid, ""},
      {"registration without its keys", true, testserver::scripted(Reply::MissingKeys), AnswerClass::Invalid, ""},
      {"registration dropped", true, testserver::scripted(Reply::Drop), AnswerClass::TransportFailure, ""},
      {"registration timed out", true, testserver::scripted(Reply::Ok, 4000), AnswerClass::TransportFailure, ""},
  };
  for (const Case& c : cases) {
    // Each row starts without a player, so nothing carries over from the row before; card rows
    // register theirs again below.
    frame::state().rescuer_id = -1;
    startup::state().osec_code.clear();
    int64_t id = -1;
    if (c.registration) {
      // The reply is scripted before the order goes out, so the server already has it when the
      // request arrives.
      server->script("new+rescuer", c.script);
      online::nexus_new_rescuer();
      // A registration's id is read from the state field where the game holds it, while a card's
      // order returns its id to the caller.
      id = static_cast<int64_t>(startup::state().orequest_account);
    } else {
      register_player(57, "code-57");
      server->script("get+rescuer+data", c.script);
      id = online::nexus_get_rescuer_data(41, -1);
    }
    // Stops before pump would wait ten seconds for an answer that no id could match.
    ASSERT_GE(id, 0) << c.name;
    std::optional<online::ServerAnswer> read;
    ASSERT_TRUE(pump(
        [&](const plat::AsyncEvent& ev) {
          // The same answer goes two ways: read_answer gives the class to compare, and
          // status_bar_answer lets the game settle its own held requests. Both run before pump
          // checks for the end, so the state below is already final.
          const WebAnswer answer = online::web_answer_of(ev);
          if (ev.id == id) read = online::read_answer(answer, c.registration);
          online::status_bar_answer(answer);
        },
        [&] { return read.has_value(); }))
        << c.name;
    EXPECT_EQ(read->outcome, c.outcome) << c.name;
    if (c.registration) {
      // The request is released although it failed, and the id and code keep their reset values,
      // so no half-made player remains.
      EXPECT_EQ(startup::state().orequest_account, -1) << c.name;
      EXPECT_EQ(frame::state().rescuer_id, -1) << c.name;
      EXPECT_EQ(startup::state().osec_code, "") << c.name;
    } else {
      // The codes are the card's, so the ZP950 row falls through to its status MA and shows the
      // maintenance header.
      EXPECT_EQ(online::failure_texts(*read, {"ZP900", "ZP605"}).header, c.card_header) << c.name;
      EXPECT_EQ(frame::state().rescuer_id, 57) << c.name;
    }
  }
}

// An answer that comes in two pieces is still one answer, settled only
// when it is whole; answers arrive in any order, each to its own id.
TEST_F(EnvelopeOnServer, SlowAndOutOfOrderAnswersSettleTheirOwnIds) {
  using testserver::Reply;
  start_server();
  register_player(57, "c");
  // All three replies are for the same order and are used in the order scripted, so the first
  // request gets "slow", the second "trickled" and the third "quick".
  server->script("get+rescuer+data", testserver::scripted(Reply::Ok, 600, {{"rescuer_name", "slow"}}));
  server->script("get+rescuer+data", testserver::scripted(Reply::Trickle, 300, {{"rescuer_name", "trickled"}}));
  server->script("get+rescuer+data", testserver::scripted(Reply::Ok, 0, {{"rescuer_name", "quick"}}));
  const int64_t slow = online::nexus_get_rescuer_data(41, -1);
  // Waiting for the server to receive each request before sending the next keeps requests and
  // scripted replies paired. The empty handler drops any answer taken meanwhile, so the delays
  // must outlast these waits.
  ASSERT_TRUE(pump([](const plat::AsyncEvent&) {}, [&] { return server->received().size() == 1; }));
  const int64_t trickled = online::nexus_get_rescuer_data(42, -1);
  ASSERT_TRUE(pump([](const plat::AsyncEvent&) {}, [&] { return server->received().size() == 2; }));
  const int64_t quick = online::nexus_get_rescuer_data(43, -1);
  std::vector<std::pair<int64_t, std::string>> arrivals;
  ASSERT_TRUE(pump(
      [&](const plat::AsyncEvent& ev) {
        const auto read = online::read_answer(online::web_answer_of(ev), false);
        // The name shows which scripted reply came with which id; "?" would mean that the field
        // was absent.
        arrivals.emplace_back(ev.id, online::answer_text(read.fields, "rescuer_name", "?"));
        // These ids were returned to the caller and are not held by the status bar, so it must
        // decline them.
        EXPECT_FALSE(online::status_bar_answer(online::web_answer_of(ev))) << "a screen's answer is not the bar's";
      },
      [&] { return arrivals.size() == 3; }));
  // Sent as slow, trickled, quick with delays 600, 300 and 0, they arrive in reverse. Exactly
  // three entries also show that the answer sent in pieces was reported once, when whole.
  const std::vector<std::pair<int64_t, std::string>> expected{{quick, "quick"}, {trickled, "trickled"},
                                                              {slow, "slow"}};
  EXPECT_EQ(arrivals, expected);
}

}  // namespace
