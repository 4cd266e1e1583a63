#pragma once
#include <string>
#include <vector>

#include "dungeon/area_stats.h"
#include "dungeon/map_overlay.h"
#include "platform/sprite.h"

namespace dungeon {

// One line of the area panel's text: a label on the left with an optional
// value on the right, an orange heading, a wrapped paragraph or the green
// completion mark. `text` and `value` are shown as they stand.
struct AreaPanelLine {
  enum class Look { LabelValue, Heading, Paragraph, Completed };
  Look look = Look::LabelValue;
  std::string text;
  std::string value;
};

// The area panel over the world map: for the avatar's area it shows the
// dungeon's statistics with its habitat list, the description of a fight
// with its rewards, or a locked area's hint. "mnGo" enters the dungeon
// through the map (a loading cover that answers it "mnDungeonGo") or
// fills the battle hand-over with the area's fight and starts the battle
// transition. A plain tap outside the panel closes it and answers the
// opener with `valueToMenu`; a drag never does.
class AreaPanel : public MapOverlay {
 public:
  ZL_KIND(AreaPanel)

  // GUI units at the top (the status bar) where a tap never closes, and
  // the panel's own area: up to this GUI y, this far either side of the
  // centre.
  static constexpr double kTopBand = 40;
  static constexpr double kPanelBottom = 406;
  static constexpr double kPanelHalfWidth = 190;

  // The area shown and its kind (-1 while it is locked).
  int current_world = 0;
  int current_area = 0;
  int place_kind = -1;
  // The area bar's texts and icon of the area.
  std::string str_zone_level, str_zone_kind, str_zone_name;
  const plat::Sprite* icon_zone = nullptr;
  // A dungeon's statistics; whether a fight area's fight has been won.
  DungeonStats stats;
  int egg_is_gottten = 0;
  // The lines of the layout, top to bottom.
  std::vector<AreaPanelLine> lines;

  // The handlers: custom event 0 (the layout's texts) and the commands
  // (custom event 10).
  void on_create() override;
  void on_user_event(int n) override;
  void on_draw_gui() override;

  // The icon map of the open habitat list (-1 when none).
  int habitat_map() const { return habitat_map_; }

 private:
  bool area_locked() const;
  void prepare();
  void prepare_dungeon();
  void prepare_fight();
  void prepare_locked();
  void make_buttons();
  void show_habitat();
  void close_habitat();
  void go();
  void start_fight();
  void on_opened() override { send_command("mnMain"); }
  bool outside(double gui_x, double gui_y) const override;
  void draw_lines(double left, double right, double top) const;

  int habitat_map_ = -1;
};

// Opens the area panel over `owner` for `area` of `world`; answered `answer` ("mnZLClose") on closing.
AreaPanel* area_panel_open(plat::InstanceId owner, int world, int area, const std::string& answer = "mnZLClose");

}  // namespace dungeon
