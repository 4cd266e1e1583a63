#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "battle/ctrl_battle.h"
#include "battle/obj_battle_creature.h"
#include "battle/rooms.h"
#include "creatures/state.h"
#include "frame/state.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/rooms.h"
#include "tests/battle/end_fixture.h"
#include "tests/support/english_texts.h"

namespace battletest {

inline constexpr const char* kFloorRoom = "rm_GereratedLevel";

// The battle room entered over a fresh game: `team` members at level 10
// against a wave of `enemies` in a wild-monster battle.
class BattleRoomFixture : public EndFixture {
 protected:
  void SetUp() override {
    EndFixture::SetUp();
    plat::set_display_size(1920, 1080);
    testenv::load_english_texts();
    startup::register_startup_rooms();
    battle::register_battle_rooms();
    if (!plat::room_find(kFloorRoom)) plat::room_add(startup::screen_room(kFloorRoom, nullptr));
  }
  battle::CTRLBattle* enter(int team, int enemies, int fps, bool music = true) {
    frame::state().config_saving = fps == 20 ? 1 : 0;
    frame::state().config_bgm_enabled = music ? 1 : 0;
    while (creatures::state().team_zorlets < team) team_member(0, 0, 10);
    std::vector<startup::HandoverEnemy> wave;
    for (int i = 0; i < enemies; ++i) wave.push_back({startup::kEnemyZorlet, 0, 0, 0, 1, 0});
    startup::handover_set_enemies(wave);
    startup::BattleHandover& h = startup::battle_handover();
    h.battle_kind = startup::kBattleWildMonster;
    h.dg_room_from = kFloorRoom;
    // A room change an earlier case asked for happens first.
    if (!rt.pending_room().empty()) frames(1);
    rt.start_room(startup::kRoomBattle);
    fps_ = fps;
    // The controller sets the battle up on the room's first frame; the
    // intro's times count from there.
    frames(1);
    return rt.first<battle::CTRLBattle>();
  }
  double unit() const { return 60.0 / fps_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / fps_);
  }
  // Frames until `done` holds, or -1 after `limit`.
  template <class F>
  int frames_until(F done, int limit = 800) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }
  // The member choosing takes its basic attack on its remembered target.
  void choose_basic_attack(battle::CTRLBattle* c) {
    if (c->wait != battle::PumpWait::Choose) return;
    for (const char* cmd : {"mnBasicAttack", "mnDo"}) {
      c->valueReturn = plat::Value(cmd);
      c->on_user_event(10);
      frames(1);
    }
  }
  // A tap in the middle of the log strip; the release comes with the next
  // frame.
  void tap_log() {
    rt.input().pointer_move(0, 427, 440);
    rt.input().pointer_press(0, 427, 440);
    frames(1);
    rt.input().pointer_release(0, 427, 440);
  }
  // How a battle fought by taps stands: frames the present wait has lasted,
  // and whose choice it is.
  struct TapPlay {
    int waited = 0;
    int last_turn = -1;
  };
  // Each member's choice and each wait of the log is answered 20 frames
  // after it came (the log again every 20 frames), with the basic attack.
  void answer_by_taps(battle::CTRLBattle* c, TapPlay& p) {
    const bool choosing = c->wait == battle::PumpWait::Choose;
    const int turn = choosing ? c->battle.creature_turn : -1;
    const bool waits = choosing || c->wait == battle::PumpWait::Log;
    p.waited = waits && turn == p.last_turn ? p.waited + 1 : 0;
    p.last_turn = turn;
    if (p.waited == 0 || p.waited % 20 != 0) return;
    if (choosing) choose_basic_attack(c);
    else tap_log();
  }
  static bool all_coloured(const battle::CTRLBattle* c) {
    for (int s = 0; s < c->battle.n_creatures; ++s)
      if (c->figure(s) && c->figure(s)->showing_black) return false;
    return true;
  }
  plat::Runtime rt;
  int fps_ = 60;
};

}  // namespace battletest
