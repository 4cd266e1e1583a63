#pragma once
#include <functional>

namespace frame {

// Calls from the frame into subsystems built above it (the status bar, the
// battle), registered by those subsystems when they start. An unset hook
// does nothing.
struct Hooks {
  // The status bar's refresh of the currencies it shows.
  std::function<void()> status_bar_refresh;
  // The display settings were applied at this render height (the status
  // bar snaps its camera to whole render pixels).
  std::function<void(int render_height)> display_applied;
  // The battle may lift its opening black screen (the music hand-over).
  std::function<void()> battle_music_ready;
};
Hooks& hooks();

void status_bar_refresh();
void battle_music_ready();
void display_applied(int render_height);

}  // namespace frame
