#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_choice.h"
#include "battle/menu_pages.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "platform/runtime.h"
#include "tests/battle/battle_flow_test.h"
#include "tests/battle/choice_host_fake.h"
#include "tests/battle/gui_look_room.h"
#include "tests/support/english_texts.h"

// A battle set up from the fixtures with its first choice asked for, an
// action choice over a recording host, and a look room for its buttons.
class ChoiceTest : public BattleFlowTest {
 protected:
  void SetUp() override {
    BattleFlowTest::SetUp();
    testenv::load_english_texts();
    battletest::enter_look_room(rt, "rm_choice_test");
  }

  // Sets up `members` team members against enemies of these levels, with
  // flight allowed or not; the menu opens when `open` is set.
  void start(int members, const std::vector<int>& enemies, bool open = true, int flee_enabled = 1) {
    startup::battle_handover().battle_flee_enabled = flee_enabled;
    host = std::make_unique<battletest::FakeChoiceHost>(battle(members, enemies));
    host->own = rt.create<battletest::ChoiceOwner>(0, 0);
    choice = std::make_unique<battle::BattleChoice>(*host);
    host->own->choice = choice.get();
    battle::battle_start(host->state);
    if (open) choice->open_menu();
  }

  battle::BattleState& s() { return host->state; }
  battle::Fighter& fighter(int slot) { return s().fighters[static_cast<size_t>(slot)]; }
  battle::ChoiceState& st() { return choice->st; }
  battle::TargetCard& card() { return host->shown.card; }
  battle::InfoBarContent& info() { return host->shown.info; }

  // Sends a command as a button of the owner would.
  void send(const std::string& cmd) { host->own->send_command(cmd); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
  }

  frame::Boton* button(const std::string& cmd) { return battletest::live_button(host->own->id, cmd); }

  // Lets the buttons finish appearing, then taps the owner's button with
  // that command where it is seen; false when there is none.
  bool tap(const std::string& cmd) {
    frames(40);
    return battletest::tap_button(rt, host->own->id, cmd, [this] { frames(1); });
  }

  // The owner's hexagon buttons, left to right.
  std::vector<frame::BotonHex*> cells() {
    std::vector<frame::BotonHex*> out;
    rt.each<frame::BotonHex>([&](frame::BotonHex& b) {
      if (b.myCTRL == host->own->id && !b.vanishing()) out.push_back(&b);
    });
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->gui_x < b->gui_x; });
    return out;
  }

  plat::Runtime rt;
  std::unique_ptr<battletest::FakeChoiceHost> host;
  std::unique_ptr<battle::BattleChoice> choice;
};
