#pragma once
#include <string>

#include "battle/battle_choice.h"

// The pages of the action bar: the skill and item lists with their cells,
// and the target pages of a basic attack, a skill, an item and the status
// page, each with its default target. Each run rebuilds the page from the
// member's menu memory.

namespace battle {

// Opens a page by name ("basicAttack", "Skill", "SkillInfo", "Items",
// "ItemInfo", "Status"); any other name does nothing.
void menu_page_open(BattleChoice& c, const std::string& page);
// Chooses the open target page's default target, as a tap on it would.
void default_target(BattleChoice& c);

// The item cells that fit on the bar for a GUI width.
int max_elements_bitems(double gui_width);
// The most negative offset of an item bar of n entries with m cells.
double max_list_move(int entries, int cells);
// The offset the item page opens at for the remembered position.
double item_bar_opening_offset(int position, double lowest);
// A run of item cell indices, `first` to one before `end`.
struct CellWindow {
  int first = 0, end = 0;
};
// The cells kept for a bar offset: inside the cells the list needs and on
// the visible stretch, so scrolling makes each cell once and never one the
// bar would drop at once.
CellWindow item_cell_window(double offset, int entries, int cells, double gui_width);

// Makes the item cells now in view that are not on screen yet.
void item_cells_build(BattleChoice& c);
// While the bar scrolls: places the cells at the drawn offset, drops those
// that left the visible stretch and makes those that came into it.
void item_bar_follow(BattleChoice& c);
// Scrolls the bar so item cell n is in view; true when it had to.
bool item_bar_bring_into_view(BattleChoice& c, int n);

}  // namespace battle
