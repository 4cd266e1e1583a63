#pragma once

namespace creatures {

// Lets the frame's widgets show Zorlets (message-box creature slots).
void connect_to_frame();

}  // namespace creatures
