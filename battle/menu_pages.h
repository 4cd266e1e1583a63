#pragma once
#include <string>

#include "battle/battle_choice.h"
#include "battle/item_bar.h"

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

// Makes the item cells now in view that are not on screen yet.
void item_cells_build(BattleChoice& c);
// While the bar scrolls: places the cells at the drawn offset, drops those
// that left the visible stretch and makes those that came into it.
void item_bar_follow(BattleChoice& c);
// Scrolls the bar so item cell n is in view; true when it had to.
bool item_bar_bring_into_view(BattleChoice& c, int n);

}  // namespace battle
