/*
 * Turns a display slot and a stage into the values a panel shows. The slot is looked up in the
 * display order to get a kind, the kind is checked for registration, and only then are its texts
 * and stats read. Whatever fails on the way leaves the blank defaults in place.
 */
#include "creature_screens/zorldex_screen_entry.h"

#include <algorithm>
#include <cmath>

#include "creatures/kind_table.h"
#include "creatures/sprite_sets.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "frame/asset_registry.h"
#include "frame/ui_text.h"
#include "platform/containers.h"

namespace creature_screens {

namespace {

constexpr double kFullStat = 1000, kBarSpan = 366, kBarStart = 10;

}  // namespace

double zorldex_stat_bar_width(double stat, double cap) {
  // Written as a negation so that NaN also gives an empty bar.
  if (!(stat > 0)) return 0;
  if (stat >= kFullStat) return cap;
  // A stat of 500 gives 183 + 10 = 193. The cap is reached by a jump: 999 gives 376, while 1000
  // gives 386 or 390.
  return std::ceil(stat / kFullStat * kBarSpan) + kBarStart;
}

int zorldex_slot_count() { return std::max(0, creatures::state().zorldex_last_slot + 1); }

int zorldex_slot_kind(int slot) {
  const plat::ValueList* order = plat::list_get(creatures::state().zorldex_zorlet_pointers);
  // The blank entry and the slot cells rely on this -1 for a missing list or a slot outside it.
  if (!order || slot < 0 || slot >= order->size()) return -1;
  return static_cast<int>(order->at(slot).real());
}

const plat::Sprite* zorldex_mini_icon(int kind, int stage) {
  const int icon = creatures::zorletkind_get_sprites(kind, stage, 0)[0];
  return icon == creatures::kNoSprite ? nullptr : frame::sprite_by_number(icon);
}

ZorldexEntry zorldex_entry_read(int slot, int stage) {
  ZorldexEntry e;
  e.kind = zorldex_slot_kind(slot);
  // A kind met only in battle is as blank as one never met.
  e.visible = e.kind >= 0 && creatures::zorldex_zorlet_is_registered(e.kind) == 1;
  if (!e.visible) return e;
  e.type = creatures::zorletkind_get_type(e.kind, stage, 0);
  e.type_text = frame::system_get_type_string(e.type);
  e.name = creatures::zorletkind_get_name(e.kind);
  e.info = creatures::zorletkind_get_info(e.kind, 0);
  for (size_t i = 0; i < e.stats.size(); ++i)
    e.stats[i] = creatures::zorletkind_get_stat(e.kind, stage, 0, kZorldexStatRows[i].stat);
  return e;
}

}  // namespace creature_screens
