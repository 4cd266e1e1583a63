#pragma once
#include <string>

// The conversation table `db_conversation_map`: for each conversation kind
// k its number of lines ("<k>_total") and the UI text key of each line
// ("<k>_text_<i>", a "t_conver" key). Greeting sets ("t_greeting<s>",
// "t_win<s>", "t_lose<s>", "t_flee<s>") live in the UI text table only;
// this table counts them.

namespace gamedata {

// Builds the table and sets conversation_kinds (23) and greeting_kinds
// (10); a second run replaces it.
void db_conversation_create();

// The number of lines of a conversation kind; 1 when absent.
int conver_get_lines(int kind);
// The UI text key of line `line` of a kind; "..." when absent.
std::string conver_get_textline_key(int kind, int line);
// The UI text of that line (the text of "..." when absent).
std::string conver_get_textline(int kind, int line);

}  // namespace gamedata
