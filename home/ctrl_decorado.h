#pragma once
#include <array>
#include <map>
#include <string>

#include "frame/owner.h"
#include "platform/instance.h"

namespace home {

// A carpet or curtain picture of the home: drawn in the room at its depth
// with the active carpet's or curtain's picture; carpets touch the floor
// through the carpet shape.
class objDecoradoEstatico : public plat::Instance {
 public:
  ZL_KIND(objDecoradoEstatico)
  int myKind = 0;  // Decor kind: curtain or carpet
  int myID = 0;    // the decor id shown
};

// The decorating controller. It lives in the home beside the home's
// controller, which creates it last, and on creation builds the decoration
// of the home being shown (the player's own, or the visited rescuer's):
// the two carpet and two curtain pictures, every placed piece of the home
// layout record and the home style's background layers.
//
// In the player's own home it runs decorating mode: a bar along the bottom
// with a cell per Decor kind, and for a chosen kind a scrolling bar of
// hexagonal cells, one per stored entry. A carpet or curtain cell switches
// the active one; a furniture, plant or toy cell dragged upward out of the
// bar takes one piece out of storage into the room, where the piece
// itself handles the drag. While a piece is held the bar hides and the
// remove zone shows at the top.
class CTRLDecorado : public frame::Owner {
 public:
  ZL_KIND(CTRLDecorado)

  // The frame timer that rewrites the home layout record one frame after a
  // piece went back into storage; the one of the tap-outside look.
  static constexpr int kSaveTimer = 11;
  static constexpr int kTapCheckTimer = 1;
  // Bar geometry, GUI units: cells stand at this y, the first entry cell
  // at this x, cells this far apart; the bar strip's height at the bottom.
  static constexpr double kCellY = 451;
  static constexpr double kFirstCellX = 186;
  static constexpr double kCellPitch = 64;
  static constexpr double kBarStrip = 70;
  // GUI units a press on the bar moves before it scrolls it.
  static constexpr double kScrollSlop = 25;
  // Taps between these GUI heights that hit nothing close decorating mode.
  static constexpr double kTapTop = 70;
  static constexpr double kTapBottom = 420;

  plat::InstanceId myCTRL = plat::kNoone;
  int carpet_id = 0;   // the active carpet
  int curtain_id = 0;  // the active curtain
  std::array<plat::InstanceId, 2> carpets{plat::kNoone, plat::kNoone};
  std::array<plat::InstanceId, 2> curtains{plat::kNoone, plat::kNoone};

  int from_menu = 0;                   // opened by the home's decorate button
  std::string last_level = "mnMain";   // replayed after a drop
  int current_kind = -1;               // the Decor kind shown, -1 at the top level
  int entry_count = 0;
  int cell_capacity = 0;
  double scroll_minimum = 0;
  std::map<int, plat::InstanceId> cells;  // entry cell index to its button
  bool first_build_done = false;
  int remove_zone = 0;            // a held piece shows the remove zone
  bool remove_zone_red = false;   // the held piece is over it
  double bar_alpha = 0;           // the bar's slide: opacity and drop
  double bar_offset = 60;
  int bar_direction = 0;          // 1 sliding in, -1 out, 0 at rest
  bool ready_when_in = false;     // take input once the bar is in
  std::string bar_text;
  bool scroll_tracked = false;    // a press on the bar is tracked
  double scroll_x = 0;            // its recorded GUI x
  double release_gui_y = 0;       // where the last release was

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_user_event(int n) override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Cell capacity and scroll minimum of a bar of `entries` entries at a
  // GUI width.
  static int capacity_for(double gui_width);
  static double scroll_minimum_for(int entries, int capacity);

 private:
  void build_pictures();
  void build_pieces(int record);
  void set_pictures(int kind, int id);

  void show_top_level();
  void show_kind_level(int kind, const std::string& command);
  void build_cells();
  void make_cell(int i, bool staggered, int first);
  void place_cells();
  void drop_cells();
  void follow_scroll();
  void choose_entry(const std::string& command);
  void take_out_of_storage();
  void hide_for_piece();
  void close_mode();
  void slide_bar(int direction, bool ready);
  void open_hint();
  void start_scroll();
};

// The home layout record of the home being shown: the player's own, or the
// visited rescuer's during a visit.
int shown_home_record();

}  // namespace home
