#pragma once
#include <cstdint>
#include <vector>

namespace creature_screens {

// What giving Zorlets away pays: magma gems and coins.
struct ZorletRefund {
  int64_t gems = 0, coins = 0;
  bool operator==(const ZorletRefund&) const = default;
};

// The refund of one Zorlet from its kind's base hatch cost, its kind's
// rarity, its stage (below 0 an egg) and its level: gems 0.3 of the cost
// for an egg and twice that once hatched, coins rarity x level x 10 (an egg
// counts rarity 1), each rounded up. Damaged values never take currency:
// a negative amount pays 0.
ZorletRefund zorlet_refund_of(int hatch_cost, int rarity, int stage, int level);
// The refund of the player's Zorlet `id`, read from its record and kind.
ZorletRefund zorlet_refund(int id);
// The refunds of several Zorlets, summed.
ZorletRefund zorlets_refund(const std::vector<int>& ids);

}  // namespace creature_screens
