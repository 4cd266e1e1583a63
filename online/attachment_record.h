#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/sprite.h"

// A gift carried as JSON text by a news item (and by a festival prize, in
// the same format): "n_attachments" entries, of which only entry 0 counts,
// with its Reward kind ("0_kind": -1 item, -2 magma gems, -3 coins, -4 an
// egg, 0 to 4 a decor piece), "0_id", "0_amount" and, for eggs,
// "0_version". The server's numbers are bounded before use: the amount to
// 1 .. 999, and a gift naming no item, egg kind or decor piece of the game,
// or a Reward kind outside -4 .. 4, is never offered.

namespace online {

// Reward kinds of a gift that are not decor pieces.
inline constexpr int kRewardItem = -1;
inline constexpr int kRewardMagmaGems = -2;
inline constexpr int kRewardCoins = -3;
inline constexpr int kRewardEgg = -4;
// The amounts a gift may carry.
inline constexpr int kGiftAmountMin = 1;
inline constexpr int kGiftAmountMax = 999;

struct Attachment {
  int kind = kRewardItem;
  int id = -1;
  int amount = 1;
  int version = 0;
};

// Entry 0 of an attachment text, when the text is a JSON object with
// "n_attachments" above 0 (the amount bounded); nullopt otherwise.
std::optional<Attachment> attachment_read(std::string_view text);

// Whether the game can grant the gift: a known item, any magma gems or
// coins, an egg of a Zorlet kind and version that exists, a decor piece of
// the Decor table.
bool attachment_takeable(const Attachment& a);

// The gift a text offers: read and takeable, else nullopt.
std::optional<Attachment> attachment_offer(std::string_view text);

// How an offered gift is shown: its name, the label (the name with " (x3)"
// when more than one), and its icon with frame and scale.
struct AttachmentLook {
  std::string name, label;
  const plat::Sprite* icon = nullptr;
  int frame = 0;
  double scale = 0.38;
};
AttachmentLook attachment_look(const Attachment& a);

// Grants a takeable gift: the items, gems, coins or decor units, or one
// special egg whatever the amount; plays its sound. Nothing is saved here.
void attachment_grant(const Attachment& a);

}  // namespace online
