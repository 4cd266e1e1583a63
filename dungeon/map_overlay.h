#pragma once
#include "frame/owner.h"

namespace dungeon {

// What the world map's overlays share: they fade in over the map (sliding
// in when they have a slide), are opened once opaque, look one frame after
// every release whether it was a plain tap outside them, which closes
// them, and on closing fade out and answer their opener `valueToMenu`.
// The map keeps its input off meanwhile.
class MapOverlay : public frame::Owner {
 public:
  ZL_KIND(MapOverlay)

  // The frame timer of the look after a release.
  static constexpr int kTapCheckTimer = 1;

  // The opener, whether a tap outside may close, the opacity, and the
  // horizontal offset of the slide with its speed (GUI units per unit,
  // leftwards; 0 for none).
  plat::InstanceId myCTRL = plat::kNoone;
  int tapback_enabled = 1;
  double alpha = 0;
  double slide_x = 0;
  double slide_speed = 0;

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_global_release() override;
  void on_draw() override {}

  // True once the overlay fades out.
  bool closing() const { return phase_ == Phase::Closing; }

 protected:
  // Runs once the overlay is opaque.
  virtual void on_opened() = 0;
  // Whether a plain tap at this GUI point lies outside the overlay.
  virtual bool outside(double gui_x, double gui_y) const = 0;
  // What a plain tap outside does: it closes the overlay.
  virtual void on_tap_outside() { close(); }
  // Dismisses the buttons, stops taking input, fades out and answers the
  // opener.
  void close();
  // Fades out and goes without answering (it leaves for another screen).
  void fade_away();
  // Keeps the overlay as it is until the room changes.
  void stay_until_room_ends() { phase_ = Phase::Staying; }
  bool taking_commands() const { return phase_ == Phase::FadingIn || phase_ == Phase::Open; }
  // The backdrop over the whole GUI at its share of the opacity.
  void draw_backdrop() const;

 private:
  enum class Phase { FadingIn, Open, Staying, Closing };
  Phase phase_ = Phase::FadingIn;
  double release_gui_x_ = 0, release_gui_y_ = 0;
};

}  // namespace dungeon
