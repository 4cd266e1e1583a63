/*
 * Sets aside the files of both save sets after a rejected load; write_set calls it first and
 * stages nothing while it returns false.
 */
#include "startup/save_rejected.h"

#include "platform/log.h"
#include "platform/textfile.h"
#include "startup/save_journal.h"
#include "startup/state.h"

namespace startup {

namespace {

bool keep_copy(const std::string& name) {
  if (!plat::file_exists(name)) return true;  // nothing there to keep
  const auto text = plat::read_text(name);
  if (text && plat::write_text_atomic(name + kRejectedSuffix, *text)) return true;
  plat::log_line("save: could not keep the rejected " + name);
  return false;
}

}  // namespace

bool keep_rejected_sets() {
  State& st = state();
  if (st.error_loading_saved_data_init != 1 || st.rejected_sets_kept) return true;
  bool kept = true;
  // keep_copy stands left of && so one failure does not skip the remaining files. The flag then
  // stays false, and the next save tries again.
  for (int bk : {0, 1})
    for (const std::string& name : set_file_names(bk)) kept = keep_copy(name) && kept;
  st.rejected_sets_kept = kept;
  return kept;
}

}  // namespace startup
