#pragma once
#include <string>

#include "dungeon/map_overlay.h"

namespace dungeon {

// The world map's options: six tiles in three rows, of which only "save
// game" works (the world list and four locked slots are dimmed), and a
// close button. Saving writes the main set, pushes the profile and the
// festival score to the server, and writes the backup set two units later;
// the save tile then stays dimmed until the menu is opened again. A plain
// tap below the status bar that no button took closes the menu.
class objMapMenu : public MapOverlay {
 public:
  ZL_KIND(objMapMenu)

  // The soft alarm of the second half of a save.
  static constexpr int kSaveAlarm = 0;
  // The units between the main and the backup set.
  static constexpr double kBackupDelay = 2;
  // GUI units at the top (the status bar) where a tap never closes.
  static constexpr double kTopBand = 70;

  // The save tile (-1 before the tiles are shown), and whether each write
  // of the last save succeeded.
  plat::InstanceId save_entry = plat::kNoone;
  bool main_saved = false;
  bool backup_saved = false;

  // The commands (custom event 10).
  void on_user_event(int n) override;
  void on_draw_gui() override { draw_backdrop(); }

 private:
  void on_opened() override;
  bool outside(double, double gui_y) const override { return gui_y > kTopBand; }
  void show_options();
  void save_main();
  void save_backup();
};

// Opens the map menu over `owner`, which is answered `answer` on closing.
objMapMenu* map_menu_open(plat::InstanceId owner, const std::string& answer = "mnZLClose");

}  // namespace dungeon
