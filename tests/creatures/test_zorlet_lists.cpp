/*
 * Checks that the main, egg and favourite lists, the record map and the team stay consistent while
 * Zorlets are created, hatched, marked, swapped and given away. A new Zorlet enters at the front,
 * so three eggs read 2 1 0. The team stores positions in the main list, not ids: creation and
 * removal must shift those positions, while a swap may bring another Zorlet into the team. That is
 * why team_positions and team_ids are compared separately.
 */
#include <algorithm>
#include <set>

#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "creatures/zorlet_team.h"
#include "platform/log.h"
#include "tests/creatures/creature_test.h"

using namespace creatures;

namespace {

// Every key of zorlet_map that belongs to the id.
std::vector<std::string> keys_of(int id) {
  std::vector<std::string> out;
  // The underscore ends the number, so id 1 matches keys starting with 1_ but not those of id 10.
  const std::string prefix = std::to_string(id) + "_";
  for (const std::string& key : plat::map_get(creatures::state().zorlet_map)->keys())
    if (key.rfind(prefix, 0) == 0) out.push_back(key);
  return out;
}

}  // namespace

using ZorletLists = CreatureTest;

TEST_F(ZorletLists, StartUpContainersAreEmptyAndANewGameClearsThem) {
  EXPECT_TRUE(ids(st().zorlet_list).empty());
  EXPECT_TRUE(plat::map_exists(st().zorlet_map));
  EXPECT_EQ(st().team_zorlets, 0);
  make_eggs(3);
  set_team({1});
  zorlet_set_favourite(2, 1);
  clear_containers();
  EXPECT_EQ(plat::map_get(st().zorlet_map)->size(), 0u);
  for (int list : {st().zorlet_list, st().zorlet_list_eggs, st().zorlet_list_favourites}) EXPECT_TRUE(ids(list).empty());
  EXPECT_EQ(st().nzorlets, 0);
  EXPECT_EQ(st().zorletMaxID, 0);
  EXPECT_EQ(st().team_zorlets, 0);
  // Counted while the containers exist: a second create_containers that allocated another set
  // beside them would show as a rise.
  const size_t alive = plat::containers_alive();
  create_containers();
  EXPECT_EQ(plat::containers_alive(), alive);
}

TEST_F(ZorletLists, TheTeamKeepsItsZorletWhileOthersComeAndGo) {
  make_eggs(6);  // list: 5 4 3 2 1 0
  set_team({2});
  const int member = team_member_id(0);
  EXPECT_EQ(member, 3);
  // The new egg enters at the front, so id 3 slides from position 2 to 3 and the stored position
  // must follow.
  zorlet_new(1, 0);
  EXPECT_EQ(team_positions(), (std::vector<int>{3}));
  // Removing the front entry takes position 3 back to 2; removing the last one, behind the member,
  // shifts nothing.
  zorlet_remove(ids(st().zorlet_list)[0]);
  EXPECT_EQ(team_positions(), (std::vector<int>{2}));
  zorlet_remove(ids(st().zorlet_list)[5]);
  EXPECT_EQ(team_positions(), (std::vector<int>{2}));
  EXPECT_EQ(team_member_id(0), member);
}

TEST_F(ZorletLists, SwappingInTheMainListMovesMembershipWithThePlace) {
  make_eggs(4);  // 3 2 1 0
  set_team({2, 3});
  // Positions 2 and 3 hold ids 1 and 0. The swap leaves those positions alone, so id 3, now at
  // position 2, replaces id 1 in the team.
  EXPECT_EQ(zorlet_change(3, 1, st().zorlet_list), 1);
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(team_ids(), (std::vector<int>{3, 0}));
  // Swapping the two members exchanges the leader.
  EXPECT_EQ(zorlet_change(3, 0, st().zorlet_list), 1);
  EXPECT_EQ(team_ids(), (std::vector<int>{0, 3}));
  EXPECT_EQ(team_positions(), (std::vector<int>{2, 3}));
}

