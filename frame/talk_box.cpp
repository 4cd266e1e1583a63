/*
 * Plays a talk line by line: a dialog hands one line to a box, which types it word by word, waits
 * for a tap and answers the dialog. textlog_add lays the line out at once; the box then clears the
 * old words and creates one word object at a time, and each word, once shown, sets the alarm that
 * types the next. After a tap talk_answer runs the owner's handler, which hands over another line
 * or closes the box. The closed box sends a last answer, on which the dialog answers its own
 * creator and goes.
 */
#include "frame/talk_box.h"

#include <algorithm>

#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites_overlays.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr double kWordGap = 8;
constexpr double kRowWidth = 400;
constexpr double kRowPitch = 24;
constexpr double kNextBelowTop = 13;
constexpr double kHiddenOffset = 60;
// At speed 1 a slide takes about ten frames, 1 / 0.1 for the alpha and 60 / 6 for the offset, so
// change both steps together.
constexpr double kAlphaStep = 0.1;
constexpr double kOffsetStep = 6;
constexpr double kTypingAlpha = 0.9;
constexpr double kNextFramesPerUnit = 0.18;
// Must equal TextLog::kTypingTimer: the alarm a word sets on its box arrives in on_alarm under
// this number and has to reach type_next.
constexpr int kTypeAlarm = 2;
constexpr double kWordUnits = 3;
constexpr int kReadyAlarm = 13;
constexpr double kReadyUnits = 5;
constexpr int kReadyEvent = 15;
constexpr int kAdvanceEvent = 0;
constexpr int kLayoutEvent = 10;
constexpr int kTalkEvent = 8;
constexpr int kSfxAdvance = 5;
constexpr double kDialogBoxDepth = -8500;  // over the screens, under message boxes

// Blip pitches of the voices.
struct Voice {
  int voice_pitch;
  double low, high;
};
constexpr Voice kVoices[] = {{0, 5, 9}, {1, 2, 4}, {2, 0.8, 1.3}};

double f() { return state().sys_speed; }

// Half the full width, because draw_onbar_color draws the words at scale 0.5. Leaves the body font
// set in the shared drawing state.
double body_width(const std::string& word) {
  draw_set_font(font_of(FontRole::Body));
  return text_width_full(word) * 0.5;
}

}  // namespace

bool talk_answer(plat::InstanceId owner, const std::string& answer) {
  if (owner == plat::kNoone || !plat::Runtime::has_current()) return false;
  plat::Instance* o = plat::rt().find(owner);
  if (!o) return false;
  // Stored before the handler runs, because the handler reads it, and because answer may refer to
  // the box's own logReturn, which textlog_add can overwrite during the handler. An owner that is
  // no TalkListener still has its handler run.
  if (auto* listener = dynamic_cast<TalkListener*>(o)) listener->logReturn = answer;
  o->on_user_event(kTalkEvent);
  return true;
}

bool talk_voice_range(int voice_pitch, double& low, double& high) {
  for (const auto& v : kVoices) {
    if (v.voice_pitch != voice_pitch) continue;
    low = v.low;
    high = v.high;
    return true;
  }
  return false;
}

std::vector<std::string> talk_split_words(const std::string& line) {
  std::vector<std::string> words;
  std::string current;
  for (char c : line) {
    if (c != ' ') {
      current += c;
    } else if (!current.empty()) {
      words.push_back(current);
      current.clear();
    }
  }
  // Pushed without a test, so even an empty line gives one word; talk_layout relies on that when
  // it takes back().
  words.push_back(current);
  return words;
}

TalkLayout talk_layout(const std::string& line, double x0, double y0,
                       const std::function<double(const std::string&)>& width_of) {
  TalkLayout out;
  for (const std::string& text : talk_split_words(line)) {
    TalkWord w{text, x0, y0, width_of(text)};
    if (!out.words.empty()) {
      const TalkWord& prev = out.words.back();
      w.x = prev.x + prev.width + kWordGap;
      w.y = prev.y;
      // With x0 = 0 and a previous word at 300 that is 60 wide, this word starts at 368: 32 wide
      // it ends at 400 and stays, 40 wide it ends at 408 and wraps. A word wider than the row is
      // not split and runs past the limit.
      if (w.x + w.width - x0 > kRowWidth) {
        w.x = x0;
        w.y += kRowPitch;
      }
    }
    out.words.push_back(w);
  }
  const TalkWord& last = out.words.back();
  out.next_x = last.x + last.width + kWordGap;
  out.next_y = last.y + kNextBelowTop;
  return out;
}

// --- The box -----------------------------------------------------------------------

void TextLog::on_create() {
  box_alpha = 0;
  y_offset = kHiddenOffset;
  words_alpha = 0;  // the first line is typed without waiting for a fade
  alarm[kSlideInTimer] = 1;
}

