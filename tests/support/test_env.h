#pragma once
#include <string>

namespace testenv {

// A fresh, empty folder for this test (under the process's temporary root).
std::string fresh_dir(const std::string& name);

// The build tree's game folder (executable, assets/, Strings/).
std::string game_dir();

}  // namespace testenv
