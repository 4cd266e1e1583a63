#pragma once
#include "battle/status_figure.h"
#include "platform/instance.h"

// One combatant's figure on the battle field: shadow, idle loop with
// blinking, the pose the battle gives it, jumps with an arc, the silhouette
// of an arriving enemy, the crystal look and sparkles of a crystal enemy,
// the turn glow of the member choosing, the pulse of a highlighted target
// and the white flash of a hit. A tap sends its command to the battle
// controller.

namespace battle {

// The figure's arc and jump, as pure numbers.
struct JumpArc {
  double from_x = 0, from_y = 0;
  double to_x = 0, to_y = 0;
  double speed = 0;
  // Direction of travel in degrees (counter-clockwise, 0 to the right).
  double dir = 0;
  double distance = 0;
  // Height change per unit while rising or falling.
  double step = 0;
};

// Sets up a jump from (x, y) to (to_x, to_y) at `speed` units per unit.
JumpArc jump_arc(double x, double y, double to_x, double to_y, double speed);

// The figure. The builder sets the poses, facing, slot and command.
class objBattleCreature : public StatusFigure {
 public:
  ZL_KIND(objBattleCreature)
  // Idle animation speed, in frames per unit.
  static constexpr double kIdleSpeed = 0.1925;
  // A paralysed figure idles at this share of its speed.
  static constexpr double kParalysedShare = 0.15;
  // Units of a hit flash and of each half of the turn-glow blink.
  static constexpr double kFlashUnits = 10;
  static constexpr double kGlowUnits = 10;
  // Opacity of the white copy for a hit flash and for the turn glow.
  static constexpr double kFlashAlpha = 0.9;
  static constexpr double kGlowAlpha = 0.4;
  // Without the crystal look's effect, the tint over the pose at this share
  // of the body's opacity.
  static constexpr double kTintShare = 0.85;
  // Units between a crystal figure's sparkles (the first as many after
  // its creation).
  static constexpr double kSparkleUnits = 20;
  // Frame timers: fade-in, selection pulse start.
  static constexpr int kFadeInTimer = 0;
  static constexpr int kPulseTimer = 1;
  // Soft alarms: hit flash end, turn-glow toggle, sparkles.
  static constexpr int kFlashAlarm = 2;
  static constexpr int kGlowAlarm = 3;
  static constexpr int kSparkleAlarm = 4;
  // Custom events: jump, hit flash, normal pose.
  static constexpr int kJumpEvent = 0;
  static constexpr int kFlashEvent = 1;
  static constexpr int kNormalPoseEvent = 11;

  // Pose images; `pose` is the one drawn now.
  const plat::Sprite* sp_eyes = nullptr;
  const plat::Sprite* sp_damage = nullptr;
  const plat::Sprite* sp_attack = nullptr;
  const plat::Sprite* pose = nullptr;
  const plat::Sprite* shadow_sprite = nullptr;
  // Facing now and at home: +1 right, -1 left (drawn mirrored).
  double b_xs = 1, def_b_xs = 1;
  int battle_id = -1;
  bool showing_black = false;
  // The crystal look and sparkles (crystal enemies), set by the builder.
  bool fx_enabled = false;
  // The crystal tint and the effects' availability, taken at creation.
  uint32_t c_tone = 0;
  bool battleFX_shader = false;
  bool blend_shader = false;
  // The sparkles stopped for good (the look was off when they were due).
  bool sparkles_over = false;
  bool myTurn = false;
  bool battle_selected = false;
  bool damageFX = false;
  // The jump command's inputs and its state.
  double jump_xto = 0, jump_yto = 0, jump_speed = 0;
  bool toDie = false;
  bool jumping = false;
  double y_diff = 0;
  double r_image_speed = kIdleSpeed, or_image_speed = kIdleSpeed;
  // The lasting statuses (is_poisoned, is_sleeping, is_stressed) and the
  // normal image are the status figure's, read by the particle emitter.
  // Anchor of an attack's damage box.
  double battle_t_x = 0, battle_t_y = 0;
  // The controller that takes the tap; "none" in valueReturn is inert.
  plat::InstanceId myCTRL = plat::kNoone;
  bool select = false;
  // Selection pulse factor and direction; the turn glow's on phase.
  double pulse = 1;
  int pulse_dir = 0;
  bool glow_on = true;
  // The emitter of its status particles, made with it and gone with it.
  plat::InstanceId emitter = plat::kNoone;

  // The figure faces the way it is drawn mirrored.
  double facing() const override { return b_xs < 0 ? -1 : 1; }

  void on_create() override;
  void on_destroy() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_press() override;
  void on_global_release() override;
  void on_pointer_leave() override { select = false; }
  void on_user_event(int n) override;
  void on_draw() override;

  // Starts a jump to (x, y) at `speed`.
  void jump_to(double to_x, double to_y, double speed, bool to_die = false);
  // Sets the idle speed for a paralysed or healthy figure.
  void set_paralysed(bool paralysed);
  // The opacity the white copy is drawn with now, 0 for none.
  double white_alpha() const;
  // The crystal colour in use now: 0 or 1.
  static int crystal_tint();

 private:
  void step_jump(double factor);
  void step_idle(double factor);
  void step_pulse(double factor);
  void sparkle();
  void draw_body(double by, double body) const;
  JumpArc arc_;
};


}  // namespace battle
