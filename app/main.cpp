/*
 * Parses the command line, runs the game and passes on its exit code; the assets are shut down
 * after run(), when its runtime and back end are gone.
 */
#include <cstdio>

#include "app/driver.h"
#include "app/options.h"
#include "platform/assets.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parse_options(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "zorlets: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::usage_text(), stdout);
    return 0;
  }
  plat::set_game_dir(plat::executable_dir());
  const int rc = app::run(*options);
  plat::assets_shutdown();
  return rc;
}
