#include "creature_screens/zorlet_refund.h"

#include <algorithm>

#include "creatures/kind_table.h"
#include "creatures/zorlet_record.h"
#include "platform/value.h"

namespace creature_screens {

namespace {

// Tenths rounded up, in whole numbers: 0.3 x 135 is 40.5 and pays 41,
// and a product that is whole in tenths never rounds up by a binary error.
int64_t tenths_up(int64_t tenths) { return tenths >= 0 ? (tenths + 9) / 10 : tenths / 10; }

}  // namespace

ZorletRefund zorlet_refund_of(int hatch_cost, int rarity, int stage, int level) {
  const bool egg = stage < 0;
  const int64_t gem_tenths = int64_t{hatch_cost} * (egg ? 3 : 6);
  const int64_t coins = int64_t{egg ? 1 : rarity} * int64_t{level} * 10;
  return {std::max<int64_t>(0, tenths_up(gem_tenths)), std::max<int64_t>(0, coins)};
}

ZorletRefund zorlet_refund(int id) {
  const plat::Value kind(creatures::zorlet_get_kind(id));
  const plat::Value version(creatures::zorlet_get_version(id));
  return zorlet_refund_of(creatures::zorletkind_get_hatching(kind, version),
                          creatures::zorletkind_get_rarity(kind, version), creatures::zorlet_get_stage(id),
                          creatures::zorlet_get_level(id));
}

ZorletRefund zorlets_refund(const std::vector<int>& ids) {
  ZorletRefund sum;
  for (int id : ids) {
    const ZorletRefund one = zorlet_refund(id);
    sum.gems += one.gems;
    sum.coins += one.coins;
  }
  return sum;
}

}  // namespace creature_screens
