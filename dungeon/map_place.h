#pragma once
#include <string>

#include "platform/instance.h"

namespace dungeon {

// A place on the world map standing for one area: shown, shown only as a
// locked neighbour (through its area button's lock), or removed at room
// start; tapped, it sends its command "lv<area>" to the map controller;
// it floats its area button `diff_button` room units above itself, and
// plays the area's discovery. The kinds below differ only in their look
// and in that height.
class MapPlaceDisplay : public plat::Instance {
 public:
  ZL_KIND(MapPlaceDisplay)

  // The area (-1 until set_map_area gives it one).
  int myArea = -1;
  plat::InstanceId myCTRL = plat::kNoone;
  // Its area button, -1 when none.
  plat::InstanceId myButton = plat::kNoone;
  // 1: its area is locked but joins an open one; the place is not drawn.
  int display_locked = 0;
  // Press state: pressed on this place, and the finger still on it.
  int select = 0;
  int ready = 0;

  // How high above the place its area button floats, in room units.
  virtual double diff_button() const { return 0; }

  void on_create() override;
  void on_room_start() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  // 0: show the area button ("displayMap"); 1: play the discovery when
  // this place's area is the one being discovered.
  void on_user_event(int n) override;
  // "area": the room data's set_map_area.
  void set_field(const std::string& name, const plat::Value& value) override;

  // Whether the discovery's fade-in is under way.
  bool fading_in() const { return fading_in_; }

 protected:
  // The place's picture.
  virtual const char* look() const { return "spr_map_place_plain"; }

 private:
  bool controller_takes_taps() const;
  void show_button();
  void start_discovery();
  bool fading_in_ = false;
};

// The places of the five other kinds.
class MapPlace_Explore : public MapPlaceDisplay {
 public:
  ZL_KIND(MapPlace_Explore)
  double diff_button() const override { return 10; }

 protected:
  const char* look() const override { return "spr_map_place_explore"; }
};
class MapPlace_ExploreStar : public MapPlaceDisplay {
 public:
  ZL_KIND(MapPlace_ExploreStar)
  double diff_button() const override { return 30; }

 protected:
  const char* look() const override { return "spr_map_place_explore_star"; }
};
class MapPlace_Lair : public MapPlaceDisplay {
 public:
  ZL_KIND(MapPlace_Lair)
  double diff_button() const override { return 8; }

 protected:
  const char* look() const override { return "spr_map_place_lair"; }
};
class MapPlace_Puzzle : public MapPlaceDisplay {
 public:
  ZL_KIND(MapPlace_Puzzle)
  double diff_button() const override { return 16; }

 protected:
  const char* look() const override { return "spr_map_place_puzzle"; }
};
class PlaceMini_Boss1 : public MapPlaceDisplay {
 public:
  ZL_KIND(PlaceMini_Boss1)
  double diff_button() const override { return 19; }

 protected:
  const char* look() const override { return "spr_map_place_boss"; }
};

// Gives a place its area: its command becomes "lv<area>".
void set_map_area(MapPlaceDisplay& place, int area);

// The room's place of an area, or nullptr when the room has none.
MapPlaceDisplay* map_place_of(int area);

// Clears the press state of every place (a press that became a drag).
void map_places_deselect();

}  // namespace dungeon
