#pragma once
#include <array>
#include <string>
#include <vector>

#include "frame/boton_list.h"
#include "frame/owner.h"
#include "home/store_trader.h"
#include "platform/sprite.h"

namespace home {

// The shop's controller in rm_Store: the catalogue in three tabs as a
// scrolled column of rows, the info panel of the selected row, the close
// and buy buttons, the purchase window, and the greeting and goodbye of
// the trader around a visit. It leaves only for the world map, writing the
// main save set first.
class CTRL_Store : public frame::Owner, public frame::ListOwner {
 public:
  ZL_KIND(CTRL_Store)

  // The list's column and band, in GUI units.
  static constexpr double kListX = 204;
  static constexpr double kListTop = 204;
  static constexpr double kRowPitch = 56;
  static constexpr double kLimitTop = kListTop - 8.4;
  static constexpr double kLimitBottom = kListTop + 196;
  static constexpr int kRowsShown = 4;
  // The tab strip: presses left of kTabRight between the two y bounds.
  static constexpr double kTabRight = 60, kTabTop = 222, kTabBottom = 342, kTabPitch = 40;
  // The trader's place and the camera's offset while the shop is open.
  static constexpr double kTraderY = 120;
  static constexpr double kOpenCameraOffset = -80;
  // Soft alarm of the greeting and the units it waits after the graphics.
  static constexpr int kGreetingAlarm = 2;
  static constexpr double kGreetingUnits = 20;
  // Frame timer of the release check, one frame after a release.
  static constexpr int kReleaseTimer = 1;
  static constexpr int kMusicTrack = 21;

  // The catalogue, in catalogue order.
  int selling_list = -1;
  int it_list_price = -1;
  int selling_list_kind = -1;
  int selling_list_amount = -1;

  int current_list = 0;          // the tab
  std::vector<int> it_list_act;  // catalogue positions the tab shows
  int n_elements = 0;
  int selected_item = 0;
  double y_list = 0, target_y = 0;
  std::vector<plat::InstanceId> itm_ins;
  bool fx_enabled = true;  // the next layout slides rows in
  bool tutorial_pending = false;

  // The info panel.
  std::string info_name, info_desc, info_price, info_held;
  uint32_t info_price_color = 0xFFFFFF;
  bool info_coin = true;
  const plat::Sprite* info_icon = nullptr;
  int info_icon_frame = 0;
  double info_alpha = 0, info_dx = -100;
  bool info_shown = false;

  plat::InstanceId bbuy = plat::kNoone;
  plat::InstanceId cover = plat::kNoone;
  plat::InstanceId preview = plat::kNoone;   // the style preview
  plat::InstanceId backdrop = plat::kNoone;  // the dark backdrop of tab 2
  plat::InstanceId shade = plat::kNoone;     // the side shade
  plat::InstanceId bubble = plat::kNoone;

  // The keeper and the scene he played on entry (-1 before his greeting).
  StoreTrader trader;
  int scene_played = -1;

  // Scrolling.
  bool anchored = false;
  double anchor_y = 0, last_y = 0;

  void on_create() override;
  void on_room_end() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_global_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_draw() override {}
  void on_draw_gui() override;
  void forget_row(int y_list) override;

  // The catalogue entry at position `pos` of the four lists.
  struct Entry {
    int id = -1, kind = -1, amount = -1;
    double price = 0;
  };
  Entry entry(int pos) const;
  // The entry of the selected row (id -1 with no row).
  Entry selected_entry() const;
  // The room's horizontal centre.
  static double room_centre();

 private:
  using Handler = void (CTRL_Store::*)();
  static Handler handler_of(const std::string& command);

  // Lists and rows.
  void rebuild_list();
  void lay_out();
  void make_row(int i);
  void dismiss_rows();
  void press_row(int i);
  bool wide_buttons_shown() const;
  void follow_drag(double gui_y);
  void end_drag();

  // Panels, previews, tutorial.
  void update_info();
  void show_style_preview(int style);
  void fade_previews();
  void make_backdrop_for_tab();
  void show_bubble();
  void close_bubbles();
  void step_info_panel();

  // The trader: where it is made, greets, says goodbye and hears of the
  // shop's events.
  void trader_create();
  void trader_greet();
  void trader_goodbye();
  void trader_tell_bought(bool home_style);
  void trader_tell_tab(int tab);
  void trader_tell_drag_start();

  // The commands.
  void on_graph_loaded();
  void on_start_store();
  void on_actions();
  void on_change_list();
  void on_restart_list2();
  void on_restart_list();
  void on_buy();
  void on_bought();
  void on_close();
  void on_exit_room();
  void on_exit_room_go();
};

}  // namespace home
