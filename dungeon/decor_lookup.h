#pragma once

namespace dungeon {

// The object kind that stands on a floor for a decoration's decor id: the
// sparkle for id 0, none (nullptr) for any other id.
const char* dungeon_decor_get_obj(int decor_id);

}  // namespace dungeon
