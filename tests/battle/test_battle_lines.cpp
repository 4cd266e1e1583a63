/*
 * Checks the texts of the battle log: which key is chosen for a hit or a changed modifier, how a
 * damage line is put together, and whether the shipped table has the texts. The first tests take
 * plain values and compare keys, so they need no battle. The last reads the real table from the
 * source tree, which ties the keys used in code to the translations and their placeholders.
 */
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_lines.h"
#include "battle/skill_table.h"
#include "frame/ui_text.h"
#include "tests/battle/battle_test.h"

using namespace battle;

namespace {

// Key -> cells of each row of the shipped UI text table.
std::map<std::string, std::vector<std::string>> shipped_rows() {
  // ZL_SOURCE_DIR has to come from the build. If the file cannot be opened the map stays empty,
  // and the first key looked up then fails the test.
  std::ifstream in(std::string(ZL_SOURCE_DIR) + "/Strings/Strings.tsv");
  std::map<std::string, std::vector<std::string>> rows;
  std::vector<std::string> cells;
  for (std::string line; std::getline(in, line);) {
    int n = 0;
    frame::tsv_line_to_array(line, cells, n);
    // Copies just the first n cells, because the vector is reused and may still hold cells of a
    // longer row before it. A line without cells is skipped, and a repeated key keeps its last
    // row.
    if (n > 0) rows[cells[0]] = std::vector<std::string>(cells.begin(), cells.begin() + n);
  }
  return rows;
}

}  // namespace

using BattleLines = BattleTest;

// The multiplier picks the line for formula and graded power, while the plain and no-power kinds
// ignore it. A critical or decisive hit above 0.25 overrides that choice: at 0.5 a critical hit
// reads as the normal damage line with its prefix, not as low damage. At exactly 0.25 the hit is
// told as low damage without a prefix.
TEST_F(BattleLines, DamageLineByPowerKindMultiplierAndPrefix) {
  struct Case {
    int powerkind;
    double m;
    bool critical, decisive;
    // An empty string means the line is shown without a prefix.
    const char* prefix;
    const char* line;
  };
  const Case cases[] = {
      {kPowerFormula, -0.5, false, false, "", "bl_absorb_damage"},
      {kPowerFormula, -0.1, false, false, "", "bl_inmune_damage"},
      {kPowerFormula, 0, false, false, "", "bl_inmune_damage"},
      {kPowerFormula, 0.25, false, false, "", "bl_low_damage"},
      {kPowerFormula, 0.5, false, false, "", "bl_low_damage"},
      {kPowerFormula, 0.75, false, false, "", "bl_zorlet_takes_damage"},
      {kPowerFormula, 1, false, false, "", "bl_zorlet_takes_damage"},
      {kPowerFormula, 1.5, false, false, "", "bl_good_damage"},
      {kPowerFormula, 2, false, false, "", "bl_good_damage"},
      {kPowerFormula, 2.5, false, false, "", "bl_great_damage"},
      {kPowerGraded, 3, false, false, "", "bl_great_damage"},
      {kPowerGraded, -0.5, false, false, "", "bl_absorb_damage"},
      {kPowerGraded, 0.5, false, false, "", "bl_low_damage"},
      // Fixed damage and no damage always read the plain line.
      {kPowerPlain, 3, false, false, "", "bl_zorlet_takes_damage"},
      {kPowerPlain, 0, false, false, "", "bl_zorlet_takes_damage"},
      {kPowerNone, 0.5, false, false, "", "bl_zorlet_takes_damage"},
      // Critical and decisive hits are told only above 0.25.
      {kPowerFormula, 0.5, true, false, "s_critical_hit", "bl_zorlet_takes_damage"},
      {kPowerFormula, 3, true, false, "s_critical_hit", "bl_zorlet_takes_damage"},
      {kPowerPlain, 0.5, true, false, "s_critical_hit", "bl_zorlet_takes_damage"},
      {kPowerFormula, 0.25, true, false, "", "bl_low_damage"},
      {kPowerFormula, 0, true, false, "", "bl_inmune_damage"},
      {kPowerFormula, -0.5, true, false, "", "bl_absorb_damage"},
      {kPowerFormula, 1, false, true, "s_decisive_hit", "bl_all_damage"},
      {kPowerFormula, 0.25, false, true, "", "bl_low_damage"},
  };
  for (const Case& c : cases) {
    const DamageLineKeys keys = damage_line_keys(c.powerkind, c.m, c.critical, c.decisive);
    // The power kind and multiplier are printed on failure, since the cases have no names.
    EXPECT_EQ(keys.prefix, c.prefix) << c.powerkind << " " << c.m;
    EXPECT_EQ(keys.line, c.line) << c.powerkind << " " << c.m;
  }
}

TEST_F(BattleLines, DamageLineTextJoinsPrefixNameAndPoints) {
  // The texts must be registered before damage_line is called, because it builds the finished text
  // at once.
  add_text("s_critical_hit", "Critical!");
  add_text("bl_zorlet_takes_damage", "%ZORLETNAME% takes %POINTS%.");
  add_text("bl_inmune_damage", "%ZORLETNAME% is immune.");
  const LogLine crit = damage_line(damage_line_keys(kPowerFormula, 1, true, false), "Pip", 74);
  // The key is that of the damage line itself; the prefix shows up in the text alone.
  EXPECT_EQ(crit.key, "bl_zorlet_takes_damage");
  EXPECT_EQ(crit.text, "Critical! Pip takes 74.");
  const LogLine plain = damage_line(damage_line_keys(kPowerFormula, 0, false, false), "Pip", 0);
  // Without a prefix there is no leading space, and the points are left out because this text has
  // no place for them.
  EXPECT_EQ(plain.text, "Pip is immune.");
}

