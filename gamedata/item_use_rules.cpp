#include "gamedata/item_use_rules.h"

#include <array>
#include <span>

#include "frame/ui_text.h"
#include "gamedata/place.h"
#include "gamedata/item_kinds.h"

namespace gamedata {

namespace {

// Which rooms a rule applies in.
enum class Where { Anywhere, InShrine, OffGeneratedFloor };

// One refusal: items of this kind, in these rooms, get this text.
struct Refusal {
  int kind;
  Where where;
  const char* text_key;
};

// Checked in order; the first rule that matches answers. A radar in a
// shrine gets the shrine's own refusal before the general one.
constexpr std::array<Refusal, 5> kUseRefusals = {{
    {kItemKindTreasure, Where::Anywhere, "s_error_inv_nouse"},
    {kItemKindKeyItem, Where::Anywhere, "s_error_inv_nouse"},
    {kItemKindBattleItem, Where::Anywhere, "s_error_inv_battle"},
    {kItemKindRadar, Where::InShrine, "s_error_inv_not_shrine"},
    {kItemKindRadar, Where::OffGeneratedFloor, "s_error_inv_only_dungeon"},
}};

constexpr std::array<Refusal, 1> kSellRefusals = {{
    {kItemKindKeyItem, Where::Anywhere, "s_error_inv_keysell"},
}};

bool applies_here(Where where) {
  switch (where) {
    case Where::Anywhere: return true;
    case Where::InShrine: return current_place() == Place::ShrineRoom;
    case Where::OffGeneratedFloor: return current_place() != Place::GeneratedFloor;
  }
  return false;
}

std::string first_refusal(std::span<const Refusal> rules, double kind) {
  for (const Refusal& rule : rules)
    if (rule.kind == kind && applies_here(rule.where)) return frame::system_string_get(rule.text_key);
  return "";
}

}  // namespace

std::string inventory_itemuse_is_possible(double kind) { return first_refusal(kUseRefusals, kind); }

std::string inventory_itemsell_is_possible(double kind) { return first_refusal(kSellRefusals, kind); }

}  // namespace gamedata
