/*
 * Checks how an order's map becomes the text the server receives: number writing, the Base64 data
 * text, the hash that signs it, and the form body around both. The first three tests call the
 * encoding functions directly with fixed expected results. The last one sends two real orders
 * through the local game server and recomputes their hashes from the text that arrived. It
 * registers the player between the two, because registration changes both the signing code and the
 * fields sent.
 */
#include <gtest/gtest.h>

#include "creatures/zorlet_record.h"
#include "frame/state.h"
#include "online/nexus_orders.h"
#include "online/nexus_request.h"
#include "online/order_data.h"
#include "platform/crypto.h"
#include "tests/online/online_game.h"

namespace {

using online::DataMap;

// Vectors worked out apart from the game (with the shell's base64 and
// sha1sum): the data text and hash of a known map under the default key.
TEST(WireFormat, KnownMapsGiveTheKnownDataTextHashAndBody) {
  // The code is what signs the order: the player's server code, or the new-player salt when there
  // is no player id yet.
  struct Case {
    const char* name;
    DataMap map;
    std::string code;
    const char* data_text;
    const char* hash;
  } cases[] = {
      {"periodic order signed with the server code",
       DataMap{{"version", 13}, {"rescuer_id", 57}, {"game_lang", "en"}, {"last_notif_id", 0}}, "code-57-\xc3\xb1x",
       "eyJ2ZXJzaW9uIjoxMywicmVzY3Vlcl9pZCI6NTcsImdhbWVfbGFuZyI6ImVuIiwibGFzdF9ub3RpZl9pZCI6MH0=",
       "779fa6d302840ad5f54b94c81e117b23c6742841"},
      {"registration signed with the new-player salt", DataMap{{"version", 13}, {"rescuer", "Ana"}},
       onlinetest::new_player_salt(), "eyJ2ZXJzaW9uIjoxMywicmVzY3VlciI6IkFuYSJ9",
       "bfb19ed775ea3105075b4d326f1c0b70757129d0"},
  };
  for (const Case& c : cases) {
    // The hash is taken over the encoded text, not over the map, so the text has to exist first
    // and the same string must go into the body.
    const std::string data = online::request_data_text(c.map);
    EXPECT_EQ(data, c.data_text) << c.name;
    const std::string hash = online::request_hash(onlinetest::request_key(), data, c.code);
    EXPECT_EQ(hash, c.hash) << c.name;
    EXPECT_EQ(online::request_body("get+notifications", hash, data),
              std::string("order=get+notifications&hashcode=") + c.hash + "&data=" + c.data_text)
        << c.name;
  }
}

// Whole reals go out as integers, other reals exactly.
TEST(WireFormat, NumbersAreWrittenWithoutNeedlessDecimals) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{12, "12"}, {-1, "-1"}, {0, "0"}, {12.0000001, "12.0000001"}, {0.5, "0.5"}};
  // The JSON library dumps a double of 12 as "12.0", so getting "12" shows that json_number turned
  // it into an integer first.
  for (const Case& c : cases) EXPECT_EQ(online::json_number(c.value).dump(), c.text) << c.text;
}

// The nested encoding removes spaces and ".000000" from texts only.
TEST(WireFormat, NestedEncodingChangesTextsButNeverNumbers) {
  struct Case {
    const char* name;
    const char* json;
    const char* sent;
  } cases[] = {
      {"a name of two words", R"({"0_name":"Zorlets Pigmora"})", R"({"0_name":"ZorletsPigmora"})"},
      {"a real just above a whole number", R"({"x":12.0000001})", R"({"x":12.0000001})"},
      {"six zeros inside a text", R"({"t":"a.000000b"})", R"({"t":"ab"})"},
      {"an escaped quote inside a text", R"({"t":"say \"a b\" .000000"})", R"({"t":"say\"ab\""})"},
      {"blanks between tokens", R"({ "n" : 1 , "m" : [ 2 ] })", R"({"n":1,"m":[2]})"},
  };
  for (const Case& c : cases) {
    // Decoding first compares readable JSON, and a failed decode ends the test before the empty
    // result is read.
    const auto decoded = plat::base64_decode(online::nested_encoding(c.json));
    ASSERT_TRUE(decoded) << c.name;
    EXPECT_EQ(*decoded, c.sent) << c.name;
  }
}

class WireOnServer : public onlinetest::OnlineGame {};

// What leaves the game is exactly the body the server's own split and hash
// check accept, unescaped, with its "+", "/" and "=" kept.
TEST_F(WireOnServer, OrdersReachTheServerSignedAndUnescaped) {
  start_server();
  const int member = add_member(true);
  creatures::zorlet_set_text(member, "name", "Zorlets Pigmora");
  frame::state().rescuer = "Ana Bo";
  online::nexus_new_rescuer();
  // The server's list of received orders keeps growing, so this waits for one entry and the second
  // order below waits for two.
  ASSERT_TRUE(pump([](const plat::AsyncEvent&) {}, [&] { return server->received().size() == 1; }));
  const testserver::Received first = server->received().front();
  EXPECT_EQ(first.order, "new+rescuer");
  EXPECT_TRUE(first.hash_ok) << "the registration is signed with the new-player salt";
  // Hashing the text as received, rather than a rebuilt map, shows that nothing changed it on the
  // way.
  EXPECT_EQ(first.hash, online::request_hash(onlinetest::request_key(), first.data_text, onlinetest::new_player_salt()));
  EXPECT_EQ(first.body, "order=new+rescuer&hashcode=" + first.hash + "&data=" + first.data_text);
  EXPECT_FALSE(first.data.contains("rescuer_id"));
  EXPECT_EQ(first.data["version"], 13);
  EXPECT_EQ(first.data["rescuer"], "Ana Bo") << "only the nested maps lose their spaces";
  // The team is a Base64 JSON text nested inside the outer JSON, so it needs a second decode and
  // parse.
  const auto team = plat::base64_decode(first.data["team_data"].get<std::string>());
  ASSERT_TRUE(team);
  const auto team_map = nlohmann::json::parse(*team);
  EXPECT_EQ(team_map["0_name"], "ZorletsPigmora");
  EXPECT_EQ(team_map["team_zorlets"], 1);
  EXPECT_EQ(team->find(".0"), std::string::npos) << "whole numbers carry no decimals: " << *team;

  // From here the player has an id and a code, so the next order carries rescuer_id and is no
  // longer signed with the salt.
  register_player(57, "code-57-\xc3\xb1x");
  online::nexus_get_notifications();
  ASSERT_TRUE(pump([](const plat::AsyncEvent&) {}, [&] { return server->received().size() == 2; }));
  const testserver::Received second = server->received().back();
  EXPECT_TRUE(second.hash_ok) << "a registered player signs with the server code";
  EXPECT_EQ(second.data["rescuer_id"], 57);
  EXPECT_EQ(second.hash, online::request_hash(onlinetest::request_key(), second.data_text, "code-57-\xc3\xb1x"));
}

}  // namespace
