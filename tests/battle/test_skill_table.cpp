/*
 * Checks the battle skill table against two hand-written copies of the design: a row of numbers
 * for each skill and a short text of its status chances and stat changes. The text is parsed into
 * a map from name to number and the skill getters are gathered into a map of the same shape, so
 * one comparison covers a whole skill. Other tests look into the stored key map, at ids with no
 * row, at ids given as text, at a second load and at the translated strings. They read the table
 * without loading it first, so the fixture must have it loaded before a test body runs.
 */
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "battle/attack_objects.h"
#include "tests/battle/battle_test.h"

using namespace battle;

namespace {

// The design rows: id, AP, power, power kind, battle kind, precision,
// basic kind, element, target, attack object.
struct Row {
  // The rows below are filled by position and every field is an int, so a swapped pair of columns
  // still compiles and shows only as a failed comparison.
  int id, ap, power, powerkind, battlekind, precision, basickind, element, target, object;
};
// Row 3, for example, costs 5 AP and has power 15, power kind 2, precision 45 and element 0. Each
// row with power kind 3 has power 0 and basic kind -2.
constexpr Row kRows[] = {
    {0, 5, 25, 0, 0, 100, 0, 3, 1, 132},    {1, 7, 35, 0, 0, 80, 1, 1, 1, 143},
    {2, 10, 40, 0, 0, 100, 0, 10, 1, 134},  {3, 5, 15, 2, 0, 45, 1, 0, 1, 144},
    {4, 2, 0, 3, 1, 100, -2, 11, 0, 130},   {5, 3, 15, 0, 0, 100, 1, 8, 1, 135},
    {6, 3, 15, 0, 0, 100, 0, 11, 1, 130},   {7, 3, 15, 0, 0, 100, 0, 10, 1, 134},
    {8, 3, 15, 0, 0, 100, 1, 10, 1, 134},   {9, 3, 15, 0, 0, 100, 1, 1, 1, 143},
    {10, 3, 15, 0, 0, 100, 1, 2, 1, 136},   {11, 2, 0, 3, 1, 100, -2, 4, 0, 128},
    {12, 2, 0, 3, 1, 100, -2, 6, 0, 133},   {13, 2, 0, 3, 2, 90, -2, 10, 1, 134},
    {14, 5, 0, 3, 2, 60, -2, 10, 1, 134},   {15, 5, 0, 3, 2, 60, -2, 9, 1, 131},
    {16, 9, 40, 0, 0, 95, 1, 5, 1, 129},    {17, 5, 0, 3, 2, 60, -2, 3, 1, 132},
    {18, 7, 0, 3, 2, 50, -2, 11, -2, 130},  {19, 12, 35, 0, 0, 95, 1, 7, -2, 145},
    {20, 15, 40, 0, 0, 90, 1, 0, -3, 144},  {21, 15, 40, 0, 0, 30, 0, 9, -3, 131},
    {22, 13, 0, 3, 2, 100, -2, 2, -3, 136}, {23, 15, 50, 0, 0, 90, 1, 10, 1, 134},
    {24, 9, 30, 0, 0, 95, 1, 10, 1, 134},   {25, 12, 0, 3, 2, 50, -2, 10, -2, 134},
};

// The design effects: status chances and modifier changes, as words.
const char* const kEffects[kGameSkills] = {
    "paral 30",
    "conf 30",
    "poison 50",
    "sleep 100",
    "str +1 100 agi -1 100",
    "",
    "",
    "poison 20",
    "poison 15",
    "",
    "",
    "def +1 100 avd -1 100",
    "avd +1 100",
    "dex -1 100",
    "poison 100",
    "conf 100",
    "",
    "sleep 100",
    "paral 100",
    "",
    "",
    "",
    "conf 100",
    "poison 70",
    "paral 50 poison 50",
    "conf 100 sleep 100 poison 100",
};

// Every chance and step of a skill, named as in kEffects.
std::map<std::string, int> effects_of(const plat::Value& id) {
  // The map comparison looks at keys as well as values, so these names must match the words in
  // kEffects, and a stat's chance must sit under the stat's name plus "_rate". Pain, mute,
  // manipulation and psy occur in no design text and are therefore compared with 0.
  return {{"conf", skill_get_conf_rate(id)},
          {"sleep", skill_get_sleep_rate(id)},
          {"paral", skill_get_paral_rate(id)},
          {"poison", skill_get_poison_rate(id)},
          {"pain", skill_get_pain_rate(id)},
          {"mute", skill_get_mute_rate(id)},
          {"manipulation", skill_get_manipulation_rate(id)},
          {"str", skill_get_bonus_str(id)},
          {"str_rate", skill_get_bonus_str_rate(id)},
          {"psy", skill_get_bonus_psy(id)},
          {"psy_rate", skill_get_bonus_psy_rate(id)},
          {"def", skill_get_bonus_def(id)},
          {"def_rate", skill_get_bonus_def_rate(id)},
          {"agi", skill_get_bonus_agi(id)},
          {"agi_rate", skill_get_bonus_agi_rate(id)},
          {"dex", skill_get_bonus_dex(id)},
          {"dex_rate", skill_get_bonus_dex_rate(id)},
          {"avd", skill_get_bonus_avd(id)},
          {"avd_rate", skill_get_bonus_avd_rate(id)}};
}

// The design effects of a skill in the shape of effects_of: a status
// word is followed by its chance, a stat word by its step and chance.
std::map<std::string, int> design_effects(int id) {
  // Starting from an id without a row supplies the full set of keys, so a name the design text
  // leaves out is compared as 0 rather than missed as a key.
  std::map<std::string, int> e = effects_of(-1);  // every entry 0
  std::istringstream in(kEffects[id]);
  const std::set<std::string> stats = {"str", "psy", "def", "agi", "dex", "avd"};
  // For "str +1 100 agi -1 100" the loop runs twice, setting str to 1, str_rate to 100, agi to -1
  // and agi_rate to 100. An empty text ends it at once and leaves the zeros.
  for (std::string word; in >> word;) {
    int a = 0;
    in >> a;
    // Only a stat word has a second number. Reading one after "paral 50" would run into the word
    // "poison", fail the stream and end the loop early.
    if (stats.count(word)) {
      int rate = 0;
      in >> rate;
      e[word] = a;
      e[word + "_rate"] = rate;
    } else {
      // A misspelt word adds a key that effects_of lacks, so the comparison fails instead of
      // passing over it.
      e[word] = a;
    }
  }
  return e;
}

}  // namespace

