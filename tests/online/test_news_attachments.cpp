/*
 * Runs gift texts through the reward calls in the order the game needs them: reward_offer reads
 * the text and may return nothing, then reward_look words an offer or reward_grant pays it out.
 * The first test only looks at offers. The second takes one gift of each kind through a helper and
 * reads inventory, purse, decor and creature records to see what changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/inventory_lists.h"
#include "online/reward_look.h"
#include "online/reward_record.h"
#include "tests/online/inbox_room.h"

namespace {

class Gifts : public inboxtest::InboxRoom {};

// Takes the gift a text offers, as the inbox does.
void grant(const char* text) {
  const auto gift = online::reward_offer(text, online::RewardEntry::Counted);
  // A failed ASSERT leaves only this helper, before the empty offer is dereferenced; the calling
  // test goes on and fails at its own check of the balance.
  ASSERT_TRUE(gift.has_value()) << text;
  EXPECT_TRUE(online::reward_grant(*gift, online::EggMade::Special)) << text;
}

// What a gift text offers: nothing for no gift, a text that is no JSON
// object, no entries, or a gift the game cannot grant; the label with the
// amount, bounded to 1 .. 999, otherwise.
TEST_F(Gifts, AGiftIsOfferedOnlyWhenTheGameCanGrantIt) {
  // Numbers may come as text, so "2" gives x2, and 2.6 rounds to 3. An amount of 5000 is held to
  // 999 and -4 to 1, and an amount of 1 is shown without a suffix. Kind -1 without an id offers
  // nothing, while kinds -2 and -3 need no id.
  const struct {
    const char* text;
    const char* label;  // nullptr: nothing offered
  } cases[] = {
      {R"({"n_attachments":1,"0_kind":-1,"0_id":5,"0_amount":3})", "Shiny Pebble (x3)"},
      {R"({"n_attachments":1,"0_kind":-1,"0_id":5})", "Shiny Pebble"},
      {R"({"n_attachments":"1","0_kind":"-1","0_id":"5","0_amount":"2"})", "Shiny Pebble (x2)"},
      {R"({"n_attachments":1,"0_kind":-1,"0_id":5,"0_amount":2.6})", "Shiny Pebble (x3)"},
      {R"({"n_attachments":1,"0_kind":-1,"0_id":5,"0_amount":5000})", "Shiny Pebble (x999)"},
      {R"({"n_attachments":1,"0_kind":-1,"0_id":5,"0_amount":-4})", "Shiny Pebble"},
      {R"({"n_attachments":1,"0_kind":-2,"0_amount":50})", "Magma gems (x50)"},
      {R"({"n_attachments":1,"0_kind":-3,"0_amount":200})", "Coins (x200)"},
      {R"({"n_attachments":1,"0_kind":-4,"0_id":3,"0_amount":2})", "Egg (x2)"},
      {R"({"n_attachments":1,"0_kind":0,"0_id":2})", "Wooden Table"},
      {R"({"n_attachments":0,"0_kind":-1,"0_id":5})", nullptr},
      {R"({"0_kind":-1,"0_id":5})", nullptr},
      {R"({"n_attachments":1,"0_kind":-1,"0_id":30})", nullptr},
      {R"({"n_attachments":1,"0_kind":-1})", nullptr},
      {R"({"n_attachments":1,"0_kind":-4,"0_id":25})", nullptr},
      {R"({"n_attachments":1,"0_kind":-4,"0_id":3,"0_version":9})", nullptr},
      {R"({"n_attachments":1,"0_kind":0,"0_id":99})", nullptr},
      {R"({"n_attachments":1,"0_kind":5,"0_id":1})", nullptr},
      {R"({"n_attachments":1,"0_kind":-5,"0_amount":10})", nullptr},
      {R"([1,2,3])", nullptr},
      {"not json at all", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto offer = online::reward_offer(c.text, online::RewardEntry::Counted);
    // An ASSERT, so the label is compared only when both an offer and an expected text exist.
    ASSERT_EQ(offer.has_value(), c.label != nullptr) << c.text;
    if (offer) {
      EXPECT_EQ(online::reward_look(*offer, online::kNewsGiftStyle).text, c.label) << c.text;
    }
  }
}

// Each kind grants what it names, and an egg is one special egg whatever
// the amount.
TEST_F(Gifts, TakingAGiftGrantsItsKind) {
  // One unit is held beforehand, so the gift of 3 must end at 4: a grant adds to the stock and
  // does not replace it.
  gamedata::inventory_add(5, 1);
  // Balances are compared with these starting values, so the test does not depend on what the room
  // hands out.
  const double coins = gamedata::coins_held(), gems = gamedata::magmarocks_held();
  grant(R"({"n_attachments":1,"0_kind":-1,"0_id":5,"0_amount":3})");
  EXPECT_EQ(gamedata::inventory_item_get_units(5), 4);
  grant(R"({"n_attachments":1,"0_kind":-3,"0_amount":200})");
  EXPECT_EQ(gamedata::coins_held(), coins + 200);
  grant(R"({"n_attachments":1,"0_kind":-2,"0_amount":50})");
  EXPECT_EQ(gamedata::magmarocks_held(), gems + 50);
  grant(R"({"n_attachments":1,"0_kind":0,"0_id":2,"0_amount":2})");
  EXPECT_EQ(gamedata::decor_get_units(0, 2), 2);

  // The counter is also the index the next record takes, so the new egg is found at the value read
  // before the grant.
  const int before = creatures::state().zorletMaxID;
  grant(R"({"n_attachments":1,"0_kind":-4,"0_id":3,"0_version":0,"0_amount":2})");
  ASSERT_EQ(creatures::state().zorletMaxID, before + 1) << "one egg, not two";
  EXPECT_EQ(creatures::zorlet_get_kind(before), 3);
  EXPECT_EQ(creatures::zorlet_get_version(before), 0);
  // The mark goes with the EggMade::Special that grant passes; the gift text itself says nothing
  // of it.
  EXPECT_EQ(creatures::zorlet_get_stat(before, "special"), 1);
}

}  // namespace
