/*
 * Covers how a creature record is created and read back. zorlet_new takes the next id from
 * zorletMaxID, draws its random values in a fixed order, and puts the id at the front of the list
 * as a stage -1 egg. The tests therefore read zorletMaxID before creating, and reseed the
 * generator to repeat the draws by hand. Most stat getters round up or fall back to a default, so
 * stored reads the map directly where the exact number matters.
 */
#include <cmath>

#include "creatures/skill_learning.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "creatures/zorlet_team.h"
#include "platform/rounding.h"
#include "tests/creatures/creature_test.h"

using namespace creatures;

namespace {

// The raw value without the getters' rounding. The -999 default makes an absent field fail a
// comparison instead of passing as 0 or -1.
double stored(int id, const std::string& field) {
  return frame::zl_map_find(creatures::state().zorlet_map, zorlet_key(id, field), -999).real();
}

}  // namespace

using ZorletCreation = CreatureTest;

TEST_F(ZorletCreation, RollsReplayFromTheSeedInTheirOrder) {
  for (int kind : {0, 7, 13, 19}) {
    SCOPED_TRACE(kind);
    // A different seed for each kind, set again below so the hand-made draws start from the same
    // point. Any extra draw between a reset and its use would shift every later value.
    plat::random_reset_all(kSeed + static_cast<uint64_t>(kind));
    const uint64_t before = plat::rules_random().draws();
    const int id = st().zorletMaxID;
    zorlet_new(kind, 0);
    EXPECT_EQ(plat::rules_random().draws() - before, 8u);

    // The same draws by hand: six potentials, the attack roll, the hatch cost.
    plat::random_reset_all(kSeed + static_cast<uint64_t>(kind));
    // The care factor of a new egg, with happiness and nutrition at 5: 0.8 + 10 / 500.
    const double cf = 0.82;
    const char* names[] = {"hp", "ap", "str", "def", "agi", "psy"};
    for (const char* name : names) {
      // Gives a factor from 0.95 up to but not including 1.05.
      const double r = 0.95 + plat::rules_random().real(100) / 1000;
      const double base = zorletkind_get_stat(kind, 0, 0, name) * (std::string(name) == "hp" ? 5 : 1);
      EXPECT_DOUBLE_EQ(stored(id, std::string("_base_") + name), base * r) << name;
    }
    // This draw has to stay between the potentials and the hatch cost; swapping it with the next
    // one gives both a different number.
    const double attack_draw = plat::rules_random().real(100);
    const double hatch = zorletkind_get_hatching(kind, 0);
    const double cost_draw = plat::rules_random().real(hatch / 4);
    const double physical = frame::zl_map_find(st().zorlet_kind_map, std::to_string(kind) + "_v0_physical", 0).real();
    // The physical value acts as a percentage: a draw below it gives 0, any other gives 1.
    EXPECT_EQ(stored(id, "_basic_kind"), attack_draw < physical ? 0 : 1);
    EXPECT_EQ(stored(id, "_eg"), 10 + plat::round_half_even(hatch + cost_draw));

    // Starting stats are 15 percent of the potential times the care factor, with halves going to
    // the even number.
    const double raw_hp = plat::round_half_even(stored(id, "_base_hp") * 0.15 * cf);
    EXPECT_EQ(stored(id, "_rmaxHP"), raw_hp);
    EXPECT_EQ(stored(id, "_maxHP"), raw_hp);
    EXPECT_EQ(stored(id, "_HP"), raw_hp);
    EXPECT_EQ(stored(id, "_rmaxAP"), plat::round_half_even(stored(id, "_base_ap") * 0.15 * cf));
    EXPECT_EQ(stored(id, "_AP"), stored(id, "_maxAP"));
    for (const char* name : {"str", "def", "agi", "psy"})
      EXPECT_EQ(stored(id, std::string("_") + name), plat::round_half_even(stored(id, std::string("_base_") + name) * 0.15 * cf));
  }
}

