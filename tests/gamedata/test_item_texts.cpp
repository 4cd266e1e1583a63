/*
 * Reads the shipped text table from the source tree and checks that the item names, descriptions
 * and refusal messages have two filled cells each, English then Spanish.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/item_table.h"

namespace {

using gamedata::kGameItems;

// Rows of the shipped UI text table by key: the cells after the key.
std::map<std::string, std::vector<std::string>> shipped_texts() {
  std::ifstream in(std::string(ZL_SOURCE_DIR) + "/Strings/Strings.tsv");
  std::map<std::string, std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    // A trailing tab yields no last cell, so a row with an empty final text comes out one cell
    // short and fails the size check below.
    for (std::string cell; std::getline(ss, cell, '\t');) cells.push_back(cell);
    if (cells.empty()) continue;
    const std::string key = cells.front();
    cells.erase(cells.begin());
    // If a key appears twice, the later row replaces the earlier one.
    rows[key] = cells;
  }
  return rows;
}

TEST(ItemTexts, EveryItemAndRefusalHasAnEnglishAndASpanishText) {
  const auto rows = shipped_texts();
  std::vector<std::string> keys = {"s_error_inv_nouse", "s_error_inv_battle", "s_error_inv_not_shrine",
                                   "s_error_inv_only_dungeon", "s_error_inv_keysell"};
  for (int id = 0; id < kGameItems; ++id) {
    keys.push_back(gamedata::item_name_key(id));
    keys.push_back(gamedata::item_desc_key(id));
  }
  for (const std::string& key : keys) {
    const auto it = rows.find(key);
    // Stops before the iterator is used. An unreadable file gives no rows and fails here on the
    // first key.
    ASSERT_NE(it, rows.end()) << key;
    ASSERT_EQ(it->second.size(), 2u) << key;
    EXPECT_FALSE(it->second[0].empty()) << key;
    EXPECT_FALSE(it->second[1].empty()) << key;
    EXPECT_EQ(it->second[0].find('#'), std::string::npos) << key << " would break its line";
  }
}

}  // namespace
