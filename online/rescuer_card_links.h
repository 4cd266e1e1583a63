#pragma once

// Connects the rescuer card to the screens that open it: the creature
// hub's own card, the inbox's rows and the floor's rescuers; and adds the
// `card` field of the state dump.

namespace online {

// Registers the three openers; calling it again changes nothing.
void connect_rescuer_card();

// The dump field "card" while a card is up: {"kind", "id", "likes",
// "battle_enabled"}; null otherwise.
void add_rescuer_card_dump_field();

}  // namespace online