TEST_F(ZorletCreation, KindZeroRollsStayInsideTheirRanges) {
  double lowest_hp = 1e9, highest_hp = 0;
  for (int i = 0; i < 300; ++i) {
    const int id = st().zorletMaxID;
    zorlet_new(0, 0);
    const double pot = stored(id, "_base_hp");
    // Kind 0 has an HP stat of 250, so the potential is 1250 times 0.95 to 1.05.
    EXPECT_GE(pot, 1187.5);
    EXPECT_LT(pot, 1312.5);
    const double max_hp = zorlet_get_stat(id, "maxHP");
    // 1187.5 * 0.15 * 0.82 is 146.06 and 1312.5 * 0.15 * 0.82 is 161.4, which round to 146 and
    // 161.
    EXPECT_GE(max_hp, 146);
    EXPECT_LE(max_hp, 161);
    lowest_hp = std::min(lowest_hp, max_hp);
    highest_hp = std::max(highest_hp, max_hp);
    // The bounds match a base cost of 250: 10 + 250 = 260 at the lowest. The extra stays under
    // 62.5, so the sum stays under 312.5, rounds to at most 312 and gives 322.
    EXPECT_GE(zorlet_get_hatching(id), 260);
    EXPECT_LE(zorlet_get_hatching(id), 322);
    for (const char* name : {"ap", "str", "def", "agi", "psy"}) {
      const double base = zorletkind_get_stat(0, 0, 0, name);
      EXPECT_GE(stored(id, std::string("_base_") + name), base * 0.95);
      EXPECT_LT(stored(id, std::string("_base_") + name), base * 1.05);
    }
  }
  // The rolls spread over the range rather than sitting at one end.
  EXPECT_LE(lowest_hp, 148);
  EXPECT_GE(highest_hp, 159);
}

TEST_F(ZorletCreation, NewRecordStartsAsAnEggWithTheStatedFields) {
  frame::state().rescuer = "Mira";
  frame::state().rescuer_id = 4417;
  zorlet_new(7, 0);
  const int id = 0;
  EXPECT_EQ(zorlet_get_kind(id), 7);
  EXPECT_EQ(zorlet_get_version(id), 0);
  EXPECT_EQ(zorlet_get_stage(id), -1);
  EXPECT_EQ(zorlet_get_level(id), 1);
  EXPECT_EQ(zorlet_get_stat(id, "EXP"), 0);
  EXPECT_EQ(zorlet_get_stat(id, "maxEXP"), 125);
  EXPECT_EQ(zorlet_get_happiness(id), 5);
  EXPECT_EQ(zorlet_get_nutrition(id), 5);
  EXPECT_DOUBLE_EQ(zorlet_care_factor(id), 0.82);
  EXPECT_EQ(zorlet_get_rescuername(id), "Mira");
  EXPECT_EQ(zorlet_get_rescuerid(id), 4417);
  EXPECT_DOUBLE_EQ(zorlet_get_foodtime(id), plat::datetime_now() - 12);
  for (double flag : {zorlet_is_poisoned(id), zorlet_is_paralyzed(id), zorlet_is_stressed(id), zorlet_is_sleeping(id)})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(zorlet_is_special(id), 0);
  // An ordinary egg has no special key at all; the 0 read above is the default for an absent key.
  EXPECT_EQ(plat::map_get(st().zorlet_map)->find("0_special"), nullptr);
  EXPECT_EQ(zorlet_get_type(id), 13);
  EXPECT_EQ(zorlet_get_sprites(id), kPlainEggSprites);
}

TEST_F(ZorletCreation, WithoutARegisteredPlayerTheRescuerFieldsAreBlank) {
  zorlet_new(1, 0);
  EXPECT_EQ(zorlet_get_rescuername(0), "");
  EXPECT_EQ(zorlet_get_rescuerid(0), -1);
}

