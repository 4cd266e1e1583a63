#pragma once
#include <array>
#include <string>

#include "creature_screens/hex_bar.h"
#include "creature_screens/zorldex_screen_entry.h"
#include "frame/owner.h"

namespace creature_screens {

// The Zorldex screen: the kinds in their display order, each shown with its
// figure, element, name, six stat bars and description once one of its eggs
// has hatched, or as a blank entry until then. A scrolling bar of slots at
// the bottom picks the kind, a column of four stage buttons on the right
// picks the stage, and the figure swipes to the previous or next kind. It
// reads the Zorldex and changes nothing; closing answers its opener.
class Zorldex : public frame::Owner {
 public:
  ZL_KIND(Zorldex)

  // Distances of the swipe and of the bar drag (GUI units to start, room
  // units for the figure).
  static constexpr double kSwipeStart = 15, kSwipeCommit = 32, kSwipeTarget = 66, kSwipePast = 64;
  static constexpr double kBarDragStart = 25;
  // The four stage buttons.
  static constexpr int kStages = 4;

  Zorldex();

  plat::InstanceId myCTRL = plat::kNoone;

  // --- What is shown ---------------------------------------------------------
  int slots = 0;          // N: the display slots listed
  int current_slot = 0;
  int current_stage = 0;
  ZorldexEntry entry;
  // The counters as they were when the screen opened.
  int registered_kinds = 0, registered_stages = 0;
  std::array<double, kZorldexStatCount> bar_target{}, bar_shown{};

  // --- What the screen made ----------------------------------------------------
  HexBar bar;  // its target is the shared slot-bar offset
  std::array<plat::InstanceId, kStages> stage_buttons{plat::kNoone, plat::kNoone, plat::kNoone, plat::kNoone};
  plat::InstanceId figure = plat::kNoone;
  plat::InstanceId backdrop = plat::kNoone;
  plat::InstanceId close_button = plat::kNoone;
  double place_x = 0, place_y = 0;  // the figure's place, room units
  double saved_camera = 0;

  // --- Looks ---------------------------------------------------------------------
  double alpha = 0;
  double side_offset = -100, bottom_offset = 60;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Starts the screen: camera, backdrop, bar, first entry, sparkle field.
  void open();
  // The figure's distance from its place (room units).
  double figure_offset() const;
  bool closing() const { return closing_; }
  bool swiping() const { return swipe_running_; }

 private:
  frame::BotonHex* make_slot_cell(int cell, double gui_x, double delay);
  void load_entry();
  void update_entry();
  void make_stage_buttons();
  void dismiss_stage_buttons();
  void select_slot(int slot);
  void select_stage(int stage);
  void highlight_current_slot();
  void close();
  void slide_in(double f);
  void slide_out(double f);
  void tap_outside_check();
  void pointer_poll();
  void swipe_step(double f);
  void swipe_pass(int step);
  void bars_step();
  void draw_panel(double a) const;
  void draw_counter(double a) const;

  bool closing_ = false;
  bool bar_tracked_ = false, bar_dragging_ = false;
  double bar_x_ = 0;
  bool swipe_tracked_ = false, swipe_running_ = false, swipe_released_ = false;
  double swipe_origin_ = 0, swipe_target_ = 0;
  double release_gui_x_ = 0, release_gui_y_ = 0;
};

// Opens the Zorldex over `owner`, answered `answer` on closing.
Zorldex* zorldex_open(plat::InstanceId owner, const std::string& answer = "mnRestart");

}  // namespace creature_screens