TEST_F(ZorletLists, SwappingEggsHandsTheTeamPlaceToTheOtherEgg) {
  make_eggs(4);  // list and eggs: 3 2 1 0
  zorlet_grow(2);  // eggs: 3 1 0
  set_team({3});   // member: id 0
  // The swap reorders only the egg list. The main list stays, so the team's position has to change
  // from 3 to 0, where id 3 stands.
  EXPECT_EQ(zorlet_change(0, 3, st().zorlet_list_eggs), 1);
  EXPECT_EQ(ids(st().zorlet_list_eggs), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(team_ids(), (std::vector<int>{3}));
}

TEST_F(ZorletLists, AFavouriteJoinsTheTeamThroughAFailedSwap) {
  make_eggs(4);  // 3 2 1 0
  set_team({3});  // member: id 0, not a favourite
  zorlet_set_favourite(1, 1);
  zorlet_set_favourite(2, 1);  // favourites: 2 1
  plat::log_clear();
  // Id 0 is not in the favourites, so nothing is reordered and the result is 0, yet its team place
  // passes to id 1. A result of 0 does not mean the team is unchanged.
  EXPECT_EQ(zorlet_change(0, 1, st().zorlet_list_favourites), 0);
  EXPECT_EQ(ids(st().zorlet_list_favourites), (std::vector<int>{2, 1}));
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(team_ids(), (std::vector<int>{1}));
  ASSERT_FALSE(plat::log_lines().empty());
  EXPECT_EQ(plat::log_lines().back(), "NOP");
}

TEST_F(ZorletLists, UnknownIdsNeverPutMinusOneIntoTheTeam) {
  make_eggs(3);  // 2 1 0
  set_team({0, 2});
  zorlet_set_favourite(1, 1);
  for (int list : {st().zorlet_list, st().zorlet_list_eggs, st().zorlet_list_favourites}) {
    // Ids 2 and 0 are both members, so a failed lookup of 99 stored as -1 would show in the
    // positions.
    EXPECT_EQ(zorlet_change(2, 99, list), 0);
    EXPECT_EQ(zorlet_change(99, 0, list), 0);
    EXPECT_EQ(team_positions(), (std::vector<int>{0, 2}));
  }
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{2, 1, 0}));
}

TEST_F(ZorletLists, GivingAwayAnUnknownIdChangesNothing) {
  make_eggs(3);
  set_team({1});
  const size_t keys = plat::map_get(st().zorlet_map)->size();
  zorlet_remove(42);
  zorlet_remove(-1);
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(ids(st().zorlet_list_eggs), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(plat::map_get(st().zorlet_map)->size(), keys);
  EXPECT_EQ(team_positions(), (std::vector<int>{1}));
  EXPECT_EQ(st().nzorlets, 3);
}

TEST_F(ZorletLists, AFavouriteIsNeverGivenAway) {
  make_eggs(3);
  zorlet_set_favourite(1, 1);
  const std::vector<std::string> before = keys_of(1);
  zorlet_remove(1);
  EXPECT_EQ(keys_of(1), before);
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(st().nzorlets, 3);
}

TEST_F(ZorletLists, GivingAwayDeletesTheWholeRecordAndOnlyIt) {
  make_eggs(3);  // 2 1 0
  zorlet_grow(1);
  zorlet_grow(1);
  zorlet_set_stat(1, "LV", 30);
  // Each learned skill drops out of the next lookup, so the loop ends at -1. The record then has
  // many skill entries for the removal to delete.
  for (int skill = zorlet_get_skill_tolearn(1); skill != -1; skill = zorlet_get_skill_tolearn(1)) zorlet_add_skill(1, skill);
  zorlet_set_special(1, 1);
  ASSERT_EQ(zorlet_get_skills(1), 7);
  ASSERT_EQ(zorlet_get_equiped_skills(1), 3);
  const std::vector<std::string> others = keys_of(0), others2 = keys_of(2);
  zorlet_remove(1);
  // The streamed front() is evaluated only when the expectation fails, so it is not called on an
  // empty vector.
  EXPECT_TRUE(keys_of(1).empty()) << keys_of(1).front();
  EXPECT_EQ(keys_of(0), others);
  EXPECT_EQ(keys_of(2), others2);
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{2, 0}));
  EXPECT_EQ(ids(st().zorlet_list_eggs), (std::vector<int>{2, 0})) << "a hatched Zorlet leaves the egg list alone";
  zorlet_remove(2);
  EXPECT_EQ(ids(st().zorlet_list_eggs), (std::vector<int>{0})) << "an egg leaves the egg list too";
  EXPECT_EQ(st().nzorlets, 1);
}