TEST_F(ZorletCreation, IdsRunInOrderOfCreationWhateverIsGivenAway) {
  zorlet_new(0, 0);
  zorlet_new(1, 0);
  zorlet_remove(0);
  zorlet_new(2, 0);
  // The argument of zorlet_remove is an id, not a list position. The list was 1, 0, so removing
  // position 0 would have left 0 instead of 1. The freed id is not handed out again.
  EXPECT_EQ(ids(st().zorlet_list), (std::vector<int>{2, 1}));
  EXPECT_EQ(st().zorletMaxID, 3);
  EXPECT_EQ(st().nzorlets, 2);
  EXPECT_EQ(zorlet_get_kind(2), 2);
}

TEST_F(ZorletCreation, KindAndVersionAreTakenAsNumbers) {
  struct Case {
    plat::Value kind, version;
    int want_kind, want_version;
  };
  // Numeric strings are converted, and a negative kind or version becomes 0.
  const Case cases[] = {{-3, 0, 0, 0}, {"7", 0, 7, 0}, {5, "1", 5, 1}, {"-2", "-1", 0, 0}, {12, -5, 12, 0}};
  for (const Case& c : cases) {
    const int id = st().zorletMaxID;
    zorlet_new(c.kind, c.version);
    EXPECT_EQ(zorlet_get_kind(id), c.want_kind) << c.kind.str();
    EXPECT_EQ(zorlet_get_version(id), c.want_version) << c.version.str();
    EXPECT_EQ(frame::zl_map_find(st().zorlet_map, zorlet_key(id, "_name"), "").str(), zorletkind_get_name(c.want_kind));
  }
}

TEST_F(ZorletCreation, EggShowsTheEggTextUntilItHatches) {
  zorlet_new(9, 0);
  EXPECT_EQ(zorlet_get_name(0), "Egg");
  // The kind's name is stored from the start; the getter hides it behind the egg text while the
  // stage is -1.
  EXPECT_EQ(frame::zl_map_find(st().zorlet_map, "0_name", "").str(), zorletkind_get_name(9));
  zorlet_grow(0);
  EXPECT_EQ(zorlet_get_name(0), zorletkind_get_name(9));
  EXPECT_EQ(zorlet_get_type(0), 0);
}

TEST_F(ZorletCreation, InnateSkillsAreLearnedAndOnlyTheFirstEquipped) {
  for (int kind = 0; kind < kZorletKinds; ++kind) {
    SCOPED_TRACE(kind);
    const int id = st().zorletMaxID;
    zorlet_new(kind, 0);
    const int innate = (kind == 6 || kind == 12) ? 2 : 1;
    EXPECT_EQ(zorlet_get_skills(id), innate);
    EXPECT_EQ(zorlet_get_equiped_skills(id), 1);
    // An equipped slot holds a position in the learned list, not a skill id, so 0 means the first
    // learned skill.
    EXPECT_EQ(zorlet_get_equiped_skill(id, 0), 0);
    for (int i = 0; i < innate; ++i) EXPECT_EQ(zorlet_get_skill(id, i), zorletkind_get_skill_id(kind, 0, 0, i));
  }
}

TEST_F(ZorletCreation, NewIdsGoToTheFrontAndTheTeamFollows) {
  make_eggs(4);
  // The team is kept as list positions. The list is 3, 2, 1, 0, so positions 0 and 3 are ids 3 and
  // 0. A new id at the front pushes both down by one, and without that shift the team would point
  // at other creatures.
  set_team({0, 3});
  const std::vector<int> before = team_ids();
  zorlet_new(3, 0);
  EXPECT_EQ(team_positions(), (std::vector<int>{1, 4}));
  EXPECT_EQ(team_ids(), before);
  EXPECT_EQ(ids(st().zorlet_list).front(), 4);
  EXPECT_EQ(ids(st().zorlet_list_eggs).front(), 4);
  EXPECT_EQ(st().nzorlets, 5);
}

