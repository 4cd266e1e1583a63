#pragma once

// Empties the engine's container registries when the fuzzer exits, before
// the registries themselves are destroyed: a map still holding a child list
// at exit would otherwise reach the list registry after it was gone.

namespace fuzzsupport {

// Call once at start-up, before any input runs.
void release_containers_at_exit();

}  // namespace fuzzsupport
