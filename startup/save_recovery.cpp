#include "startup/save_recovery.h"

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/save_commit.h"
#include "startup/save_io.h"
#include "startup/save_set.h"

namespace startup {

namespace {

namespace fs = std::filesystem;

// The folders the save writers write in.
constexpr const char* kSaveFolders[] = {"savedata", "cache"};

void remove_leftover_temporaries(const std::string& folder, const std::set<std::string>& pending) {
  std::error_code ec;
  for (fs::directory_iterator it(plat::data_path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string path = it->path().string();
    if (is_temporary_file_name(it->path().filename().string()) && !pending.count(path) &&
        fs::is_regular_file(it->symlink_status(ec)))
      plat::discard_temp(path);
  }
}

}  // namespace

void recover_interrupted_saves() {
  std::set<std::string> pending;
  for (int bk : {0, 1}) finish_commit(save_file_name(kSetCommitRecord, bk), pending);
  for (const char* folder : kSaveFolders) remove_leftover_temporaries(folder, pending);
}

}  // namespace startup
