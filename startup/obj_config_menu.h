#pragma once
#include <array>
#include <string>

#include "frame/owner.h"
#include "platform/device.h"
#include "startup/config_options.h"

namespace startup {

// The settings screen: an overlay over its opener with six option tiles
// (language, a locked tile, sound, notifications, graphics quality, battery
// saving) and a close button. A choice opens a two-answer box and lays the
// tiles out again with the new values; a change of language reloads the UI
// texts, saves both sets and restarts the room. A tap outside the tiles
// closes it and answers the opener with `valueToMenu`.
class objConfigMenu : public frame::Owner {
 public:
  ZL_KIND(objConfigMenu)

  // Frame timers: the check after a release, and the loading cover of a
  // language change.
  static constexpr int kTapCheckTimer = 1;
  static constexpr int kLanguageTimer = 8;
  // GUI units at the top (the status bar) where a tap never closes.
  static constexpr double kTopBand = 70;

  // The opener, whether a tap outside may close the screen, and the
  // screen's own opacity.
  plat::InstanceId myCTRL = plat::kNoone;
  int tapback_enabled = 1;
  double alpha = 0;
  // Whether the desktop's tutorial bubble is shown (a phone shows none).
  bool desktop = plat::is_desktop();
  // The tiles as last laid out.
  std::array<ConfigOption, 6> options{};

  // The handlers: fades, the look after a release, the language cover, the
  // commands (custom event 10) and the backdrop.

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // True once the screen fades out.
  bool closing() const { return phase_ == Phase::Closing; }

 private:
  void show_options();
  void choice_box(const std::string& header, const std::string& body, const std::string& ok_text,
                  const std::string& ok_command, const std::string& no_text, const std::string& no_command);
  void leave_open_state();
  void select_language(const char* code, int type);
  void update_language();
  void restart_room();
  void close();
  void set_saving(int on);

  enum class Phase { FadingIn, Open, Closing };
  Phase phase_ = Phase::FadingIn;
  double release_gui_y_ = 0;
};

// Opens the settings over `owner`, which is answered `answer` on closing.
objConfigMenu* config_menu_new(plat::InstanceId owner, const std::string& answer = "mnRestart");

}  // namespace startup