using SkillTable = BattleTest;

TEST_F(SkillTable, EveryRowMatchesTheDesignTable) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.id);
    // The icon has no design column because it follows from the id: skill 0 has icon 1, which
    // leaves 0 for unknown skills.
    EXPECT_EQ(skill_get_icon(r.id), r.id + 1);
    EXPECT_EQ(skill_get_AP(r.id), r.ap);
    EXPECT_EQ(skill_get_power(r.id), r.power);
    EXPECT_EQ(skill_get_powerkind(r.id), r.powerkind);
    EXPECT_EQ(skill_get_battlekind(r.id), r.battlekind);
    EXPECT_EQ(skill_get_precission(r.id), r.precision);
    EXPECT_EQ(skill_get_basickind(r.id), r.basickind);
    EXPECT_EQ(skill_get_type(r.id), r.element);
    EXPECT_EQ(skill_get_target(r.id), r.target);
    EXPECT_EQ(skill_get_object(r.id), r.object);
    // Ties the object column to the element, so an element of 10 has to give 134 by both routes.
    EXPECT_EQ(skill_get_object(r.id), basic_attack_object(r.element));
    EXPECT_EQ(skill_get_hp_restore(r.id), 0);
    EXPECT_EQ(skill_get_ap_restore(r.id), 0);
    EXPECT_EQ(skill_get_hp_absorb(r.id), 0);
  }
}

TEST_F(SkillTable, EveryStatusChanceAndModifierMatchesTheDesignTable) {
  for (int id = 0; id < kGameSkills; ++id) EXPECT_EQ(effects_of(id), design_effects(id)) << "skill " << id;
}

TEST_F(SkillTable, StoresZeroChancesOnlyForTheSkillsThatListThemAll) {
  // The getters return 0 both for a stored zero and for a missing key, so only the map itself can
  // tell them apart. Its keys are the id, an underscore and the field name, and the expected size
  // is 260 + 98 + 5 + 48 = 411.
  const plat::KeyedMap* map = plat::map_get(st().skill_map);
  ASSERT_NE(map, nullptr);
  // Ten fields each, all seven chances for 14 skills, the five non-zero
  // chances of the others, and the twelve modifier fields of four skills.
  EXPECT_EQ(map->size(), 26u * 10 + 14 * 7 + 5 + 4 * 12);
  EXPECT_EQ(map->find("7_poison_rate")->real(), 20);
  // Skill 4 stores this zero while skill 5 stores nothing, though skill_get_conf_rate gives 0 for
  // both.
  EXPECT_EQ(map->find("4_conf_rate")->real(), 0);
  EXPECT_EQ(map->find("5_conf_rate"), nullptr);
  EXPECT_EQ(map->find("24_paral_rate")->real(), 50);
  // Skill 12 changes only avd but still stores the other modifiers, whereas skill 14 has no
  // modifier and stores none.
  EXPECT_EQ(map->find("12_bonus_str")->real(), 0);
  EXPECT_EQ(map->find("14_bonus_str"), nullptr);
  EXPECT_EQ(map->find("0_HP_restore"), nullptr);
  EXPECT_EQ(map->find("0_precission")->real(), 100);
}

