/*
 * Reads a gift from JSON text, decides whether the game can grant it, describes it for the screen
 * and hands it over. attachment_offer joins the reading and the check. attachment_look and
 * attachment_grant switch on the kind without checking the id again, so they need a gift that has
 * passed attachment_takeable. In the switches the negative reward kinds have their own cases and
 * the default takes the rest as decor.
 */
#include "online/attachment_record.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "creatures/kind_table.h"
#include "creatures/zorlet_creation.h"
#include "frame/asset_registry.h"
#include "frame/music.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "platform/assets.h"
#include "platform/json_bounded.h"
#include "platform/rounding.h"

namespace online {

namespace {

constexpr int kSfxReward = 13;
constexpr int kSfxEgg = 14;
constexpr int kAttachmentDepth = 4;
constexpr int kEggStage = 0;
constexpr const char* kItemIcons = "spr_item_icons";
constexpr double kSmallIconScale = 0.38;
constexpr double kCurrencyIconScale = 0.5;

// A number of the record, to the nearest whole number; numeric text counts.
std::optional<int> whole(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  double v = 0;
  if (it->is_number()) {
    v = it->get<double>();
  } else if (it->is_string()) {
    // std::stod throws when the text does not start with a number or the number is out of range,
    // and both count as no value. It stops at the first character that does not fit, so "12abc"
    // reads as 12.
    try {
      v = std::stod(it->get<std::string>());
    } catch (...) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  // Text such as "nan" or "inf" parses without an error, and a NaN would pass through the clamp
  // into an undefined conversion to int.
  if (!std::isfinite(v)) return std::nullopt;
  // Keeps the value within a 32-bit int before the cast: 5e12 becomes 1000000000.
  constexpr double kLimit = 1e9;
  return static_cast<int>(plat::round_half_even(std::clamp(v, -kLimit, kLimit)));
}

// The default also stands in for a value that is present but unreadable, not just for a missing
// key.
int whole_or(const nlohmann::json& j, const char* key, int def) { return whole(j, key).value_or(def); }

}  // namespace

std::optional<Attachment> attachment_read(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto j = plat::json_parse_bounded<nlohmann::json>(text, kAttachmentDepth);
  // The count is rounded like the other numbers, so 0.4 becomes 0 and means no gift.
  if (!j || !j->is_object() || whole_or(*j, "n_attachments", 0) <= 0) return std::nullopt;
  Attachment a;
  a.kind = whole_or(*j, "0_kind", kRewardItem);
  // A missing id becomes -1, which the item and egg checks in attachment_takeable refuse.
  a.id = whole_or(*j, "0_id", -1);
  // An amount of 0 is raised to 1 and 5000 is cut to 999.
  a.amount = std::clamp(whole_or(*j, "0_amount", 1), kGiftAmountMin, kGiftAmountMax);
  a.version = whole_or(*j, "0_version", 0);
  return a;
}

bool attachment_takeable(const Attachment& a) {
  switch (a.kind) {
    case kRewardItem: return a.id >= 0 && a.id < gamedata::kGameItems;
    case kRewardMagmaGems:
    // Gems and coins have no id to look up, so whatever the text gave is ignored.
    case kRewardCoins: return true;
    case kRewardEgg:
      // The range test stands first, so the stage lookup is reached only with an id below
      // kZorletKinds.
      return a.id >= 0 && a.id < creatures::kZorletKinds && creatures::zorletkind_has_stage(a.id, kEggStage, a.version);
    default: return gamedata::decor_kind_valid(a.kind) && gamedata::decor_exists(a.kind, a.id);
  }
}

std::optional<Attachment> attachment_offer(std::string_view text) {
  std::optional<Attachment> a = attachment_read(text);
  if (a && !attachment_takeable(*a)) return std::nullopt;
  return a;
}

AttachmentLook attachment_look(const Attachment& a) {
  AttachmentLook look;
  switch (a.kind) {
    case kRewardItem:
      look.name = gamedata::item_get_name(a.id);
      look.icon = plat::sprite(kItemIcons);
      look.frame = static_cast<int>(gamedata::item_get_subimage(a.id));
      break;
    case kRewardMagmaGems:
      look.name = frame::system_string_get("s_magmagems");
      look.icon = plat::sprite(frame::ui_sprites::kIconMagma);
      look.scale = kCurrencyIconScale;
      break;
    case kRewardCoins:
      look.name = frame::system_string_get("s_coins");
      look.icon = plat::sprite(frame::ui_sprites::kIconCoins);
      look.scale = kCurrencyIconScale;
      break;
    case kRewardEgg:
      look.name = frame::system_string_get("s_egg");
      look.icon = plat::sprite(frame::ui_sprites::kIconEgg);
      break;
    default:
      look.name = gamedata::decor_get_name(a.kind, a.id);
      look.icon = frame::sprite_by_number(gamedata::decor_get_icon(a.kind, a.id));
      break;
  }
  // Only the two currency cases set this scale, and from the same constant, so the exact
  // comparison tells them from the rest.
  if (look.scale != kCurrencyIconScale) look.scale = kSmallIconScale;
  look.label = a.amount > 1 ? look.name + " (x" + std::to_string(a.amount) + ")" : look.name;
  return look;
}

void attachment_grant(const Attachment& a) {
  switch (a.kind) {
    case kRewardItem: gamedata::inventory_add(a.id, a.amount); break;
    case kRewardMagmaGems: gamedata::inventory_add_magmagems(a.amount); break;
    case kRewardCoins: gamedata::system_coins_add(a.amount); break;
    case kRewardEgg:
      creatures::zorlet_new_special(a.id, a.version);
      frame::sfx_play(kSfxEgg);
      // Returns early so that the reward sound does not play on top of the egg's.
      return;
    default: gamedata::decor_add(a.kind, a.id, a.amount); break;
  }
  frame::sfx_play(kSfxReward);
}

}  // namespace online
