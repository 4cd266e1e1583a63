#pragma once
#include <string>
#include <vector>

#include "frame/owner.h"
#include "home/inventory_screen_row.h"

namespace home {

// The items screen: the items held, on three tabs by item kind (care,
// adventure, key items), as a scrolled list of rows beside an information
// panel with the item's name, description, units and values. The selected
// item may be used (the Zorlet list in item mode, or a radar at once on a
// dungeon floor) or sold, unless its kind refuses it. Nothing here writes
// files. Closing answers the opener `valueToMenu`.
class Inventory : public frame::Owner, public RowTable {
 public:
  ZL_KIND(Inventory)

  // Geometry of the list (GUI units): rows 56 apart, row 0 at y 98 at
  // offset 0, fully visible from 89.6 to 350, at half the width + 155.
  static constexpr double kRowStep = 56, kFirstRowY = 98;
  static constexpr double kBandTop = 89.6, kBandBottom = 350;
  static constexpr double kListOffsetX = 155;
  // Rows fully shown at once; a shorter list does not scroll.
  static constexpr int kShownRows = 5;
  // The tab strip: below y 440, around half the width - 87, tabs 40 wide.
  static constexpr double kTabStripY = 440, kTabStripCentre = -87, kTabStripHalf = 60, kTabWidth = 40;
  static constexpr int kTabs = 3;
  // A press becomes a drag past this vertical distance.
  static constexpr double kDragStart = 20;
  // Timers: the look one frame after a release, the end of a drag, input
  // back 10 units after a rebuild (a soft alarm), the radar's look round
  // one frame after waking.
  static constexpr int kTapCheckTimer = 1, kDragEndTimer = 2, kRebuildTimer = 4, kRadarTimer = 5;

  plat::InstanceId myCTRL = plat::kNoone;

  // --- The list ------------------------------------------------------------
  int current_tab = 0;
  std::vector<int> row_list;  // positions in the inventory lists
  std::vector<plat::InstanceId> row_buttons;
  int selected_row = 0;
  std::string last_tapped = "none";
  double list_offset = 0, target_offset = 0;
  int help_flag = 0;
  int effects_flag = 1;

  // --- The information panel --------------------------------------------------
  struct Information {
    std::string name = "-", desc = "-", amount = "-", today = "-", average = "-";
    double icon = -1;
    int item = -1;
    double kind = -1;
    std::string use_refusal, sell_refusal;
  } info;
  plat::InstanceId use_button = plat::kNoone, sell_button = plat::kNoone;
  bool use_active = false, sell_active = false;

  // --- Looks ---------------------------------------------------------------------
  double alpha = 0;
  double panel_slide = -100;

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_global_press() override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;
  void forget_row(int index, plat::InstanceId row) override;

  // Opens the screen: the help flag, the status-bar title, tab 0, "mnMain".
  void open();
  // The screen's states.
  bool closing() const { return phase_ == Phase::Closing; }
  bool hidden() const { return phase_ == Phase::Hidden; }
  bool dragging() const { return dragging_; }

  // The tab a press at GUI x on the strip selects (the strip's own clamp).
  static int tab_at(double gui_x, double gui_width);
  // The lowest the target offset may go for a row count.
  static double max_offset(int rows);

 private:
  // Commands.
  void main_command();
  void tap_row(int index);
  void update_info();
  void make_actions();
  void use();
  void sell();
  void change_list();
  void hide();
  void display();
  void close();
  // The list.
  void build_row_list();
  void make_rows();
  void place_rows();
  void dismiss_rows();
  void highlight_selected();
  // Input.
  void drag_step();
  void tap_outside_check();
  void try_change_tab(double gui_x, double gui_y);
  // Radars.
  void use_radar();
  void radar_look_round();
  // Drawing.
  void draw_panel(double a) const;
  void draw_list_footer(double a) const;
  void draw_tabs(double a) const;

  enum class Phase { Opening, Browsing, Hidden, Closing };
  Phase phase_ = Phase::Opening;
  bool press_tracked_ = false, dragging_ = false;
  double press_y_ = 0;
  double release_gui_x_ = 0, release_gui_y_ = 0;
  bool release_ended_drag_ = false;
  int radar_item_ = -1;
};

// Opens the items screen over `owner`, answered `answer` on closing.
Inventory* inventory_open(plat::InstanceId owner, const std::string& answer = "mnRestart");

}  // namespace home
