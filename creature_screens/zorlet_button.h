#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "creature_screens/zorlet_button_filter.h"
#include "frame/boton.h"
#include "platform/value.h"

namespace creature_screens {

// The wide tile that stands for one Zorlet in a row or a grid: icon, name,
// favourite star and, by its bar mode, the level or statuses with HP and AP
// bars, an egg's hatch cost against the player's magma gems, or a hunger
// bar. It may stand for a member of another rescuer's team, be dimmed by a
// filter, or be an empty slot that may invite filling.
class ZorletButton : public frame::Boton {
 public:
  ZL_KIND(ZorletButton)

  // Full lengths of the bars, in the bar images' own pixels.
  static constexpr double kHpFull = 342, kApFull = 66, kLongFull = 425;

  // One bar's fill now, the fill it is heading for and its end highlight.
  struct Bar {
    double fill = 0, target = 0;
    bool glow = false;
  };

  // --- Set by the builders ---------------------------------------------------
  int zl_show_kind = 0;  // 0 an owned Zorlet, 1 another rescuer's team member
  double zl_id = -1;     // the Zorlet id, or the member index
  int isVoid = 0;
  int sole_to_join = 0;
  int filter_kind = kNoFilter;
  int mover = 0;
  int x_list = 0;

  // --- Shown values ----------------------------------------------------------
  int zl_kind = -1, zl_stage = 0, zl_version = 0, zl_level = 1;
  double HP = 0, maxHP = 1, AP = 0, maxAP = 1;
  std::array<int, kStatusSlots> status_enabled{};
  const plat::Sprite* zl_icon = nullptr;
  std::string zl_name, str_lv;
  double hatch_cost = 1;
  double food_time = 0;
  int favourite = 0;
  int bar_kind = 0;  // 0 stats, 1 hatch cost, 2 hunger, 3 stats (filter 9)

  // --- Bars and texts --------------------------------------------------------
  Bar hp_bar, ap_bar, long_bar;
  std::string long_text;  // the cost number or the hunger text
  uint32_t long_text_color = 0xFFFFFF;

  // --- Status cycle and press state ------------------------------------------
  std::vector<int> status_list;
  int status_shown = 0;
  bool chosen_pressed = false;  // a press that began on a chosen tile
  int sync_done = 1;

  // The text at the level's place: the status in turn, else the level.
  std::string level_place_text() const;
  bool shows_status() const { return !status_list.empty(); }
  bool is_egg() const { return zl_stage < 0; }
  bool ready() const { return ok == 1 && phase_ == Phase::Ready; }

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_deselect() override;
  void on_draw_gui() override;

  // Dims the tile when its filter rules the Zorlet out (owned Zorlets only).
  void apply_filter();

 private:
  void load(bool refresh);
  void load_owned(bool refresh);
  void load_other();
  void set_up_statuses();
  void aim_bars();
  void set_bars();
  void refresh_step();
  bool press_conditions() const;
  void fire_tile(bool dragging);
  void draw_contents(double x, double y, double a) const;
  void draw_stat_bars(double x, double y, double a) const;
  void draw_long_bar(double x, double y, double a, const char* icon) const;

  bool refreshing_ = false;
  bool pressed_ = false;
};

// A tile of the player's Zorlet at `position` of the id list `list` (an
// empty slot for a position below 0) for `owner`. It slides in from the
// left (slide +1) or the right (-1) by half the slide image's width after
// `delay` units, or stands ready at once for a delay of 0 or less.
ZorletButton* boton_zorlet_new(plat::InstanceId owner, double x, double y, const plat::Sprite* slide_image,
                               int position, double slide, const plat::Value& command, double delay, int list,
                               int filter);
// A tile of member 0 or 1 of the visited rescuer's team (an empty slot for
// a member below 0).
ZorletButton* boton_zorlet_other_new(plat::InstanceId owner, double x, double y, const plat::Sprite* slide_image,
                                     int member, double slide, const plat::Value& command, double delay);

// The hunger bar's fill and its text for `hours` since the last meal.
double hunger_bar_fill(double hours);
std::string hunger_text(double hours);

}  // namespace creature_screens
