#pragma once
#include <string>
#include <vector>

#include "frame/talk_box.h"

namespace dungeon {

// Opens a scripted talk box of a scene: its lines (texts already looked
// up), read one tap each at the voice given, then answered to `owner`.
frame::objBasicDialog* scene_talk_open(plat::InstanceId owner, const std::string& answer, int voice_pitch,
                                       std::vector<std::string> lines);

}  // namespace dungeon
