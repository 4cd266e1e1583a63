#pragma once
#include <string>

namespace testenv {

// A fresh, empty folder for this test (under the process's temporary root).
std::string fresh_dir(const std::string& name);

// The whole text of a file ("" when it cannot be read).
std::string read_file(const std::string& path);

// The build tree's game folder (executable, assets/, Strings/).
std::string game_dir();

}  // namespace testenv
