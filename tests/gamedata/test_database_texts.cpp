// Every UI text key the decor, home, map and conversation tables name has
// an English and a Spanish text in the shipped table.
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database_test.h"
#include "gamedata/conversation_table.h"
#include "gamedata/decor_table.h"
#include "gamedata/world_graph.h"

namespace {

using namespace gamedata;

// Key -> (English, Spanish) of each shipped row with exactly two texts.
std::map<std::string, std::pair<std::string, std::string>> shipped() {
  // A file that fails to open gives an empty map, which the test then reports as its first key
  // missing.
  std::ifstream in(std::string(ZL_SOURCE_DIR) + "/Strings/Strings.tsv");
  std::map<std::string, std::pair<std::string, std::string>> out;
  for (std::string line; std::getline(in, line);) {
    // Take the key k, Hello and Hola joined by tabs: a is 1 and b is 7, so the English text is the
    // 5 characters from 2 and the Spanish text runs from 8. Rows with fewer or more than two tabs
    // are skipped, and a repeated key keeps its last row.
    const size_t a = line.find('\t');
    const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos || line.find('\t', b + 1) != std::string::npos) continue;
    out[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
  }
  return out;
}

class DatabaseTexts : public DatabaseTest {};

TEST_F(DatabaseTexts, EveryKeyTheTablesNameIsTranslated) {
  db_conversation_create();
  db_worlds_create();
  std::vector<std::string> keys = {"dc_refuge_name_0", "dc_refuge_desc_0", "dc_refuge_name_1", "dc_refuge_desc_1",
                                   "world_name_0",     "z_string_zone",    "..."};
  // Rows per decor kind, with ids from 0. The counts are written out here, so a piece added to the
  // decor table goes unchecked until its count is raised.
  const int per_kind[kDecorKinds] = {6, 1, 4, 3, 5};
  for (int kind = 0; kind < kDecorKinds; ++kind) {
    for (int id = 0; id < per_kind[kind]; ++id) {
      keys.push_back(decor_name_key(kind, id));
      keys.push_back(decor_desc_key(kind, id));
    }
  }
  for (int area = 0; area < world_get_levels(0); ++area) {
    keys.push_back(world_area_name_key(0, area));
    keys.push_back(world_area_kind_key(world_area_get_kind(0, area, 99)));
  }
  for (int n = 0; n <= 104; ++n) keys.push_back("t_conver" + std::to_string(n));  // the story scene's too
  for (int k = 0; k < state().conversation_kinds; ++k)
    for (int i = 0; i < conver_get_lines(k); ++i) keys.push_back(conver_get_textline_key(k, i));
  for (int s = 0; s < state().greeting_kinds; ++s)
    for (const char* family : {"t_greeting", "t_win", "t_lose", "t_flee"}) keys.push_back(family + std::to_string(s));

  const auto rows = shipped();
  for (const std::string& key : keys) {
    const auto it = rows.find(key);
    // Stops at the first missing key, because the checks below dereference the iterator.
    ASSERT_NE(it, rows.end()) << key;
    EXPECT_FALSE(it->second.first.empty()) << key;
    EXPECT_FALSE(it->second.second.empty()) << key;
    EXPECT_EQ(it->second.first.find('#'), std::string::npos) << key << " would break its line";
  }
  // Placeholders have to survive translation to be filled in later. These lookups cannot throw,
  // since both keys were in the list just checked.
  EXPECT_NE(rows.at("z_string_zone").first.find("%LEVELKEY%"), std::string::npos);
  EXPECT_NE(rows.at("z_string_zone").second.find("%LEVELKEY%"), std::string::npos);
  EXPECT_NE(rows.at("t_conver78").second.find("%RESCUERNAME%"), std::string::npos);
}

}  // namespace
