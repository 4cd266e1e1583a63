#pragma once
#include <array>
#include <string>

#include "frame/boton.h"
#include "frame/owner.h"
#include "platform/sprite.h"

namespace frame {

// Where the keyboard draws its parts: x from the GUI's centre line, y from
// its top, in GUI units. The header band holds the title, the name field
// (the text guide, drawn from its left edge) holds the name and its
// cursor, and the count of characters left stands beyond the field.
struct ZLBoardLayout {
  double guide_x = -175, guide_y = 145;
  double name_x = -160, name_y = 140;
  double cursor_y = 137;
  // The title is shrunk, if it must be, to stay inside the header band.
  double title_x = -165, title_y = 50, title_max_width = 400;
  double count_x = 250, count_y = 163;
  double picture_x = -240, picture_y = 119;
  double album_x = -127, album_y = 109;
  // The description starts further right for kind 0, past the album icon.
  double desc_x_kind0 = -105, desc_x = -165, desc_y = 110;
  double desc_sep = 32, desc_width = 320;
  // Space kept between the cursor and the end of the name field.
  double field_margin = 8;
};
inline constexpr ZLBoardLayout kZLBoardLayout{};

// The widest the name may be drawn: from its start to the end of the name
// field, less the cursor and a margin (`guide` is the text guide sprite).
double zlboard_name_max_width(const plat::Sprite* guide, double cursor_width);

// An owner of the name keyboard: the accepted name arrives here just
// before the keyboard fades out and answers its command.
class KeyboardOwner {
 public:
  virtual ~KeyboardOwner() = default;
  std::string keyboard_return;
};

// The name keyboard, the only way the player types: a full-GUI overlay
// with a title, a description, an icon, the name being typed with a
// blinking cursor and the count of characters left, three rows of letter
// keys and the erase and enter buttons. A name has 3 to 12 characters:
// a capital first letter, lower-case letters after it and single hyphens
// between them. It closes only through enter, answering its owner with the
// name (`keyboard_return`) and then `valueToReturn`.
class ZLBoard : public Owner {
 public:
  ZL_KIND(ZLBoard)

  static constexpr int maxCharacters = 12;
  static constexpr int minCharacters = 3;
  static constexpr std::array<const char*, 3> kKeyRows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM-"};

  // Set by the creator right after creating the keyboard.
  plat::InstanceId myCTRL = plat::kNoone;
  std::string valueToReturn = "none";
  std::string default_string;
  const plat::Sprite* icon = nullptr;  // nullptr: no picture
  std::string str_desc;
  // False keeps the icon on its starting frame (one frame of a sheet of
  // pictures, such as an avatar's portrait).
  bool icon_animated = true;
  int zl_board_kind = 0;  // 0 name a Zorlet, 1 the player's alias, 2 rename a Zorlet

  // Own state.
  std::string current_string;
  int full_delete = 0;
  std::string str_show;
  bool cursor_shown = true;
  double opacity = 0;
  double icon_scale = 0.5, icon_offset = 0;
  double icon_speed = 0.2;
  double icon_frame = 0;
  plat::InstanceId bt_erase = plat::kNoone;
  plat::InstanceId bt_enter = plat::kNoone;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  // Custom event 10: "mnStart", "mnErase", "mnEnter" or a key's letter.
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Length of the name in characters.
  int length() const;
  bool closing() const { return phase_ == Phase::Closing; }

 private:
  void build();
  void fit_icon();
  void start();
  void type(const std::string& letter);
  void erase();
  void enter();
  void apply_button_rule();
  void cursor_stop();
  void cursor_restart();
  void draw_texts(double h) const;
  void draw_icon(double h) const;

  enum class Phase { Created, Built, FadingIn, Ready, Closing };
  Phase phase_ = Phase::Created;
};

// A letter key of the name keyboard. It rises into place, then follows its
// own touch point (one of four), so several keys can be held at once with
// several fingers; on the release of its point over it, it types its letter.
class ZLBoardKey : public Boton {
 public:
  ZL_KIND(ZLBoardKey)

  std::string key_character;
  int touch = -1;  // the touch point followed, -1 none
  double place_y = 0;

  // Places the key for `board` at its resting GUI point; it starts 50
  // units lower and invisible.
  void setup(const ZLBoard& board, const std::string& letter, double gx, double gy);

  void on_step() override;
  // The base's primary-pointer handling is replaced by the polling.
  void on_press() override {}
  void on_global_hold() override {}
  void on_global_release() override {}
  void on_draw_gui() override;

 protected:
  void appear_step() override;
  void vanish_step() override;

 private:
  void poll_touch();
  void follow_touch();
  bool touch_on_key(int point) const;
  bool may_start_press() const;
};

// True while a name keyboard exists in the room.
bool name_keyboard_open();

}  // namespace frame
