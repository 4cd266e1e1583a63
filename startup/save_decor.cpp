#include "startup/save_decor.h"

#include "startup/save_lines.h"

// INTERIM: the decor storage is not in the game database yet.
namespace startup {

bool zl_save_decor(int bk, StagedFiles& set) {
  LineRecord record;
  return save_chained_line(set, save_file_name(kDecorFile, bk), record);
}

int zl_load_decor(int bk) { return load_chained_line(save_file_name(kDecorFile, bk), [](int) {}); }

}  // namespace startup
