/*
 * Draws from the looks stream, so the length of a hold never shifts a battle roll.
 */
#include "battle/bp_hold.h"

#include "platform/random.h"
#include "platform/rounding.h"

namespace battle {

namespace {

constexpr double kShortest = 10;
constexpr double kSpread = 20;

}  // namespace

double random_hold() { return plat::round_half_even(kShortest + plat::looks_random().real(kSpread)); }

}  // namespace battle
