#pragma once
#include <functional>

#include <string>

#include "platform/async.h"
#include "platform/sprite.h"

namespace frame {

// Calls from the frame into subsystems built above it (the status bar, the
// battle), registered by those subsystems when they start. An unset hook
// does nothing.
struct Hooks {
  // deselect_buttons also clears the world-map place markers.
  std::function<void()> deselect_extra;
  // The currencies the status bar shows (the game database owns them).
  struct Currencies {
    double coins = 0, chromacrystals = 0, magmarocks = 0;
  };
  std::function<Currencies()> currencies;
  // The periodic server orders the status bar sends (each sends only when
  // its own conditions hold).
  std::function<void()> nexus_new_rescuer;
  std::function<void(bool force)> nexus_update_rescuer;
  std::function<void()> nexus_get_notifications;
  std::function<void()> nexus_get_festivals;
  std::function<void(int festival, bool force)> nexus_update_festival_score;
  std::function<void(int festival)> nexus_get_festival_result;
  std::function<void(int festival)> notification_festival_end;
  // The status bar's notification pop-up (its custom event 14).
  std::function<void()> show_notification;
  // Festival coins on the current floor fade out when their festival ends.
  std::function<void()> end_festival_coins;
  // A web answer reached the status bar.
  std::function<void(const plat::AsyncEvent&)> status_bar_web_answer;
  // What a message box's creature slot shows: a Zorlet by id (the
  // `sharing_list` entries), or a kind's mini icon by kind, stage, version.
  struct SlotLook {
    const plat::Sprite* icon = nullptr;
    std::string badge;
  };
  std::function<SlotLook(double zorlet_id)> zorlet_slot_look;
  std::function<const plat::Sprite*(int kind, int stage, int version)> kind_mini_icon;
  // The battle may lift its opening black screen (the music hand-over).
  std::function<void()> battle_music_ready;
};
Hooks& hooks();

// The status bar's refresh of what it shows (its custom event 15).
void status_bar_refresh();
void battle_music_ready();
// The display settings were applied at this render height: every status
// bar snaps its camera to the new render-pixel grid.
void display_applied(int render_height);

}  // namespace frame