void TextLog::on_alarm(int timer) {
  switch (timer) {
    case kSlideInTimer:
      slide_in_step();
      break;
    case kSlideOutTimer:
      slide_out_step();
      break;
    case kTypingTimer:
      type_next();
      break;
    case kClearingTimer:
      clearing_step();
      break;
    default:
      break;
  }
}

void TextLog::slide_in_step() {
  // A close asked for while sliding in is kept for the end of the slide-in
  // rather than lost, so the owner always gets its final answer.
  if (alarm[kSlideOutTimer] > 0) {
    close_pending_ = true;
    alarm[kSlideOutTimer] = -1;
  }
  box_alpha = fade_up(box_alpha, kAlphaStep * f());
  y_offset = std::max(0.0, y_offset - kOffsetStep * f());
  if (box_alpha < 1) {
    alarm[kSlideInTimer] = 1;
    return;
  }
  y_offset = 0;
  if (close_pending_) close();
}

void TextLog::slide_out_step() {
  sliding_out_ = true;
  // Stops a slide-in still under way, which would otherwise move the box against this one.
  alarm[kSlideInTimer] = -1;
  close_pending_ = false;
  ok = 0;
  box_alpha = fade_down(box_alpha, kAlphaStep * f());
  y_offset += kOffsetStep * f();
  if (!words_.empty()) {
    words_alpha = fade_down(words_alpha, kAlphaStep * f());
    set_words_alpha();
    // clearing_step lowers the same words_alpha, so the words fade faster than the box. It also
    // sets the typing timer at its end, which sliding_out_ makes harmless in type_next.
    if (alarm[kClearingTimer] < 0) alarm[kClearingTimer] = 1;
  }
  if (box_alpha > 0) {
    alarm[kSlideOutTimer] = 1;
    return;
  }
  // The words are objects of their own and would outlive the box. The owner is answered while the
  // box still exists.
  destroy_words();
  talk_answer(myCTRL, finalLogReturn);
  plat::rt().destroy(this);
}

// Fades the old line and, in the step where it reaches 0, removes it and starts the typing. A new
// box has words_alpha at 0 and skips the fade; the return to 1 makes the next words opaque.
void TextLog::clearing_step() {
  if (words_alpha > 0) {
    words_alpha = fade_down(words_alpha, kAlphaStep * f());
    set_words_alpha();
    if (words_alpha > 0) {
      alarm[kClearingTimer] = 1;
      return;
    }
  }
  words_alpha = 1;
  destroy_words();
  clearing_ = false;
  alarm[kTypingTimer] = 1;
}

void TextLog::type_next() {
  if (sliding_out_ || clearing_) return;  // the clearing starts the typing again
  if (box_alpha < kTypingAlpha) {
    alarm[kTypingTimer] = 1;
    return;
  }
  if (next_word >= static_cast<int>(layout.words.size())) {
    // Reached after the last word has shown. Taps count from 5 units later, when on_user_event
    // receives kReadyEvent and sets ok.
    set_alarm(id, kReadyAlarm, kReadyUnits, kCustomEventFamily, kReadyEvent + 10, "");
    return;
  }
  const TalkWord& w = layout.words[static_cast<size_t>(next_word++)];
  // The depth puts the word in front of its box. It stays blank until its own timer 0 fires, and
  // only then is the box's typing alarm set, so words appear strictly one after another.
  auto* word = plat::rt().create<TextLogWord>(w.x, w.y, depth - 1);
  word->word_text = w.text;
  word->owner_box = id;
  word->voice_pitch = voice_pitch;
  word->alpha = words_alpha;
  word->alarm[0] = 1;
  words_.push_back(word->id);
}

void TextLog::lay_out() {
  // clearing_ holds type_next back until the old words are gone. Stopping both alarms keeps a
  // typing or ready event of the previous line from acting on the new layout.
  clearing_ = true;
  alarm[kClearingTimer] = 1;
  stop_alarm(id, kTypeAlarm);
  stop_alarm(id, kReadyAlarm);
  const double W = plat::rt().gui_width(), H = plat::rt().gui_height();
  layout = talk_layout(current_string, W / 2 - 210, H - 86, body_width);
  next_word = 0;
}

void TextLog::set_words_alpha() {
  for (plat::InstanceId w : words_)
    if (auto* word = plat::rt().get<TextLogWord>(w)) word->alpha = words_alpha;
}

void TextLog::destroy_words() {
  for (plat::InstanceId w : words_) plat::rt().destroy(w);
  words_.clear();
}

int TextLog::words_shown() const {
  if (clearing_) return 0;  // the words still fading belong to the last line
  int n = 0;
  for (plat::InstanceId w : words_)
    if (const auto* word = plat::rt().get<TextLogWord>(w); word && word->shown) ++n;
  return n;
}

