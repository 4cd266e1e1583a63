#pragma once

namespace battle {

// Gives start-up the battle's three table builders, which it runs in their
// places of the fixed start-up order.
void connect_to_startup();

}  // namespace battle
