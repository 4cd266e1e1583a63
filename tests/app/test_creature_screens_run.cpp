#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "creature_screens/zorlet_refund.h"
#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "creatures/zorlet_team.h"
#include "creatures/zorldex.h"
#include "frame/ui_sprites.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/paths.h"
#include "platform/containers.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using testshot::Placed;

constexpr int kRunFrames = 3290;
// Seven more hatched Zorlets beside the leader, and two eggs.
constexpr int kHatchedKinds[] = {1, 2, 3, 4, 7, 8, 9};
constexpr int kEggKinds[] = {10, 11};
constexpr int kLeaderExtraSkills[] = {4, 7};
constexpr int kFavouritePosition = 3;  // in the order the fixture makes them
constexpr int kFavouriteId = 4;        // ids follow the leader (0) in that order
constexpr int kLeaderFirstSkill = 9;   // the starter kind's first skill

int newest_zorlet() { return creatures::state().zorletMaxID - 1; }

// The ids of `zorlet_list`, in order.
std::vector<int> zorlet_list_ids() {
  std::vector<int> ids;
  const plat::ValueList* l = plat::list_get(creatures::state().zorlet_list);
  for (int i = 0; i < l->size(); ++i) ids.push_back(static_cast<int>(l->at(i).real()));
  return ids;
}

// The folder the first run and the home's first steps leave, rewritten by
// the save writer: eight Zorlets, two eggs, a favourite and the leader at
// the level its next stage needs.
std::string creature_screens_folder(const std::string& name) {
  const std::string dir = playrun::home_steps_folder(name);
  EXPECT_TRUE(playrun::edit_save(dir, [] {
    std::vector<int> made;
    for (int kind : kHatchedKinds) {
      creatures::zorlet_new(plat::Value(kind), plat::Value(0));
      creatures::zorlet_grow(newest_zorlet());
      made.push_back(newest_zorlet());
    }
    for (int kind : kEggKinds) creatures::zorlet_new(plat::Value(kind), plat::Value(0));
    creatures::zorlet_set_favourite(made[kFavouritePosition], 1);
    const int leader = creatures::team_member_id(0);
    const int kind = creatures::zorlet_get_kind(leader);
    const int grow = creatures::zorletkind_get_grow_level(plat::Value(kind), plat::Value(1), plat::Value(0));
    creatures::zorlet_levelup(leader, grow - creatures::zorlet_get_level(leader));
    // Two more skills of its kind: the first fills the second slot, the
    // second waits in the skill bar for the third slot the growth brings.
    for (int skill : kLeaderExtraSkills) creatures::zorlet_add_skill(leader, skill);
  }));
  return dir;
}

// The fixture's Zorlet list and what the run should make of it: the grid
// (the list without the team leader) has its third and fourth tiles
// swapped, then its fifth and eighth tiles given away.
struct Expected {
  std::vector<int> list;
  std::vector<int> released;
  creature_screens::ZorletRefund refund;
  double coins = 0, gems = 0;
  int zorldex_stages = 0;
};

Expected expected_of(const std::string& dir) {
  Expected e;
  EXPECT_TRUE(playrun::with_saved_game(dir, [&] {
    const int leader = creatures::team_member_id(0);
    std::vector<int> grid;
    for (int id : zorlet_list_ids())
      if (id != leader) grid.push_back(id);
    std::swap(grid[2], grid[3]);
    e.released = {grid[4], grid[7]};
    e.refund = creature_screens::zorlets_refund(e.released);
    for (int id : grid)
      if (id != e.released[0] && id != e.released[1]) e.list.push_back(id);
    e.list.push_back(leader);
    e.coins = gamedata::state().coins;
    e.gems = gamedata::state().magmarocks;
    e.zorldex_stages = creatures::zorldex_get_stages();
    return true;
  }));
  return e;
}

std::string ids_json(const std::vector<int>& ids) {
  std::string out = "[";
  for (int id : ids) out += (out.size() > 1 ? "," : "") + std::to_string(id);
  return out + "]";
}

bool has(const std::string& dump, const std::string& part) { return dump.find(part) != std::string::npos; }

