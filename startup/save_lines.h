#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "startup/save_io.h"
#include "startup/save_record.h"

// The chained line of a one-line save file, both ways: the writer's text
// and the reader's line each take one chain step.

namespace startup {

// Encodes the record, takes a chain step with its text and stages it as the
// file's only line; false when staging failed.
bool save_chained_line(StagedFiles& set, const std::string& name, const LineRecord& record);

// Encodes the record as one line and takes a chain step with it.
std::string chained_text(const LineRecord& record);

// Stages the lines joined by single line breaks, none after the last.
bool stage_lines(StagedFiles& set, const std::string& name, const std::vector<std::string>& lines);

// Takes a chain step with the stored line and decodes it: the map's id, or
// -1 when the line is not a JSON object.
int decode_chained(const std::string& line);

// Reads a one-line save file: when it opens, its first line takes a chain
// step and, when it decodes, is handed to apply (result 1). A file that does
// not open takes no step (result 0); a line that does not decode applies
// nothing (result 0).
int load_chained_line(const std::string& name, const std::function<void(int record)>& apply);

// One list of a two-line file's second line: its count key, its element
// prefix and the list (a container id) it is written from and read into.
struct SavedList {
  const char* count_key;
  const char* prefix;
  int* list;
};

// Encodes the map as one line and takes a chain step with it.
std::string chained_map_text(int map);
// Encodes the lists as one line and takes a chain step with it.
std::string chained_lists_text(std::span<const SavedList> lists);

// How a two-line file was read.
enum class TwoLineRead { Missing, Undecodable, Read };

// Reads a two-line file. When it opens, line 1 takes a chain step; when it
// decodes, the map goes to take_map (which owns it from then on), line 2
// takes a chain step and every list is emptied and refilled from it
// (elements rounded, default 0; all empty when line 2 does not decode).
// When line 1 does not decode, line 2 is neither read nor chained.
TwoLineRead load_two_line_file(const std::string& name, const std::function<void(int map)>& take_map,
                               std::span<const SavedList> lists);

}  // namespace startup
