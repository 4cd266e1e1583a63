#pragma once
#include <map>
#include <string>

#include "frame/boton_list.h"
#include "frame/owner.h"
#include "online/festival_descriptions.h"
#include "online/festival_join.h"
#include "online/nexus_request_answer.h"
#include "online/scroll_list.h"

namespace online {

// The festival screen over the home menu: the registered festivals newest
// first, a festival's description with Join, the event list of a joined
// festival and each event's description (time left, points, a special
// battle with Fight, the results with Take). It joins festivals through
// the team choice, fetches their events, starts special battles and takes
// prizes; it remembers the festival and event last opened so that coming
// back from a battle shows them again. Closing answers `valueToMenu` to
// its opener.
class FestivalScreen : public frame::Owner, public frame::ListOwner {
 public:
  ZL_KIND(FestivalScreen)

  // Rows of both lists: 64 GUI units apart, the first at y 172, three
  // fully visible between the clip limits.
  static constexpr double kRowStep = scroll_list::kRowStep;
  static constexpr double kFirstRowY = scroll_list::kFirstRowY;
  static constexpr double kClipTop = scroll_list::kClipTop;
  static constexpr double kClipBottom = scroll_list::kClipBottom;
  // The panel: 286 units either side of the centre, from y 70 to 414.
  static constexpr double kPanelHalfWidth = 286;
  static constexpr double kPanelTop = 70;
  static constexpr double kPanelBottom = 414;
  // Where the description's button (Join, Fight or Take) stands.
  static constexpr double kButtonY = 390;
  // Pauses (units of 1/60 s) after an answer before the next view shows.
  static constexpr double kAnswerPause = 60;
  // Event lists older than this are fetched again on opening.
  static constexpr double kEventsStaleMinutes = 20;

  plat::InstanceId myCTRL = plat::kNoone;
  int tapback_enabled = 0;
  int detail_list = 0;  // 0 festival list, 1 event list
  int desc_screen = 0;  // 1 while a description is open
  int festival = -1;
  int event_position = -1;
  int chosen_team = -1;
  bool choosing = false;  // the team choice is up
  double request_data = -1, request_join = -1, request_events = -1;
  int n_elements = 0;
  double main_alpha = 0, list_alpha = 0, desc_alpha = 0, choice_alpha = 0;
  FestivalDescription description;
  plat::InstanceId description_button = plat::kNoone;
  plat::InstanceId confirm_button = plat::kNoone;
  std::map<int, plat::InstanceId> rows;

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_async(const plat::AsyncEvent& ev) override;
  void on_global_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;
  void forget_row(int y_list) override;

  // The list shown: "festivals" or "events"; with a description "festival"
  // or "event"; "choice" during the team choice; "waiting" while hidden.
  std::string view_name() const;
  // The drawn and target offsets of the list shown.
  double& list_offset();
  double& list_target();
  // Whether any request of the screen is awaited.
  bool waiting() const { return request_data >= 0 || request_join >= 0 || request_events >= 0; }

 private:
  using Handler = void (FestivalScreen::*)();
  struct Fade {
    double main = 0, list = 0, desc = 0, choice = 0;
    Handler then = nullptr;
  };
  void fade_to(double main, double list, double desc, double choice, Handler then);
  void step_fades();
  void run(const std::string& command);

  // Views and their commands.
  void on_main();
  void on_close();
  void on_hide();
  void on_show();
  void on_back();
  void on_quit_details();
  void on_back_show();
  void on_desc_screen();
  void on_description_shown();
  void on_load_content();
  void on_view_content();
  void on_closed();
  void select_festival(int id);
  void select_event(int position);
  bool from_hidden_row() const;

  // Rows and scrolling.
  void count_rows();
  void lay_out_rows(bool opening);
  void drop_rows();
  void scroll_row_into_view(int position);
  void clamp_target();

  // The join flow, the event list and the answers.
  void on_join();
  void on_show_teams();
  void on_choice_shown();
  void on_select_team(int team);
  void on_choose_team();
  void on_cancel_choose();
  void fetch_events();
  void take_answer(FestivalOrder order, const WebAnswer& answer);
  void answer_failed(FestivalOrder order, FailureClass failure, const ServerAnswer& answer);
  void message(const FailureTexts& texts);
  void after_pause(const std::string& command);

  // Special battles and prizes.
  void on_go_fight();
  void on_take_prize();

  // Drawing.
  void draw_lists() const;
  void draw_description() const;
  void draw_mission() const;
  void draw_results() const;
  void draw_choice() const;

  Fade fade_;
  bool fading_ = false;
  bool tracking_ = false;
  double last_pointer_y_ = 0, press_y_ = 0;
  double release_x_ = 0, release_y_ = 0;
  bool drag_ended_ = false;
  bool list_opening_ = false;
};

// Opens the festival screen over `owner`, which is answered `answer` on
// closing.
FestivalScreen* festival_screen_open(plat::InstanceId owner, const std::string& answer);

}  // namespace online
