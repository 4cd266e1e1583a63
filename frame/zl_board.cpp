/*
 * Runs a full-screen name entry from creation to the answer given to its owner. An alarm builds
 * the keys after the creator has set the fields, a second alarm starts the fade-in, and full
 * opacity unlocks the keys. Keys and buttons send commands that arrive as custom event 10; these
 * edit the name, after which the erase and enter buttons are brought in line with it. Enter locks
 * the keyboard, hands over the name and starts the fade-out, and the owner is answered after the
 * keyboard is destroyed.
 */
#include "frame/zl_board.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/owner_answer.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_sprites_overlays.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr int kBlinkTimer = 0;
constexpr int kBuildTimer = 1;
constexpr int kFadeTimer = 2;
constexpr double kFadeStep = 0.1;
constexpr double kKeyFadeStep = 0.05;
// A key fades in over 20 steps of 0.05 and rises 2.5 in each, which makes up the drop of 50;
// change the three together.
constexpr double kKeyRise = 2.5;
constexpr double kKeyDrop = 50;
constexpr double kKeyRowsTop = 290, kKeyRowPitch = 64, kKeyMargin = 64;
constexpr double kIconBox = 55;

// What each use of the keyboard shows: its title and how fast its icon
// animates (frames per unit).
struct BoardKind {
  int kind;
  const char* title;
  double icon_speed;
};
constexpr BoardKind kBoardKinds[] = {{0, "s_name_zorlet", 0.2}, {1, "s_choose_alias", 0.1}};
constexpr BoardKind kOtherBoardKind = {2, "s_rename_zorlet", 0.2};

const BoardKind& board_kind(int kind) {
  for (const auto& k : kBoardKinds)
    if (k.kind == kind) return k;
  return kOtherBoardKind;
}

double f() { return state().sys_speed; }
int frames_per_second() { return plat::rt().room_speed(); }
int blink_frames() { return static_cast<int>(std::ceil(frames_per_second() * 0.5)); }

