#pragma once
#include <string>

#include "dungeon/map_controller.h"
#include "platform/instance.h"

namespace dungeon {

// The world map's controller in rm_Map1. It puts the avatar where it last
// stood, scrolls and alternates the backgrounds, fades in the world plate
// with the exploration percentage, plays the discoveries of newly opened
// areas one by one, runs the growth check of the Zorlet team, then shows
// the main buttons, the area buttons and the area bar. A tap on a place
// walks the avatar there; a tap on its own area opens the area panel (or
// the shop). It opens the creature hub and the map menu, pans with a drag,
// and leaves for the home, the shop or a dungeon floor. Whichever way the
// room ends it keeps the avatar's area and saves the main set.
class CTRLMap : public MapController {
 public:
  ZL_KIND(CTRLMap)

  // Soft alarms.
  static constexpr int kStartAlarm = 0;
  static constexpr int kBackdropAlarm = 1;
  static constexpr int kCeremonyAlarm = 2;
  // Frame timers of the one-frame-later steps.
  static constexpr int kPlaceAvatarTimer = 3;
  static constexpr int kNextDiscoveryTimer = 4;
  // Custom event of the growth check.
  static constexpr int kGrowthCheckEvent = 15;

  // Units of 1/60 s of the timed steps.
  static constexpr double kStartUnits = 20;
  static constexpr double kCeremonyUnits = 45;
  static constexpr double kBackdropUnits = 30;
  // The plate's fade-in per unit.
  static constexpr double kPlateFade = 0.05;
  // GUI units a press moves before it pans the map.
  static constexpr double kDragSlop = 15;
  // The cloud layer's drift per unit and its wrap.
  static constexpr double kCloudDrift = 0.16;
  static constexpr double kCloudWrap = 700;
  // Room left free above notification pop-ups while the bars show.
  static constexpr double kNotifSpace = 56;

  int intro_id_area = -1;   // the area whose discovery is due next
  int follow_chara = 0;     // the camera follows the walking avatar
  int info_display = 0;     // the world plate is drawn
  std::string str_current_progress;  // the exploration percentage text
  std::string str_world, str_world_name;
  // The area bar's texts and icon, also read by the area panel.
  std::string str_zone_level, str_zone_kind, str_zone_name;
  std::string icon_zone;
  plat::InstanceId button_notify = plat::kNoone;  // the creatures button
  plat::InstanceId cover = plat::kNoone;          // the entry loading screen
  plat::InstanceId area_bar = plat::kNoone;
  double plate_alpha = 0;
  int plate_fading = 0;
  int grow_target = -1;     // the Zorlet whose ceremony is due
  bool drag_tracked = false;
  double drag_x = 0;        // the finger's GUI x of the last drag step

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

  // The area the avatar stands on (or walks to).
  int avatar_area() const;

 private:
  using Handler = void (CTRLMap::*)();
  static Handler handler_of(const std::string& command);

  void place_avatar();
  void store_avatar_area();
  void scroll_backdrops();
  void fade_plate_in();
  void look_for_discovery();
  void check_growth();
  void fill_area_texts();
  void walk_or_open(int area);
  void hide_map();
  void leave_for(const char* room, bool save);

  // The commands.
  void on_graph_loaded();
  void on_discover_area();
  void on_new_area_done();
  void on_check_grow();
  void on_main();
  void on_display_map();
  void on_zone_info();
  void on_zorlets();
  void on_options();
  void on_close_overlay();
  void on_refuge();
  void on_refuge_go();
  void on_store_go();
  void on_dungeon_go();
};

// The decoration the map keeps at the top of its room: no behaviour.
class objTopInfo : public plat::Instance {
 public:
  ZL_KIND(objTopInfo)
};

}  // namespace dungeon
