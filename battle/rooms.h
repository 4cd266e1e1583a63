#pragma once

namespace battle {

// Registers the battle's object kinds and its room `rm_Battle`, a screen
// room with the frame services whose controller, until the battle screen
// comes, is the runner that fights on default choices (idempotent); and
// the state dump's "battle" field.
void register_battle_rooms();

}  // namespace battle
