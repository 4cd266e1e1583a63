#pragma once
#include <string>

#include "dungeon/map_overlay.h"

namespace home {

// The home menu behind the home's menu button: six tiles in two columns,
// of which saving the game works and the festival tile leads to the
// festival screen; the other four are locked. Saving writes the main set,
// pushes the profile and the joined festival's score to the server, and
// two units later writes the backup set; the save tile then stays dimmed
// until the menu is laid out again. A plain tap below the status bar that
// no button took closes the menu, which answers its opener `valueToMenu`.
// The menu remembers being left on the festival screen, so that coming
// home opens both again.
class objRefugeMenu : public dungeon::MapOverlay {
 public:
  ZL_KIND(objRefugeMenu)

  // The soft alarm of the second half of a save and its delay in units.
  static constexpr int kSaveAlarm = 110;
  static constexpr double kBackupDelay = 2;
  // GUI units at the top (the status bar) where a tap never closes.
  static constexpr double kTopBand = 70;

  plat::InstanceId save_entry = plat::kNoone;
  bool festival_up = false;  // the festival screen is open over the menu
  plat::InstanceId festival_entry = plat::kNoone;
  bool main_saved = false;
  bool backup_saved = false;

  void on_create() override;
  void on_step() override;
  // The commands (custom event 10).
  void on_user_event(int n) override;
  void on_draw_gui() override { draw_backdrop(); }

  // Whether the festival screen can be opened from here (its opener is
  // given).
  static bool festival_screen_available();

 private:
  void on_opened() override;
  bool outside(double, double gui_y) const override { return gui_y > kTopBand; }
  void on_tap_outside() override { send_command("mnClose"); }
  void show_options();
  void save_main();
  void save_backup();
  void open_festivals();
  void back_from_festivals();
  void close_menu();
};

// What opens the festival screen over the menu: it answers `answer` to
// `menu` when it closes. Until one is given the festival tile is shut.
using FestivalScreenOpener = void (*)(plat::InstanceId menu, const std::string& answer);
void set_festival_screen_opener(FestivalScreenOpener opener);

// Opens the home menu over `owner`, which is answered `answer` on closing.
objRefugeMenu* refuge_menu_open(plat::InstanceId owner, const std::string& answer = "mnRestart");

}  // namespace home
