/*
 * Registers two callbacks in the frame's hook table, through which widgets get a kind's icon, or a
 * Zorlet's icon and level badge, from the creature tables.
 */
#include "creatures/frame_links.h"

#include "creatures/sprite_sets.h"
#include "creatures/zorlet_record.h"
#include "frame/asset_registry.h"
#include "frame/hooks.h"
#include "platform/assets.h"

namespace creatures {

void connect_to_frame() {
  auto& h = frame::hooks();
  h.kind_mini_icon = [](int kind, int stage, int version) {
    return frame::sprite_by_number(zorletkind_get_sprites(kind, stage, version)[0]);
  };
  h.zorlet_slot_look = [](double zorlet_id) {
    const int id = static_cast<int>(zorlet_id);
    frame::Hooks::SlotLook look;
    if (zorlet_get_stage(id) < 0) return look;  // an egg: the box shows the egg icon and "-"
    // Index 0 of a set is the mini icon.
    look.icon = frame::sprite_by_number(zorlet_get_sprites(id)[0]);
    look.badge = std::to_string(zorlet_get_level(id));
    return look;
  };
}

}  // namespace creatures
