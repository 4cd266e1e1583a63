/*
 * Checks the talk box in two layers: the word layout of a line against a table of positions, then
 * live boxes in a room at 60 and 20 frames per second. The fixture opens boxes that answer to one
 * logging Talker, types lines while a probe instance watches the box in each step, and taps the
 * pointer to advance. Times are in units of 1/60 s, and upper bounds leave room for whole frames
 * because changes show only on frame steps. The dialog tests put a Scene behind a dialog and
 * follow its lines through to the closing answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/owner.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "platform/audio.h"
#include "platform/runtime.h"
#include "tests/frame/widget_room.h"

namespace {

using frame::TextLog;

// Fixed advance: every character is 10 units wide.
double ten_per_char(const std::string& w) { return 10.0 * static_cast<double>(w.size()); }

TEST(TalkLayout, WordsAndRowsAsATable) {
  const struct {
    std::string line;
    std::vector<std::string> words;
    std::vector<double> xs, ys;
    // The last word's x plus its width plus a gap of 8. In "a  b" the b sits at 0 + 10 + 8 = 18
    // and next_x becomes 18 + 10 + 8 = 36.
    double next_x;
  } cases[] = {
      {"a  b", {"a", "b"}, {0, 18}, {0, 0}, 36},                 // runs of blanks make no empty words
      {"ab cd ", {"ab", "cd", ""}, {0, 28, 56}, {0, 0, 0}, 64},  // an empty last word: 16 after "cd"
      {"  ab", {"ab"}, {0}, {0}, 28},
      {"", {""}, {0}, {0}, 8},
      {std::string(45, 'w'), {std::string(45, 'w')}, {0}, {0}, 458},  // never moved down
      // 200 + 8 + 190 = 398 fits; the next would end at 406 + 10 > 400.
      {std::string(20, 'x') + " " + std::string(19, 'y') + " z",
       {std::string(20, 'x'), std::string(19, 'y'), "z"},
       {0, 208, 0},
       {0, 0, 24},
       18},
  };
  for (const auto& c : cases) {
    const frame::TalkLayout l = frame::talk_layout(c.line, 0, 0, ten_per_char);
    // Stops the test on a mismatch, as the loop below indexes both lists by the expected count.
    ASSERT_EQ(l.words.size(), c.words.size()) << c.line;
    for (size_t i = 0; i < c.words.size(); ++i) {
      EXPECT_EQ(l.words[i].text, c.words[i]) << c.line;
      EXPECT_DOUBLE_EQ(l.words[i].x, c.xs[i]) << c.line << " word " << i;
      EXPECT_DOUBLE_EQ(l.words[i].y, c.ys[i]) << c.line << " word " << i;
    }
    EXPECT_DOUBLE_EQ(l.next_x, c.next_x) << c.line;
    // next_y lies 13 below the last word's row, while a new row starts 24 down.
    EXPECT_DOUBLE_EQ(l.next_y, l.words.back().y + 13) << c.line;
  }
}

TEST(TalkLayout, RowsAreMeasuredFromTheBasePoint) {
  // The width function ignores its text, so each word is 130 wide and the right limit is 100 + 400
  // = 500.
  const frame::TalkLayout l = frame::talk_layout("aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd", 100, 50,
                                                 [](const std::string&) { return 130.0; });
  // 100, 238, 376 (ends 506 > 500): a new row.
  ASSERT_EQ(l.words.size(), 4u);
  EXPECT_DOUBLE_EQ(l.words[2].x, 100);
  EXPECT_DOUBLE_EQ(l.words[2].y, 74);
  // The fourth word continues the new row: 100 + 130 + 8 = 238.
  EXPECT_DOUBLE_EQ(l.words[3].x, 238);
}

// Runs a callback in every step, in the same frame as the talk box's timers
// and before the frame's sound time passes.
class StepProbe : public plat::Instance {
 public:
  std::function<void()> each_step;
  void on_step() override {
    if (each_step) each_step();
  }
};

// An owner of a talk box: it logs the talk answers.
class Talker : public plat::Instance, public frame::TalkListener {
 public:
  std::vector<std::string> answers;
  void on_user_event(int n) override {
    // Event 8 brings the answer in logReturn; other user events are not logged.
    if (n == 8) answers.push_back(logReturn);
  }
};

// The creator of a dialog: it logs its commands.
class Scene : public frame::Owner {
 public:
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

// Each box opened in a test answers to the same Talker, so answers from several boxes land in one
// list in the order they come.
class TalkBox : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    // The audio object outlives each test's runtime, so it is restarted to begin with nothing
    // playing.
    plat::audio().shutdown();
    plat::audio().init(false);
    enter_room("rmTalk");
    talker = rt.create<Talker>(0, 0);
  }
  void TearDown() override { plat::audio().stop_all(); }
  TextLog* open_box(int voice = 2) {
    auto* box = rt.create<TextLog>(0, 0);
    box->myCTRL = talker->id;
    // The answer given when the box closes, as opposed to the answer passed with each line.
    box->finalLogReturn = "lgEnd";
    box->voice_pitch = voice;
    return box;
  }
  // Press and release get a frame each, so the box sees them in separate steps. A tap therefore
  // advances time by two frames.
  void tap() {
    rt.input().pointer_press(0, 100, 100);
    frames(1);
    rt.input().pointer_release(0, 100, 100);
    frames(1);
  }
  // Types a line and returns, in units from the start, when each word showed
  // and whether its blip was sounding at that moment; then when it got ready.
  struct Typing {
    std::vector<double> shown_at;
    std::vector<bool> blip;
    double ready_at = -1;
  };
  // Gives up after 600 frames, in which case ready_at stays -1. Word times are exact to one frame,
  // since the probe looks once per step.
  Typing type_line(TextLog* box, const std::string& line) {
    Typing t;
    int frame = 0;
    auto* probe = rt.create<StepProbe>(0, 0);
    // The callback holds references to this function's locals, so the probe has to be destroyed
    // before returning.
    probe->each_step = [&] {
      // Catches up one entry per word, so words that appear in the same step share a time.
      while (static_cast<int>(t.shown_at.size()) < box->words_shown()) {
        t.shown_at.push_back(frame * unit());
        t.blip.push_back(plat::audio().is_sound_playing("snd_talk_blip"));
      }
      if (box->ok == 1 && t.ready_at < 0) t.ready_at = frame * unit();
    };
    // The local variable frame does not get in the way here: a name before :: is looked up among
    // namespaces and types only.
    frame::textlog_add(box->id, line, "lgTalkNext");
    // The captured counter starts at 1, so something seen in the first step is stamped one unit()
    // after the start.
    for (frame = 1; frame <= 600 && t.ready_at < 0; ++frame) frames(1);
    rt.destroy(probe);
    return t;
  }
  Talker* talker = nullptr;
};

TEST_P(TalkBox, WordsFollowEveryThreeUnitsAndTheBoxIsReadyEightUnitsAfterTheLast) {
  TextLog* box = open_box();
  const Typing t = type_line(box, "Welcome to the shop, rescuer!");
  // Words are split at blanks alone, so "shop," and "rescuer!" keep their punctuation.
  ASSERT_EQ(t.shown_at.size(), 5u);
  // The first word waits for the box to be nearly in (alpha 0.9: 9 units).
  EXPECT_GE(t.shown_at[0], 9);
  EXPECT_LE(t.shown_at[0], 9 + 2 * unit());
  for (size_t i = 1; i < t.shown_at.size(); ++i) {
    const double gap = t.shown_at[i] - t.shown_at[i - 1];
    EXPECT_GE(gap, 3) << "word " << i;
    EXPECT_LE(gap, 3 + unit()) << "word " << i;  // at most one frame more
  }
  const double after_last = t.ready_at - t.shown_at.back();
  EXPECT_GE(after_last, 8);
  // At 20 frames per second time moves in steps of 3 units, so the first step at or past 8 is 9.
  EXPECT_LE(after_last, 8 + unit());
  EXPECT_EQ(box->ok, 1);
  // Becoming ready sends nothing by itself; the answer needs a tap.
  EXPECT_TRUE(talker->answers.empty());
}

TEST_P(TalkBox, ALaterLineWaitsForTheLastOneToFade) {
  TextLog* box = open_box();
  type_line(box, "One");
  // Taken before the second line, which replaces the box's word objects.
  const std::vector<plat::InstanceId> old_words = box->word_objects();
  const Typing t = type_line(box, "Two");
  for (plat::InstanceId w : old_words) EXPECT_FALSE(rt.exists(w));
  // 10 units of fading, then a frame to start typing and one for the word.
  EXPECT_GE(t.shown_at[0], 10 + 2 * unit());
  EXPECT_LE(t.shown_at[0], 10 + 3 * unit());
}

TEST_P(TalkBox, EachWordBlipsInItsVoiceUnlessSilent) {
  // Voice 3 is silent even with sound effects on, and switching them off silences voices 0 and 2
  // as well.
  const struct {
    int voice;
    int sfx_enabled;
    bool blips;
  } cases[] = {{0, 1, true}, {1, 1, true}, {2, 1, true}, {3, 1, false}, {0, 0, false}, {2, 0, false}};
  for (const auto& c : cases) {
    frame::state().config_sfx_enabled = c.sfx_enabled;
    TextLog* box = open_box(c.voice);
    const Typing t = type_line(box, "one two ");  // the empty last word blips too
    ASSERT_EQ(t.blip.size(), 3u);
    for (bool b : t.blip) EXPECT_EQ(b, c.blips) << "voice " << c.voice << " sfx " << c.sfx_enabled;
    rt.destroy(box);
    // A blip still sounding from this case would otherwise be counted for the next one.
    plat::audio().stop_all();
  }
}

TEST_P(TalkBox, OnlyATapWhosePressCameWhileReadyAdvances) {
  TextLog* box = open_box();
  frame::textlog_add(box->id, "A long line of several words to type", "lgTalkNext");
  // Typing cannot be over yet: eight words need at least 9 + 7 * 3 + 8 = 38 units, and 12 frames
  // are at most 36.
  frames(12);
  ASSERT_EQ(box->ok, 0);
  rt.input().pointer_press(0, 100, 100);  // pressed while typing ...
  // frames_until returns -1 when the limit passes, so a result above 0 means the box did get
  // ready.
  ASSERT_GT(frames_until([&] { return box->ok == 1; }), 0);
  rt.input().pointer_release(0, 100, 100);  // ... released once ready
  frames(1);
  EXPECT_TRUE(talker->answers.empty());
  EXPECT_EQ(box->ok, 1);
  tap();
  EXPECT_EQ(talker->answers, std::vector<std::string>{"lgTalkNext"});
  EXPECT_EQ(box->ok, 0);
  tap();  // not ready any more: nothing
  EXPECT_EQ(talker->answers.size(), 1u);
}

TEST_P(TalkBox, AnEmptyAddRetypesTheStoredLineAndKeepsItsAnswer) {
  TextLog* box = open_box();
  frame::textlog_add(box->id, "Hi you", "lgCustom");
  ASSERT_GT(frames_until([&] { return box->ok == 1; }), 0);
  frame::textlog_add(box->id, "", "");
  EXPECT_EQ(box->ok, 0);
  EXPECT_EQ(box->current_string, "Hi you");
  ASSERT_GT(frames_until([&] { return box->ok == 1; }), 0);
  // Two words rather than four: retyping replaces the old words instead of adding to them.
  EXPECT_EQ(box->words_shown(), 2);
  tap();
  // The empty answer passed with the second add did not replace the stored one.
  EXPECT_EQ(talker->answers, std::vector<std::string>{"lgCustom"});
}

TEST_P(TalkBox, ClosingSlidesOutRemovesTheWordsAndAnswersTheEnd) {
  TextLog* box = open_box();
  type_line(box, "Bye now");
  const std::vector<plat::InstanceId> words = box->word_objects();
  ASSERT_EQ(words.size(), 2u);
  // The box removes itself once it has slid out, so it is followed by id and not through the
  // pointer.
  const plat::InstanceId id = box->id;
  box->close();
  const int gone = frames_until([&] { return !rt.exists(id); });
  // The slide takes about 10 units. At 20 frames per second that is 3 or 4 frames, 9 or 12 units,
  // hence the tolerance of two frames.
  EXPECT_NEAR(gone * unit(), 10, 2 * unit());
  EXPECT_EQ(talker->answers, std::vector<std::string>{"lgEnd"});
  for (plat::InstanceId w : words) EXPECT_FALSE(rt.exists(w));
  EXPECT_EQ(rt.count<frame::TextLogWord>(), 0);
}

TEST_P(TalkBox, TwoBoxesKeepTheirOwnWords) {
  TextLog* a = open_box();
  TextLog* b = open_box();
  type_line(a, "alpha beta");
  // Typing here also runs frames for a, whose count has to stay at 2.
  type_line(b, "gamma");
  EXPECT_EQ(a->words_shown(), 2);
  EXPECT_EQ(b->words_shown(), 1);
}

TEST_P(TalkBox, ADialogPlaysItsLinesThenAnswersItsCreator) {
  auto* scene = rt.create<Scene>(0, 0);
  auto* dialog = rt.create<frame::objBasicDialog>(0, 0);
  // The dialog already has its box from creation, but the fields set from here on still take
  // effect, as the checks after two frames show.
  dialog->myCTRL = scene->id;
  dialog->myValueReturn = "mnEnd1";
  dialog->voice_pitch = 0;
  dialog->text_n = 2;
  dialog->text_string = {"Hello there", "Goodbye"};
  const plat::InstanceId dialog_id = dialog->id;
  auto* box = rt.get<TextLog>(dialog->myLog);
  ASSERT_NE(box, nullptr);
  frames(2);
  EXPECT_EQ(box->voice_pitch, 0);
  EXPECT_EQ(box->current_string, "Hello there");
  EXPECT_EQ(dialog->talking, 1);
  ASSERT_GT(frames_until([&] { return box->ok == 1; }), 0);
  // The dialog notices that the box is ready one frame later at most, and then clears talking.
  frames(1);
  EXPECT_EQ(dialog->talking, 0);
  tap();
  EXPECT_EQ(box->current_string, "Goodbye");
  EXPECT_EQ(dialog->talking, 1);
  ASSERT_GT(frames_until([&] { return box->ok == 1; }), 0);
  // The last line being ready is not the end; the creator hears nothing until that line is tapped
  // and the box has closed.
  EXPECT_TRUE(scene->got.empty());
  tap();
  ASSERT_GT(frames_until([&] { return !rt.exists(dialog_id); }), 0);
  EXPECT_EQ(scene->got, std::vector<std::string>{"mnEnd1"});
  EXPECT_FALSE(rt.any<TextLog>());
}

TEST_P(TalkBox, ADialogWithoutLinesStillClosesAndAnswers) {
  auto* scene = rt.create<Scene>(0, 0);
  auto* dialog = rt.create<frame::objBasicDialog>(0, 0);
  dialog->myCTRL = scene->id;
  dialog->myValueReturn = "mnNothing";
  // Its box is asked to close while it is still sliding in.
  ASSERT_GT(frames_until([&] { return !scene->got.empty(); }), 0);
  EXPECT_EQ(scene->got, std::vector<std::string>{"mnNothing"});
  EXPECT_FALSE(rt.any<TextLog>());
}

// At 20 the fixture's SetUp also switches battery saving on, so the two settings are tested
// together.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, TalkBox, ::testing::Values(60, 20));

}  // namespace
