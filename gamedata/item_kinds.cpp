/*
 * Answers which tab an item kind belongs to and whether the battle takes it, by a linear search of
 * one constant table that both questions share.
 */
#include "gamedata/item_kinds.h"

#include <array>

namespace gamedata {

namespace {

struct ItemKindRow {
  int kind;
  bool in_battle;
  int tab;
};

constexpr std::array<ItemKindRow, 9> kItemKinds = {{
    {kItemKindFood, false, kItemTabCare},
    {kItemKindMedicine, true, kItemTabCare},
    {kItemKindSpare, false, kItemTabAdventure},
    {kItemKindNameCard, false, kItemTabCare},
    {kItemKindRadar, false, kItemTabAdventure},
    {kItemKindTreasure, false, kItemTabAdventure},
    {kItemKindKeyItem, false, kItemTabKeyItems},
    {kItemKindTreat, false, kItemTabCare},
    {kItemKindBattleItem, true, kItemTabAdventure},
}};

// Takes a double because item fields are read as doubles; a value such as 2.5 equals no row's int
// and gives nullptr.
const ItemKindRow* find_kind(double kind) {
  for (const ItemKindRow& row : kItemKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

int item_kind_tab(double kind) {
  const ItemKindRow* row = find_kind(kind);
  return row ? row->tab : -1;
}

bool item_kind_in_battle(double kind) {
  const ItemKindRow* row = find_kind(kind);
  return row && row->in_battle;
}

}  // namespace gamedata
