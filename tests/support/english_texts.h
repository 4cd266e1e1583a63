#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace testenv {

// Fills the UI text table from the shipped Strings.tsv (English column), so
// widgets show the game's own texts.
inline void load_english_texts() {
  auto& st = frame::state();
  st.db_system_strings = plat::map_create();
  auto lines = plat::read_lines_path(plat::game_path("Strings/Strings.tsv"));
  ASSERT_TRUE(lines.has_value());
  std::vector<std::string> cells;
  int n = 0;
  for (const auto& line : *lines) {
    frame::tsv_line_to_array(line, cells, n);
    if (n >= 2 && cells[0] != "string key") frame::zl_map_add(st.db_system_strings, cells[0], plat::Value(cells[1]));
  }
}

}  // namespace testenv
