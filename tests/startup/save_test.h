#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A fresh game for each save test: every subsystem state reset, the tables
// the save files need built, the containers a start-up makes created empty,
// and a data folder of the test's own.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the start controller does before it reads a set: fresh states,
  // tables and empty containers.
  static void start_up();
  // Gives every saved global a value that depends on the variant, so two
  // variants differ in every one of the seven files.
  static void fill_sample_state(int variant);
  // Every file of the main (0) or backup (1) set, name -> text, plus the
  // cache file; absent files are left out.
  static std::map<std::string, std::string> set_texts(int bk);
  // The texts without the cache file, which both sets share.
  static std::map<std::string, std::string> without_cache(std::map<std::string, std::string> texts);
  // The names of the seven files of a set, in chain order.
  static std::vector<std::string> set_files(int bk);
  // Writes a file of the data folder as is.
  static void put_file(const std::string& name, const std::string& text);
  // The text of a file of the data folder ("" when missing).
  static std::string file_text(const std::string& name);
  // The list's values, in order.
  static std::vector<double> values(int list);
  // The texts the current state would be saved as: written to a scratch
  // main set in a folder of its own, then read back.
  static std::map<std::string, std::string> texts_of_state();

 private:
  std::string saved_data_dir_;
};