void TextLog::on_user_event(int n) {
  if (n == kLayoutEvent) {
    lay_out();
  } else if (n == kReadyEvent) {
    ok = 1;
  } else if (n == kAdvanceEvent) {
    // Cleared before the answer, because the owner's handler may hand over the next line within
    // this call, and a second tap must not answer twice for one line.
    ok = 0;
    talk_answer(myCTRL, logReturn);
  }
}

void TextLog::on_step() { next_frame += kNextFramesPerUnit * f(); }

// The press itself must begin while ok is 1: a finger put down during the typing and lifted after
// the line is complete does not advance it.
void TextLog::on_global_press() { press_marked_ = ok == 1; }

void TextLog::on_global_release() {
  const bool marked = press_marked_;
  press_marked_ = false;
  if (ok != 1 || !marked) return;
  on_user_event(kAdvanceEvent);
  sfx_play(kSfxAdvance);
}

void TextLog::on_draw_gui() {
  if (box_alpha <= 0) return;
  const double W = plat::rt().gui_width(), H = plat::rt().gui_height();
  plat::draw::sprite(plat::sprite(ui_sprites::kTalkBox), 0, W / 2, H - 50 + y_offset, 0.5, 0.5, 0, 0xFFFFFF, box_alpha);
  if (ok == 1)
    plat::draw::sprite(plat::sprite(ui_sprites::kTalkNext), next_frame, layout.next_x, layout.next_y, 0.35, 0.35, 0,
                       0xFFFFFF, box_alpha);
}

void textlog_add(plat::InstanceId box, const std::string& text, const std::string& answer) {
  auto* log = plat::rt().get<TextLog>(box);
  if (!log) return;
  log->ok = 0;
  if (!text.empty()) log->current_string = text;
  if (!answer.empty()) log->logReturn = answer;
  log->on_user_event(kLayoutEvent);
}

// --- The words -------------------------------------------------------------------------

void TextLogWord::on_alarm(int timer) {
  if (timer != 0) return;
  text = word_text;
  shown = true;
  double low = 0, high = 0;
  if (talk_voice_range(voice_pitch, low, high)) sfx_play_text(low, high);
  // The box may be gone by now. Otherwise this keeps the typing going: 3 units later type_next
  // runs again.
  if (plat::rt().exists(owner_box)) set_alarm(owner_box, kTypeAlarm, kWordUnits, kAlarmEventFamily, kTypeAlarm, "");
}

void TextLogWord::on_draw_gui() {
  if (text.empty() || alpha <= 0) return;
  draw_set_font(font_of(FontRole::Body));
  draw_set_halign(plat::HAlign::Left);
  draw_set_valign(plat::VAlign::Top);
  draw_set_alpha(alpha);
  draw_onbar_color(x, y, text, front_color);
  draw_set_alpha(1);
}

// --- The scripted dialog -------------------------------------------------------------------

void objBasicDialog::on_create() {
  auto* box = plat::rt().create<TextLog>(0, 0, kDialogBoxDepth);
  box->myCTRL = id;
  box->finalLogReturn = "lgEnd";
  myLog = box->id;
  // Starts at -1 because the handler counts up before it reads a line. The first line waits for
  // timer 0, when the creator has filled in the fields.
  current_line = -1;
  talking = 0;
  alarm[0] = 1;
}

void objBasicDialog::on_alarm(int timer) {
  if (timer != 0) return;
  // Copied here and not in on_create, which runs before the creator sets it. The first line is
  // then requested as if one had just been read.
  if (auto* box = plat::rt().get<TextLog>(myLog)) box->voice_pitch = voice_pitch;
  logReturn = "lgTalkNext";
  on_user_event(kTalkEvent);
}

void objBasicDialog::on_step() {
  if (talking != 1) return;
  const auto* box = plat::rt().get<TextLog>(myLog);
  if (!box || box->ok == 1) talking = 0;
}

void objBasicDialog::on_user_event(int n) {
  if (n != kTalkEvent) return;
  if (logReturn == "lgTalkNext") {
    ++current_line;
    // With text_n = 3 but two strings, two lines play and the third request closes the box. With
    // no lines the box closes at once and the dialog still ends through "lgEnd".
    const int lines = std::min(text_n, static_cast<int>(text_string.size()));
    if (current_line < lines) {
      textlog_add(myLog, text_string[static_cast<size_t>(current_line)], "lgTalkNext");
      talking = 1;
    } else if (auto* box = plat::rt().get<TextLog>(myLog)) {
      box->close();
    }
  } else if (logReturn == "lgEnd") {
    answer_owner(myCTRL, myValueReturn);
    plat::rt().destroy(this);
  }
}

}  // namespace frame
