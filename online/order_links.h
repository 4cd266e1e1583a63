#pragma once

// Connects the server orders to the parts of the game that send them: the
// status bar's hooks (its orders and its web answers), the floor
// generator's rescuers and forced uploads, and the battle's result; and
// adds "online" to the driver's state dump.

namespace online {

// Registers every hook and the dump field; calling it again changes nothing.
void connect_online();

// The dump field "online": {"rescuer_id", "in_flight" (the words of the
// orders whose global id is held), "stamps" (order words to the send time
// in Unix seconds, 0 before the first send)}.
void add_online_dump_field();

}  // namespace online