TEST_F(ZorletCreation, SpecialEggsDifferOnlyInTheirEggSprites) {
  zorlet_new_special(3, 0);
  zorlet_new(3, 0);
  EXPECT_EQ(zorlet_is_special(0), 1);
  EXPECT_EQ(zorlet_get_sprites(0), kSpecialEggSprites);
  EXPECT_EQ(zorlet_get_sprites(1), kPlainEggSprites);
  zorlet_grow(0);
  EXPECT_EQ(zorlet_is_special(0), 1);
  // The mark outlives hatching, but from stage 0 the sprites come from the kind's own row.
  EXPECT_EQ(zorlet_get_sprites(0), zorletkind_get_sprites(3, 0, 0));
}

TEST_F(ZorletCreation, HealingRestoresPoolsAndClearsStatuses) {
  zorlet_new(0, 0);
  zorlet_set_stat(0, "maxHP", 150.2);
  zorlet_set_stat(0, "HP", 3);
  zorlet_set_stat(0, "AP", 0);
  zorlet_set_poisoned(0, 1);
  zorlet_set_paralyzed(0, 1);
  zorlet_set_stressed(0, 1);
  zorlet_set_sleeping(0, 1);
  zorlet_healing(0);
  // The maximum is 150.2 and the read rounds up.
  EXPECT_EQ(zorlet_get_stat(0, "HP"), 151);
  EXPECT_EQ(zorlet_get_stat(0, "AP"), zorlet_get_stat(0, "maxAP"));
  for (double flag : {zorlet_is_poisoned(0), zorlet_is_paralyzed(0), zorlet_is_stressed(0), zorlet_is_sleeping(0)})
    EXPECT_EQ(flag, 0);
}

TEST_F(ZorletCreation, CareFactorRunsFromPointEightToOnePointTwo) {
  const struct {
    double happiness, nutrition, cf;
  } cases[] = {{0, 0, 0.8}, {5, 5, 0.82}, {50, 50, 1.0}, {100, 100, 1.2}, {150, 100, 1.2}, {-20, 5, 0.8}, {100, 0, 1.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(care_factor(c.happiness, c.nutrition), c.cf) << c.happiness << "+" << c.nutrition;
}

TEST_F(ZorletCreation, AbsentRecordsReadTheAccessorDefaults) {
  const int id = 77;
  EXPECT_EQ(zorlet_get_stat(id, "HP"), -1);
  EXPECT_EQ(zorlet_get_basestat(id, "HP"), -1);
  EXPECT_EQ(zorlet_get_kind(id), -1);
  EXPECT_EQ(zorlet_get_version(id), 0);
  // The default stage is that of an egg, which is why the type below is the egg type 13.
  EXPECT_EQ(zorlet_get_stage(id), -1);
  EXPECT_EQ(zorlet_get_level(id), 1);
  EXPECT_EQ(zorlet_get_rescuername(id), "????");
  EXPECT_EQ(zorlet_get_rescuerid(id), -1);
  EXPECT_EQ(zorlet_get_hatching(id), 100000);
  EXPECT_EQ(zorlet_get_basicattack(id), 0);
  EXPECT_EQ(zorlet_get_skills(id), 0);
  EXPECT_EQ(zorlet_get_skill(id, 0), -1);
  EXPECT_DOUBLE_EQ(zorlet_get_foodtime(id), plat::datetime_now());
  EXPECT_EQ(zorlet_get_type(id), 13);
}

TEST_F(ZorletCreation, StatReadsAreCeilingsAndTheSpecialMarkIsRounded) {
  zorlet_new(0, 0);
  zorlet_set_stat(0, "base_str", 301.2);
  EXPECT_EQ(zorlet_get_basestat(0, "STR"), 302);
  zorlet_set_stat(0, "HP", -0.5);
  EXPECT_EQ(zorlet_get_stat(0, "HP"), 0);
  zorlet_set_special(0, 0.5);
  // One half rounds to the even 0, so it does not count as special.
  EXPECT_EQ(zorlet_is_special(0), 0);
  zorlet_set_special(0, 1.4);
  EXPECT_EQ(zorlet_is_special(0), 1);
  zorlet_set_poisoned(0, 0.5);
  // Status flags come back as stored, without rounding.
  EXPECT_EQ(zorlet_is_poisoned(0), 0.5);
}
