#pragma once

namespace online {

// Connects the notification services to the subsystems below: the status
// bar's pop-up step and festival end, the world map's and the floor's local
// notifications, and the `notifications` and `festivals` fields of the
// state dump.
void connect_notifications();

}  // namespace online