// Over eight Zorlets, two eggs, a favourite and a leader ready to grow, a
// run comes home through the leader's growth ceremony, opens the hub and
// the list, swaps two tiles by a long press, gives two Zorlets away,
// equips the waiting skill in the leader's skills window and opens the
// Zorldex. The dump shows the lists after the swap and the release, the
// leader's new stage and slots, the refund in the currencies and the
// Zorldex's counters; the save on disk holds the release; each screen's
// shot shows it.
TEST(PlayTest, TheCreatureScreensGrowSwapReleaseEquipAndShowTheZorldex) {
  const std::string dir = creature_screens_folder("play_creature_screens");
  const Expected e = expected_of(dir);
  ASSERT_EQ(playrun::run_game(dir, kRunFrames, playrun::script_path("creature_screens.txt")), 0);

  const std::string dump = playrun::compact_dump(dir);
  const std::string lists = "\"lists\":{\"zorlet_list\":" + ids_json(e.list) + ",\"eggs\":[9,8],\"favourites\":[" +
                            std::to_string(kFavouriteId) + "]}";
  const std::string coins = "\"coins\":" + std::to_string(static_cast<int64_t>(e.coins) + e.refund.coins);
  const std::string gems = "\"magmarocks\":" + std::to_string(static_cast<int64_t>(e.gems) + e.refund.gems);
  const std::string zorldex = "\"zorldex\":{\"slots\":8,\"stages\":" + std::to_string(e.zorldex_stages + 1) + "}";
  // The leader grew, and its third slot (stage 1 has three) took the skill
  // that waited in the bar.
  const std::string leader = "\"stage\":1,";
  const std::string slots = "\"equipped_skills\":[" + std::to_string(kLeaderFirstSkill) + "," +
                            std::to_string(kLeaderExtraSkills[0]) + "," + std::to_string(kLeaderExtraSkills[1]) + "]";
  for (const std::string& part : {lists, coins, gems, zorldex, leader, slots, std::string("\"overlay\":\"Zorldex\""),
                                  std::string("\"unknown_text_frames\":[]")})
    EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;
  EXPECT_GT(e.refund.gems, 0);
  EXPECT_GT(e.refund.coins, 0);

  // Giving away wrote the save set: the released Zorlets are gone from it.
  std::vector<int> saved_list;
  EXPECT_TRUE(playrun::with_saved_game(dir, [&] {
    saved_list = zorlet_list_ids();
    return true;
  }));
  EXPECT_EQ(saved_list, e.list);

  plat::assets_load_manifests();
  testshot::Shot shot;
  // The ceremony's white silhouette over the leader.
  ASSERT_TRUE(shot.load(dir + "ceremony.png"));
  for (const auto& [x, y] : {std::pair{380, 180}, std::pair{400, 200}, std::pair{420, 220}})
    EXPECT_TRUE(testshot::shows_colour(shot, x, y, testshot::Rgb{255, 255, 255}, 4)) << x << "," << y;
  // The home's main buttons, then the hub with its close button.
  for (const char* name : {"home.png", "hub.png"}) {
    ASSERT_TRUE(shot.load(dir + name));
    EXPECT_TRUE(testshot::shows_face(shot, Placed{frame::ui_sprites::kButton, 0, 40, 440, 0.5, 0.5}, 0, 25,
                                     playrun::kFaceTolerance))
        << name;
  }
  // The list over its blue backdrop, the ordering over its green one.
  ASSERT_TRUE(shot.load(dir + "list.png"));
  const testshot::Rgb browsing = shot.at(10, 470);
  EXPECT_GT(browsing.b, browsing.r + 30);
  ASSERT_TRUE(shot.load(dir + "order.png"));
  const testshot::Rgb ordering = shot.at(10, 470);
  EXPECT_GT(ordering.g, ordering.r);
  EXPECT_GT(ordering.g, ordering.b);
  // The release box's give-away answer.
  ASSERT_TRUE(shot.load(dir + "release.png"));
  EXPECT_TRUE(testshot::shows_picture(shot, Placed{"spr_icon_give_away", 0, 853 - 243, 480 - 49, 0.4, 0.4}));
  // The skills window's three slots, each with a skill icon, not the empty
  // cell's grey.
  ASSERT_TRUE(shot.load(dir + "skills.png"));
  const testshot::Rgb empty = shot.at(250, 445);
  for (int x : {97, 145, 200}) {
    const testshot::Rgb c = shot.at(x, 100);
    EXPECT_GT(std::abs(c.r - empty.r) + std::abs(c.g - empty.g) + std::abs(c.b - empty.b), 60) << x;
  }
}

}  // namespace
