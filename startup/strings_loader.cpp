/*
 * Loads the UI text table in slices so that a long file does not hold up a frame. Creation
 * replaces the shared map and reads the whole file, then one alarm repeats to parse batches and a
 * second tells the owner and destroys the loader. A failed read goes straight to the second alarm,
 * so the owner is answered either way. The header row picks the columns that the rows after it
 * use.
 */
#include "startup/strings_loader.h"

#include <algorithm>
#include <cctype>

#include "frame/keyed_map.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/containers.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/textfile.h"

namespace startup {

namespace {

constexpr int kReadTimer = 0;
constexpr int kAnswerTimer = 1;

std::string lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes of
  // UTF-8 text can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

void objSystemStringsLoader::on_create() {
  // A language change loads the table again: the old one goes first.
  int& table = frame::state().db_system_strings;
  if (plat::map_exists(table)) plat::map_destroy(table);
  table = plat::map_create();
  const plat::FileRead file = plat::read_file_bounded(plat::game_path("Strings/Strings.tsv"), plat::kTextTableCap);
  if (!file) {
    // Start-up and a language change wait for the answer: a table that
    // cannot be read takes the end-of-file path with an empty table.
    plat::log_line(std::string("UI text table Strings/Strings.tsv is ") + plat::read_fault_text(file.fault));
    alarm[kAnswerTimer] = 1;
    return;
  }
  lines_ = plat::split_lines(file.bytes);
  column_en_ = column_lang_ = 1;
  alarm[kReadTimer] = 1;
}

void objSystemStringsLoader::on_alarm(int timer) {
  if (timer == kReadTimer) {
    read_batch();
    return;
  }
  if (timer != kAnswerTimer) return;
  if (frame::Owner* owner = frame::owner_of(myCTRL)) owner->send_command("mnSystemStringsLoaded");
  plat::rt().destroy(this);
}

void objSystemStringsLoader::read_batch() {
  // next_ carries over between batches: 250 lines take three, of 100, 100 and 50, and the third
  // sets the answer alarm.
  for (int n = 0; n < kLinesPerFrame && next_ < lines_.size(); ++n) handle_line(lines_[next_++]);
  if (next_ >= lines_.size()) alarm[kAnswerTimer] = 1;
  else alarm[kReadTimer] = 1;
}

void objSystemStringsLoader::handle_line(const std::string& raw) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  int count = 0;
  frame::tsv_line_to_array(line, cells_, count);
  if (count < 1) return;
  if (lower(cells_[0]) == "string key") {
    const std::string lang = lower(frame::state().game_lang);
    for (int i = 0; i < count; ++i) {
      const std::string code = lower(cells_[static_cast<size_t>(i)]);
      if (code == "en") column_en_ = i;
      // Without a matching code the column stays at 1, its value from on_create.
      if (code == lang) column_lang_ = i;
    }
    return;
  }
  const auto cell = [&](int c) -> std::string { return c < count ? cells_[static_cast<size_t>(c)] : std::string(); };
  std::string text = cell(column_en_);
  if (text.empty()) text = cells_[0];
  // The chosen language wins, then English, then the key itself, so an untranslated row still
  // stores a text.
  if (!cell(column_lang_).empty()) text = cell(column_lang_);
  frame::zl_map_add(frame::state().db_system_strings, cells_[0], plat::Value(text));
}

}  // namespace startup
