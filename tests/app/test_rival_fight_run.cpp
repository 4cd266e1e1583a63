// A registered player's run on the tutorial floor with another player
// standing beside the walker's way: the walker steps next to the rival,
// the talk prompt and the rival's line lead to the rival's card, filled
// from the test server, and the card's fight is prepared by the server,
// fought by taps and reported to the server with its result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include <nlohmann/json.hpp>

#include "dungeon/floor_grid.h"
#include "dungeon/floor_files.h"
#include "dungeon/floor_records.h"
#include "dungeon/objects_file.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "tests/app/online_play.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"
#include "tools/test_server/test_server.h"

namespace {

constexpr int kMapWalkFrames = 900;
constexpr int kRival = 41;
// The rival stands two cells left of where the floor restores the walker,
// (16, 1): one step left puts the walker on one of its talk cells.
constexpr dungeon::Cell kRivalCell{14, 1};

// From the restored floor to the rival's card: Adventure, the area bar,
// Go; one step left onto a talk cell; the talk prompt at the top; a tap
// through the rival's line; the card, filled from the server, by frame
// 1300.
constexpr const char* kToTheCard = R"(200 tap 813 370
400 tap 427 440
500 tap 813 440
900 key left down
906 key left up
960 shot rival_prompt.png
970 tap 427 115
1060 tap 427 300
1130 tap 427 300
1300 shot card.png
)";
constexpr int kCardShownFrames = 1305;
// The card's fight button (upper row, left), then the battle by taps.
constexpr const char* kFightTap = "1310 tap 277 356\n";
constexpr int kFirstFightTap = 1710, kLastFightTap = 3000;
constexpr int kFoughtFrames = 3200;

// Puts another player on the stored tutorial floor, digest and all.
bool add_rival_to_stored_floor(const std::string& dir) {
  const std::string path = dir + "data/" + dungeon::objects_file_name(0);
  const auto decoded = dungeon::decode_objects_file(testenv::read_file(path));
  if (!decoded || !decoded->digest_matches) return false;
  const int objects = decoded->objects;
  const int minimap = dungeon::take_minimap(objects);
  const int n = frame::zl_map_find_whole(objects, "npcs", 0);
  dungeon::RescuerRecord rival;
  rival.pos = dungeon::FloorGrid::cell_centre(kRivalCell);
  rival.version = 4;
  rival.kind = 1;
  rival.id = kRival;
  rival.name = "Rex";
  dungeon::write_rescuer_record(objects, n, rival);
  dungeon::write_count(objects, "npcs", n + 1);
  const std::string bytes = dungeon::encode_objects_file(objects, minimap, dungeon::ObjectsFileEnd::Digest);
  plat::map_destroy(minimap);
  plat::map_destroy(objects);
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

TEST(PlayTest, ARivalsCardOnAFloorFightsWithTheServersPreparation) {
  const std::string dir = testenv::fresh_dir("play_rival_fight");
  testserver::GameServer server = onlineplay::make_server("play_rival_server");
  ASSERT_TRUE(server.start());
  ASSERT_EQ(playrun::run_game(dir, playrun::kFirstRunFrames, playrun::script_path("first_run.txt")), 0);
  ASSERT_EQ(playrun::run_game(dir, playrun::kHomeStepsFrames, playrun::script_path("home_first_steps.txt"),
                              onlineplay::server_options(server)),
            0);
  ASSERT_EQ(playrun::run_game(dir, kMapWalkFrames, playrun::script_path("map_first_walk.txt"),
                              onlineplay::server_options(server)),
            0);
  ASSERT_EQ(onlineplay::read_dump(dir)["online"]["rescuer_id"], 57) << "the player registered";
  ASSERT_TRUE(add_rival_to_stored_floor(dir));

  for (int i = 0; i < 2; ++i)
    server.script("get+rescuer+data", testserver::scripted(testserver::Reply::Ok, 0, onlineplay::rival_data()));

  // The card, up at the end of a run over a copy of the folder.
  const std::string card_dir = testenv::fresh_dir("play_rival_card");
  std::filesystem::copy(dir, card_dir,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(playrun::run_game(card_dir, kCardShownFrames, playrun::write_script(card_dir, "card.txt", kToTheCard),
                              onlineplay::server_options(server)),
            0);
  const nlohmann::json card_dump = onlineplay::read_dump(card_dir);
  EXPECT_EQ(card_dump["card"], nlohmann::json::parse(R"({"kind":1,"id":41,"likes":9,"battle_enabled":1})"));
  EXPECT_EQ(card_dump["unknown_text_frames"], nlohmann::json::array());
  const std::vector<testserver::Received> asked = server.received("get+rescuer+data");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].hash_ok);
  EXPECT_EQ(asked[0].data["rescuer_id_request"], kRival);

  plat::assets_load_manifests();
  testshot::Shot card, prompt;
  ASSERT_TRUE(card.load(card_dir + "card.png"));
  ASSERT_TRUE(prompt.load(card_dir + "rival_prompt.png"));
  const double cx = card.gui_width() / 2;
  // The rival's portrait (avatar 4) in the header, and the orange rescuer
  // points beside it, which the floor before the card does not show.
  const testshot::Placed portrait{"spr_avatar_portraits", 4, cx - 250, 117, 0.5, 0.5};
  EXPECT_TRUE(testshot::shows_picture(card, portrait));
  EXPECT_FALSE(testshot::shows_picture(prompt, portrait));
  const testshot::Rgb orange = testshot::rgb_of(frame::state().palette.color_orange);
  const auto orange_in_points_row = [&](const testshot::Shot& shot) {
    for (double x = cx - 190; x < cx - 20; x += 1)
      if (testshot::shows_colour(shot, x, 122, orange, 30)) return true;
    return false;
  };
  EXPECT_TRUE(orange_in_points_row(card));
  EXPECT_FALSE(orange_in_points_row(prompt));

  // The fight from the card: prepared by the server, fought by taps and
  // reported with its result.
  const std::string fight_script =
      std::string(kToTheCard) + kFightTap + playrun::fight_taps(kFirstFightTap, kLastFightTap);
  ASSERT_EQ(playrun::run_game(dir, kFoughtFrames, playrun::write_script(dir, "fight.txt", fight_script),
                              onlineplay::server_options(server)),
            0);
  ASSERT_EQ(server.received("prepare+battle").size(), 1u);
  EXPECT_EQ(server.received("prepare+battle")[0].data["rescuer_id_request"], kRival);
  EXPECT_TRUE(server.received("prepare+rematch").empty());
  const std::vector<testserver::Received> results = server.received("result+battle");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].hash_ok);
  EXPECT_EQ(results[0].data["rescuer_id_request"], kRival);
  EXPECT_EQ(results[0].data["battle_id"], 900) << "the id of the server's preparation";
  const nlohmann::json dump = onlineplay::read_dump(dir);
  EXPECT_EQ(dump["battle"]["outcome"], "won") << dump["battle"];
  EXPECT_EQ(results[0].data["battle_result"], 1);
  EXPECT_EQ(dump["battle_handover"]["battle_kind"], 1);
  EXPECT_EQ(dump["room"], "rm_GereratedLevel") << "back on the floor";
  EXPECT_EQ(dump["card"], nullptr);
}

}  // namespace
