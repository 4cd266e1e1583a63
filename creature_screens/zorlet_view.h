#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "creature_screens/give_away.h"
#include "creature_screens/skills_window.h"
#include "creature_screens/view_member.h"
#include "frame/owner.h"
#include "frame/zl_board.h"
#include "platform/instance.h"

namespace creature_screens {

// The detail view of one of the player's Zorlets, egg or hatched: a panel
// on the left of the GUI with its stats, bars, statuses, icons and skill
// slots, and its figure standing in the room on the right over a backdrop.
// The player swipes the figure through a cycle of Zorlets (the team first),
// toggles the favourite star, hatches and names an egg, and closes the view
// by its button or a tap outside the panel; it then answers "mnRestart" to
// its opener and puts the camera back where it was.
class ZorletView : public frame::Owner, public frame::KeyboardOwner {
 public:
  ZL_KIND(ZorletView)

  // GUI x beyond which a tap outside closes the view.
  static constexpr double kPanelRight = 295;
  // Distances of the swipe, in GUI units (start) and room units (the rest).
  static constexpr double kSwipeStart = 15, kSwipeCommit = 32, kSwipeTarget = 66, kSwipePast = 64;

  // --- Set by the opener -----------------------------------------------------
  plat::InstanceId myCTRL = plat::kNoone;
  int target_zl = -1;
  std::vector<int> current_zorlet_list;

  // --- The cycle and the member shown ------------------------------------------
  std::vector<int> cycle;
  int cycle_index = 0;
  ViewMember member;

  // --- Status cycle ------------------------------------------------------------
  std::vector<int> status_list;
  int status_index = 0;
  bool show_status = false;

  // --- The skills window, over the panel while it is open -------------------------
  SkillsWindow skills{*this};
  // --- The options menu and giving the shown Zorlet away ----------------------------
  GiveAway give_away{*this};

  // --- What the view made ------------------------------------------------------
  plat::InstanceId figure = plat::kNoone;
  plat::InstanceId backdrop = plat::kNoone;
  plat::InstanceId prompt = plat::kNoone;
  plat::InstanceId bt_close = plat::kNoone, bt_options = plat::kNoone, bt_skills = plat::kNoone;

  // --- Flags and looks -----------------------------------------------------------
  bool skills_open = false;
  bool options_shown = false;
  bool swipe_enabled = true;
  bool star_armed = false;
  bool hatching = false;  // from the payment until the name is stored
  double panel_alpha = 0, panel_offset = -100;
  double flash_alpha = 0;
  double saved_camera = 0;
  double figure_x = 0, figure_y = 0;  // the figure's place at rest

  // --- Swipe ---------------------------------------------------------------------
  bool swipe_tracked = false;
  double swipe_origin = 0;        // GUI x where the finger started
  double swipe_target = 0;        // room units from the resting place
  double release_gui_x = 0, release_gui_y = 0;

  void on_create() override;
  void on_destroy() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_global_press() override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // The status text on show, or "" when none is.
  std::string status_text() const;
  // The figure's distance from its resting place (room units).
  double figure_offset() const;
  // Reads the member shown again, keeping its figure (the skills window's
  // closing shows the new choice of skills on the panel).
  void reload_keeping_figure() { load_member(false); }

 private:
  void build_cycle();
  void load_member(bool new_figure = true);
  void rebuild_status_cycle();
  void make_figure();
  void make_side_buttons();
  void close_view();
  void pet_touch();
  void hatch_egg();
  void name_chosen();
  void open_keyboard();
  bool first_flash_step_this_frame();
  void flash_up(double f);
  void flash_down(double f);
  void panel_in(double f);
  void panel_out(double f);
  void tap_outside_check();
  void swipe_poll();
  void swipe_follow(double f);
  void swipe_pass(int step);
  bool star_hit(double gx, double gy) const;
  void draw_panel() const;
  void draw_line(const ViewLine& line, double x, double y, double a) const;

  int64_t flash_frame_ = -1;  // the frame of the flash's last step
};

// Opens the detail view over `owner` (answered "mnRestart" on closing) on Zorlet `target_zl`.
// `cycle_list` null: the cycle is zorlet_list; otherwise that list (an empty list: the team alone).
// The owner's buttons are dismissed and its `p_move` cleared; its `ok` is left to its own rules.
ZorletView* zorlet_view_open(plat::InstanceId owner, int target_zl, const std::vector<int>* cycle_list = nullptr);

}  // namespace creature_screens
