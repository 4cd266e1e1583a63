#pragma once
#include <string>

#include "dungeon/floor_overlay.h"

namespace dungeon {

// The options of a dungeon floor and of the shrine room: the dungeon's
// statistics under its name, and six tiles of which three work. Teleport
// (on floor 1 or in a shrine room) lists the dungeon's shrines and goes to
// one the player has prayed at; saving writes the main set, the floor and
// the backup set; going back to floor 1 (below floor 1) deletes the floor
// and starts the dungeon anew. The other three are locked. A plain tap
// outside the header box closes the menu, or the shrine list back to the
// tiles; closing answers the opener `valueToMenu`.
class objDungeonMenu : public FloorOverlay {
 public:
  ZL_KIND(objDungeonMenu)

  // The soft alarm of the later steps of a save.
  static constexpr int kSaveAlarm = 0;
  // Units from the main set to the floor, and from the floor to the
  // backup set.
  static constexpr double kFloorDelay = 1;
  static constexpr double kBackupDelay = 2;

  // 1 while the shrines are listed instead of the tiles; the shrine chosen
  // to teleport to (its index in the dungeon's shrine list).
  int shrine_list = 0;
  int teleport_to_visit = -1;
  // The save tile (none before the tiles are shown), and whether each
  // write of the last save succeeded.
  plat::InstanceId save_entry = plat::kNoone;
  bool main_saved = false;
  bool floor_stored = false;
  bool backup_saved = false;
  // The texts fixed at opening: the dungeon's name, and the statistics
  // with their values.
  std::string str_title;
  std::string str_floor, str_record, str_session_eggs, str_total_eggs;
  std::string val_floor, val_record, val_session_eggs, val_total_eggs;

  // Fixes the texts of the statistics.
  void on_create() override;
  // The commands (custom event 10).
  void on_user_event(int n) override;
  // The backdrop, the header box with the title and the statistics.
  void on_draw_gui() override;

  // The floor the statistics show and the entries are enabled for, and
  // whether the menu is open in a shrine room.
  int floor() const;
  bool in_shrine_room() const;

 private:
  void on_opened() override;
  void on_tap_outside() override;
  void show_main();
  void show_options();
  void show_shrines();
  void choose_shrine(int k);
  void leave_through_cover(const std::string& go_command);
  void teleport_go();
  void first_floor_go();
  void enter_floor_room();
  void save_main();
  void save_floor();
  void save_backup();
};

// Opens the dungeon menu over `owner`, which is answered `answer` on
// closing.
objDungeonMenu* dungeon_menu_open(plat::InstanceId owner, const std::string& answer = "mnZLClose");

}  // namespace dungeon