// Names are UTF-8: a default may hold any character.
int utf8_length(const std::string& s) {
  // Continuation bytes look like 10xxxxxx and are skipped, so "ñ", two bytes long, counts as one.
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void utf8_pop_back(std::string& s) {
  while (!s.empty() && (s.back() & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

bool ends_with_hyphen(const std::string& s) { return !s.empty() && s.back() == '-'; }

std::string with_case(const std::string& letter, bool upper) {
  std::string out = letter;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
  }
  return out;
}

bool enter_allowed(const std::string& name) {
  const int n = utf8_length(name);
  // A trailing hyphen is dropped on enter, so "Ab-" would end up too short, while "Abc-" passes
  // and becomes "Abc".
  return n >= ZLBoard::minCharacters && !(n == ZLBoard::minCharacters && ends_with_hyphen(name));
}

bool alive(plat::InstanceId id) { return id != plat::kNoone && plat::rt().exists(id); }

}  // namespace

bool name_keyboard_open() { return plat::Runtime::has_current() && plat::rt().any<ZLBoard>(); }

// --- The keyboard ------------------------------------------------------------------

void ZLBoard::on_create() {
  ok = 0;
  moving = 0;
  valueReturn = plat::Value("none");
  icon = plat::sprite(ui_sprites::kKeyboardDefaultIcon);
  cursor_shown = true;
  alarm[kBlinkTimer] = blink_frames();
  // The creator fills in the fields after this event, so the build waits for the alarm.
  alarm[kBuildTimer] = 1;
}

int ZLBoard::length() const { return utf8_length(current_string); }

void ZLBoard::on_alarm(int timer) {
  if (timer == kBlinkTimer) {
    cursor_shown = !cursor_shown;
    alarm[kBlinkTimer] = blink_frames();
  } else if (timer == kBuildTimer) {
    build();
    // Comes after the build, since the button rule must see the default name already in place.
    send_command("mnStart");
  } else if (timer == kFadeTimer && phase_ == Phase::Built) {
    phase_ = Phase::FadingIn;
  }
}

void ZLBoard::build() {
  const double W = plat::rt().gui_width();
  // One pitch serves all rows and the longest row sets it: with W 800, ten keys give 73.6.
  double pitch = W;
  for (const char* row : kKeyRows)
    pitch = std::min(pitch, (W - kKeyMargin) / static_cast<double>(std::string(row).size()));
  for (size_t r = 0; r < kKeyRows.size(); ++r) {
    const std::string row = kKeyRows[r];
    const double n = static_cast<double>(row.size());
    for (size_t j = 0; j < row.size(); ++j) {
      // Centres the row: with W 800 the ten-key row starts at 64 and the nine-key row at 100.8.
      const double gx = kKeyMargin + (W - kKeyMargin - pitch * n) / 2 + static_cast<double>(j) * pitch;
      auto* key = plat::rt().create<ZLBoardKey>(0, 0);
      key->setup(*this, std::string(1, row[j]), gx, kKeyRowsTop + kKeyRowPitch * static_cast<double>(r));
    }
  }
  current_string = default_string;
  alarm[kFadeTimer] = static_cast<int>(std::ceil(frames_per_second() * 0.33));
  fit_icon();
  phase_ = Phase::Built;
}

void ZLBoard::fit_icon() {
  if (!icon) return;
  const double w = icon->box_right() - icon->box_left() + 1;
  const double h = icon->box_bottom() - icon->box_top() + 1;
  // The tighter side decides: a visible box 110 wide and 40 high gets 55/110, or 0.5.
  icon_scale = std::min(kIconBox / h, kIconBox / w);
  // Shifts the picture so the middle of its visible box, not its origin, lands on picture_y:
  // origin 50 and a box from 10 to 49 at scale 0.5 give 10.25.
  icon_offset = icon_scale * (icon->yorigin - (icon->box_top() + icon->box_bottom()) / 2.0);
}

void ZLBoard::on_user_event(int n) {
  if (n != 10 || closing()) return;
  const std::string cmd = valueReturn.str();
  if (cmd == "mnEnter") {
    // Leaves before the button rule: the name is still valid, so the rule could make new buttons
    // for a closing keyboard.
    enter();
    return;
  }
  if (cmd == "mnStart") start();
  else if (cmd == "mnErase") erase();
  else type(cmd);
  apply_button_rule();
}

void ZLBoard::start() {
  const BoardKind& k = board_kind(zl_board_kind);
  str_show = system_string_get(k.title);
  icon_speed = k.icon_speed;
}

void ZLBoard::type(const std::string& letter) {
  const int before = length();
  const std::string c = with_case(letter, before == 0);
  if (before >= maxCharacters) return;
  if (c == "-" && (before == 0 || ends_with_hyphen(current_string))) return;
  current_string += c;
  // From now on erase takes one character; until then it clears the whole default name.
  full_delete = 1;
  if (length() >= maxCharacters) cursor_stop();
}

void ZLBoard::erase() {
  if (current_string.empty()) return;
  // Must precede the removal: afterwards the length no longer shows that the name was full and the
  // cursor stopped.
  if (length() >= maxCharacters) cursor_restart();
  if (full_delete == 1) {
    utf8_pop_back(current_string);
    return;
  }
  current_string.clear();
  full_delete = 1;
}

void ZLBoard::enter() {
  if (!enter_allowed(current_string)) return;
  if (ends_with_hyphen(current_string)) current_string.pop_back();
  // The cast gives null for an owner of another type, which then gets the answer but no name.
  if (auto* owner = dynamic_cast<KeyboardOwner*>(plat::rt().find(myCTRL))) owner->keyboard_return = current_string;
  ok = 0;
  phase_ = Phase::Closing;
  dismiss_buttons();
}

// Makes the erase button exist while the name has a character and the enter button while the name
// may be accepted. It compares the name with the stored ids, so running it again without a change
// does nothing.
void ZLBoard::apply_button_rule() {
  const double W = plat::rt().gui_width();
  const int n = length();
  if (n > 0 && !alive(bt_erase)) {
    Boton* b = boton_new(id, 40, 440, 1, plat::sprite(ui_sprites::kIconErase), 1, "mnErase", 1);
    if (const plat::Sprite* back = plat::sprite(ui_sprites::kButtonCancel)) b->sp = b->mask_index = back;
    b->depth = depth - 1;
    bt_erase = b->id;
  } else if (n == 0 && alive(bt_erase)) {
    plat::rt().user_event(bt_erase, 10);
    // Forgotten at once, so a letter typed while the old button is still leaving gets a new one.
    bt_erase = plat::kNoone;
  }
  const bool can_enter = enter_allowed(current_string);
  if (can_enter && !alive(bt_enter)) {
    Boton* b = boton_new(id, W - 40, 440, -1, plat::sprite(ui_sprites::kIconOk), -1, "mnEnter", 1);
    if (const plat::Sprite* back = plat::sprite(ui_sprites::kButtonConfirm)) b->sp = b->mask_index = back;
    b->depth = depth - 1;
    bt_enter = b->id;
  } else if (!can_enter && alive(bt_enter)) {
    plat::rt().user_event(bt_enter, 10);
    bt_enter = plat::kNoone;
  }
}

void ZLBoard::cursor_stop() {
  alarm[kBlinkTimer] = -1;
  cursor_shown = false;
}

void ZLBoard::cursor_restart() {
  // The alarm toggles the cursor, so it must be hidden now to come out shown.
  cursor_shown = false;
  alarm[kBlinkTimer] = 1;  // shows again on the next frame
}

void ZLBoard::on_step() {
  if (icon_animated) icon_frame += icon_speed * f();
  if (phase_ == Phase::FadingIn) {
    opacity = fade_up(opacity, kFadeStep * f());
    if (opacity >= 1) {
      ok = 1;
      phase_ = Phase::Ready;
    }
  } else if (phase_ == Phase::Closing) {
    opacity = fade_down(opacity, kFadeStep * f());
    if (opacity > 0) return;
    // Copied first, because members must not be read once the keyboard is destroyed.
    const plat::InstanceId owner = myCTRL;
    const std::string answer = valueToReturn;
    plat::rt().destroy(this);
    answer_owner(owner, answer);
  }
}

double zlboard_name_max_width(const plat::Sprite* guide, double cursor_width) {
  const auto& L = kZLBoardLayout;
  if (!guide) return 1e9;
  // The guide is drawn at half size: a box reaching 800 from its origin ends at -175 + 400 = 225,
  // and a cursor 6 wide leaves 225 + 160 - 6 - 8 = 371 for the name.
  const double field_end = L.guide_x + (guide->box_right() + 1 - guide->xorigin) * 0.5;
  return field_end - L.name_x - cursor_width - L.field_margin;
}

void ZLBoard::on_draw_gui() {
  if (opacity <= 0) return;
  const auto& pal = state().palette;
  const auto& L = kZLBoardLayout;
  const double W = plat::rt().gui_width(), h = W / 2;
  plat::draw::rect(0, 0, W, plat::rt().gui_height(), pal.color_back_new, 0.8 * opacity);
  const plat::Sprite* band = plat::sprite(ui_sprites::kKeyboardHeaderHalf);
  plat::draw::sprite(band, 0, h, 0, 0.5, 0.5, 0, 0xFFFFFF, opacity);
  // The negative scale mirrors the half band across the centre line.
  plat::draw::sprite(band, 0, h, 0, -0.5, 0.5, 0, 0xFFFFFF, opacity);
  plat::draw::sprite(plat::sprite(ui_sprites::kKeyboardTextGuide), 0, h + L.guide_x, L.guide_y, 0.5, 0.5, 0,
                     0xFFFFFF, opacity);
  if (zl_board_kind == 0)
    plat::draw::sprite(plat::sprite(ui_sprites::kKeyboardAlbumIcon), 0, h + L.album_x, L.album_y, 0.3, 0.3, 0,
                       0xFFFFFF, opacity);
  draw_texts(h);
  draw_icon(h);
}

void ZLBoard::draw_texts(double h) const {
  const auto& pal = state().palette;
  const auto& L = kZLBoardLayout;
  draw_set_alpha(opacity);
  draw_set_halign(plat::HAlign::Left);
  draw_set_font(font_of(FontRole::Small));
  draw_set_valign(plat::VAlign::Middle);
  draw_onbar_width(h + (zl_board_kind == 0 ? L.desc_x_kind0 : L.desc_x), L.desc_y, str_desc, L.desc_sep,
                   L.desc_width);
  draw_set_valign(plat::VAlign::Top);
  draw_set_font(font_of(FontRole::Title));
  // A default longer than any typed name is shrunk into the field.
  const double max_width =
      zlboard_name_max_width(plat::sprite(ui_sprites::kKeyboardTextGuide), text_width_full("|") * 0.5);
  // A shrunk name ends at max_width, so the cursor must stop there too.
  const double name_width = std::min(text_width_full(current_string) * 0.5, max_width);
  draw_onbar_adjust(h + L.name_x, L.name_y, current_string, max_width);
  draw_onbar_adjust_color(h + L.title_x, L.title_y, str_show, L.title_max_width, pal.color_orange);
  if (cursor_shown) draw_onbar_color(h + L.name_x + name_width, L.cursor_y, "|", pal.color_orange);
  draw_set_font(font_of(FontRole::Small));
  draw_onbar_color(h + L.count_x, L.count_y, std::to_string(maxCharacters - length()), pal.color_orange);
  draw_set_alpha(1);
}

void ZLBoard::draw_icon(double h) const {
  if (!icon) return;
  const auto& L = kZLBoardLayout;
  plat::draw::sprite(plat::sprite(ui_sprites::kKeyboardPictureBox), 0, h + L.picture_x, L.picture_y, 0.5, 0.5, 0,
                     0xFFFFFF, opacity);
  const bool smooth = plat::draw::interpolation();
  // Keeps the scaled icon's pixels sharp; the former setting is put back so later drawing is
  // unaffected.
  plat::draw::set_interpolation(false);
  plat::draw::sprite(icon, icon_frame, h + L.picture_x, L.picture_y + icon_offset, icon_scale, icon_scale, 0,
                     0xFFFFFF, opacity);
  plat::draw::set_interpolation(smooth);
}

// --- The keys ------------------------------------------------------------------------

void ZLBoardKey::setup(const ZLBoard& board, const std::string& letter, double gx, double gy) {
  myCTRL = board.id;
  key_character = letter;
  valueReturn = plat::Value(letter);
  sp = mask_index = plat::sprite(ui_sprites::kKeyboardKey);
  orig_x = gui_x = gx;
  place_y = gy;
  gui_y = gy + kKeyDrop;
  opacity = 0;
  depth = board.depth - 1;
  start_appearing();
}

void ZLBoardKey::appear_step() {
  if (opacity < 1) {
    opacity = fade_up(opacity, kKeyFadeStep * f());
    gui_y -= kKeyRise * f();
    if (opacity >= 1) {
      opacity = 1;
      // Repeated fractional steps may miss the resting point, so it is set exactly.
      gui_y = place_y;
    }
    return;
  }
  finish_appearing();
}

void ZLBoardKey::vanish_step() {
  opacity = fade_down(opacity, kKeyFadeStep * f());
  gui_y += kKeyRise * f();
  if (opacity <= 0) plat::rt().destroy(this);
}

void ZLBoardKey::on_step() {
  Boton::on_step();
  // The base step may have ended the key through vanish_step, which destroys it.
  if (is_dead()) return;
  if (touch < 0) poll_touch();
  else follow_touch();
}

bool ZLBoardKey::touch_on_key(int point) const {
  const auto& p = plat::rt().input().pointer(point);
  return point_inside(plat::rt().gui_to_room_x(p.gui_x), plat::rt().gui_to_room_y(p.gui_y));
}

// Besides the key's own state, the board must have finished fading in and not be closing, as its
// ok tells; an open message box blocks the key unless MessageOwned is 1.
bool ZLBoardKey::may_start_press() const {
  if (ok != 1 || alpha_factor <= 0.8) return false;
  const ZLBoard* board = plat::rt().get<ZLBoard>(myCTRL);
  if (!board || board->ok != 1 || board->moving != 0) return false;
  return !message_box_exists() || MessageOwned == 1;
}

void ZLBoardKey::poll_touch() {
  for (int i = 0; i < plat::kMaxPointers; ++i) {
    if (!plat::rt().input().pointer(i).pressed || !may_start_press() || !touch_on_key(i)) continue;
    set_button_frame(1);
    select = 1;
    // From here this pointer alone drives the key until its release, leaving the others free for
    // other keys.
    touch = i;
    sfx_play(bot_sfx1);
    return;
  }
}

void ZLBoardKey::follow_touch() {
  if (!plat::rt().input().pointer(touch).released) {
    set_button_frame(touch_on_key(touch) ? 1 : 0);
    return;
  }
  // The frame set on the previous step tells whether the finger was on the key, so letting go
  // after sliding off types nothing.
  if (select == 1 && button_frame() == 1) {
    set_button_frame(0);
    if (ZLBoard* board = plat::rt().get<ZLBoard>(myCTRL)) board->send_command(key_character, id);
    tap_notify();
    sfx_play(bot_sfx2);
  }
  select = 0;
  // Freed after a cancelled press too, or the key would never poll again.
  touch = -1;
}

void ZLBoardKey::on_draw_gui() {
  if (opacity <= 0) return;
  plat::draw::sprite(sp, button_frame(), gui_x, gui_y, 0.5, 0.5, 0, 0xFFFFFF, opacity);
  draw_set_font(font_of(FontRole::Keyboard));
  draw_set_halign(plat::HAlign::Center);
  draw_set_valign(plat::VAlign::Top);
  draw_set_alpha(opacity);
  draw_onbar(gui_x, gui_y - 20, key_character);
  draw_set_alpha(1);
  // Alignment and alpha are shared drawing state, so they are reset for whatever draws next.
  draw_set_halign(plat::HAlign::Left);
}

}  // namespace frame
