#pragma once

namespace startup {

// Adds the settings to the driver's --dump-state object: "config" (language
// type, game_lang, notifications, saving, quality, frame rate) and
// "overlay" (the kind of the topmost overlay screen, or "none").
void add_settings_dump_fields();

}  // namespace startup
