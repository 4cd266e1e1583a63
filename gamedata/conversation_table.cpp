/*
 * Expands one compact row per conversation kind into string-keyed map entries, which the getters
 * read back. db_conversation_create fills the map, so it has to run before a getter can find a
 * line. A line's text takes two lookups: the kind and line give a UI text key, and that key gives
 * the text.
 */
#include "gamedata/conversation_table.h"

#include <array>

#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"

namespace gamedata {

namespace {

constexpr int kGreetingKinds = 10;
constexpr const char* kNoLine = "...";

// A kind's lines are "t_conver<first>" onwards, one number a line.
struct ConversationRow {
  int lines;
  int first;
};

// Lines 78 to 93 belong to a story scene of the dungeon, not to this table.
constexpr std::array<ConversationRow, 23> kConversations = {{
    {4, 0},  {5, 4},  {4, 9},  {4, 13}, {6, 17}, {4, 23}, {4, 27}, {4, 31}, {4, 35}, {3, 39}, {2, 42},  {6, 44},
    {3, 50}, {5, 53}, {3, 58}, {3, 61}, {3, 64}, {3, 67}, {4, 70}, {4, 74}, {4, 94}, {4, 98}, {3, 102},
}};

int table() { return state().db_conversation_map; }

}  // namespace

void db_conversation_create() {
  State& st = state();
  // Renewed before the loop because table() reads the map id from the state at each call.
  renew_map(st.db_conversation_map);
  st.conversation_kinds = static_cast<int>(kConversations.size());
  st.greeting_kinds = kGreetingKinds;
  for (int k = 0; k < st.conversation_kinds; ++k) {
    const ConversationRow& r = kConversations[static_cast<size_t>(k)];
    frame::zl_map_add(table(), key_of(k, "_total"), r.lines);
    for (int i = 0; i < r.lines; ++i)
      frame::zl_map_add(table(), key_of(k, "_text_", i), key_of("t_conver", r.first + i));
  }
}

int conver_get_lines(int kind) { return frame::zl_map_find_whole(table(), key_of(kind, "_total"), 1); }

std::string conver_get_textline_key(int kind, int line) {
  return frame::zl_map_find(table(), key_of(kind, "_text_", line), kNoLine).str();
}

std::string conver_get_textline(int kind, int line) {
  return frame::system_string_get(conver_get_textline_key(kind, line));
}

}  // namespace gamedata
