#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/instance.h"

namespace frame {

// The talk answer protocol: an object that answers a talk (the talk box,
// the battle log) writes its answer here and runs the owner's talk handler,
// custom event 8. The answers are "lgTalkNext" (the line has been read)
// and "lgEnd" (the box has closed).
class TalkListener {
 public:
  virtual ~TalkListener() = default;
  std::string logReturn;
};

// Answers `owner` through the talk answer protocol; false when it is gone.
bool talk_answer(plat::InstanceId owner, const std::string& answer);

// One word of a laid-out line: its text, its GUI position and width.
struct TalkWord {
  std::string text;
  double x = 0, y = 0, width = 0;
};

// A line laid out word by word from the base point (x0, y0): words stand
// 8 units apart and wrap to a new row 24 units lower when they would end
// more than 400 units right of x0 (the first word never moves down); the
// "next" indicator stands 8 units after the last word and 13 below its top.
struct TalkLayout {
  std::vector<TalkWord> words;
  double next_x = 0, next_y = 0;
};

// Splits a line at blanks: runs of blanks make no empty words, but what
// follows the last blank is always the last word, even when it is empty.
std::vector<std::string> talk_split_words(const std::string& line);
// Lays a line out; `width_of` gives a word's drawn width in GUI units.
TalkLayout talk_layout(const std::string& line, double x0, double y0,
                       const std::function<double(const std::string&)>& width_of);

// The pitch range of a voice's blip; false for a voice that makes no sound.
bool talk_voice_range(int voice_pitch, double& low, double& high);

// The talk box at the bottom of the GUI layer: it slides up, types its line
// word by word with a voice blip for each word, shows the "next" indicator
// when the line is complete and, on a tap, tells its owner the line has
// been read. Frame timer 1 (set by the owner) slides it out; it then
// answers `finalLogReturn` and goes.
class TextLog : public plat::Instance {
 public:
  ZL_KIND(TextLog)

  static constexpr int kSlideInTimer = 0;
  static constexpr int kSlideOutTimer = 1;
  static constexpr int kTypingTimer = 2;
  static constexpr int kClearingTimer = 3;

  plat::InstanceId myCTRL = plat::kNoone;
  std::string finalLogReturn;
  std::string logReturn;
  std::string current_string;
  int voice_pitch = 2;
  int ok = 0;  // 1 while the line is complete and a tap is accepted

  double box_alpha = 0;
  double y_offset = 60;  // GUI units below its place
  double words_alpha = 0;
  TalkLayout layout;
  int next_word = 0;
  double next_frame = 0;  // animation of the "next" indicator

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_global_press() override;
  void on_global_release() override;
  // 0 the advance a tap runs, 10 lay out the current line, 15 ready.
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Starts the slide-out (as the owner's frame timer 1 does).
  void close() { alarm[kSlideOutTimer] = 1; }
  // How many words of the current line have shown so far.
  int words_shown() const;
  const std::vector<plat::InstanceId>& word_objects() const { return words_; }

 private:
  void slide_in_step();
  void slide_out_step();
  void clearing_step();
  void type_next();
  void lay_out();
  void destroy_words();
  void set_words_alpha();

  std::vector<plat::InstanceId> words_;  // this box's own words only
  bool press_marked_ = false;
  bool close_pending_ = false;
  bool clearing_ = false;
  bool sliding_out_ = false;
};

// One shown word of a talk box; its text appears, with its blip, when its
// frame timer 0 fires, and it then lets the box type on.
class TextLogWord : public plat::Instance {
 public:
  ZL_KIND(TextLogWord)

  std::string text;       // shown text, empty until the timer
  std::string word_text;  // the word it will show
  double alpha = 1;
  uint32_t front_color = 0xFFFFFF;
  plat::InstanceId owner_box = plat::kNoone;
  int voice_pitch = 2;
  bool shown = false;

  void on_alarm(int timer) override;
  void on_draw() override {}
  void on_draw_gui() override;
};

// Gives a box a new line (an empty text shows the stored line again) and
// the answer to send once it is read (an empty answer keeps the stored one).
void textlog_add(plat::InstanceId box, const std::string& text, const std::string& answer);

// A scripted dialog: plays its lines through one talk box, a tap for each,
// then answers its creator with `myValueReturn` and goes. The creator sets
// the fields in the step that creates it.
class objBasicDialog : public plat::Instance, public TalkListener {
 public:
  ZL_KIND(objBasicDialog)

  plat::InstanceId myCTRL = plat::kNoone;
  std::string myValueReturn;
  int voice_pitch = 2;
  int text_n = 0;
  std::vector<std::string> text_string;

  plat::InstanceId myLog = plat::kNoone;
  int current_line = -1;
  int talking = 0;  // 1 from handing a line to the box until it is ready for a tap

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  // Custom event 8: the talk handler ("lgTalkNext", "lgEnd").
  void on_user_event(int n) override;
};

}  // namespace frame
