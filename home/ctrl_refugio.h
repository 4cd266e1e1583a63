#pragma once
#include <array>
#include <string>

#include "gamedata/home_objects.h"
#include "platform/instance.h"

namespace home {

// The home's controller in rm_Refuge: it stands the Zorlet team (or the
// visited rescuer's team) as figures, runs the growth check on coming home,
// offers the four main buttons gated by the first tutorial steps, pans the
// camera when the room is dragged, scrolls and alternates the backgrounds,
// reopens the overlay that was open when the player left, and leaves for
// the world map or, at the end of a visit, back where the visit started.
// It is the game database's home controller, so every placed piece finds it
// as its owner.
class CTRLRefugio : public gamedata::CTRLRefugio {
 public:
  ZL_KIND(CTRLRefugio)

  // Soft alarms.
  static constexpr int kStartAlarm = 0;
  static constexpr int kCeremonyAlarm = 9;
  static constexpr int kBackdropAlarm = 10;
  // Frame timers of the one-frame-later checks.
  static constexpr int kReleaseCheckTimer = 1;
  static constexpr int kMovingClearTimer = 2;

  // Units of 1/60 s of the timed steps.
  static constexpr double kStartUnits = 20;
  static constexpr double kCeremonyUnits = 45;
  static constexpr double kBackdropUnits = 30;
  // GUI units a press moves before it pans; below this GUI y a press pans
  // even while the decorating cells show.
  static constexpr double kPanSlop = 15;
  static constexpr double kCellBarTop = 410;
  // The sky layer's drift per unit and its wrap.
  static constexpr double kSkyDrift = 0.125;
  static constexpr double kSkyWrap = 512;

  int banner = 0;                          // the visit banner shows
  plat::InstanceId cover = plat::kNoone;   // the entry loading screen
  std::array<plat::InstanceId, 2> figures{plat::kNoone, plat::kNoone};
  plat::InstanceId button_notify = plat::kNoone;  // the creatures button
  plat::InstanceId decorado = plat::kNoone;       // the decorating controller
  plat::InstanceId bubble = plat::kNoone;         // the tutorial bubble shown
  std::string last_command;  // the last command, for the release check
  int grow_target = -1;      // the Zorlet whose ceremony is due
  bool pan_tracked = false;  // a press is tracked for a pan
  double pan_x = 0;          // its recorded GUI x

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_draw() override {}
  void on_draw_gui() override;

  // True during a visit to another rescuer's home.
  static bool visiting();
  // The number of figures the home shows: the own team's (0 to 2), or the
  // visited team's "team_zorlets" (1 when absent) kept within 1 and 2.
  static int team_size();

 private:
  using Handler = void (CTRLRefugio::*)();

  void set_entry_flags();
  void build_figures();
  void remove_figures();
  void fade_out_figures();
  void close_panels(int except_slot = -1);
  void tap_figure(int slot);
  void open_view(int slot);
  void show_bubble(int n);
  void close_bubbles();
  void make_main_buttons(bool column_dimmed);
  void follow_pan(double gui_x);
  void start_pan();

  // The commands.
  void on_graph_loaded();
  void on_check_grow();
  void on_check_grow_return();
  void on_main();
  void on_zorlets();
  void on_menu();
  void on_adventure();
  void on_map_go();
  void on_refuge();
  void on_restart();
  void on_zl_1();
  void on_zl_2();
  void on_zl_1_view();
  void on_zl_2_view();
  void on_return_dungeon();
  void on_return_dungeon_go();
  static Handler handler_of(const std::string& command);
};

}  // namespace home
