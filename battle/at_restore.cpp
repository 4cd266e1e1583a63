/*
 * Plays a sound at the start and makes one round of marks per step.
 */
#include "battle/at_restore.h"

#include "frame/music.h"

namespace battle {

void AT_Restore::make_step(int) { restore_round(box, mark_image()); }

void AT_Restore::on_start() { frame::sfx_play(kRestoreSound); }

}  // namespace battle
