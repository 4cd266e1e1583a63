#pragma once
#include <string>

// A fuzz target's own temporary folder, made once per process and removed
// when the process exits normally.

namespace fuzzsupport {

// The folder (ending with '/'), created under the system's temporary
// folder on the first call; the process aborts when it cannot be made.
const std::string& scratch_dir();

}  // namespace fuzzsupport
