// The controller's start: the slots' figures and panels, the background,
// and the intro (white flash, enemies entering, colours, bar slide-in).
#include <cmath>

#include "battle/battle_bg.h"
#include "battle/battle_end.h"
#include "battle/battle_setup.h"
#include "battle/ctrl_battle.h"
#include "battle/monster_table.h"
#include "battle/obj_battle_camera.h"
#include "battle/obj_battle_creature.h"
#include "creatures/sprite_sets.h"
#include "creatures/zorlet_record.h"
#include "frame/asset_registry.h"
#include "frame/loading_screen.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"

namespace battle {

namespace {

// Stand offsets from the room's centre by a side's size: one, or two.
constexpr StandPlace kSingle{96, 172};
constexpr StandPlace kPair[2] = {{65, 154}, {118, 190}};
// Enemies wait here (from the room's right edge) until they jump in.
constexpr double kArrivalInset = 72;
constexpr double kArrivalY = 170;
constexpr double kEnterSpeed = 12;
// Intro waits, in units.
constexpr double kFlashDelay = 30;
constexpr double kMusicOffDelay = 60;
constexpr double kIntroLimit = 120;
constexpr double kBarDelay = 15;
constexpr double kFlashStep = 0.1;

// Positions beyond the second reuse the two pair places in turn.
StandPlace offset(int position, int side_size) { return side_size <= 1 ? kSingle : kPair[position % 2]; }

// An absent id and an id without a sprite both fall back to the placeholder; the shadow in
// make_figure has no such fallback.
const plat::Sprite* pose_image(int id) {
  const plat::Sprite* s = id == creatures::kNoSprite ? nullptr : frame::sprite_by_number(id);
  return s ? s : plat::sprite("spr_zorlet_placeholder");
}

int shadow_of(const Fighter& f) {
  if (f.monster) return monster_get_shadow(plat::Value(f.kind));
  return creatures::zorletkind_get_shadow(plat::Value(f.kind), plat::Value(f.stage), plat::Value(f.version));
}

void arm_units(plat::InstanceId id, int alarm, double units) {
  frame::set_alarm(id, alarm, units, frame::kAlarmEventFamily, alarm, "");
}

// Scales a per-step change by the game speed, so a fade covers more per step when the speed is
// higher.
double f() { return frame::state().sys_speed; }

}  // namespace

// A record is asked first, then the monster table, then the kind with its stage and version. Entry
// 0 serves as the icon; entries 1 to 4 are the poses make_figure takes.
creatures::SpriteSet fighter_sprites(const Fighter& f) {
  if (f.zorlet_id >= 0) return creatures::zorlet_get_sprites(f.zorlet_id);
  if (f.monster) return monster_get_sprites(plat::Value(f.kind));
  return creatures::zorletkind_get_sprites(plat::Value(f.kind), plat::Value(f.stage), plat::Value(f.version));
}

// Slots count from the outside in. In a team of two, slot 0 gets offset {118, 190} and slot 1 gets
// {65, 154}, nearer the centre and higher up.
StandPlace team_place(int slot, int team, double room_width) {
  const StandPlace o = offset(team - 1 - slot, team);
  return {room_width / 2 - o.x, o.y};
}

// Enemies count from the centre outwards, so enemy 0 of two stands 65 to the right and enemy 1
// stands 118.
StandPlace enemy_place(int i, int wave, double room_width) {
  const StandPlace o = offset(i, wave);
  return {room_width / 2 + o.x, o.y};
}

// For a team of two, slot 0 is at (-30, 65) and slot 1 at (-2, 25): the later slot is higher and
// further right.
StandPlace team_panel_place(int slot, int team) { return {-30.0 + 28 * slot, 25.0 + 40 * (team - slot - 1)}; }

// For a wave of two, enemy 0 is 341.5 from the right edge at y 25 and enemy 1 is 313.5 from it at
// y 65.
StandPlace enemy_panel_place(int i, int wave, double gui_width) {
  return {gui_width - 313.5 - 28 * (wave - i - 1), 25.0 + 40 * i};
}

void CTRLBattle::on_create() {
  creature.fill(plat::kNoone);
  cursor.fill(plat::kNoone);
  status.fill(plat::kNoone);
  ok = 0;
  p_move = 1;
  moving = 0;
  // Custom event 10 runs this as a command, and the first "mnMain" is what starts the battle.
  valueReturn = plat::Value("mnMain");
  // The set-up runs on the room's first frame, once every service of the
  // room has been made.
  alarm[kIntroPollTimer] = 1;
}

void CTRLBattle::set_up() {
  if (!battle_setup(battle)) {
    // No enemy or no hatched member: no battle, and nothing has changed.
    startup::BattleHandover& h = startup::battle_handover();
    h.dg_chara_bresult = startup::kBattleResultNone;
    last_battle() = BattleSummary{};
    plat::log_line("battle: nothing to fight, back to " + h.dg_room_from);
    // Tells intro_poll to stop, so no intro runs while the room changes.
    wait = PumpWait::Done;
    if (!h.dg_room_from.empty()) plat::rt().goto_room(h.dg_room_from);
    return;
  }
  entry_cover_ = frame::loading_screen_enter(id);
  frame::state().image_alpha_loading_bg = 0;
  // make_panel converts GUI places through the camera's frame, so the camera is centred before any
  // panel is made.
  frame::set_camera_abs(kRoomWidth / 2.0);
  frame::set_camera_instant();
  plat::rt().create<BattleBG>(0, 0);
  camera = plat::rt().create<objBattleCamera>(0, 0)->id;
  labels = info_bar_labels();
  arm_units(id, kWhiteFlashAlarm, kFlashDelay);
  arm_units(id, kEnemiesEnterAlarm, kFlashDelay);
  arm_units(id, kMusicOffAlarm, kMusicOffDelay);
  arm_units(id, kIntroLimitAlarm, kIntroLimit);
  make_team();
  make_wave();
}

objBattleCreature* CTRLBattle::make_figure(const Fighter& fi, StandPlace at) {
  auto* c = plat::rt().create<objBattleCreature>(at.x, at.y);
  const creatures::SpriteSet set = fighter_sprites(fi);
  c->sp_normal = pose_image(set[1]);
  c->sp_eyes = pose_image(set[2]);
  c->sp_damage = pose_image(set[3]);
  c->sp_attack = pose_image(set[4]);
  c->shadow_sprite = frame::sprite_by_number(shadow_of(fi));
  c->battle_id = fi.slot;
  c->myCTRL = id;
  // The sign drives more than the facing: dodging and leaving the field take their direction from
  // it too.
  c->b_xs = c->def_b_xs = fi.side == kSideTeam ? 1 : -1;
  c->fx_enabled = fi.crystal;
  // The slot's panel carries the same value, so figure and panel both name the same target, such
  // as "mnCreatureSelect3" for slot 3.
  c->valueReturn = plat::Value("mnCreatureSelect" + std::to_string(fi.slot));
  c->set_paralysed(fi.paralysis);
  c->is_poisoned = fi.poison;
  c->is_sleeping = fi.sleep;
  c->is_stressed = fi.confusion;
  c->alarm[objBattleCreature::kFadeInTimer] = 1;
  c->on_user_event(objBattleCreature::kNormalPoseEvent);
  // A later wave reuses the enemy slots, and its ids and home places overwrite the earlier ones
  // here.
  creature[static_cast<size_t>(fi.slot)] = c->id;
  home[static_cast<size_t>(fi.slot)] = at;
  return c;
}

void CTRLBattle::make_panel(const Fighter& fi, StandPlace gui_at) {
  // The panel lives in room coordinates. With view_x 100 and gui_ratio 0.5, GUI x 40 becomes 100 +
  // 40 * 0.5 = 120.
  const frame::CameraFrame cam = frame::camera_frame();
  auto* p = plat::rt().create<ZorletBattleStatus>(cam.view_x + gui_at.x * cam.gui_ratio,
                                                  cam.view_y + gui_at.y * cam.gui_ratio);
  p->myCTRL = id;
  p->battle_id = fi.slot;
  p->zl_id = fi.zorlet_id;
  p->zl_name = fi.panel_name.empty() ? fi.name : fi.panel_name;
  p->hp_is_public = fi.side == kSideTeam ? 1 : 0;
  p->valueReturn = plat::Value("mnCreatureSelect" + std::to_string(fi.slot));
  status[static_cast<size_t>(fi.slot)] = p->id;
  // Comes after the id is stored, because refresh_panel finds the panel through status.
  refresh_panel(fi.slot);
}

void panel_show_fighter(ZorletBattleStatus& p, const Fighter& fi) {
  std::string lv = frame::system_string_get("s_lv_short");
  if (const size_t at = lv.find("%LEVEL%"); at != std::string::npos) lv.replace(at, 7, std::to_string(fi.level));
  p.str_lv = lv;
  p.level_up_available = fi.level < kMaxLevel ? 1 : 0;
  p.HP = fi.hp;
  p.maxHP = fi.max_hp;
  p.AP = fi.ap;
  p.maxAP = fi.max_ap;
  p.EXP = fi.exp;
  // A maximum of zero or less becomes 1, so a share of EXP in maxEXP has a usable divisor.
  p.maxEXP = fi.max_exp > 0 ? fi.max_exp : 1;
  p.typeZL = fi.type;
  // Tags in panel order: confusion, poison, sleep, paralysis, mute, pain,
  // manipulation.
  const bool on[ZorletBattleStatus::kStatusCount] = {fi.confusion, fi.poison, fi.sleep,        fi.paralysis,
                                                     fi.mute,      fi.pain,   fi.manipulation};
  for (int i = 0; i < ZorletBattleStatus::kStatusCount; ++i) p.status_enabled[static_cast<size_t>(i)] = on[i] ? 1 : 0;
  // Both events follow the assignments, so whatever they work out sees the new values.
  p.on_user_event(9);
  p.on_user_event(10);
}

void CTRLBattle::refresh_panel(int slot) {
  ZorletBattleStatus* p = panel(slot);
  // panel() has already turned away negative slots, so only the upper end is checked against the
  // fighters.
  if (!p || slot >= static_cast<int>(battle.fighters.size())) return;
  const Fighter& fi = battle.fighters[static_cast<size_t>(slot)];
  panel_show_fighter(*p, fi);
  // The figure repeats four of the panel's states, so both are brought up to date together.
  if (objBattleCreature* c = figure(slot)) {
    c->set_paralysed(fi.paralysis);
    c->is_poisoned = fi.poison;
    c->is_sleeping = fi.sleep;
    c->is_stressed = fi.confusion;
  }
}

void CTRLBattle::make_team() {
  for (int s = 0; s < battle.team_count; ++s) {
    const Fighter& fi = battle.fighters[static_cast<size_t>(s)];
    make_figure(fi, team_place(s, battle.team_count, kRoomWidth));
    make_panel(fi, team_panel_place(s, battle.team_count));
  }
}

// The wave's enemies start as silhouettes at the arrival spot.
void CTRLBattle::make_wave() {
  // Enemies hold the slots after the team: with two members and three creatures, the wave is one
  // enemy at index 2.
  const int wave = battle.n_creatures - battle.team_count;
  for (int i = 0; i < wave; ++i) {
    const Fighter& fi = battle.fighters[static_cast<size_t>(battle.team_count + i)];
    objBattleCreature* c = make_figure(fi, enemy_place(i, wave, kRoomWidth));
    c->showing_black = true;
    // make_figure has stored the battle place as home; moving the figure only now gives
    // enemies_enter a distance to jump.
    c->x = kRoomWidth - kArrivalInset;
    c->y = kArrivalY;
    make_panel(fi, enemy_panel_place(i, wave, plat::rt().gui_width()));
  }
}

// Until the graphics are loaded this only arms itself again and the white stays. After that a
// speed of 1 takes off 0.1 a step, about ten steps from full white, and at zero the alarm stops.
void CTRLBattle::white_flash_step() {
  if (do_appear) white_alpha = std::max(0.0, white_alpha - kFlashStep * f());
  if (white_alpha > 0) alarm[kWhiteFlashAlarm] = 1;
}

void CTRLBattle::enemies_enter() {
  // Tries again until "mnGraphLoaded" sets do_appear, so the entrance is not played behind the
  // loading screen.
  if (!do_appear) {
    alarm[kEnemiesEnterAlarm] = 1;
    return;
  }
  for (int s = 0; s < battle.n_creatures; ++s)
    if (objBattleCreature* c = figure(s); c && c->showing_black)
      c->jump_to(home[static_cast<size_t>(s)].x, home[static_cast<size_t>(s)].y, kEnterSpeed);
}

// Sets the battle up on its first run, then polls until kIntroEndEvent sets ready_to_qui_black.
// Only then do the silhouettes take their colours, and the bar follows 15 units later.
void CTRLBattle::intro_poll() {
  if (!set_up_) {
    set_up_ = true;
    set_up();
  }
  // set_up found nothing to fight, so the timer is not armed again.
  if (wait == PumpWait::Done) return;
  if (!ready_to_qui_black) {
    alarm[kIntroPollTimer] = 1;
    return;
  }
  for (int s = 0; s < battle.n_creatures; ++s)
    if (objBattleCreature* c = figure(s)) c->showing_black = false;
  arm_units(id, kBarInIntroTimer, kBarDelay);
}

}  // namespace battle
