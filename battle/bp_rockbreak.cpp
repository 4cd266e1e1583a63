/*
 * Hands the shared burst its own sprite and rate on creation.
 */
#include "battle/bp_rockbreak.h"

namespace battle {

namespace {

constexpr double kRate = 0.2;

}  // namespace

void BP_Rockbreak::on_create() { start_burst("spr_bp_rockbreak", kRate); }

}  // namespace battle
