/*
 * Writes small hand-made save files into the data folder, runs the matching reader on them and
 * checks what the game state holds afterwards. The usual path is put_file, one load call for set 0
 * (the main set, whose names have no _bk), then a look at the shared creatures, gamedata, frame or
 * startup state the reader filled. A reader answers 1 when it counts the file as read; the
 * notification and festival readers answer 0 when the first line cannot be decoded. Some tests
 * load twice in a row, so the second load must also replace what the first one left. The
 * parameterized suites hold tables of file texts with the state expected from them, one row per
 * rule.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "creatures/state.h"
#include "creatures/zorlet_team.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "startup/save_cache.h"
#include "startup/save_festivals.h"
#include "startup/save_inventory.h"
#include "startup/save_notifications.h"
#include "startup/save_profile.h"
#include "startup/save_zorldex.h"
#include "startup/save_zorlets.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

namespace {

using SaveReaders = SaveTest;

// Items and units are two lists matched by index, so an entry with no stored units still needs a
// placeholder; skipping it would shift the units of later items onto the wrong ones.
TEST_F(SaveReaders, AnInventoryEntryWithoutItsUnitsGetsMinusOne) {
  // Item 12 at index 1 has no inventory_units_1, while item 5 has its 2 units, giving the unit
  // list 2, -1.
  put_file("savedata/inventory",
           R"({"inventory_items_n":2,"inventory_item_0":5,"inventory_units_0":2,"inventory_item_1":12})");
  EXPECT_EQ(startup::zl_load_inventory(0), 1);
  EXPECT_EQ(values(gamedata::state().inventory_list), (std::vector<double>{5, 12}));
  EXPECT_EQ(values(gamedata::state().inventory_list_units), (std::vector<double>{2, -1}));
}

TEST_F(SaveReaders, ZorldexLastSlotIsRecomputedNotRead) {
  // The stored last_slot of 19 contradicts a file that registers no kind, so a reader that trusted
  // it would give 19 instead of -1.
  put_file("savedata/zorldex", R"({"zorlets_n":20,"last_slot":19,"total_entries":0})");
  EXPECT_EQ(startup::zl_load_zorldex(0), 1);
  EXPECT_EQ(creatures::state().zorldex_last_slot, -1);

  // This time the stored value is too low: the file says 0, but the registered kind 10 puts the
  // last slot at 9. The state still holds the -1 of the first load, so the 9 must come from this
  // one.
  put_file("savedata/zorldex", R"({"zorlets_n":20,"zorlet_registered_10":1,"last_slot":0})");
  EXPECT_EQ(startup::zl_load_zorldex(0), 1);
  EXPECT_EQ(creatures::state().zorldex_last_slot, 9) << "kind 10 stands at display slot 9";
}

TEST_F(SaveReaders, ALaterDungeonKeepsItsStartValuesWhenTheFileHasFewer) {
  gamedata::State& g = gamedata::state();
  // The game is set up with three dungeons while the file below knows one. The start values differ
  // on purpose, 0 for the floors and 1 for upstairs and the shrine check, so that a kept start
  // value can be told from a 0 written by the reader.
  g.game_dungeons = 3;
  g.dungeon_floor.assign(3, 0);
  g.dungeon_floor_record.assign(3, 0);
  g.dungeon_upstairs.assign(3, 1);
  g.dungeon_session_eggs.assign(3, 0);
  g.dungeon_check_shrine.assign(3, 1);
  // Dungeon 0 is stored without its upstairs and shrine keys, which tests the defaults for missing
  // keys; dungeons 1 and 2 lie past dungeons_n and must not be touched at all.
  put_file("savedata/profile", R"({"game_version":3,"dungeons_n":1,"dungeon_floor_0":6,"dungeon_floor_record_0":8})");
  ASSERT_EQ(startup::zl_load_profile(0), 1);
  EXPECT_EQ(g.dungeon_floor, (std::vector<int>{6, 0, 0}));
  EXPECT_EQ(g.dungeon_floor_record, (std::vector<int>{8, 0, 0}));
  // Index 0 falls from its start value 1 to 0 because dungeon 0 counts as stored, while indices 1
  // and 2 keep their 1.
  EXPECT_EQ(g.dungeon_upstairs, (std::vector<int>{0, 1, 1})) << "an absent value of a stored dungeon reads 0";
  EXPECT_EQ(g.dungeon_check_shrine, (std::vector<int>{1, 1, 1})) << "but the shrine check reads 1";
}

// Counts are loop bounds the file controls.
struct OversizedCounts {
  // Becomes the last part of the test's name, so it must be unique in its suite and made of
  // letters, digits or underscores. The labels of the other case tables follow the same rule.
  const char* label;
  // Also selects the reader in the test body, so a new file name here needs its own branch there.
  const char* file;
  const char* text;
};

class Oversized : public SaveTest, public ::testing::WithParamInterface<OversizedCounts> {};

// One body serves all rows: it loads the row's file and then checks all the tables and lists,
// including those that file does not feed, since a write past one container could show up in
// another.
TEST_P(Oversized, NeverReachPastWhatTheyFill) {
  put_file(GetParam().file, GetParam().text);
  // Stays null when no branch below matches, so a mistyped file name in a row stops at the
  // assertion instead of calling through a null pointer.
  int (*reader)(int) = nullptr;
  const std::string file = GetParam().file;
  if (file == "savedata/zorlets") reader = startup::zl_load_zorlets;
  if (file == "savedata/zorldex") reader = startup::zl_load_zorldex;
  if (file == "savedata/inventory") reader = startup::zl_load_inventory;
  if (file == "savedata/notifications") reader = startup::zl_load_notifications;
  if (file == "savedata/profile") reader = startup::zl_load_profile;
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader(0), 1);

  // The team size must fit the two-element team array from both sides: 7 may not pass 2, and -3
  // may not stay below 0. The other tables must keep their fixed sizes whatever count the file
  // claims.
  const creatures::State& c = creatures::state();
  EXPECT_LE(c.team_zorlets, 2);
  EXPECT_GE(c.team_zorlets, 0);
  EXPECT_EQ(c.zorldex_register_slot.size(), 20u);
  EXPECT_EQ(startup::state().game_event_done.size(), 14u);
  EXPECT_EQ(startup::state().last_chara_position.size(), 1u);
  EXPECT_EQ(gamedata::state().dungeon_floor.size(), 1u);
  EXPECT_EQ(gamedata::state().level_unlocked.size(), 1u);
  EXPECT_EQ(gamedata::state().level_unlocked[0].size(), 12u);
  // These ints are list handles, which values() turns into their contents. Four is the largest
  // number of keys on a line that feeds one of them: the HugeList line has zorlet_list_n, two
  // entries and zorlets_maxID.
  for (int list : {c.zorlet_list, gamedata::state().inventory_list, startup::state().notification_list_inv})
    EXPECT_LE(values(list).size(), 4u) << "a list never holds more entries than its line has keys";
}

// Rows pair a huge or negative count with few real entries, or with an entry past the table: kind
// 25 of 20, event 50 of 14, dungeon 8 of 1, 400 areas against 12. Counts such as 1e12 and 1e300 do
// not fit an int, so they must be limited before any conversion, and a loop that ran to them would
// practically never end.
INSTANTIATE_TEST_SUITE_P(
    Counts, Oversized,
    ::testing::Values(
        OversizedCounts{"TeamOfSeven", "savedata/zorlets",
                        R"({"team_zorlets":7,"team_zorlet_0":0,"team_zorlet_1":1,"team_zorlet_5":2})"},
        OversizedCounts{"NegativeTeam", "savedata/zorlets", R"({"team_zorlets":-3})"},
        OversizedCounts{"HugeList", "savedata/zorlets",
                        R"({"zorlet_list_n":1e12,"zorlet_list_0":4,"zorlet_list_1":2,"zorlets_maxID":1e300})"},
        OversizedCounts{"HugeInventory", "savedata/inventory", R"({"inventory_items_n":4e9,"inventory_item_0":1})"},
        OversizedCounts{"ZorldexKinds", "savedata/zorldex", R"({"zorlets_n":1000,"zorlet_registered_25":1})"},
        OversizedCounts{"InboxList", "savedata/notifications",
                        "{\"last_id\":3}\n{\"not_all_number\":99999999,\"not_all_0\":3}"},
        OversizedCounts{"ProfileTables", "savedata/profile",
                        R"({"game_version":3,"events_n":100,"event_done_50":1,"zone_position_n":50,)"
                        R"("dungeons_n":9,"dungeon_floor_8":3,"maps_n":5,"areas_0_n":400,"areas_3_n":2})"}),
    [](const auto& info) { return std::string(info.param.label); });

// The file claims seven members but names two. The team entries are positions in zorlet_list, not
// ids: position 1 leads, which is the zorlet with id 2, followed by position 0, id 4.
TEST_F(SaveReaders, TheTeamIsReadUpToItsStoredSize) {
  put_file("savedata/zorlets", R"({"zorlet_list_n":2,"zorlet_list_0":4,"zorlet_list_1":2,"team_zorlets":7,)"
                               R"("team_zorlet_0":1,"team_zorlet_1":0})");
  ASSERT_EQ(startup::zl_load_zorlets(0), 1);
  EXPECT_EQ(creatures::state().team_zorlets, 2);
  EXPECT_EQ(creatures::state().team_zorlet, (std::array<int, 2>{1, 0}));
  EXPECT_EQ(values(creatures::state().zorlet_list), (std::vector<double>{4, 2}));
}

// Team positions against a list of the two ids 4 and 2 (and a third entry
// whose id is missing, so it reads -1).
struct TeamCase {
  const char* label;
  // Key and value pairs without braces; the test puts them after the list keys, whose text already
  // ends in a comma, and closes the object itself.
  const char* team;
  // The positions of the members that remain, in team order with no gap where one was dropped.
  std::vector<int> positions;
};

class TeamPositions : public SaveTest, public ::testing::WithParamInterface<TeamCase> {};

// Checks the team as positions first and then through team_member_id, so a position that is in
// range but leads to no id is caught as well.
TEST_P(TeamPositions, NamingNoZorletDropsTheMember) {
  put_file("savedata/zorlets", std::string(R"({"zorlet_list_n":3,"zorlet_list_0":4,"zorlet_list_1":2,)") +
                                   GetParam().team + "}");
  ASSERT_EQ(startup::zl_load_zorlets(0), 1);
  const creatures::State& c = creatures::state();
  // Compares just the first team_zorlets slots; what the array holds beyond the team size is left
  // open.
  const std::vector<int> read(c.team_zorlet.begin(), c.team_zorlet.begin() + c.team_zorlets);
  EXPECT_EQ(read, GetParam().positions);
  for (int slot = 0; slot < c.team_zorlets; ++slot) EXPECT_GE(creatures::team_member_id(slot), 0);
}

// A dropped leader lets the next member move up: with positions 5 and 0 against three entries, 5
// is past the end and the team becomes {0}. Position 2 is inside the list but its id reads -1, so
// it is dropped too. A missing key or the text "0" must not pass for position 0, or the entry with
// id 4 would join unasked.
INSTANTIATE_TEST_SUITE_P(
    Rule, TeamPositions,
    ::testing::Values(TeamCase{"BothThere", R"("team_zorlets":2,"team_zorlet_0":1,"team_zorlet_1":0)", {1, 0}},
                      TeamCase{"LeaderPastTheList", R"("team_zorlets":2,"team_zorlet_0":5,"team_zorlet_1":0)", {0}},
                      TeamCase{"LeaderNegative", R"("team_zorlets":1,"team_zorlet_0":-1)", {}},
                      TeamCase{"LeaderKeyMissing", R"("team_zorlets":2,"team_zorlet_1":1)", {1}},
                      TeamCase{"EntryWithoutAnId", R"("team_zorlets":2,"team_zorlet_0":0,"team_zorlet_1":2)", {0}},
                      TeamCase{"PositionAsText", R"("team_zorlets":1,"team_zorlet_0":"0")", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveReaders, NotificationsRoundTheirNumbersAndSurviveADamagedSecondLine) {
  // Both halves separate the rounding from the usual half-up rule, which would give 7 and 3: here
  // 6.5 becomes 6 and 2.5 becomes 2.
  put_file("savedata/notifications",
           "{\"last_id\":6.5,\"last_news_id\":2,\"6_kind\":1}\n{\"not_all_number\":2,\"not_all_0\":2.5,\"not_all_1\":7}");
  EXPECT_EQ(startup::zl_load_notifications(0), 1);
  EXPECT_EQ(startup::state().notifications_last_id, 6);
  EXPECT_EQ(values(startup::state().notification_list_inv), (std::vector<double>{2, 7}));
  EXPECT_EQ(frame::zl_map_find(startup::state().notification_map, "last_id", 0).real(), 6.5)
      << "the two counters stay in the map";

  // The damaged second line costs the inbox list but not the load. The list held 2 and 7 from the
  // load above, so finding it empty shows that old entries do not survive.
  put_file("savedata/notifications", "{\"last_id\":4}\n{not json");
  EXPECT_EQ(startup::zl_load_notifications(0), 1);
  EXPECT_EQ(startup::state().notifications_last_id, 4);
  EXPECT_TRUE(values(startup::state().notification_list_inv).empty());
}

TEST_F(SaveReaders, AnUndecodableNotificationLineEmptiesTheRecords) {
  // A record and a counter are set beforehand, so that the empty map and the 0 below can only come
  // from the failed load. The second line is valid JSON, yet it does not turn the result into a
  // success.
  frame::zl_map_add(startup::state().notification_map, "1_kind", 3);
  startup::state().notifications_last_id = 9;
  put_file("savedata/notifications", "{broken\n{\"not_all_number\":1,\"not_all_0\":3}");
  EXPECT_EQ(startup::zl_load_notifications(0), 0);
  EXPECT_EQ(plat::map_get(startup::state().notification_map)->size(), 0u);
  EXPECT_EQ(startup::state().notifications_last_id, 0);
}

TEST_F(SaveReaders, AMissingFestivalsFileChangesNothingAndCountsAsRead) {
  // The stored 0 is read back with a default of -1, so a lost entry would not look like a kept
  // one.
  frame::zl_map_add(frame::state().festival_map, "2_choice", 0);
  EXPECT_EQ(startup::zl_load_festivals(0), 1);
  EXPECT_EQ(frame::zl_map_find(frame::state().festival_map, "2_choice", -1).real(), 0);

  // A file that exists but whose first line cannot be decoded is treated differently from a
  // missing one: the load answers 0 and the record added above is gone.
  put_file("savedata/specialevents", "nope\n{}");
  EXPECT_EQ(startup::zl_load_festivals(0), 0);
  EXPECT_EQ(plat::map_get(frame::state().festival_map)->size(), 0u);
}

// A joined festival 3 whose results never arrived is queued again.
struct FestivalThreeCase {
  const char* label;
  // First line of the file: the festival map, with keys made of the festival number and a field
  // name.
  const char* records;
  // Second line of the file: the joined festivals (fest_) and those with results pending
  // (result_), each with its count.
  const char* lists;
  std::vector<double> results;
};

class FestivalThree : public SaveTest, public ::testing::WithParamInterface<FestivalThreeCase> {};

TEST_P(FestivalThree, ResultsList) {
  put_file("savedata/specialevents", std::string(GetParam().records) + "\n" + GetParam().lists);
  ASSERT_EQ(startup::zl_load_festivals(0), 1);
  EXPECT_EQ(values(frame::state().festival_results_list), GetParam().results);
}

// Festival 3 is queued when it is in the joined list, has a choice of 0 or more and has no
// 3_results. Choice 0 is a valid side, so a missing choice must not be read as 0. In OthersPending
// the list already holds festival 2 and stays {2}: nothing is added to a list that is not empty.
INSTANTIATE_TEST_SUITE_P(
    Rule, FestivalThree,
    ::testing::Values(
        FestivalThreeCase{"JoinedNoResults", R"({"3_choice":1})", R"({"fest_number":1,"fest_0":3,"result_number":0})", {3}},
        FestivalThreeCase{"SideZeroCounts", R"({"3_choice":0})", R"({"fest_number":1,"fest_0":3})", {3}},
        FestivalThreeCase{"ResultsArrived", R"({"3_choice":1,"3_results":1})", R"({"fest_number":1,"fest_0":3})", {}},
        FestivalThreeCase{"NotJoined", R"({"3_choice":-1})", R"({"fest_number":1,"fest_0":3})", {}},
        FestivalThreeCase{"NoChoice", R"({})", R"({"fest_number":1,"fest_0":3})", {}},
        FestivalThreeCase{"NoFestivalJoined", R"({"3_choice":1})", R"({"fest_number":0})", {}},
        FestivalThreeCase{"OthersPending", R"({"3_choice":1})",
                          R"({"fest_number":1,"fest_0":3,"result_number":1,"result_0":2})", {2}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// A file may hold any number and any text: each value is read back within
// the range the game gives it.
struct BoundCase {
  const char* label;
  const char* file;
  // Owns its text, because many rows build it from temporary strings that are gone by the time the
  // test runs.
  std::string text;
  // A function rather than a value: the rows are built before the test body loads the file, so the
  // state has to be looked up afterwards.
  std::function<plat::Value()> read;
  plat::Value expected;
};

// The fields must not be empty, since the comma before them would then make the object invalid.
std::string profile(const std::string& fields) { return R"({"game_version":3,)" + fields + "}"; }
std::string long_text(std::size_t n) { return std::string(n, 'a'); }

class BoundedValues : public SaveTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BoundedValues, AreReadWithinTheirRange) {
  const BoundCase& c = GetParam();
  put_file(c.file, c.text);
  const std::string file = c.file;
  // Any name other than the cache and the zorlets file goes to the profile reader, so a row for
  // another file needs a branch here first.
  const int read = file == startup::kCacheFile ? startup::zl_load_cache()
                   : file == startup::kZorletsFile ? startup::zl_load_zorlets(0)
                                                   : startup::zl_load_profile(0);
  ASSERT_EQ(read, 1);
  EXPECT_EQ(c.read(), c.expected);
}

const frame::State& fr() { return frame::state(); }
const startup::State& st() { return startup::state(); }
const gamedata::State& gd() { return gamedata::state(); }

// Most numbers go to the nearest bound: 3000000000 seconds, too large for an int, become 3599, and
// flags become 0 or 1. Ids and hours stop one below the int maximum, so one more increment cannot
// overflow. A zone area is not clamped: 40 and 2.5 both read -1, while 11 stays. Names are cut at
// 12 characters, not bytes: "Ñandú-Ñandú-" takes 16 bytes in UTF-8, and a byte cut would end after
// "Ñandú-Ñan". The zorlet count 4e9 drops to 2, the number of keys on its line.
INSTANTIATE_TEST_SUITE_P(
    Values, BoundedValues,
    ::testing::Values(
        BoundCase{"PlaySecondsPastAnHour", "savedata/profile", profile(R"("rescuer_playtime_secs":3000000000)"),
                  [] { return plat::Value(fr().game_playtime_secs); }, plat::Value(3599)},
        BoundCase{"PlaySecondsNegative", "savedata/profile", profile(R"("rescuer_playtime_secs":-5)"),
                  [] { return plat::Value(fr().game_playtime_secs); }, plat::Value(0)},
        BoundCase{"PlayHoursCanStillGrow", "savedata/profile", profile(R"("rescuer_playtime_hours":1e300)"),
                  [] { return plat::Value(fr().game_playtime_hours); },
                  plat::Value(std::numeric_limits<int>::max() - 1)},
        BoundCase{"AvatarPastTheLast", "savedata/profile", profile(R"("rescuer_avatar":42)"),
                  [] { return plat::Value(st().chara_version); }, plat::Value(9)},
        BoundCase{"LanguageTypeUnknown", "savedata/profile", profile(R"("game_lang":7)"),
                  [] { return plat::Value(fr().config_language_type); }, plat::Value(2)},
        BoundCase{"QualityTooHigh", "savedata/profile", profile(R"("config_quality":99)"),
                  [] { return plat::Value(fr().config_quality); }, plat::Value(4)},
        BoundCase{"QualityNegative", "savedata/profile", profile(R"("config_quality":-2.5)"),
                  [] { return plat::Value(fr().config_quality); }, plat::Value(0)},
        BoundCase{"MusicSettingNotAFlag", "savedata/profile", profile(R"("config_audio_bgm":3)"),
                  [] { return plat::Value(fr().config_bgm_enabled); }, plat::Value(1)},
        BoundCase{"UnreadBadgeNotAFlag", "savedata/profile", profile(R"("unread_notifications":-8)"),
                  [] { return plat::Value(st().unread_notifications); }, plat::Value(0)},
        BoundCase{"FestivalBelowNone", "savedata/profile", profile(R"("enabled_sp_event":-40)"),
                  [] { return plat::Value(fr().current_dateevent); }, plat::Value(-1)},
        BoundCase{"EventDoneNotAFlag", "savedata/profile", profile(R"("events_n":14,"event_done_3":7)"),
                  [] { return plat::Value(st().game_event_done[3]); }, plat::Value(1)},
        BoundCase{"AreaFlagNotAFlag", "savedata/profile", profile(R"("maps_n":1,"areas_0_n":12,"area_unlocked_0_4":9)"),
                  [] { return plat::Value(gd().level_unlocked[0][4]); }, plat::Value(1)},
        BoundCase{"ZoneAreaPastTheWorld", "savedata/profile", profile(R"("zone_position_n":1,"zone_position_0":40)"),
                  [] { return plat::Value(st().last_chara_position[0]); }, plat::Value(-1)},
        BoundCase{"ZoneAreaNotWhole", "savedata/profile", profile(R"("zone_position_n":1,"zone_position_0":2.5)"),
                  [] { return plat::Value(st().last_chara_position[0]); }, plat::Value(-1)},
        BoundCase{"ZoneAreaOfTheWorld", "savedata/profile", profile(R"("zone_position_n":1,"zone_position_0":11)"),
                  [] { return plat::Value(st().last_chara_position[0]); }, plat::Value(11)},
        BoundCase{"FloorNegative", "savedata/profile", profile(R"("dungeons_n":1,"dungeon_floor_0":-4)"),
                  [] { return plat::Value(gd().dungeon_floor[0]); }, plat::Value(0)},
        BoundCase{"ShrineCheckNotAFlag", "savedata/profile", profile(R"("dungeons_n":1,"dungeon_check_shrine_0":2)"),
                  [] { return plat::Value(gd().dungeon_check_shrine[0]); }, plat::Value(1)},
        BoundCase{"LongName", "savedata/profile", profile(R"("rescuer_name":")" + long_text(100000) + "\""),
                  [] { return plat::Value(fr().rescuer); }, plat::Value(long_text(12))},
        BoundCase{"NameCutByCharacters", "savedata/profile", profile(R"("rescuer_name":"Ñandú-Ñandú-Ñandú")"),
                  [] { return plat::Value(fr().rescuer); }, plat::Value("Ñandú-Ñandú-")},
        BoundCase{"LongServerCode", "savedata/profile", profile(R"("rescuer_ohash":")" + long_text(5000) + "\""),
                  [] { return plat::Value(st().osec_code); }, plat::Value(long_text(256))},
        BoundCase{"NextZorletIdCanStillGrow", "savedata/zorlets", R"({"zorlets_maxID":1e300})",
                  [] { return plat::Value(creatures::state().zorletMaxID); },
                  plat::Value(std::numeric_limits<int>::max() - 1)},
        BoundCase{"ZorletCountPastItsLine", "savedata/zorlets", R"({"zorlets_n":4e9,"zorlet_list_n":0})",
                  [] { return plat::Value(creatures::state().nzorlets); }, plat::Value(2)},
        BoundCase{"LongZorletName", "savedata/zorlets",
                  R"({"zorlet_map":"{\"3_name\":\")" + long_text(3000) + R"(\",\"3_kind\":2}"})",
                  [] { return frame::zl_map_find(creatures::state().zorlet_map, "3_name", ""); },
                  plat::Value(long_text(12))},
        BoundCase{"LongFinderOfAZorlet", "savedata/zorlets",
                  R"({"zorlet_map":"{\"3_rescuer\":\")" + long_text(3000) + R"(\",\"3_kind\":2}"})",
                  [] { return frame::zl_map_find(creatures::state().zorlet_map, "3_rescuer", ""); },
                  plat::Value(long_text(12))},
        BoundCase{"LongRescuerNameInTheCache", "cache/rescuers", R"({"7_name":")" + long_text(900) + R"(","7_level":3})",
                  [] { return frame::zl_map_find(st().charas_cached_map, "7_name", ""); },
                  plat::Value(long_text(12))}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
