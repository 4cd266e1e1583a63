/*
 * Plays a white flash as a three-phase state machine, advanced in on_step and drawn in
 * on_draw_gui. The team is healed at the moment of full white, and the owner is answered only
 * after the fade-out and a pause.
 */
#include "dungeon/full_healing.h"

#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/fade.h"
#include "frame/music.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr int kHealSound = 30;
// In front of every screen piece, under the loading cover.
constexpr double kFlashDepth = -90000;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

void heal_zorlet_team() {
  for (int slot = 0; slot < creatures::team_used_slots(); ++slot)
    creatures::zorlet_healing(creatures::team_member_id(slot));
}

void FX_FullHealing::on_create() { depth = kFlashDepth; }

void FX_FullHealing::on_step() {
  const double step = kFadeSpeed * frame::state().sys_speed;
  switch (phase_) {
    case Phase::FadingIn:
      alpha_ = frame::fade_up(alpha_, step);
      // Nothing below runs until the screen is fully white; the phase change then makes the sound
      // and healing happen once.
      if (alpha_ < 1) return;
      frame::sfx_play(kHealSound);
      heal_zorlet_team();
      phase_ = Phase::FadingOut;
      return;
    case Phase::FadingOut:
      alpha_ = frame::fade_down(alpha_, step);
      if (alpha_ <= 0) phase_ = Phase::Waiting;
      return;
    case Phase::Waiting:
      // Counts in time units, not steps: the 30 units last 30 steps at sys_speed 1 and 15 at
      // sys_speed 2.
      wait_ -= frame::state().sys_speed;
      if (wait_ > 0) return;
      plat::rt().destroy(this);
      frame::answer_owner(myCTRL, myValueReturn);
      return;
  }
}

void FX_FullHealing::on_draw_gui() {
  if (alpha_ <= 0) return;
  plat::draw::rect(0, 0, plat::rt().gui_width(), plat::rt().gui_height(), kWhite, alpha_);
}

}  // namespace dungeon
