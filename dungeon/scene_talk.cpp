/*
 * Creates the dialog first and then fills in its fields, so the caller gets it back with its lines
 * already set.
 */
#include "dungeon/scene_talk.h"

#include <utility>

#include "platform/runtime.h"

namespace dungeon {

frame::objBasicDialog* scene_talk_open(plat::InstanceId owner, const std::string& answer, int voice_pitch,
                                       std::vector<std::string> lines) {
  auto* dialog = plat::rt().create<frame::objBasicDialog>(0, 0);
  dialog->myCTRL = owner;
  dialog->myValueReturn = answer;
  dialog->voice_pitch = voice_pitch;
  // Counted before the move below, which gives the lines away.
  dialog->text_n = static_cast<int>(lines.size());
  dialog->text_string = std::move(lines);
  return dialog;
}

}  // namespace dungeon
