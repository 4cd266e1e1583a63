#pragma once
#include <string>

#include "frame/camera_twin.h"
#include "platform/instance.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace frame {

// Sound effects of the widgets.
constexpr int kSfxTapClick = 3;
constexpr int kSfxButtonClick = 5;
constexpr int kSfxSoftClick = 6;

// The button base: drawn on the GUI layer, it fades and slides into view,
// starts a press when the primary pointer goes down on its hit area (a
// room-space twin of where it is seen), fires its command into its owner
// when that press is released inside it, and vanishes when dismissed
// (custom event 10). Every button kind of the game is a child.
class Boton : public plat::Instance, public CameraTwin {
 public:
  ZL_KIND(Boton)

  Boton() { image_speed = 0; }

  // --- Fields of the protocol and the base (see the kinds for theirs) ----
  plat::InstanceId myCTRL = plat::kNoone;
  double gui_x = 0, gui_y = 0, orig_x = 0;
  double gui_x_diff = 0, gui_y_diff = 0;
  double fact_fx = 0;
  const plat::Sprite* sp = nullptr;
  const plat::Sprite* ico = nullptr;
  double icon_scale_but = 1;
  double icon_scale = 0.5;
  double ico_x = 34;
  int notif_enabled = 0;
  double opacity = 0;
  double alpha_factor = 1;
  double alpha_factor_list = 1;
  int ok = 0;
  int select = 0;
  int current_in = 0;
  int perma = 0;
  int id_buton_sys = -1;
  int MessageOwned = 0;
  int bot_sfx1 = kSfxTapClick;
  int bot_sfx2 = kSfxButtonClick;
  int index_buton = 0, index_buton_lateral = 0, selind = 0, fromTeam = 0;
  double side = 1;  // +1, or -1 to mirror the kinds that mirror

  // The command this button sends.
  std::string command() const { return valueReturn.str(); }
  int button_frame() const { return static_cast<int>(image_index); }
  void set_button_frame(int f) { image_index = f; }

  // --- Life cycle ------------------------------------------------------------
  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Puts the hit area where the button is seen at rest.
  virtual void place_hit_area();
  void camera_twin_update(const CameraFrame& cam) override;

  // May a press start now (every test of the base, in order)?
  bool press_allowed() const;
  // Called when deselect_buttons cancels this button's press.
  virtual void on_deselect();

  // Shows the button ready on the spot (kinds that accept an immediate start).
  void start_appearing_now();
  bool appearing() const { return phase_ == Phase::Appearing; }
  bool vanishing() const { return phase_ == Phase::Vanishing; }

 protected:
  // One step of the appearance and of the vanishing; kinds that zoom or
  // only fade replace them.
  virtual void appear_step();
  virtual void vanish_step();
  // The drawn opacity (kinds multiply their own factors in).
  virtual double drawn_alpha() const { return opacity * alpha_factor; }
  void fire();
  void start_appearing() { phase_ = Phase::Appearing; }
  void finish_appearing();

  enum class Phase { Waiting, Appearing, Ready, Vanishing };
  Phase phase_ = Phase::Waiting;
  int64_t dismissed_frame_ = -1;
};

// Makes a button of kind T for `owner`, as every constructor of the family
// does: back sprite (its mask unless the kind has its own), icon, resting
// position, slide, delayed appearance. With `immediate` a delay of 0 or
// less shows the button ready on the spot.
void button_setup(Boton& b, plat::InstanceId owner, double x, double y, double side, const plat::Sprite* back,
                  const plat::Sprite* icon, double slide, const std::string& command, double delay, bool immediate);
template <class T>
T* make_button(plat::InstanceId owner, double x, double y, double side, const plat::Sprite* back,
               const plat::Sprite* icon, double slide, const std::string& command, double delay, bool immediate) {
  T* b = plat::rt().create<T>(x, y);
  button_setup(*b, owner, x, y, side, back, icon, slide, command, delay, immediate);
  return b;
}

// The plain button and its menu-column variant; the owner is `owner`.
Boton* boton_new(plat::InstanceId owner, double x, double y, double side, const plat::Sprite* icon, double slide,
                 const std::string& command, double delay);
Boton* boton_mm_new(plat::InstanceId owner, double x, double y, double side, const plat::Sprite* icon, double slide,
                    const std::string& command, double delay);

// Cancels every press in progress (a press that became a drag).
void deselect_buttons();
// Makes a button the remembered highlight of its group.
void set_button_selected(plat::InstanceId button);
void set_button_selected_ext(int group, plat::InstanceId button);
// Dismisses every button of an owner (all buttons when owner is -1).
void dismiss_buttons(plat::InstanceId owner = plat::kNoone);

}  // namespace frame
