#pragma once
#include "frame/owner.h"

namespace startup {

// The start controller of rmInit: finishes or discards a save that was
// stopped part-way, gives the shared globals their first values, builds every static table in the fixed order, loads the main
// set, else the backup set, else sets up a new game, loads the UI texts,
// reports a failed load once and hands over to the room-template capture.
class CTRLinit : public frame::Owner {
 public:
  ZL_KIND(CTRLinit)

  static constexpr int kTablesTimer = 0;
  static constexpr int kStartTimer = 1;
  static constexpr int kCheckTimer = 3;
  static constexpr int kDisplayTimer = 11;

  int sms_resolved = 1;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_user_event(int n) override;

 private:
  void set_display();
  void build_tables_and_load();
  void start_or_report();
};

// The graphics quality recommended for a display height.
int recommended_quality(bool desktop, int display_height);
// Builds every static table in the start-up order.
void build_static_tables();
// Creates, empty, what the load step makes before the tables: the captured
// template rooms' record and the containers the save set fills.
void create_load_containers();
// Creates the player's containers empty (the day's sell prices among them).
void create_player_containers();
// What start-up does before it reads a set, from fresh subsystem states:
// the saved game's containers, every table, the player's containers.
void reset_and_prepare_saved_game();
// Loads the main set, else the backup set, else sets up a new game in which
// every saved field is back at its start-up value.
void load_saved_game_or_new_game();
// Start-up's load step: finishes a stopped save, builds the tables, loads
// the main set, else the backup set, else a new game, and starts the UI
// text loader, which answers `owner` "mnSystemStringsLoaded".
void prepare_saved_game(plat::InstanceId owner);
// Sets up a new game with the starter decor and items.
void new_game();

}  // namespace startup
