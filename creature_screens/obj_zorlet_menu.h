#pragma once
#include <string>
#include <vector>

#include "creature_screens/tile_chooser.h"
#include "frame/owner.h"

namespace creature_screens {

// The creature hub: an overlay over the home, the world map or a dungeon
// floor with the Zorlet team as two tiles under the title and six menu
// tiles below (settings, notifications, the player's card, the Zorldex,
// items, the Zorlet list). It fades out while one of its screens is open
// and fades in again, rebuilt, when that screen answers. A tap on empty
// space closes it, answering its opener with `valueToMenu`.
class objZorletMenu : public frame::Owner, public TileChooser {
 public:
  ZL_KIND(objZorletMenu)

  // Frame timer of the look after a release.
  static constexpr int kTapCheckTimer = 1;
  // A tap closes the hub only below the status bar (GUI y above kTopBand)
  // and outside the band of the team tiles: GUI y above kTeamBandBottom or
  // more than kTeamBandHalfWidth from the screen's centre.
  static constexpr double kTopBand = 70;
  static constexpr double kTeamBandBottom = 160;
  static constexpr double kTeamBandHalfWidth = 310;

  // The opening controller, whether a tap outside may close the hub, and
  // the hub's own opacity.
  plat::InstanceId myCTRL = plat::kNoone;
  int tapback_enabled = 1;
  double alpha = 0;
  // The two team tiles, the close button and the notification button (its
  // badge is drawn by the notification service).
  plat::InstanceId team_tiles[2] = {plat::kNoone, plat::kNoone};
  plat::InstanceId close_button = plat::kNoone;
  plat::InstanceId bnotif_p_ = plat::kNoone;
  // The Zorlet ids the detail view swipes through: none, so the view cycles
  // through the team alone.
  std::vector<int> empty_list;

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Makes the team tiles, fades in and replays the remembered command.
  void open();
  // True once the hub fades out to be destroyed.
  bool closing() const { return phase_ == Phase::Closing; }
  // True while the hub is faded out or fading out for one of its screens.
  bool hidden() const { return phase_ == Phase::Hiding; }

 private:
  void make_team_tiles();
  void make_close_button();
  void make_menu_tiles();
  void fade_out_for_screen();
  // Opens the detail view on the member of a team slot, cycling the team.
  void open_detail(int slot);
  void hide();
  void show_again();
  void close();

  enum class Phase { FadingIn, Open, Hiding, Closing };
  Phase phase_ = Phase::FadingIn;
  double release_gui_x_ = 0, release_gui_y_ = 0;
};

// Opens the creature hub over `owner`, answered `answer` ("mnRestart" home,
// "mnZLClose" map/dungeon) on closing.
objZorletMenu* zorlet_menu_open(plat::InstanceId owner, const std::string& answer = "mnRestart");

}  // namespace creature_screens
