/*
 * Joins three steps for the save files: encoding a record, advancing the shared chain and staging
 * or reading the text. The chain moves with each call, so callers must encode lines in the order
 * in which they will later be read. Writers step with the encoded text and readers with the stored
 * line, before it is decoded.
 */
#include "startup/save_lines.h"

#include "platform/json.h"
#include "startup/save_chain.h"

namespace startup {

std::string chained_text(const LineRecord& record) { return chained_map_text(record.id()); }

bool save_chained_line(StagedFiles& set, const std::string& name, const LineRecord& record) {
  return set.stage(name, chained_text(record));
}

bool stage_lines(StagedFiles& set, const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The lines "a" and "b" become "a\nb"; a break after the last would read back as an extra
    // empty line.
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return set.stage(name, text);
}

int decode_chained(const std::string& line) {
  // The step comes before decoding, so a line that fails to decode has still moved the chain.
  zl_chain_step(line);
  return plat::json_decode_map(line);
}

int load_chained_line(const std::string& name, const std::function<void(int record)>& apply) {
  const auto lines = read_save_lines(name);
  if (!lines) return 0;
  // A file that opens has at least one line, even when empty, so front is valid here.
  LineRecord record(decode_chained(lines->front()));
  if (!record.decoded()) return 0;
  apply(record.id());
  return 1;
}

std::string chained_map_text(int map) {
  std::string text = plat::json_encode_map(map);
  zl_chain_step(text);
  return text;
}

std::string chained_lists_text(std::span<const SavedList> lists) {
  LineRecord record;
  for (const SavedList& l : lists) save_list(record.id(), l.count_key, l.prefix, *l.list);
  return chained_text(record);
}

TwoLineRead load_two_line_file(const std::string& name, const std::function<void(int map)>& take_map,
                               std::span<const SavedList> lists) {
  const auto lines = read_save_lines(name);
  if (!lines) return TwoLineRead::Missing;
  const int map = decode_chained(lines->front());
  // Returning here leaves the caller's map and lists as they were.
  if (map < 0) return TwoLineRead::Undecodable;
  take_map(map);
  // A file cut after its first line still reads (and chains) an empty second.
  LineRecord record(decode_chained(lines->size() > 1 ? (*lines)[1] : std::string()));
  for (const SavedList& l : lists) load_list(record.id(), l.count_key, l.prefix, *l.list, 0, true);
  return TwoLineRead::Read;
}

}  // namespace startup
