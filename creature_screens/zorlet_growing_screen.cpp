/*
 * Plays the growth of one Zorlet as a chain of timers, per-frame effects and two answers from the
 * log. Each step counts the timers down and fire starts what is due; flags such as fast_swell then
 * keep an effect moving in on_step until it ends and arms the next timer. The Zorlet itself is
 * changed in grow, behind the full flash, where the figure is rebuilt. The last timer sets ending,
 * and on_step then calls finish to clean up and answer the owner.
 */
#include "creature_screens/zorlet_growing_screen.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "battle/battle_log_widget.h"
#include "battle/fx_dust.h"
#include "creature_screens/obj_pet.h"
#include "creature_screens/pet_builders.h"
#include "creature_screens/screen_backdrop.h"
#include "creature_screens/zorldex_particle_generator.h"
#include "creature_screens/zorldex_sparks.h"
#include "creature_screens/zorlet_growing_screen_rune.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "frame/fade.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/overlays.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// The ceremony draws in front of the screen that opened it; the figure
// and sparkles just in front of its backdrop.
constexpr double kDepth = -8000, kBackdropDepth = -600, kFigureDepth = kBackdropDepth - 2;
constexpr double kPlaceTop = 167, kRuneRise = 24;
constexpr int kRunesPerWave = 5;
constexpr double kRuneSpacing = 72, kWaveTurn = 10;
// Counted from the first answer, the waves come at units 1, 6, 11 and so on to 521 for the 105th;
// the empty tick at 526 arms the stretch's end for 556, and the swell starts at 586.
constexpr double kWaveUnits = 5, kWhitenUnits = 60, kStretchEndUnits = 30, kSwellUnits = 30;
constexpr double kSoundUnits = 30, kGrowUnits = 60, kMessageUnits = 245, kTapReadyUnits = 5, kEndUnits = 30;
// The two growth rates are shares of the natural scale added per unit: the stretch, from unit 60
// to 556, adds about 496 * 0.0017 = 0.84 of it.
constexpr double kStretchRate = 0.0017, kSwellRate = 0.5, kSink = 7, kFlashUp = 0.1, kFlashDown = 0.05;
// The ellipse the dust of the stretch starts on, and its speed toward the
// centre.
constexpr double kDustHalfWidth = 200, kDustHalfHeight = 48, kDustBaseSpeed = 2, kDustSpread = 10;
constexpr double kBurstDustSpeed = 5;
constexpr int kSfxGrowth = 18, kSfxCharge = 19;
constexpr int kTalkEvent = 8;
constexpr double kOff = std::numeric_limits<double>::infinity();

// The burst of dust at the growth, from the figure's centre.
struct Offset {
  double dx, dy;
};
constexpr Offset kBurstDust[] = {{-24, -24}, {24, -24}, {-14, -32}, {14, -32}, {-14, -8}, {14, -8}};

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// In degrees; the y difference is negated because screen y grows downward, so a target straight
// above gives 90.
double direction_to(double from_x, double from_y, double to_x, double to_y) {
  return std::atan2(-(to_y - from_y), to_x - from_x) * 180.0 / std::numbers::pi;
}

battle::FX_Dust* dust_new(double x, double y, double direction, double speed) {
  auto* d = plat::rt().create<battle::FX_Dust>(x, y, kFigureDepth - 1);
  d->direction = direction;
  d->speed = speed;
  return d;
}

}  // namespace

// carry is nonzero only while run_timers fires, so a timer armed from an effect or an answer gets
// its full length.
void ZorletGrowingScreen::arm(Timer timer, double units) { due[static_cast<size_t>(timer)] = units + carry; }

// With frames of 2 units a wave timer armed at 5 reads 3, 1, -1; it fires with carry -1 and is
// armed again at 4, which keeps the average at 5. The outer loop repeats because a long frame can
// leave a newly armed timer already due.
void ZorletGrowingScreen::run_timers(double f) {
  for (double& d : due) d -= f;
  for (bool fired = true; fired && !ending;) {
    fired = false;
    for (size_t t = 0; t < due.size() && !ending; ++t) {
      if (due[t] > 0 || std::isinf(due[t])) continue;
      carry = due[t];
      // Disarmed before fire runs, since fire may arm this same timer again, as a rune wave does.
      due[t] = -kOff;
      fire(static_cast<Timer>(t));
      carry = 0;
      fired = true;
    }
  }
}

