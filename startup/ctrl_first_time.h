#pragma once
#include <vector>

#include "frame/owner.h"
#include "frame/zl_board.h"
#include "startup/intro_panel.h"

namespace startup {

// The first-run introduction: a leader talks, the player picks an avatar,
// types a name and picks the starter Zorlet, receives the starting
// currencies and the starter egg, and the game saves and moves to the home.
// A player who already has a team goes to the home at once.
class CTRL_FirstTime : public frame::Owner, public frame::KeyboardOwner {
 public:
  ZL_KIND(CTRL_FirstTime)

  // Soft alarms (units of 1/60 s) and the frame timer of the sequence.
  static constexpr int kLiftAlarm = 0;
  static constexpr int kWelcomeAlarm = 1;
  static constexpr int kNameTalkAlarm = 2;
  static constexpr int kGreetTimer = 3;
  static constexpr int kGiftsAlarm = 4;
  static constexpr int kSaveAlarm = 9;

  int check_talk = 0;
  plat::InstanceId bok = plat::kNoone;
  int zorlet_chosen = -1;
  IntroPanel panel;

  plat::InstanceId leader = plat::kNoone;
  plat::InstanceId dialog = plat::kNoone;
  plat::InstanceId cover = plat::kNoone;
  // The six starter figures (none when no figure maker is connected).
  std::vector<plat::InstanceId> starters;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  // The introduction proper, once the saved game and the texts are in.
  void begin();
  void set_scene();
  void talk(int first_line, int last_line, const std::string& answer);
  void follow_talk();
  void open_avatar_panel();
  void open_starter_panel();
  void choose(plat::InstanceId button, const std::string& ok_command);
  void close_panel(int alarm_id);
  void give_starting_currencies();
  void save_and_leave();
};

// The number a choice command ends with ("mnCharaSelect7" gives 7); -1 when
// it ends in no digit.
int choice_number(const std::string& command);

// The first line of the third talk with the player's name in it.
std::string greeting_line(const std::string& rescuer);

}  // namespace startup
