/*
 * Keeps the one shared opener in a function-local static, empty until someone assigns it.
 */
#include "creature_screens/item_use_screen_link.h"

namespace creature_screens {

ItemsScreenOpener& items_screen_opener() {
  static ItemsScreenOpener opener;
  return opener;
}

}  // namespace creature_screens
