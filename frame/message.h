#pragma once
#include <cstdint>
#include <string>

#include "frame/owner.h"
#include "platform/sprite.h"

namespace frame {

// A creature slot of a message box: a frame with a Zorlet's icon (or the
// egg, or a placeholder) and an optional level badge.
class DisplayerZL : public plat::Instance {
 public:
  ZL_KIND(DisplayerZL)
  const plat::Sprite* ico = nullptr;
  std::string str;
  int display_kind = 0;  // 1: a black silhouette
  double opacity = 0;
  double gui_x = 0, gui_y = 0;
  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  bool closing_ = false;
};

// The information box: it dims the GUI, opens with a bounce, shows a header
// and a body, offers OK and, once it has faded out, answers its owner.
class Message : public Owner {
 public:
  ZL_KIND(Message)

  Message() { valueReturn = plat::Value("mnMain"); ok = 0; }

  plat::InstanceId myCTRL = plat::kNoone;
  std::string str_header, str_body, valueID_ok;
  std::string sub_text;
  uint32_t c_subcolor = 0;
  int map_look = -1;
  int n_elements = 0;
  int myResult = 0;
  plat::InstanceId bt_ok = plat::kNoone;
  double box_scale = 0.2, box_alpha = 0, text_alpha = 0;
  double gui_x = 0, gui_y = 0;

  void on_create() override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  bool closing() const { return phase_ == Phase::Closing; }

 protected:
  virtual void make_buttons();
  virtual void make_slots();
  virtual std::string answer() const { return valueID_ok; }
  void dismiss_own_buttons();
  void start_closing(int result);
  DisplayerZL* make_slot(int i, double top);

  enum class Phase { Growing, Settling, Text, Open, Closing };
  Phase phase_ = Phase::Growing;
};

// The two-answer box: OK at the bottom right, NO at the bottom left, an
// optional sub-text and optional creature slots from `sharing_list`.
class MessageChoice : public Message {
 public:
  ZL_KIND(MessageChoice)
  std::string str_bt_ok, str_bt_no, valueID_no;
  const plat::Sprite* bt_sp_ok = nullptr;
  const plat::Sprite* bt_sp_no = nullptr;
  const plat::Sprite* bt_bg_ok = nullptr;
  const plat::Sprite* bt_bg_no = nullptr;
  int list_kind = -1;
  plat::InstanceId bt_no = plat::kNoone;

 protected:
  void make_buttons() override;
  void make_slots() override;
  std::string answer() const override { return myResult == 1 ? valueID_ok : valueID_no; }
};

bool message_box_exists();

Message* message_new(plat::InstanceId owner, const std::string& header, const std::string& body,
                     const std::string& command);
Message* message_zorletlist_new(plat::InstanceId owner, const std::string& header, const std::string& body,
                                const std::string& command, int map);
MessageChoice* message_choice_new(plat::InstanceId owner, const std::string& header, const std::string& body,
                                  const std::string& ok_text, const std::string& ok_command, const std::string& no_text,
                                  const std::string& no_command, const plat::Sprite* ok_icon,
                                  const plat::Sprite* no_icon, int slot_count, int list_kind,
                                  const std::string& sub_text, const plat::Sprite* ok_back,
                                  const plat::Sprite* no_back);

}  // namespace frame
