#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "creature_screens/tile_chooser.h"
#include "frame/owner.h"
#include "online/rescuer_card_opening.h"
#include "online/rescuer_card_buttons.h"
#include "online/rescuer_card_values.h"
#include "platform/async.h"

#include <nlohmann/json_fwd.hpp>

namespace online {

// The rescuer card: an overlay with one rescuer's profile (portrait, name,
// rescuer points, counters, floor record, coins or festival points, likes),
// the rescuer's team as two Zorlet tiles, four option buttons (visit, add
// friend, fight, talk), a like button and a close button. It shows the
// player, another player (from the server or the cached record) or an NPC
// rescuer of a floor. Closing answers the opener with `valueToMenu`.
class objCharacterInfoMenu : public frame::Owner, public creature_screens::TileChooser {
 public:
  ZL_KIND(objCharacterInfoMenu)

  // Custom events: the load step, the show step, the start of a prepared
  // battle.
  static constexpr int kLoadEvent = 13;
  static constexpr int kShowEvent = 14;
  static constexpr int kBattleEvent = 15;
  // Frame timers: the look after a release, the show step after an answer,
  // the battle after its preparation.
  static constexpr int kTapCheckTimer = 1;
  static constexpr int kShowTimer = 2;
  static constexpr int kBattleTimer = 3;
  static constexpr double kAnswerDelayUnits = 60;
  // A tap closes the card only below the status bar and outside the header
  // box (GUI y up to kHeaderBottom, within kHeaderHalfWidth of the centre).
  static constexpr double kTopBand = 70;
  static constexpr double kHeaderBottom = 160;
  static constexpr double kHeaderHalfWidth = 310;

  // --- Set by the opener ----------------------------------------------------
  plat::InstanceId myCTRL = plat::kNoone;
  int chara_kind = 2;
  double chara_id = -1;
  plat::InstanceId id_player = plat::kNoone;
  int battle_enabled = 0;
  int notif_id = -1;
  double notif_battle_id = -1;
  int battle_is_revenged = 1;
  int battle_result_status = -1;

  // --- Shown -----------------------------------------------------------------
  CardValues shown;
  double alpha = 0;
  double points = 0;
  std::string str_playtime, str_record, str_points;
  bool portrait_set = false;

  // --- Requests and what the card made ---------------------------------------
  double orequest_id_data = -1;
  double orequest_prepare = -1;
  std::array<plat::InstanceId, kOptionButtons> option_buttons{};
  plat::InstanceId like_button = plat::kNoone;
  plat::InstanceId close_button = plat::kNoone;
  std::array<plat::InstanceId, 2> team_tiles{};

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_async(const plat::AsyncEvent& ev) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Whether this is the player's own card.
  bool own_card() const;
  // What the buttons are made from.
  CardButtonState button_state() const;
  // The floor rescuer the card was opened for, if it is still there.
  bool opened_for_floor_rescuer() const;

  enum class Phase { Created, Loading, FadingIn, Shown, Hidden, Closing };
  Phase phase() const { return phase_; }

 private:
  void load();
  void show();
  void take_own_local_values();
  void compose_texts();
  void on_data_answer(const plat::AsyncEvent& ev);
  void take_data_answer(const nlohmann::json& fields);
  void fail_and_close(const std::string& header, const std::string& body);

  void make_team_tiles();
  void make_close_button();
  void make_options();
  void hide();
  void show_again();
  void close();
  void tap_outside_check();

  // Actions.
  void like();
  void visit();
  void visit_go();
  void talk();
  void fight();
  void on_prepare_answer(const plat::AsyncEvent& ev);
  void mark_floor_rescuer_fought();
  void start_battle();

  void draw_header(double cx, double a) const;
  void draw_counters(double cx, double a) const;

  Phase phase_ = Phase::Created;
  double release_gui_x_ = 0, release_gui_y_ = 0;
};

// Opens the card as an opener tells it and runs its load step.
objCharacterInfoMenu* rescuer_card_open(const CardOpening& opening);

}  // namespace online
