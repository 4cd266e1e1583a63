/*
 * Plants good, oversized and odd things where the game's file readers look, and checks which ones
 * each reader takes. A table of readers is crossed with a table of plants, and every pair runs as
 * its own parameterised test. The fixture points both the game and the data folder at a fresh
 * directory, so a reader can resolve its path either way and still meet the planted item. A last
 * test calls the bounded read directly and checks the fault it reports.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/assets.h"
#include "platform/async.h"
#include "platform/async_file.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/path.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/textfile.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// One reader of the game: where its file lives (inside a folder that is
// both the game and the data folder), its size cap, a small file it takes,
// and whether it took the file there.
struct Reader {
  const char* label;
  std::string name;
  std::size_t cap;
  std::string good;  // a well-formed file of this kind
  bool json;         // the text is JSON (nesting is bounded)
  // Gets the name relative to the folder, not a full path; each reader resolves it itself or
  // ignores it.
  std::function<bool(const std::string& name)> accepts;
};

// Loading is asynchronous, so the result comes from the event queue. The queue is drained first,
// so that events of earlier cases are gone, and waiting for idle after the load lets its event
// arrive before the queue is read. With no event for this id the answer stays false.
bool async_load_accepts(const std::string& name) {
  plat::async_files().wait_idle();
  plat::async_queue().take_all();
  const int64_t id = plat::async_files().load(name);
  plat::async_files().wait_idle();
  bool ok = false;
  for (const auto& ev : plat::async_queue().take_all())
    if (ev.id == id) ok = ev.ok;
  return ok;
}

// The loader finds the manifest through the game folder, so the name goes unused. Resetting first
// makes the count of one sprite prove that this manifest was read; resetting afterwards keeps that
// sprite out of later cases.
bool manifest_accepts(const std::string&) {
  plat::assets_reset();
  const bool ok = plat::assets_load_manifests() && plat::sprite_names().size() == 1;
  plat::assets_reset();
  return ok;
}

// Also called while the tests are being registered and named, before a fixture has set the
// folders. Paths are therefore resolved inside the lambdas, when a case runs, and not while the
// table is built.
std::vector<Reader> readers() {
  return {
      {"WholeFile", "savedata/whole", plat::kSaveFileCap, "bytes", false,
       [](const std::string& n) { return static_cast<bool>(plat::read_file_bounded(plat::data_path(n), plat::kSaveFileCap)); }},
      {"SaveFileLines", "savedata/zorlets", plat::kSaveFileCap, "{}\n", false,
       [](const std::string& n) { return plat::read_lines(n).has_value(); }},
      {"TextTable", "Strings/Strings.tsv", plat::kTextTableCap, "key\ten\tes\n", false,
       [](const std::string& n) { return plat::read_lines_path(plat::game_path(n), plat::kTextTableCap).has_value(); }},
      {"AsyncLoad", "dungeondata/dungeon_map_0", plat::kDataFileCap, "tiles", false, async_load_accepts},
      {"SpriteManifest", "assets/sprites/sprites.json", plat::kManifestCap, R"({"spr_one":{"frames":2}})", true,
       manifest_accepts},
      {"RoomFile", "rooms/rm_one.json", plat::kRoomFileCap, R"({"name":"rm_one","instances":[{"kind":"k"}]})", true,
       [](const std::string&) {
         plat::rooms_reset();
         // The folder holds just the planted item, so a count of one means that it was taken as a
         // room.
         const bool ok = plat::rooms_load_dir(plat::game_path("rooms")) == 1;
         plat::rooms_reset();
         return ok;
       }},
      {"PathFile", "paths/path_one.json", plat::kManifestCap, R"({"points":[[0,0],[4,3]]})", true,
       [](const std::string& n) {
         const int id = plat::path_load_file(plat::game_path(n));
         plat::path_delete(id);
         return id >= 0;
       }},
  };
}

// What is put where the reader looks.
enum class Plant { Good, GoodAtTheCap, OneByteOverTheCap, OverLarge, Fifo, DeviceLink, Folder, DeeplyNested };

struct PlantCase {
  const char* label;
  Plant plant;
  // What a JSON reader should answer; the test itself overrides this for nested brackets given to
  // a plain text reader.
  bool accepted;
};

const PlantCase kPlants[] = {
    {"Good", Plant::Good, true},
    {"GoodAtTheCap", Plant::GoodAtTheCap, true},
    {"OneByteOverTheCap", Plant::OneByteOverTheCap, false},
    {"OverLarge", Plant::OverLarge, false},
    {"Fifo", Plant::Fifo, false},
    {"DeviceLink", Plant::DeviceLink, false},
    {"Folder", Plant::Folder, false},
    {"DeeplyNested", Plant::DeeplyNested, false},
};

// The assertions need a void function, and a failing one leaves only this function: the caller
// carries on.
void write_bytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
}

// A well-formed text padded to `size` bytes with trailing spaces (JSON)
// or trailing text (lines).
std::string padded(const Reader& r, std::size_t size) {
  std::string text = r.good;
  // The size must be at least that of the good text, since the subtraction is unsigned and would
  // wrap. Spaces after a JSON value keep it valid, so size alone decides the outcome.
  text.append(size - text.size(), r.json ? ' ' : 'x');
  return text;
}

// Nesting far past any reader's limit, inside a field the reader ignores.
std::string deeply_nested(const Reader& r) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  std::string text = r.good;
  // Goes in before the first closing brace, which ends the innermost object: the sprite's frames
  // become {"frames":2,"deep":[[...]]}, 200 levels deep and still balanced.
  text.insert(text.find('}'), R"(,"deep":)" + deep);
  return text;
}

void plant(const Reader& r, Plant p, const std::string& path) {
  switch (p) {
    case Plant::Good: write_bytes(path, r.good); break;
    case Plant::GoodAtTheCap: write_bytes(path, padded(r, r.cap)); break;
    case Plant::OneByteOverTheCap: write_bytes(path, padded(r, r.cap + 1)); break;
    case Plant::OverLarge: {
      // Sparse: a gigabyte of nothing that costs no disk.
      int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
      ::close(fd);
      break;
    }
    // Nothing opens the writing end, so a plain blocking open for reading would hang the test
    // here.
    case Plant::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    // Following the link leads to a device that never reaches end of file, so only a check of the
    // file type or a cap ends the read.
    case Plant::DeviceLink: fs::create_symlink("/dev/zero", path); break;
    case Plant::Folder: fs::create_directory(path); break;
    case Plant::DeeplyNested:
      write_bytes(path, r.json ? deeply_nested(r) : std::string(200, '[') + r.good);
      break;
  }
}

class BoundedReaders : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    old_game_ = plat::game_dir();
    old_data_ = plat::data_dir();
    dir_ = testenv::fresh_dir("bounded-readers");
    plat::set_game_dir(dir_);
    plat::set_data_dir(dir_);
    plat::log_set_quiet(true);
  }
  // The folders and the quiet flag outlive the fixture, so they are put back for the tests that
  // follow.
  void TearDown() override {
    plat::log_set_quiet(false);
    plat::set_game_dir(old_game_);
    plat::set_data_dir(old_data_);
  }
  std::string dir_, old_game_, old_data_;
};

// Every reader takes only a regular file within its cap, without waiting
// on a FIFO or reading a device, and a nesting bomb never builds.
TEST_P(BoundedReaders, TakeOnlyRegularFilesWithinTheirCap) {
  const Reader r = readers()[static_cast<std::size_t>(std::get<0>(GetParam()))];
  const PlantCase& c = kPlants[std::get<1>(GetParam())];
  const std::string path = dir_ + r.name;
  // Only the parents are made; the last part of the path must stay free for the FIFO, link or
  // folder.
  fs::create_directories(fs::path(path).parent_path());
  plant(r, c.plant, path);
  // Brackets mean nothing to a reader of plain text.
  const bool accepted = c.accepted || (c.plant == Plant::DeeplyNested && !r.json);
  EXPECT_EQ(r.accepts(r.name), accepted) << r.label << " given " << c.label;
}

// Gives names such as "SpriteManifest_Fifo". Test names must be unique and hold only letters,
// digits and underscores, so the labels must too.
std::string case_name(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  return std::string(readers()[static_cast<std::size_t>(std::get<0>(info.param))].label) + "_" +
         kPlants[std::get<1>(info.param)].label;
}

// Seven readers by eight plants give 56 cases; a new row in either table joins in by itself.
INSTANTIATE_TEST_SUITE_P(EveryReader, BoundedReaders,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(readers().size())),
                                            ::testing::Range(0, static_cast<int>(std::size(kPlants)))),
                         case_name);

// The cap is inclusive: the four bytes pass at caps 4 and 5 and are too large at 3. A path that
// runs through a regular file, like "four/x", counts as missing, while a folder exists but is not
// regular.
TEST(ReadFileBounded, SaysWhyItGaveNothing) {
  const std::string dir = testenv::fresh_dir("read-faults");
  write_bytes(dir + "four", "four");
  ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    std::size_t cap;
    plat::ReadFault fault;
  } cases[] = {
      {dir + "four", 4, plat::ReadFault::None},       {dir + "four", 5, plat::ReadFault::None},       {dir + "four", 3, plat::ReadFault::TooLarge},
      {dir + "none", 4, plat::ReadFault::Missing},    {dir + "four/x", 4, plat::ReadFault::Missing},
      {dir + "fifo", 4, plat::ReadFault::NotRegular}, {"/dev/null", 4, plat::ReadFault::NotRegular},
      {dir, 4, plat::ReadFault::NotRegular},           {"", 4, plat::ReadFault::Missing},
      // Regular, but with no size given: the cap holds while reading.
      {"/proc/self/maps", 4, plat::ReadFault::TooLarge},
  };
  for (const auto& c : cases) {
    const plat::FileRead read = plat::read_file_bounded(c.path, c.cap);
    EXPECT_EQ(read.fault, c.fault) << c.path << " cap " << c.cap;
    // A fault leaves the bytes empty, so a file over the cap does not hand back its first part.
    EXPECT_EQ(read.bytes, c.fault == plat::ReadFault::None ? "four" : "") << c.path;
  }
}

}  // namespace
