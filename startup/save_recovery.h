#pragma once

// What start-up does, before it reads anything of the saved game, about
// saves that a kill or a power cut stopped part-way.

namespace startup {

// Finishes or discards the commit record of each set (see save_commit.h),
// then removes every temporary file the save writers left in the save and
// cache folders, except those a record kept for a later start still needs.
void recover_interrupted_saves();

}  // namespace startup
