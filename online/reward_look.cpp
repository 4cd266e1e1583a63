/*
 * Builds what a screen draws for a reward in two steps: named picks the name and icon from the
 * reward's kind, then reward_look adds the scale and the text as the caller's RewardStyle words
 * them. The differences between screens stay in the style, so a new kind needs a change here only.
 */
#include "online/reward_look.h"

#include "frame/asset_registry.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/decor_table.h"
#include "gamedata/item_table.h"
#include "platform/assets.h"

namespace online {

namespace {

constexpr const char* kItemIcons = "spr_item_icons";

bool is_currency(int kind) { return kind == kRewardMagmaGems || kind == kRewardCoins; }

// Name, icon and frame by kind.
RewardLook named(const Reward& r, const RewardStyle& style) {
  namespace ui = frame::ui_sprites;
  // The empty second field is the text, which reward_look fills in later. Kinds without a case are
  // looked up as decor, and only items set a frame.
  switch (r.kind) {
    case kRewardItem:
      return {gamedata::item_get_name(r.id), "", plat::sprite(kItemIcons),
              static_cast<int>(gamedata::item_get_subimage(r.id))};
    case kRewardMagmaGems: return {frame::system_string_get("s_magmagems"), "", plat::sprite(ui::kIconMagma)};
    case kRewardCoins: return {frame::system_string_get("s_coins"), "", plat::sprite(ui::kIconCoins)};
    case kRewardEgg: return {frame::system_string_get(style.egg_key), "", plat::sprite(ui::kIconEgg)};
    default:
      return {gamedata::decor_get_name(r.kind, r.id), "",
              frame::sprite_by_number(gamedata::decor_get_icon(r.kind, r.id))};
  }
}

}  // namespace

RewardLook reward_look(const Reward& r, const RewardStyle& style) {
  RewardLook look = named(r, style);
  const bool currency = is_currency(r.kind);
  look.scale = currency ? style.currency_icon_scale : style.icon_scale;
  const std::string amount = std::to_string(r.amount);
  // The bare amount has priority, even for 1: a single coin shows "1" in the special battle style
  // but only its name in the news gift style.
  if (currency && style.currency_shows_amount) look.text = amount;
  else look.text = r.amount > 1 ? look.name + style.amount_before + amount + style.amount_after : look.name;
  return look;
}

}  // namespace online
