#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using testshot::Placed;

constexpr double kCoins = 1000;
constexpr int kStoredChair = 4;  // a furniture piece waiting in storage
constexpr int kPotion = 0;       // the Healing Drop
constexpr double kPotionPrice = 50;
constexpr int kRunFrames = 4910;
constexpr int kBoughtFrames = 2960;
const std::string kTz = "--tz Europe/Madrid";

// The folder the first run and the home's first steps leave, rewritten by
// the save writer: 1000 coins, a furniture piece in storage and the leader
// at half its HP, so a potion has something to heal.
std::string home_shop_folder(const std::string& name) {
  const std::string dir = playrun::home_steps_folder(name);
  EXPECT_TRUE(playrun::edit_save(dir, [] {
    gamedata::state().coins = kCoins;
    gamedata::decor_add(gamedata::kDecorFurniture, kStoredChair, 1);
    const int leader = creatures::team_member_id(0);
    creatures::zorlet_set_stat(leader, "HP", creatures::zorlet_get_stat(leader, "maxHP") / 2);
  }));
  return dir;
}

// The Healing Drops the fixture holds.
double potions_in(const std::string& dir) {
  double units = -1;
  EXPECT_TRUE(playrun::with_saved_game(dir, [&] {
    units = gamedata::inventory_item_get_units(kPotion);
    return true;
  }));
  return units;
}

std::string units_of(int item, double units) {
  return "{\"id\":" + std::to_string(item) + ",\"units\":" + std::to_string(static_cast<int>(units)) + "}";
}

// The wardrobe's wood brown in a GUI rectangle of a shot, pixel by pixel.
int wood_pixels(const testshot::Shot& shot, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const testshot::Rgb p = shot.at(x, y);
      n += p.r > 110 && p.r < 200 && p.g > 60 && p.g < 130 && p.b < 90 && p.r > p.g + 30 ? 1 : 0;
    }
  return n;
}

bool has(const std::string& dump, const std::string& part) { return dump.find(part) != std::string::npos; }

// Over 1000 coins, a stored wardrobe and a hurt leader (with a fixed time
// zone), a run places the wardrobe from the decorating bar, saves from the
// home menu, buys 5 Healing Drops at 50 in the shop, comes home, uses one
// on the leader through the items screen's item mode and sells 3. A copy
// stopping after the purchase shows the shop's dump; the full run's dump
// shows the inventory, the decoration and the coins, the files on disk
// both saved sets, and the shots the decorating bar, the shop and its
// purchase and sale windows.
TEST(PlayTest, TheHomeMenuDecorationShopAndItemsScreenPlayThrough) {
  const std::string dir = home_shop_folder("play_home_shop");
  const double potions = potions_in(dir);
  const std::string script = playrun::script_path("home_shop.txt");

  // The shop right after the purchase.
  const std::string early = testenv::fresh_dir("play_home_shop_bought");
  std::filesystem::copy(dir + "data", early + "data", std::filesystem::copy_options::recursive);
  ASSERT_EQ(playrun::run_game(early, kBoughtFrames, playrun::script_without_shots_from(script, kBoughtFrames), kTz), 0);
  std::string dump = playrun::compact_dump(early);
  for (const std::string& part :
       {std::string("\"room\":\"rm_Store\""), std::string("\"shop\":{\"tab\":0,\"selected_row\":2,\"scene\":0}"),
        "\"coins\":" + std::to_string(static_cast<int>(kCoins - 5 * kPotionPrice)), units_of(kPotion, potions + 5)})
    EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;
  // The purchase wrote the save set at once.
  EXPECT_EQ(potions_in(early), potions + 5);

  ASSERT_EQ(playrun::run_game(dir, kRunFrames, script, kTz), 0);
  dump = playrun::compact_dump(dir);
  // One Healing Drop used on the leader (healed whole), three sold at the
  // day's price (10 to 30 coins each).
  EXPECT_TRUE(has(dump, units_of(kPotion, potions + 5 - 1 - 3))) << dump;
  const auto coins_at = dump.find("\"coins\":");
  ASSERT_NE(coins_at, std::string::npos);
  const int coins = std::stoi(dump.substr(coins_at + 8));
  const int paid = coins - static_cast<int>(kCoins - 5 * kPotionPrice);
  EXPECT_EQ(paid % 3, 0) << coins;
  EXPECT_GE(paid, 3 * 10);
  EXPECT_LE(paid, 3 * 30);
  // The wardrobe left storage for the layout, placed on the grid.
  EXPECT_TRUE(has(dump, "\"storage\":{\"furniture\":[],")) << dump;
  EXPECT_TRUE(has(dump, "{\"kind\":0,\"id\":" + std::to_string(kStoredChair) + ",\"x\":")) << dump;
  EXPECT_TRUE(has(dump, "\"unknown_text_frames\":[]"));
  const nlohmann::json team = nlohmann::json::parse(testenv::read_file(dir + "state.json"))["zorlet_team"];
  EXPECT_EQ(team[0]["HP"], team[0]["maxHP"]);

  // The home menu's save wrote the backup set too (the fixture had none),
  // with the wardrobe out of storage.
  for (const char* file : {"data/savedata/decor", "data/savedata/decor_bk"})
    EXPECT_TRUE(has(testenv::read_file(dir + file), "\"decor_furniture_n\":0")) << file;

  plat::assets_load_manifests();
  testshot::Shot shot;
  // The decorating bar with the stored wardrobe's brown in its first cell
  // and none in the room's left half; once placed, the cell is empty and
  // the wardrobe stands over the armchair.
  ASSERT_TRUE(shot.load(dir + "decor_bar.png"));
  EXPECT_GT(wood_pixels(shot, 160, 420, 222, 470), 300);
  EXPECT_LT(wood_pixels(shot, 60, 100, 300, 380), 2000);
  ASSERT_TRUE(shot.load(dir + "decor_placed.png"));
  EXPECT_EQ(wood_pixels(shot, 160, 420, 222, 470), 0);
  EXPECT_GT(wood_pixels(shot, 60, 100, 300, 380), 15000);
  // The shop: the items tab and the buy button.
  ASSERT_TRUE(shot.load(dir + "shop.png"));
  EXPECT_TRUE(testshot::shows_picture(shot, Placed{"spr_icon_tab_items", 0, 30, 242, 0.5, 0.5}));
  EXPECT_TRUE(testshot::shows_picture(shot, Placed{"spr_icon_ok", 0, shot.gui_width() - 40, 440, 0.44, 0.44}));
  // The purchase and sale windows, each with its OK answer in front.
  for (const char* name : {"purchase.png", "sale.png"}) {
    ASSERT_TRUE(shot.load(dir + name));
    EXPECT_TRUE(testshot::shows_picture(shot, Placed{"spr_icon_ok", 0, shot.gui_width() - 243, 480 - 49, 0.4, 0.4}))
        << name;
  }
}

}  // namespace
