#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "creature_screens/tile_chooser.h"
#include "creature_screens/zorlet_button_filter.h"
#include "creature_screens/zorlet_refund.h"
#include "frame/owner.h"
#include "frame/zl_board.h"
#include "platform/sprite.h"

namespace creature_screens {

class ZorletButton;

// The Zorlet list: an overlay with every Zorlet the player owns as a grid
// of tiles four rows high, scrolled sideways, under the two tiles of the
// Zorlet team. Three tabs show all Zorlets, the eggs or the favourites. A
// tap on a tile opens its detail view; from the options panel the player
// reorders Zorlets and changes the team (ordering mode) or gives up to 20
// Zorlets away at once (release mode). Another screen may host its own
// mode in the list (item use): it opens the list with a manager kind of 0
// and a tile command, and every tap on a bright tile is handed to it.
class ZorletList : public frame::Owner, public TileChooser, public frame::KeyboardOwner {
 public:
  ZL_KIND(ZorletList)

  // What a hosted mode does with a tapped tile: the Zorlet's id and the
  // tile (the tile may be gone by the time the host looks again).
  using TileCommand = std::function<void(ZorletList& list, int zorlet, plat::InstanceId tile)>;
  // A command of a hosted mode's own (a name keyboard's answer, say): true
  // when the host took it.
  using HostCommand = std::function<bool(ZorletList& list, const std::string& command)>;
  // What a hosted mode does every frame (waiting for a tile's refresh).
  using HostStep = std::function<void(ZorletList& list)>;

  // The steps of the screen.
  static constexpr int kBuilding = -1, kBrowsing = 0, kReleasing = 1, kOrdering = 2;
  // At most this many Zorlets are given away at once.
  static constexpr int kMostPicks = 20;
  // The tabs: all Zorlets, eggs, favourites.
  static constexpr int kTabAll = 0, kTabEggs = 1, kTabFavourites = 2;
  // Commands of the team tiles (grid tiles fire their grid index).
  static constexpr int kTeamOne = -2, kTeamTwo = -3;

  // --- Set by the opener -------------------------------------------------------
  plat::InstanceId myCTRL = plat::kNoone;
  int manager_kind = -1;  // -1 the plain list, 0 a hosted mode
  int item_to_use = -1;   // the hosted item's place in the inventory lists
  TileCommand on_tile;
  HostCommand on_command;
  HostStep on_host_step;
  // The look a hosted mode gives the screen (read on its first frame).
  std::string title_text, body_text, amount_text;
  const plat::Sprite* title_icon = nullptr;
  double title_icon_frame = 0;  // the icon's frame in its sheet
  int added_filters = kNoFilter;

  // --- The grid ------------------------------------------------------------------
  int current_list = kTabAll;
  std::vector<int> zl_list_act;          // grid index -> position in the tab's list
  std::vector<char> column_made;         // per column: its tiles exist
  std::vector<plat::InstanceId> tiles;   // per grid index: its tile or none
  double x_list = 0;
  int list_size = 0;                     // the counter: Zorlets in the tab, team included

  // --- Drag and glide --------------------------------------------------------------
  double anchor_x = -1;
  double glide = 0;
  bool gliding = false;
  int hold_frames = 0;

  // --- Steps, modes and looks ----------------------------------------------------------
  int current_step = kBuilding;
  bool options_shown = false;
  std::set<int> map_remove;  // release picks: positions in the tab's list
  bool after_release = false;
  bool started = false;
  std::string counter_text;
  int panel_frame = 0;
  uint32_t backdrop = 0;
  double panel_alpha = 1, alpha = 0;
  std::string title, body;
  const plat::Sprite* shown_icon = nullptr;
  double shown_icon_frame = 0;

  // --- What the screen made ------------------------------------------------------------------
  plat::InstanceId team_tiles[2] = {plat::kNoone, plat::kNoone};
  plat::InstanceId close_button = plat::kNoone, right_button = plat::kNoone;
  std::vector<plat::InstanceId> option_buttons;
  plat::InstanceId detail_view = plat::kNoone;

  // --- Release ---------------------------------------------------------------------------
  std::vector<int> give_away_list;
  ZorletRefund offered;
  bool last_saved = true;  // both save sets of the last release written whole

  void on_create() override;
  void on_destroy() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_global_press() override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Starts the screen: the defaults, tab 0 and the fade-in.
  void open();
  // The ids of the tab's list, in order, and its container.
  std::vector<int> tab_ids() const;
  int tab_container() const;
  // The Zorlet a tile command names (grid index, or a team tile), or -1.
  int zorlet_of(int command) const;
  // The live tile a tile command names, or nullptr.
  ZorletButton* tile_of(int command) const;
  // Whether the options panel and its modes are offered (not in a hosted mode).
  bool options_enabled() const { return manager_kind != 0; }
  // Stops input, or takes it again after `units` of 1/60 s.
  void stop_input();
  void resume_input_after(double units, const std::string& then = "");
  // True once the screen fades out to be destroyed.
  bool closing() const { return closing_; }

 private:
  friend struct ZorletListModes;
  // Lifecycle and browsing.
  void first_frame();
  void run(const std::string& command);
  bool tile_command(const std::string& command);
  void rebuild_grid();
  void main_build();
  void actions();
  void show_menu();
  void close_menu();
  void actions_cancel();
  void change_list();
  void restart_list();
  void restart();
  void close();
  void hide();
  void display();
  void open_detail(int command);
  void make_team_tiles(bool choosable);
  void make_team_tile(int slot, bool choosable);
  void make_bottom_buttons(double delay, bool exit_only, const std::string& exit_command);
  void dismiss_bottom_buttons();
  void dismiss_grid_tiles();
  void tutorial_check();
  void brighten_tiles();
  void set_browsing_look();
  // The grid.
  void build_index();
  void lay_out(bool staggered);
  void make_column(int c, bool staggered);
  void dress_new_tile(ZorletButton& b, int k);
  void drag_step();
  void drag_end();
  void glide_step();
  void long_press_step();
  void tap_check();
  void tab_press(double gx);
  // Ordering mode.
  void order_toggle();
  void add_zorlet();
  void order_pick(int k);
  void order_exchange(int p1, int p2);
  void order_end_pick();
  void order_dim_for_pick(int k);
  void set_ordering_look();
  // Release mode.
  void remove_toggle();
  void remove_pick(int k);
  void remove_confirm();
  void remove_keep();
  void remove_give();
  void dim_for_release(ZorletButton& b) const;
  // Drawing.
  void draw_title(double cx) const;
  void draw_tabs(double cx) const;

  bool closing_ = false;
  bool fading_in_ = false;
  bool hiding_ = false;
  int first_pick_dim_ = 0;
  double release_gx_ = 0, release_gy_ = 0;
  std::string after_input_;
  int long_press_limit_ = 30;
};

// Opens the Zorlet list over `owner`, answered `answer` when it closes.
// With `manager_kind` 0 a hosted mode runs: no options, no long press, no
// invitation to fill the team, and each tap on a tile goes to `on_tile`.
// The host sets its look (`title_text`, `body_text`, `title_icon`,
// `amount_text`) and `added_filters` right after, before the first frame;
// it may set `on_command` and `on_host_step`, stop and resume input, hide
// the list ("mnHide") and show it again, rebuilt ("mnDisplay"), and close
// it ("mnClose", which answers `answer`).
ZorletList* zorlet_list_open(plat::InstanceId owner, const std::string& answer = "mnRestart", int manager_kind = -1,
                             ZorletList::TileCommand on_tile = {});

}  // namespace creature_screens