TEST_F(SkillTable, AnUnknownSkillReadsThePlainDefaults) {
  add_text("skill_name_0", "Gale Strike");
  // One id lies below the range, one directly after the last row, 25, and one is text that is no
  // number.
  for (const plat::Value& id : {plat::Value(-1), plat::Value(26), plat::Value("abc")}) {
    SCOPED_TRACE(id.str());
    EXPECT_EQ(skill_get_icon(id), 0);
    // AP 100, power 20, precision 35 and type 12 occur in no design row, so these checks cannot
    // pass by reading a real skill.
    EXPECT_EQ(skill_get_AP(id), 100);
    EXPECT_EQ(skill_get_power(id), 20);
    EXPECT_EQ(skill_get_powerkind(id), kPowerGraded);
    EXPECT_EQ(skill_get_battlekind(id), kBattleOffensive);
    EXPECT_EQ(skill_get_precission(id), 35);
    EXPECT_EQ(skill_get_basickind(id), kBasicNeither);
    EXPECT_EQ(skill_get_type(id), 12);
    EXPECT_EQ(skill_get_target(id), kTargetOneOpponent);
    EXPECT_EQ(skill_get_object(id), kAtBasic);
    for (const auto& [field, value] : effects_of(id)) EXPECT_EQ(value, 0) << field;
    EXPECT_EQ(skill_get_name(id), "????");
    EXPECT_EQ(skill_get_desc(id), "????");
  }
}

TEST_F(SkillTable, IdsAsTextReadTheSameRow) {
  EXPECT_EQ(skill_get_AP("23"), 15);
  EXPECT_EQ(skill_get_poison_rate("23"), 70);
  // A real number must lead to the same row as the integer; a missed row would give the default AP
  // of 100.
  EXPECT_EQ(skill_get_AP(23.0), 15);
  EXPECT_EQ(skill_name_key("23"), "skill_name_23");
  EXPECT_EQ(skill_desc_key(23), "skill_desc_23");
}

TEST_F(SkillTable, NamesAndDescriptionsComeFromTheUiTexts) {
  add_text("skill_name_3", "Lullaby Mist");
  add_text("skill_desc_3", "Sends the target to sleep.");
  EXPECT_EQ(skill_get_name(3), "Lullaby Mist");
  EXPECT_EQ(skill_get_desc(3), "Sends the target to sleep.");
  // Skill 4 has a row but no text here, so the placeholder also covers a known skill whose text is
  // missing.
  EXPECT_EQ(skill_get_name(4), "????");
}

TEST_F(SkillTable, LoadingAgainReplacesTheTable) {
  // Taken while the first table is alive, so an equal count after the second load means the old
  // map was freed and nothing extra was left behind.
  const size_t alive = plat::containers_alive();
  const int first = st().skill_map;
  skills_load();
  EXPECT_FALSE(plat::map_exists(first));
  EXPECT_EQ(plat::containers_alive(), alive);
  // The default precision is 35, so reading 30 shows that the getters use the new map.
  EXPECT_EQ(skill_get_precission(21), 30);
}

TEST_F(SkillTable, EverySkillHasANameAndDescriptionInBothLanguages) {
  std::ifstream in(std::string(ZL_SOURCE_DIR) + "/Strings/Strings.tsv");
  ASSERT_TRUE(in.good());
  std::map<std::string, std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cols(line);
    // Splitting this way yields no cell after a trailing tab, so a row with an empty last column
    // comes out one cell short and is caught by the size check below.
    for (std::string cell; std::getline(cols, cell, '\t');) cells.push_back(cell);
    // A blank line has no cells, and the guard keeps cells[0] from reading an empty vector. If a
    // key appears twice, the later row wins.
    if (!cells.empty()) rows[cells[0]] = cells;
  }
  std::vector<std::string> keys;
  for (int id = 0; id < kGameSkills; ++id) {
    keys.push_back(skill_name_key(id));
    keys.push_back(skill_desc_key(id));
  }
  for (const char* el : {"el_water", "el_fire", "el_earth", "el_wind", "el_grass", "el_plasma", "el_steam", "el_cosmos",
                         "el_crystal", "el_numen", "el_necros", "el_dragon", "el_basic", "el_unknown"})
    keys.push_back(el);
  for (const std::string& key : keys) {
    // Indexing rows with an unknown key would quietly add an empty row, so its presence is
    // asserted first.
    ASSERT_TRUE(rows.count(key)) << key;
    const std::vector<std::string>& cells = rows[key];
    ASSERT_GE(cells.size(), 3u) << key;
    EXPECT_FALSE(cells[1].empty()) << key;
    EXPECT_FALSE(cells[2].empty()) << key;
  }
}
