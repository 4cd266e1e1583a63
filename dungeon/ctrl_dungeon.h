#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/floor_grid.h"
#include "frame/owner.h"

namespace dungeon {

// The controller of a dungeon floor room (generated floors and the shrine
// room). Made by the floor builder before the floor exists, it starts a
// fresh objects record for the floor and owns the two walk grids over the
// Dungeon grid: `move_matrix` (0 free, 1 wall, 2 rescuer or chromacrystal)
// and `enemy_move_matrix` (1 where a monster stands). Its custom event 15,
// the floor start, hands the finished floor over to play: every Zorlet
// ready to grow grows first, a rescuer waiting after a battle or a home
// visit speaks or shows its card, and then the buttons and the banner
// appear. It is the one receiver of the floor's commands (custom event
// 10): its buttons, the action prompts of the walker's cell, the overlays,
// the stairs, the special rock, the chromacrystals, the rescuers and the
// shrine prayer.
class CTRL_Dungeon : public frame::Owner {
 public:
  ZL_KIND(CTRL_Dungeon)
  // Custom events of the commands and of the floor start.
  static constexpr int kCommandEvent = 10;
  static constexpr int kFloorStartEvent = 15;
  // Soft alarms: the delayed commands (a newer delay replaces a pending
  // one) and the opening of the growth ceremony.
  static constexpr int kDelayAlarm = 110;
  static constexpr int kGrowthAlarm = 10;
  // Units of 1/60 s of the timed steps.
  static constexpr double kGrowthUnits = 45;
  static constexpr double kRescuerUnits = 30;
  static constexpr double kRockUnits = 90;
  // Room left free above notification pop-ups while the buttons show.
  static constexpr double kNotifSpace = 56;

  // The grid's size in cells and its two walk grids, row by row.
  int matrix_w = 0;
  int matrix_h = 0;
  std::vector<uint8_t> move_matrix;
  std::vector<uint8_t> enemy_move_matrix;
  // The prompt on screen for the walker's cell, and whose it is.
  int show_stair = 0;
  plat::InstanceId last_actionAsk_id = plat::kNoone;
  int info_display = 0;
  // How many times the floor start has run (play has started once it is 1).
  int floor_starts = 0;
  // The stairs prompt and its sub-text; the banner's two lines.
  std::string going_up_str, area_name, banner_floor;
  // The rescuer of the current conversation, the conversation kind (0 the
  // player lost to it, 1 beat it, 2 not fought, 4 a fight left unfinished)
  // and its greeting set; the open talk box.
  plat::InstanceId instance_npc_calling_ = plat::kNoone;
  int current_conver_kind = 2;
  int current_conver_id = 0;
  plat::InstanceId myConver = plat::kNoone;
  // The chromacrystal being chipped, and the floor object the shown prompt
  // is about.
  plat::InstanceId rock_to_interact = plat::kNoone;
  plat::InstanceId prompt_who = plat::kNoone;
  // The creature-menu button (its badge) and the Zorlet whose ceremony is due.
  plat::InstanceId button_notify = plat::kNoone;
  int grow_target = -1;

  void on_create() override;
  void on_user_event(int n) override;
  void on_alarm(int timer) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Sizes both grids to w x h cells, all free.
  void set_grid_size(int w, int h);
  // Takes both grids from a built floor.
  void take_grids(FloorGrid& grid);
  // Whether a cell lies on the grid.
  bool inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < matrix_w && c.y < matrix_h; }
  // A cell of each grid; outside the grid it reads free and writes nothing.
  uint8_t move_at(Cell c) const;
  uint8_t enemy_at(Cell c) const;
  void set_move(Cell c, uint8_t v);
  void set_enemy(Cell c, uint8_t v);
  // Whether the cell one step from a room point in a direction (degrees)
  // is closed to the walker and rescuers (a wall, rescuer or crystal), and
  // to monsters (also another monster). Cells off the grid are open.
  bool walker_blocked(double x, double y, double dir) const;
  bool monster_blocked(double x, double y, double dir) const;

 private:
  using Handler = void (CTRL_Dungeon::*)();
  // The handler of a command, named by its words before any trailing digits.
  static Handler handler_of(const std::string& command);
  std::size_t index(Cell c) const { return static_cast<std::size_t>(c.y) * matrix_w + c.x; }

  void floor_start();
  bool walker_mid_step() const;
  void freeze_walker(bool frozen);
  void face(plat::InstanceId other);
  void face_each_other();
  void open_overlay(void (*open)(CTRL_Dungeon&));
  void delay(const std::string& command, double units);
  void leave_floor(const char* room);
  void start_talk(const std::string& answer, int voice_pitch);

  // The floor buttons, the overlays and the stairs.
  void on_main();
  void on_zorlets();
  void on_options();
  void on_minimap();
  void on_close_overlay();
  void on_check_events();
  void on_egg_explain();
  void on_display_up();
  void on_hide_up();
  void on_upstairs();
  void on_upstairs_yes();
  void on_upstairs_no();
  void on_up_go();
  void on_world_map();
  void on_map_go();
  // The special rock and the chromacrystals.
  void on_rock_enable();
  void on_rock_enable_do();
  void on_rock_enable_done();
  void on_rock_enable_done2();
  void on_rock_enable_end();
  void on_rock_chip();
  void on_rock_chip_do();
  void on_rock_destroy();
  // The rescuers.
  void on_after_refuge();
  void on_after_battle();
  void on_character_screen();
  void on_character_talk();
  void on_display_chara_info();
  void on_conver_create();
  // The shrine prayer.
  void on_pray();
  void on_pray_do();
  void on_pray_healing();
  void on_pray_healing2();
  void on_pray_healing3();
};

// The floor's controller in the current room, or nullptr.
CTRL_Dungeon* dungeon_controller();
// The grid cell holding a room point (the cell of an object standing there).
Cell grid_cell_at(double x, double y);

}  // namespace dungeon