// A zero entry would count as due on the first step. This must run before start, whose armed timer
// it would wipe.
void ZorletGrowingScreen::on_create() { due.fill(-kOff); }

void ZorletGrowingScreen::start() {
  auto& r = plat::rt();
  const auto& v = r.view();
  previous_track = frame::state().bgm_index;
  frame::bgm_stop();
  flash = 0;
  centre_x = v.x + v.w / 2;
  centre_y = v.y + kPlaceTop;
  auto* b = r.create<frame::objBackgroundViewer>(centre_x, v.y, kBackdropDepth);
  place_backdrop(*b, plat::sprite("spr_zorldex_backdrop"), centre_x);
  backdrop = b->id;
  sparkle_field_create(centre_x, v.y, kBackdropDepth - 1);
  auto* l = r.create<battle::ui::BattleLog>(0, 0, kDepth - 1);
  l->myCTRL = id;
  log = l->id;
  arm(kFigureTimer, 1);
}

void ZorletGrowingScreen::make_figure() {
  objPet* p = pet_create_object(id, centre_x, centre_y, zorlet_id, "none");
  // Forces one facing whatever sign the new pet has; the stretch adds shares of this negative
  // scale, so the figure widens without flipping.
  p->image_xscale = -std::fabs(p->image_xscale);
  p->depth = kFigureDepth;
  p->is_stressed = p->is_sleeping = p->is_poisoned = 0;
  natural_xscale = p->image_xscale;
  natural_yscale = p->image_yscale;
  figure = p->id;
}

void ZorletGrowingScreen::fire(Timer timer) {
  objPet* p = plat::rt().get<objPet>(figure);
  switch (timer) {
    case kFigureTimer:
      make_figure();
      battle::ui::log_add(log,
                          battle::log_line("s_zorlet_charging_grow", {{"%ZORLETNAME%", creatures::zorlet_get_name(zorlet_id)}}),
                          battle::Step::GrowTapped, true);
      break;
    case kWaveTimer: rune_wave(); break;
    case kWhitenTimer:
      if (p) p->stage_growing = 1;
      slow_stretch = true;
      break;
    case kStretchEndTimer:
      slow_stretch = false;
      arm(kSwellTimer, kSwellUnits);
      break;
    case kSwellTimer: fast_swell = true; break;
    case kSoundTimer: frame::sfx_play(kSfxGrowth); break;
    case kGrowTimer: grow(); break;
    case kFanfareTimer:
      frame::bgm_play(frame::kTrackFanfare);
      arm(kTapReadyTimer, kTapReadyUnits);
      break;
    case kTapReadyTimer:
      if (auto* l = battle::ui::log_checked(log)) l->model.ok = true;
      break;
    // Only a flag, because finish destroys this object while run_timers would still be walking
    // due.
    case kEndTimer: ending = true; break;
    default: break;
  }
}

// Five runes 72 apart make a full 360, and each wave is turned 10 further back: -10, 62, 134, 206,
// 278, then -20, 52 and so on.
void ZorletGrowingScreen::rune_wave() {
  if (waves_left <= 0) {
    arm(kStretchEndTimer, kStretchEndUnits);
    return;
  }
  --waves_left;
  rune_offset -= kWaveTurn;
  const double w = plat::rt().view().w, ry = centre_y - kRuneRise;
  for (int k = 0; k < kRunesPerWave; ++k) growing_rune_new(centre_x, ry, w, kRuneSpacing * k + rune_offset, kFigureDepth);
  if (slow_stretch) dust_toward_centre();
  arm(kWaveTimer, kWaveUnits);
}

void ZorletGrowingScreen::dust_toward_centre() {
  const double a = plat::looks_random().real(360);
  const double ry = centre_y - kRuneRise;
  const double px = centre_x + kDustHalfWidth * std::cos(radians(a));
  const double py = ry - kDustHalfHeight * std::sin(radians(a));
  // Dust that starts farther out flies faster: 200 to the side gives speed 12, 48 above or below
  // gives 2.
  dust_new(px, py, direction_to(px, py, centre_x, ry), kDustBaseSpeed + std::fabs(kDustSpread * std::cos(radians(a))));
}

void ZorletGrowingScreen::on_step() {
  const double f = frame::state().sys_speed;
  run_timers(f);
  if (ending) {
    finish();
    return;
  }
  objPet* p = plat::rt().get<objPet>(figure);
  if (slow_stretch && p) {
    p->image_xscale += natural_xscale * kStretchRate * f;
    p->image_yscale += natural_yscale * kStretchRate * f;
  }
  if (fast_swell) swell_step(f);
  if (flash_falling) flash_down_step(f);
}

