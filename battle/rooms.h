#pragma once

namespace battle {

// Registers the battle's object kinds and its room `rm_Battle`, a screen
// room with the frame services whose controller comes with the battle
// screen (idempotent).
void register_battle_rooms();

}  // namespace battle
