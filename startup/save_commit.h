#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The commit record of a group of files replaced together. Once every new
// text of the group sits flushed in its temporary file, a small record
// naming those temporaries is put in place; only then are they renamed over
// their targets, and the record is removed last. A save stopped at any
// instant therefore leaves either no record (the old files whole, the
// temporaries only litter) or a record whose renames the next start
// finishes (the new files whole).

namespace startup {

// One temporary file of a group and the file it replaces.
struct CommitEntry {
  // The temporary file's own name, inside the target's folder.
  std::string temp_file;
  // The game-relative name it replaces ("savedata/zorlets").
  std::string target;
  // Its length in bytes, as written.
  std::size_t size = 0;
};

// Whether a file name (without its folder) is one the save writers give a
// temporary file: "<target>.tmp-" and six characters.
bool is_temporary_file_name(std::string_view file_name);

// The record's text for the entries, ending with a line that marks it whole.
std::string commit_record_text(const std::vector<CommitEntry>& entries);
// The entries of a record's text; nullopt unless the text is a whole record
// whose targets all lie in `folder` (game-relative, "savedata") and whose
// temporaries are named after them.
std::optional<std::vector<CommitEntry>> parse_commit_record(std::string_view text, std::string_view folder);

// Finishes the group of the record of that game-relative name, if there is
// one: the temporaries still present are renamed over their targets and the
// record is removed. A record that cannot be read or is not whole is
// removed (its group never started replacing). When a rename fails the
// record stays for the next start, and the temporaries it still needs are
// added to `pending`.
void finish_commit(const std::string& record_name, std::set<std::string>& pending);

}  // namespace startup
