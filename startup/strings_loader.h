#pragma once
#include <string>
#include <vector>

#include "platform/instance.h"

namespace startup {

// Fills the UI text table from "Strings/Strings.tsv" in the chosen
// language, 100 lines a frame behind the loading screen, then answers its
// owner "mnSystemStringsLoaded" and ends.
class objSystemStringsLoader : public plat::Instance {
 public:
  ZL_KIND(objSystemStringsLoader)

  static constexpr int kLinesPerFrame = 100;

  plat::InstanceId myCTRL = plat::kNoone;

  void on_create() override;
  void on_alarm(int timer) override;

  int default_column() const { return column_en_; }
  int wanted_column() const { return column_lang_; }

 private:
  void read_batch();
  void handle_line(const std::string& line);

  std::vector<std::string> lines_;
  size_t next_ = 0;
  int column_en_ = 1, column_lang_ = 1;
  std::vector<std::string> cells_;
};

}  // namespace startup