// The limits and zero come first: a result of 6, -6 or 0 has its own word whichever way the step
// went. Otherwise the sign of the step decides, so reaching -5 by a step of +1 still counts as a
// raise. The size of the step does not matter.
TEST_F(BattleLines, ModifierWordByResultAndStep) {
  struct Case {
    int result, step;
    const char* word;
  };
  const Case cases[] = {
      {1, 1, "bl_bonus_action_raise"},     {5, 2, "bl_bonus_action_raise"},    {-5, 1, "bl_bonus_action_raise"},
      {-1, -1, "bl_bonus_action_decrease"}, {5, -1, "bl_bonus_action_decrease"}, {6, 1, "bl_bonus_action_maxed"},
      {6, -1, "bl_bonus_action_maxed"},    {-6, -1, "bl_bonus_action_min"},    {-6, 1, "bl_bonus_action_min"},
      {0, 1, "bl_bonus_action_normal"},    {0, -1, "bl_bonus_action_normal"},
  };
  for (const Case& c : cases) EXPECT_EQ(modifier_word_key(c.result, c.step), c.word) << c.result << " " << c.step;
}

// A new log text belongs in the key list, and in the placeholder list as well if it carries tags.
// Tags are looked up from the key list, so an entry in the second list alone would go unchecked.
TEST_F(BattleLines, EveryBattleLogTextIsShippedInEnglishAndSpanish) {
  const char* keys[] = {
      "bl_zorlet_uses", "bl_zorlet_confussion", "bl_zorlet_confussion_end", "bl_zorlet_paralyzed_cannot_attack",
      "bl_no_item_available", "bl_not_enough_AP", "bl_absorb_damage", "bl_inmune_damage", "bl_low_damage",
      "bl_zorlet_takes_damage", "bl_good_damage", "bl_great_damage", "s_critical_hit", "s_decisive_hit",
      "bl_all_damage", "bl_avoid_damage", "bl_not_working", "bl_zorlet_recovers_HP", "bl_zorlet_recovers_AP",
      "bl_zorlet_HP_maxed_out", "bl_zorlet_AP_maxed_out", "bl_zorlet_sleep", "bl_zorlet_sleep_end",
      "bl_zorlet_poison", "bl_zorlet_poison_end", "bl_zorlet_paralysis", "bl_zorlet_paralysis_end",
      "bl_zorlet_muted", "bl_zorlet_pain", "bl_zorlet_manipulation", "bl_bonus_str_action", "bl_bonus_psy_action",
      "bl_bonus_def_action", "bl_bonus_agi_action", "bl_bonus_dex_action", "bl_bonus_avd_action",
      "bl_bonus_action_raise", "bl_bonus_action_decrease", "bl_bonus_action_maxed", "bl_bonus_action_min",
      "bl_bonus_action_normal", "bl_zorlet_fighting_leave", "bl_zorlet_poison_damage", "bl_battle_win",
      "bl_battle_win_rival", "bl_battle_lost", "bl_battle_lost_rival", "bl_received_experience", "bl_level_up",
      "bl_learn_skill", "bl_received_item", "bl_no_items", "bl_try_to_flee", "bl_flee_success", "bl_flee_fail"};
  // Texts that name the combatant, the points, the stat word or the rival.
  const std::map<std::string, std::vector<std::string>> placeholders = {
      {"bl_absorb_damage", {"%ZORLETNAME%", "%POINTS%"}},  {"bl_low_damage", {"%ZORLETNAME%", "%POINTS%"}},
      {"bl_zorlet_takes_damage", {"%ZORLETNAME%", "%POINTS%"}}, {"bl_good_damage", {"%ZORLETNAME%", "%POINTS%"}},
      {"bl_great_damage", {"%ZORLETNAME%", "%POINTS%"}},    {"bl_zorlet_recovers_HP", {"%ZORLETNAME%", "%POINTS%"}},
      {"bl_zorlet_poison_damage", {"%ZORLETNAME%", "%POINTS%"}}, {"bl_bonus_str_action", {"%ZORLETNAME%", "%ACTION%"}},
      {"bl_zorlet_uses", {"%ZORLETNAME%", "%SKILL%"}},      {"bl_battle_win_rival", {"%RESCUERNAME%"}},
      {"bl_level_up", {"%ZORLETNAME%", "%LEVEL%"}},         {"bl_learn_skill", {"%ZORLETNAME%", "%SKILLNAME%"}},
      {"bl_received_item", {"%ITEMNAME%"}},                 {"bl_received_experience", {"%POINTS%"}},
  };
  const auto rows = shipped_rows();
  for (const char* key : keys) {
    const auto it = rows.find(key);
    // Stops here when a key is missing, as the iterator could not be read afterwards.
    ASSERT_NE(it, rows.end()) << key;
    // The cells are the key, the English text and the Spanish text. The count is asserted first
    // because a row lacking a translation has no cell at index 2.
    ASSERT_EQ(it->second.size(), 3u) << key;
    EXPECT_FALSE(it->second[1].empty()) << key;
    EXPECT_FALSE(it->second[2].empty()) << key;
    const auto tags = placeholders.find(key);
    // Texts without listed tags need no more than to be present in both languages.
    if (tags == placeholders.end()) continue;
    for (const std::string& tag : tags->second) {
      // Tags must be spelled alike in both languages, or the value would never be filled in for
      // one of them.
      EXPECT_NE(it->second[1].find(tag), std::string::npos) << key << " en " << tag;
      EXPECT_NE(it->second[2].find(tag), std::string::npos) << key << " es " << tag;
    }
  }
}
