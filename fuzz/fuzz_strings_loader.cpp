// Feeds any text as "Strings/Strings.tsv" to the UI text loader, running in
// a headless room as at start-up, and steps frames until it answers. A
// loader that does not answer within one frame per batch of lines (plus the
// answer's frames) or that stays alive after answering is a failure.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/owner.h"
#include "frame/state.h"
#include "fuzz/container_cleanup.h"
#include "fuzz/scratch_dir.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "startup/strings_loader.h"

namespace {

constexpr const char* kRoom = "rmFuzzStrings";
constexpr double kFrameSeconds = 1.0 / 60;
// Frames past the batches: the alarm that starts reading and the answer.
constexpr int kSlackFrames = 3;

// Counts the loader's answers.
class AnswerCounter : public frame::Owner {
 public:
  int answers = 0;
  void on_user_event(int n) override {
    if (n == 10 && valueReturn.str() == "mnSystemStringsLoaded") ++answers;
  }
};

plat::Runtime& runtime() {
  static plat::Runtime rt;
  return rt;
}

// The table is a shipped file of the game folder; the writer takes names in
// the data folder, so one scratch folder is both.
void write_table(std::string_view text) {
  if (!plat::write_text("Strings/Strings.tsv", text)) std::abort();
}

int frame_bound(std::string_view text) {
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  return lines / startup::objSystemStringsLoader::kLinesPerFrame + kSlackFrames;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::release_containers_at_exit();
  plat::log_set_quiet(true);
  plat::set_game_dir(fuzzsupport::scratch_dir());
  plat::set_data_dir(fuzzsupport::scratch_dir());
  plat::RoomDef room;
  room.name = kRoom;
  plat::room_add(room);
  runtime().start_room(kRoom);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plat::containers_reset();
  plat::log_clear();
  frame::reset_state();
  frame::state().game_lang = "es";
  write_table(text);

  plat::Runtime& rt = runtime();
  auto* counter = rt.create<AnswerCounter>(0, 0);
  auto* loader = rt.create<startup::objSystemStringsLoader>(0, 0);
  loader->myCTRL = counter->id;
  const int bound = frame_bound(text);
  for (int frames = 0; counter->answers == 0 && frames < bound; ++frames) rt.frame(kFrameSeconds);
  if (counter->answers != 1 || rt.count<startup::objSystemStringsLoader>() != 0) std::abort();
  rt.destroy(counter);
  rt.frame(kFrameSeconds);
  return 0;
}
