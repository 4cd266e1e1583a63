/*
 * Takes a reward from server text to the player's inventory. reward_read parses and bounds entry
 * 0, reward_known checks it against the game's tables, and reward_offer joins the two for callers
 * that show it. reward_grant repeats the check itself, so it also holds for a Reward built from
 * reward_fields, which bounds numbers but does not look up whether the thing exists.
 */
#include "online/reward_record.h"

#include <algorithm>
#include <string>

#include "creatures/kind_table.h"
#include "creatures/zorlet_creation.h"
#include "frame/hooks.h"
#include "frame/music.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "online/nexus_request_answer.h"
#include "platform/json_bounded.h"
#include "platform/value.h"

namespace online {

namespace {

constexpr int kSfxReward = 13;
constexpr int kSfxEgg = 14;
constexpr int kRewardTextDepth = 4;
constexpr int kEggStage = 0;
// Numbers beyond this are no reward's; bounding them first keeps the
// conversion to int defined.
constexpr double kNumberLimit = 1e9;

// The clamp comes before the cast, since converting a double outside the range of int is
// undefined; 5e12 becomes 1e9.
int whole(const nlohmann::json& record, const std::string& key, int fallback) {
  return static_cast<int>(std::clamp(answer_whole(record, key, fallback), -kNumberLimit, kNumberLimit));
}

// A prize needs only the key to be present, whatever its value; a gift's count is compared as a
// number.
bool entry_counts(const nlohmann::json& record, RewardEntry entry) {
  if (entry == RewardEntry::Kinded) return record.contains("0_kind");
  return whole(record, "n_attachments", 0) > 0;
}

}  // namespace

// With the prefix "0_" the kind is read from "0_kind". An amount of 0 becomes 1 and 5000 becomes
// 999. The default id of -1 makes an item without an id fail reward_known later.
Reward reward_fields(const nlohmann::json& record, std::string_view prefix, int id_default) {
  const std::string p(prefix);
  Reward r;
  r.kind = whole(record, p + "kind", kRewardItem);
  r.id = whole(record, p + "id", id_default);
  r.amount = std::clamp(whole(record, p + "amount", 1), kRewardAmountMin, kRewardAmountMax);
  r.version = whole(record, p + "version", 0);
  return r;
}

std::optional<Reward> reward_read(std::string_view text, RewardEntry entry) {
  if (text.empty()) return std::nullopt;
  const auto record = plat::json_parse_bounded<nlohmann::json>(text, kRewardTextDepth);
  // The order matters: the parse result is tested before it is dereferenced, and entry_counts sees
  // objects only.
  if (!record || !record->is_object() || !entry_counts(*record, entry)) return std::nullopt;
  return reward_fields(*record, "0_");
}

// Id ranges are tested before the stage lookup, so that is asked only about kinds in range. Gems
// and coins have no id to check.
bool reward_known(const Reward& r) {
  switch (r.kind) {
    case kRewardItem: return r.id >= 0 && r.id < gamedata::kGameItems;
    case kRewardMagmaGems:
    case kRewardCoins: return true;
    case kRewardEgg:
      return r.id >= 0 && r.id < creatures::kZorletKinds && creatures::zorletkind_has_stage(r.id, kEggStage, r.version);
    default: return gamedata::decor_kind_valid(r.kind) && gamedata::decor_exists(r.kind, r.id);
  }
}

std::optional<Reward> reward_offer(std::string_view text, RewardEntry entry) {
  std::optional<Reward> r = reward_read(text, entry);
  if (r && !reward_known(*r)) return std::nullopt;
  return r;
}

bool reward_grant(const Reward& r, EggMade egg) {
  // Refused before anything changes, so false means that no count, sound or status bar was
  // touched.
  if (!reward_known(r)) return false;
  switch (r.kind) {
    case kRewardItem: gamedata::inventory_add(r.id, r.amount); break;
    case kRewardMagmaGems: gamedata::inventory_add_magmagems(r.amount); break;
    case kRewardCoins: gamedata::system_coins_add(r.amount); break;
    case kRewardEgg:
      if (egg == EggMade::Special) creatures::zorlet_new_special(r.id, r.version);
      else creatures::zorlet_new(plat::Value(r.id), plat::Value(r.version));
      break;
    default: gamedata::decor_add(r.kind, r.id, r.amount); break;
  }
  // Must follow the switch, or the bar would be refreshed with the counts from before the grant.
  frame::status_bar_refresh();
  frame::sfx_play(r.kind == kRewardEgg ? kSfxEgg : kSfxReward);
  return true;
}

}  // namespace online
