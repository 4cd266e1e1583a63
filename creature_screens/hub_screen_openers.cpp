/*
 * Each accessor hands out a reference to its own static opener, created empty on the first call,
 * so setting it through one caller changes it for all.
 */
#include "creature_screens/hub_screen_openers.h"

namespace creature_screens {

ScreenOpener& items_screen_opener() {
  static ScreenOpener opener;
  return opener;
}

ScreenOpener& inbox_opener() {
  static ScreenOpener opener;
  return opener;
}

ScreenOpener& own_card_opener() {
  static ScreenOpener opener;
  return opener;
}

}  // namespace creature_screens