// The flash rises even without a figure, so the chain cannot stall here. At full white the swell
// stops, and the sound and the growth are armed from the same moment, 30 and 60 units on.
void ZorletGrowingScreen::swell_step(double f) {
  if (objPet* p = plat::rt().get<objPet>(figure)) {
    p->image_xscale += natural_xscale * kSwellRate * f;
    p->image_yscale += natural_yscale * kSwellRate * f;
    p->y += kSink * f;
  }
  flash = frame::fade_up(flash, kFlashUp * f);
  if (flash < 1) return;
  fast_swell = false;
  arm(kSoundTimer, kSoundUnits);
  arm(kGrowTimer, kGrowUnits);
}

// Runs while the flash is still full, which hides the swap. The Zorlet grows before make_figure so
// that the new figure is made from its grown state; the dust then flies outward from the runes'
// centre.
void ZorletGrowingScreen::grow() {
  auto& r = plat::rt();
  if (r.exists(figure)) r.destroy(figure);
  creatures::zorlet_grow(zorlet_id);
  make_figure();
  const double ry = centre_y - kRuneRise;
  for (const Offset& o : kBurstDust) {
    const double px = centre_x + o.dx, py = centre_y + o.dy;
    dust_new(px, py, direction_to(centre_x, ry, px, py), kBurstDustSpeed);
  }
  flash_falling = true;
}

void ZorletGrowingScreen::flash_down_step(double f) {
  flash = frame::fade_down(flash, kFlashDown * f);
  if (flash > 0) return;
  flash_falling = false;
  const int stage = creatures::zorlet_get_stage(zorlet_id);
  battle::ui::log_add_color(log,
                            battle::log_line("s_growed_up",
                                             {{"%ZORLETNAME%", creatures::zorlet_get_name(zorlet_id)},
                                              {"%STAGENAME%", frame::system_string_stage(stage)}},
                                             battle::LineColour::Orange),
                            battle::Step::GrowEnd, false);
  // No tap is taken before the fanfare has started.
  frame::stop_alarm(log, battle::ui::BattleLog::kReadyAlarm);
  if (auto* l = battle::ui::log_checked(log)) l->model.ok = false;
  // The log takes a tap again 250 units from here: 245 to the fanfare, then 5 more.
  arm(kFanfareTimer, kMessageUnits);
}

void ZorletGrowingScreen::on_user_event(int n) {
  if (n != kTalkEvent) return;
  if (logReturn == "lgGrow") {
    frame::sfx_play(kSfxCharge);
    arm(kWaveTimer, 1);
    // Whitening joins between the 12th wave, at unit 56, and the 13th, at 61.
    arm(kWhitenTimer, kWhitenUnits);
  } else if (logReturn == "lgEnd") {
    battle::ui::log_close(log);
    arm(kEndTimer, kEndUnits);
  }
}

// Generators and sparks are removed by kind, not by id, so each one alive goes. The answer reads
// this object's fields, so destroying it has to stay last.
void ZorletGrowingScreen::finish() {
  auto& r = plat::rt();
  r.each<ZorldexParticleGenerator>([&r](ZorldexParticleGenerator& g) { r.destroy(&g); });
  r.each<ZorldexSparks>([&r](ZorldexSparks& s) { r.destroy(&s); });
  if (auto* b = r.get<frame::objBackgroundViewer>(backdrop)) b->fade_out();
  if (r.exists(figure)) r.user_event(figure, 12);
  if (previous_track >= 0) frame::bgm_play(previous_track);
  frame::answer_owner(myCTRL, value_to_menu);
  r.destroy(this);
}

void ZorletGrowingScreen::on_draw_gui() {
  if (flash <= 0) return;
  auto& r = plat::rt();
  plat::draw::rect(0, 0, r.gui_width(), r.gui_height(), 0xFFFFFF, flash);
}

void growth_ceremony_open(plat::InstanceId owner, int zorlet, const std::string& answer) {
  if (creatures::zorlet_is_ready_togrow(zorlet) != 1) {
    frame::answer_owner(owner, answer);
    return;
  }
  auto* c = plat::rt().create<ZorletGrowingScreen>(0, 0, kDepth);
  c->myCTRL = owner;
  c->zorlet_id = zorlet;
  c->value_to_menu = answer;
  c->start();
}

}  // namespace creature_screens