TEST_F(ZorletLists, FavouriteMarksGoToTheFrontOnce) {
  make_eggs(3);
  // Only exactly 1 adds and only exactly 0 removes: 2 and -1 leave id 1 unmarked, and 0.5 leaves
  // id 0 marked. Marking id 0 again keeps 2 0, with no duplicate and no move to the front.
  const struct {
    int id;
    double flag;
    std::vector<int> after;
  } steps[] = {{0, 1, {0}}, {2, 1, {2, 0}}, {0, 1, {2, 0}}, {1, 2, {2, 0}}, {1, -1, {2, 0}},
               {2, 0, {0}}, {2, 0, {0}},    {1, 1, {1, 0}}, {0, 0.5, {1, 0}}};
  for (const auto& s : steps) {
    zorlet_set_favourite(s.id, s.flag);
    EXPECT_EQ(ids(st().zorlet_list_favourites), s.after) << s.id << " flag " << s.flag;
  }
  EXPECT_EQ(zorlet_is_favourite(1), 1);
  EXPECT_EQ(zorlet_is_favourite(2), 0);
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{2, 1, 0}));
}

TEST_F(ZorletLists, InvariantsHoldThroughAMixedSession) {
  // A seeded session of the operations the screens use; the team may only
  // change through swaps, and every list stays consistent with the map.
  plat::Random dice(7);
  make_eggs(3);
  set_team({0, 2});
  for (int step = 0; step < 400; ++step) {
    const std::vector<int> all = ids(st().zorlet_list);
    const std::vector<int> team_before = team_ids();
    // The list is never empty here: it starts with three and a removal needs more than three, so
    // size minus one is a valid index.
    const int pick = all[static_cast<size_t>(dice.integer(static_cast<int64_t>(all.size()) - 1))];
    const int other = all[static_cast<size_t>(dice.integer(static_cast<int64_t>(all.size()) - 1))];
    const bool member = std::find(team_before.begin(), team_before.end(), pick) != team_before.end();
    bool swapped = false;
    switch (dice.integer(5)) {
      case 0: zorlet_new(static_cast<int>(dice.integer(19)), 0); break;
      case 1: if (!member && all.size() > 3) zorlet_remove(pick); break;
      case 2: zorlet_set_favourite(pick, static_cast<double>(dice.integer(2))); break;
      case 3: if (zorlet_get_stage(pick) < 0) zorlet_grow(pick); break;
      // The flag is set even if the call fails, since a failed swap can still change who is in the
      // team.
      case 4: swapped = true; zorlet_change(pick, other, st().zorlet_list); break;
      default: swapped = true; zorlet_change(pick, other, st().zorlet_list_eggs); break;
    }
    const std::vector<int> now = ids(st().zorlet_list);
    ASSERT_EQ(st().nzorlets, static_cast<int>(now.size()));
    ASSERT_EQ(std::set<int>(now.begin(), now.end()).size(), now.size());
    for (int id : now) ASSERT_NE(zorlet_get_kind(id), -1) << "id " << id << " has no record";
    for (int list : {st().zorlet_list_eggs, st().zorlet_list_favourites})
      for (int id : ids(list)) ASSERT_NE(std::find(now.begin(), now.end(), id), now.end());
    for (int id : ids(st().zorlet_list_eggs)) ASSERT_EQ(zorlet_get_stage(id), -1);
    const std::vector<int> positions = team_positions();
    ASSERT_EQ(positions.size(), 2u);
    ASSERT_NE(positions[0], positions[1]);
    for (int p : positions) {
      ASSERT_GE(p, 0);
      ASSERT_LT(p, static_cast<int>(now.size()));
    }
    if (!swapped) {
      // Ids are compared, not positions, because creation and removal may move a member's position
      // without changing the team.
      ASSERT_EQ(team_ids(), team_before) << "step " << step;
    }
  }
}

TEST_F(ZorletLists, TeamReadsGiveIdsAndKinds) {
  EXPECT_TRUE(team_ids().empty());
  zorlet_new(4, 0);
  zorlet_new(11, 0);
  // The list reads 1 0, so positions 1 and 0 give ids 0 and 1, in team order. Place 2 has no
  // member and yields -1.
  set_team({1, 0});
  EXPECT_EQ(team_ids(), (std::vector<int>{0, 1}));
  EXPECT_EQ(team_kinds(), (std::vector<int>{4, 11}));
  EXPECT_EQ(zorlet_count(), 2);
  EXPECT_EQ(team_member_id(2), -1);
}
