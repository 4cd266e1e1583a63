/*
 * Checks how a set of seven save files is tied together by a running hash and what loading does
 * when one of them does not fit. The files are hashed in a fixed order, and the profile, the last
 * one, carries the chain value on its second line. Tests save a sample state, damage files on the
 * disk, start up again and load, then compare the return value, the error flag and the state. The
 * return value and the flag are separate results: a set can fail while the flag is down. Profiles
 * without a chain line fall under a rule for old versions, and the cache stays outside the chain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/crypto.h"
#include "platform/state_dump.h"
#include "platform/textfile.h"
#include "startup/control_flags.h"
#include "startup/save_cache.h"
#include "startup/save_chain.h"
#include "startup/save_festivals.h"
#include "startup/save_io.h"
#include "startup/save_profile.h"
#include "startup/save_set.h"
#include "startup/settings.h"
#include "startup/state.h"
#include "startup/state_dump_fields.h"
#include "tests/startup/save_test.h"

namespace {

// Turns the first digit of the text into another digit: the line still
// decodes, only its content changed.
std::string with_one_digit_changed(std::string text) {
  const auto at = text.find_first_of("0123456789");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no digit in " << text;
    return text + " ";
  }
  // A 1 becomes 2 and any other digit becomes 1, so the text differs whatever the digit was: 10
  // turns into 20, 75 into 15.
  text[at] = text[at] == '1' ? '2' : '1';
  return text;
}

// The carriage returns are what an editor saving with Windows line ends
// leaves: before the first line break, or at the end of the last line.
enum class Damage {
  ChangeOneCharacter,
  ChangeChainValue,
  // The file as an earlier save wrote it: whole in itself, but from another set than its
  // neighbours.
  OlderCopy,
  Delete,
  EmptyChainLine,
  CarriageReturnBeforeBreak,
  CarriageReturnAtEnd
};

struct DamageCase {
  const char* label;
  int file;  // position in chain order, 0 to 6
  Damage damage;
};

std::string case_name(const ::testing::TestParamInfo<DamageCase>& info) { return info.param.label; }

class DamagedMainSet : public SaveTest, public ::testing::WithParamInterface<DamageCase> {};

// The main set holds the newer game; the backup set an older, whole one.
TEST_P(DamagedMainSet, FailsTheChainAndTheBackupReplacesEverything) {
  const DamageCase& c = GetParam();
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  // Copied now because the second save below overwrites the main files; OlderCopy puts one of
  // these texts back.
  const auto older_main = set_texts(0);
  // The cache is left out of the comparison because it has no backup: the second save rewrites it
  // and loading the backup cannot bring the older one back.
  const auto backup_state = without_cache(texts_of_state());
  start_up();
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());

  const std::string name = set_files(0)[static_cast<std::size_t>(c.file)];
  switch (c.damage) {
    case Damage::ChangeOneCharacter: put_file(name, with_one_digit_changed(file_text(name))); break;
    case Damage::ChangeChainValue: {
      std::string text = file_text(name);
      // The last character of the profile belongs to the chain value. Swapping it for a or b keeps
      // it a hex digit, so the value keeps its form and only fails to match.
      text.back() = text.back() == 'a' ? 'b' : 'a';
      put_file(name, text);
      break;
    }
    case Damage::OlderCopy: put_file(name, older_main.at(name)); break;
    case Damage::Delete: ASSERT_TRUE(plat::file_delete(name)); break;
    case Damage::EmptyChainLine: {
      const std::string text = file_text(name);
      // Keeps the line break with nothing after it. That is not the same as a profile without a
      // second line, which the old-version rule could accept.
      put_file(name, text.substr(0, text.find('\n') + 1));
      break;
    }
    case Damage::CarriageReturnBeforeBreak: {
      std::string text = file_text(name);
      // Inserting at npos would throw, so the test stops here if the file has only one line.
      ASSERT_NE(text.find('\n'), std::string::npos) << name;
      put_file(name, text.insert(text.find('\n'), "\r"));
      break;
    }
    case Damage::CarriageReturnAtEnd: put_file(name, file_text(name) + "\r"); break;
  }

  start_up();
  EXPECT_EQ(startup::zl_game_load_all(), 0);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 1);
  // There is no start_up between the two loads, so the backup load itself has to clear out
  // whatever the failed main set already applied. Otherwise list entries could appear twice.
  ASSERT_EQ(startup::zl_game_load_all_bk(), 1);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
  EXPECT_EQ(without_cache(texts_of_state()), backup_state)
      << "only the backup's state is left, no list entry of the failed set kept or doubled";
}

// Each of the seven files is changed and replaced by an older copy, but only the first six are
// deleted. A missing profile leaves the error flag untouched, while this test expects it raised,
// so that case has its own test below.
INSTANTIATE_TEST_SUITE_P(
    EveryFile, DamagedMainSet,
    ::testing::Values(DamageCase{"ZorletsChanged", 0, Damage::ChangeOneCharacter},
                      DamageCase{"DecorChanged", 1, Damage::ChangeOneCharacter},
                      DamageCase{"InventoryChanged", 2, Damage::ChangeOneCharacter},
                      DamageCase{"ZorldexChanged", 3, Damage::ChangeOneCharacter},
                      DamageCase{"NotificationsChanged", 4, Damage::ChangeOneCharacter},
                      DamageCase{"FestivalsChanged", 5, Damage::ChangeOneCharacter},
                      DamageCase{"ProfileChanged", 6, Damage::ChangeOneCharacter},
                      DamageCase{"ChainValueChanged", 6, Damage::ChangeChainValue},
                      DamageCase{"ZorletsOlder", 0, Damage::OlderCopy},
                      DamageCase{"DecorOlder", 1, Damage::OlderCopy},
                      DamageCase{"InventoryOlder", 2, Damage::OlderCopy},
                      DamageCase{"ZorldexOlder", 3, Damage::OlderCopy},
                      DamageCase{"NotificationsOlder", 4, Damage::OlderCopy},
                      DamageCase{"FestivalsOlder", 5, Damage::OlderCopy},
                      DamageCase{"ProfileOlder", 6, Damage::OlderCopy},
                      DamageCase{"ZorletsDeleted", 0, Damage::Delete},
                      DamageCase{"DecorDeleted", 1, Damage::Delete},
                      DamageCase{"InventoryDeleted", 2, Damage::Delete},
                      DamageCase{"ZorldexDeleted", 3, Damage::Delete},
                      DamageCase{"NotificationsDeleted", 4, Damage::Delete},
                      DamageCase{"FestivalsDeleted", 5, Damage::Delete},
                      DamageCase{"ProfileChainLineEmpty", 6, Damage::EmptyChainLine},
                      DamageCase{"ZorletsCarriageReturn", 0, Damage::CarriageReturnAtEnd},
                      DamageCase{"NotificationsCarriageReturn", 4, Damage::CarriageReturnBeforeBreak},
                      DamageCase{"FestivalsCarriageReturn", 5, Damage::CarriageReturnAtEnd},
                      DamageCase{"ProfileCarriageReturn", 6, Damage::CarriageReturnBeforeBreak},
                      DamageCase{"ChainValueCarriageReturn", 6, Damage::CarriageReturnAtEnd}),
    case_name);

using SaveChain = SaveTest;

TEST_F(SaveChain, AStepHashesSaltRunningValueAndLine) {
  // Pinned values: the salts are part of every save ever written.
  EXPECT_EQ(startup::chain_step("", "abc"), plat::sha1_hex("zl-chain-7Qp2abc"));
  // The line above computes its expected value with the same hash function; the literal digest
  // also catches a change in that function. If this fails, existing saves would no longer match
  // their chain values.
  EXPECT_EQ(startup::chain_step("", "abc"), "a8e74d0766d8fcaa4c1575b3584aa7690d1789cd");
  EXPECT_EQ(startup::chain_profile_step("00", "{}"),
            plat::sha1_hex("zl-chain-7Qp200{}zorlets-profile-salt:amber-kestrel-vond-2026-0419"));
}

TEST_F(SaveChain, ADeletedFestivalsFileReadsAsLoadedYetFailsTheSet) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(plat::file_delete(startup::kFestivalsFile));
  start_up();
  // Loaded alone, the missing file counts as success, so only loading the whole set can notice the
  // loss. The second start_up keeps this first load from affecting that check.
  EXPECT_EQ(startup::zl_load_festivals(0), 1);
  start_up();
  EXPECT_EQ(startup::zl_game_load_all(), 0);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 1);
}

TEST_F(SaveChain, NoSaltOrRequestKeyIsWrittenToAnyFile) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  auto texts = set_texts(0);
  texts.merge(set_texts(1));
  // merge leaves out names that are already present, so the count also shows that the two sets
  // share no file name and that the loop below has files to look at.
  ASSERT_EQ(texts.size(), 15u);
  for (const auto& [name, text] : texts) {
    EXPECT_EQ(text.find(startup::settings::kChainSalt), std::string::npos) << name;
    EXPECT_EQ(text.find(startup::settings::kProfileSalt), std::string::npos) << name;
    EXPECT_EQ(text.find(startup::settings::kServerRequestKeyBase64), std::string::npos) << name;
  }
}

TEST_F(SaveChain, TheServerRequestKeyDecodesToItsThirtyEightCharacters) {
  const auto key = plat::base64_decode(startup::settings::kServerRequestKeyBase64);
  // Reading the size through an empty optional would be undefined, so a failed decode has to stop
  // the test here.
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->size(), 38u);
}

// Profiles written before the chain existed carry no second line.
struct OldProfileCase {
  const char* label;
  std::string profile;
  // The expected return value of the load, 1 or 0; the expected error flag is 1 minus this.
  int accepted;
};

class OldVersionRule : public SaveTest, public ::testing::WithParamInterface<OldProfileCase> {};

TEST_P(OldVersionRule, AcceptsOnlyOldProfilesWithoutAChainLine) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  put_file("savedata/profile", GetParam().profile);
  start_up();
  // Set after start_up and before the load, because none of the profiles holds a quality: an
  // accepted one must leave this 3 alone instead of writing a default.
  frame::state().config_quality = 3;
  startup::state().error_loading_saved_data_init = 1 - GetParam().accepted;
  EXPECT_EQ(startup::zl_game_load_all(), GetParam().accepted);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 1 - GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(frame::state().rescuer, "?????");
    EXPECT_EQ(frame::state().rescuer_id, 0);
    EXPECT_EQ(startup::state().chara_version, 0);
    EXPECT_EQ(frame::state().config_quality, 3) << "an absent quality keeps the one the device got";
    EXPECT_EQ(startup::control_var_get("g_tutorial_0", 0).real(), 0) << "no flag map stored: empty";
  } else {
    // An accepted profile without a name gives the default of question marks, so the empty name
    // shows that not even defaults were applied.
    EXPECT_EQ(frame::state().rescuer, "") << "a rejected profile applies nothing";
  }
}

// The version is rounded before it is compared: 3.4 counts as 3 and passes, 3.6 counts as 4 and
// fails. A missing version counts as old. A line break after the profile is enough to lose the old
// rule, even with nothing behind it.
INSTANTIATE_TEST_SUITE_P(
    Profiles, OldVersionRule,
    ::testing::Values(OldProfileCase{"Version3NoChainLine", R"({"game_version":3})", 1},
                      OldProfileCase{"NoVersionNoChainLine", R"({"rescuer_coins":5})", 1},
                      OldProfileCase{"Version3Point4RoundsTo3", R"({"game_version":3.4})", 1},
                      OldProfileCase{"Version3Point6RoundsTo4", R"({"game_version":3.6})", 0},
                      OldProfileCase{"Version13NoChainLine", R"({"game_version":13})", 0},
                      OldProfileCase{"Version3WithAChainLine",
                                     "{\"game_version\":3}\n0000000000000000000000000000000000000000", 0},
                      OldProfileCase{"Version3WithAnEmptyChainLine", "{\"game_version\":3}\n", 0},
                      OldProfileCase{"Undecodable", "{\"game_version\":3", 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveChain, AnOldProfileIsAcceptedButTheSetNeedsFilesOneToFour) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  put_file("savedata/profile", R"({"game_version":3})");
  ASSERT_TRUE(plat::file_delete("savedata/zorldex"));
  start_up();
  // Raised beforehand so that the accepted profile can be seen to lower it. The load still returns
  // 0 because the fourth file is missing, so a lowered flag does not mean that the set loaded.
  startup::state().error_loading_saved_data_init = 1;
  EXPECT_EQ(startup::zl_game_load_all(), 0);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0) << "the profile itself was accepted";
}

TEST_F(SaveChain, AMissingProfileLeavesTheErrorFlagAsItWas) {
  // Both start values are needed: with one alone, a load that wrote that same value would pass
  // unnoticed.
  for (int flag : {0, 1}) {
    start_up();
    fill_sample_state(0);
    ASSERT_TRUE(startup::zl_game_save_all());
    ASSERT_TRUE(plat::file_delete("savedata/profile"));
    startup::state().error_loading_saved_data_init = flag;
    EXPECT_EQ(startup::zl_game_load_all(), 0);
    EXPECT_EQ(startup::state().error_loading_saved_data_init, flag);
  }
}

TEST_F(SaveChain, ARejectedMainProfileAndAMissingBackupKeepTheFlagRaised) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  // Still decodable, but no longer the line that was hashed, so the chain fails at the profile. No
  // backup was saved, and the failed backup load must not lower the flag again.
  put_file("savedata/inventory", "{}");
  start_up();
  EXPECT_EQ(startup::zl_game_load_all(), 0);
  EXPECT_EQ(startup::zl_game_load_all_bk(), 0);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 1);
}

TEST_F(SaveChain, TheErrorFlagIsInTheStateDump) {
  startup::add_state_dump_fields();
  put_file("savedata/profile", "{}\nbad");
  EXPECT_EQ(startup::zl_load_profile(0), 0);
  const std::string dump = plat::state_dump_json();
  // The text is already taken, so the field can be removed before the check; it would otherwise
  // stay registered after this test.
  plat::state_dump_remove("error_loading_saved_data_init");
  EXPECT_NE(dump.find("\"error_loading_saved_data_init\": 1"), std::string::npos) << dump;
}

TEST_F(SaveChain, TheCacheIsOutsideTheChainAndHasNoBackup) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  ASSERT_TRUE(startup::zl_game_save_all_bk());
  EXPECT_FALSE(plat::file_exists("cache/rescuers_bk"));
  EXPECT_EQ(file_text(startup::kCacheFile), R"({"12_name":"Rival"})");

  // Changed: the set still loads, the cache reads as empty.
  put_file(startup::kCacheFile, "not json");
  start_up();
  EXPECT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(frame::zl_map_find(startup::state().charas_cached_map, "12_name", "none").str(), "none");
  // Loading the cache alone reports the failure that the load of the whole set passed over.
  EXPECT_EQ(startup::zl_load_cache(), 0);

  // Deleted: the set still loads, the cached records stay as they were.
  ASSERT_TRUE(plat::file_delete(startup::kCacheFile));
  start_up();
  // Added by hand after start_up, with the cache file gone, so the record found below can only be
  // the one kept in memory.
  frame::zl_map_add(startup::state().charas_cached_map, "3_name", "Kept");
  EXPECT_EQ(startup::zl_game_load_all_bk(), 1);
  EXPECT_EQ(frame::zl_map_find(startup::state().charas_cached_map, "3_name", "").str(), "Kept");
}

}  // namespace
