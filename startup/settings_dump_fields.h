#pragma once
#include <string>

namespace startup {

// Adds the settings to the driver's --dump-state object: "config" (language
// type, game_lang, notifications, saving, quality, frame rate) and
// "overlay" (the kind of the topmost overlay screen, or "none").
void add_settings_dump_fields();

// Adds an overlay kind of a screen above start-up (the creature hub, the
// detail view, the map's panels) to those "overlay" names. Kinds added
// earlier count as higher; all of them lie under start-up's own overlays
// (a message box, the graphics window, the settings), which any of those
// screens may open over itself. Adding a kind twice keeps its first place.
void add_overlay_kind(const std::string& kind);
// The same for a screen that opens over those added so far (the items
// screen over the hub, the inbox and the rescuer card over the hub, the
// festival screen over the home menu): it counts as higher than all of them.
void add_overlay_kind_above(const std::string& kind);

}  // namespace startup
