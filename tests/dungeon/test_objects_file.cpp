// The floor's objects file: a stored floor comes back equal whichever way
// it was stored, any change to it fails the digest, texts too short or not
// an object fail to decode, and server texts are stored as valid UTF-8.
#include <string>
#include <vector>

#include "dungeon/floor_records.h"
#include "dungeon/objects_file.h"
#include "platform/async_file.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "platform/textfile.h"
#include "startup/settings.h"
#include "tests/dungeon/floor_files_fixture.h"
#include "tests/dungeon/floor_sample.h"

namespace {

using namespace dungeon;

using ObjectsFile = FloorFilesTest;

// Slot 0 is also the slot that the tests pass to save_objects_file, so both ways of storing end up
// in the same file.
const std::string kName = objects_file_name(0);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow. Bytes 0x80 to 0xC1 and 0xF5 upwards
    // cannot start a character and give -1: 0xC0 and 0xC1 could only spell code points below 0x80
    // in overlong form.
    const int more = b < 0x80 ? 0 : b >= 0xC2 && b < 0xE0 ? 1 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xF0 && b < 0xF5 ? 3 : -1;
    // A character whose continuation bytes would run past the end is rejected here, before the
    // inner loop reads them. With 3 bytes and a two-byte lead at index 2, 2 + 1 >= 3 fails the
    // text.
    if (more < 0 || i + more >= s.size() + (more == 0)) return false;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. For C3 B1 this gives 3, and the loop then makes 3 << 6 | 0x31 = 0xF1.
    uint32_t cp = more == 0 ? b : b & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    // Indexed by the number of continuation bytes, this is the smallest code point that needs that
    // length. E0 80 80 decodes to 0, which is below 0x800, and so counts as overlong.
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    i += more + 1;
  }
  return true;
}

// Stores the text the way each writer of the game stores it: the generator
// through the asynchronous file service, leaving the floor synchronously.
void store(int objects, int minimap, ObjectsFileEnd end) {
  // A failed assertion in this helper returns only from the helper; the calling test carries on
  // with its own checks.
  if (end == ObjectsFileEnd::Digest) {
    ASSERT_TRUE(save_objects_file(0, objects, minimap));
    return;
  }
  plat::async_files().save(kName, encode_objects_file(objects, minimap, end));
  // The save is asynchronous and the caller reads the file straight afterwards, so the queue has
  // to drain first.
  plat::async_files().wait_idle();
}

TEST_F(ObjectsFile, AStoredFloorComesBackEqualWithOrWithoutTheZeroByte) {
  for (const ObjectsFileEnd end : {ObjectsFileEnd::ZeroByte, ObjectsFileEnd::Digest}) {
    const sample::Floor f = sample::make_floor(18, 11);
    keep(f.objects);
    keep(f.minimap);
    // Played a little first: a coin and an egg picked up, a chest opened.
    plat::KeyedMap& record = *plat::map_get(f.objects);
    // Erasing reports whether the key was there, so this loop also proves that the sample floor
    // really had these objects before they were taken away.
    for (const char* key : {"coin_1_x", "coin_1_y", "coin_1_value", "coin_1_event", "egg_0_x", "egg_0_y",
                            "egg_0_value", "chest_2_x", "chest_2_y", "chest_2_valueKind", "chest_2_value"})
      ASSERT_TRUE(record.erase(key)) << key;
    const FloorRecords before = read_floor_records(f.objects);
    // The equality check further down would mean little if two nearly empty floors were compared.
    ASSERT_GT(before.coins.size(), 20u);
    // The text is taken before the store, to be compared with the minimap that comes back out of
    // the file.
    const std::string minimap_text = plat::json_encode_map(f.minimap);

    store(f.objects, f.minimap, end);
    EXPECT_FALSE(record.contains("minimap")) << "the minimap is only carried inside the file";
    // Unlike the minimap, the version stays in the live record after a store. The default of 0
    // makes a missing key fail the check.
    EXPECT_EQ(record.find_or("game_version", 0), plat::Value(13));

    const std::string bytes = *plat::read_text(kName);
    EXPECT_EQ(bytes.back() == '\0', end == ObjectsFileEnd::ZeroByte);
    // A hex digest holds no brace, so the last brace in the file closes the JSON and the 40
    // characters after it are the digest. The fixed length leaves out a closing zero byte.
    const std::string digest = bytes.substr(bytes.find_last_of('}') + 1, 40);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << digest;
    const auto decoded = decode_objects_file(bytes);
    ASSERT_TRUE(decoded);
    keep(decoded->objects);
    EXPECT_TRUE(decoded->digest_matches);
    // Taking the minimap removes its key from the decoded record and hands back a separate map,
    // which has to be kept like the others.
    const int minimap = keep(take_minimap(decoded->objects));
    EXPECT_FALSE(plat::map_get(decoded->objects)->contains("minimap"));
    const FloorRecords after = read_floor_records(decoded->objects);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(after.coins[1]);
    EXPECT_EQ(after.eggs[0], std::nullopt);
    EXPECT_EQ(plat::json_encode_map(minimap), minimap_text);
  }
}

TEST_F(ObjectsFile, TheDigestIsTheSha1OfTheJsonAndTheLayoutSalt) {
  const int objects = keep(plat::map_create());
  const int minimap = keep(plat::map_create());
  // With an empty minimap the nested text is just "{}", which keeps the expected JSON short enough
  // to spell out in full.
  write_count(objects, "coins", 0);
  // The second store finds "game_version" kept from the first.
  const struct {
    ObjectsFileEnd end;
    std::string json;
    std::string after;
  } stores[] = {{ObjectsFileEnd::ZeroByte, R"({"coins":0,"minimap":"{}","game_version":13})", std::string(1, '\0')},
                {ObjectsFileEnd::Digest, R"({"coins":0,"game_version":13,"minimap":"{}"})", ""}};
  for (const auto& s : stores)
    EXPECT_EQ(encode_objects_file(objects, minimap, s.end),
              s.json + plat::sha1_hex(s.json + std::string(startup::settings::kLayoutSalt)) + s.after);
}

// What a reader makes of a stored text changed in one way.
enum class Verdict { Matches, Mismatch, Fails };

TEST_F(ObjectsFile, AnyChangeToTheTextFailsTheDigestOrTheDecoding) {
  const sample::Floor f = sample::make_floor(2, 9);
  keep(f.objects);
  keep(f.minimap);
  const std::string stored = encode_objects_file(f.objects, f.minimap, ObjectsFileEnd::ZeroByte);
  // The stored text is the JSON, 40 hex digits and a zero byte, so taking off 1 and then 40
  // characters leaves the bare JSON.
  const std::string text = stored.substr(0, stored.size() - 1);
  const std::string json = text.substr(0, text.size() - 40);
  // The quoted key with its colon is 15 characters long, so this is the index of the first digit
  // of the value.
  const std::size_t value_at = json.find("\"coin_0_value\":") + 15;
  const std::size_t name_at = json.find("Marta");
  // Works on a copy of the stored text, so each case differs from it in one byte only.
  auto replaced = [&](std::size_t at, char c) {
    std::string s = stored;
    s[at] = c;
    return s;
  };
  // The text ends at the first zero byte, its last 40 characters are the digest and the rest must
  // be a JSON object. Cutting 5 characters off the end therefore moves the split 5 characters into
  // the JSON, which loses its closing brace and fails to decode instead of merely mismatching. The
  // text of 39 hex digits is one short of a digest.
  const struct {
    const char* what;
    std::string bytes;
    Verdict verdict;
  } cases[] = {
      {"as stored", stored, Verdict::Matches},
      {"bytes after the zero byte", stored + "{junk}", Verdict::Matches},
      {"a coin value's digit", replaced(value_at, json[value_at] == '9' ? '8' : '9'), Verdict::Mismatch},
      {"a letter of a rescuer's name", replaced(name_at, 'N'), Verdict::Mismatch},
      {"a digit of the digest", replaced(json.size() + 7, text[json.size() + 7] == 'f' ? 'e' : 'f'),
       Verdict::Mismatch},
      {"the digest in capitals", json + [&] {
         // The digest is compared by exact characters, so the same hex value in capitals does not
         // match. The cast to unsigned char is needed because toupper is undefined for negative
         // values.
         std::string d = text.substr(json.size());
         for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return d;
       }() + '\0', Verdict::Mismatch},
      {"digested without the salt", json + plat::sha1_hex(json), Verdict::Mismatch},
      {"a space added to the JSON", " " + stored, Verdict::Mismatch},
      {"the closing brace changed", replaced(json.size() - 1, ']'), Verdict::Fails},
      {"a zero byte inside the JSON", replaced(json.size() / 2, '\0'), Verdict::Fails},
      {"cut inside the digest", text.substr(0, text.size() - 5), Verdict::Fails},
      {"cut inside the JSON", text.substr(0, json.size() / 2), Verdict::Fails},
      {"only a digest", text.substr(json.size()), Verdict::Fails},
      {"under 40 characters", "0123456789abcdef0123456789abcdef0123456", Verdict::Fails},
      {"a short object and no digest", R"({"coins":0})", Verdict::Fails},
      {"empty", "", Verdict::Fails},
      {"zero byte first", std::string(1, '\0') + stored, Verdict::Fails},
      {"an array, not an object", "[1,2]" + objects_digest("[1,2]"), Verdict::Fails},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_objects_file(c.bytes);
    // A decoded record exists even when its digest is wrong, so mismatches have to be kept for
    // release as well.
    if (decoded) keep(decoded->objects);
    const Verdict got = !decoded ? Verdict::Fails : decoded->digest_matches ? Verdict::Matches : Verdict::Mismatch;
    EXPECT_EQ(got, c.verdict) << c.what;
  }
}

TEST_F(ObjectsFile, ServerTextsAreStoredAsValidUtf8AndStillPassTheDigest) {
  const int objects = keep(plat::map_create());
  const int minimap = keep(plat::map_create());
  // A name as a server might send it: a cut-off two-byte letter, a stray
  // continuation byte, quotes, a backslash, a line break and a control byte.
  const std::string name = "Zo\xC3 \"r\"\\l\x80\n\x01t";
  write_rescuer_record(objects, 0, {{544, 400}, 2, 1, 7, name, 0, 0, 0});
  write_count(objects, "npcs", 1);
  const std::string text = encode_objects_file(objects, minimap, ObjectsFileEnd::Digest);
  EXPECT_TRUE(valid_utf8(text));
  // A line break inside a JSON string is written as an escape, so no raw one may appear in the
  // stored text.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const auto decoded = decode_objects_file(text);
  ASSERT_TRUE(decoded);
  keep(decoded->objects);
  // The digest must cover the text after the broken bytes were replaced; one taken over the raw
  // name would not match what a reader sees.
  EXPECT_TRUE(decoded->digest_matches);
  // These three bytes are U+FFFD, the replacement character, in UTF-8.
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(read_floor_records(decoded->objects).rescuers[0]->name,
            "Zo" + replacement + " \"r\"\\l" + replacement + "\n\x01t");
}

TEST_F(ObjectsFile, AMinimapThatIsNotARecordComesBackEmpty) {
  // The minimap is carried as a string that itself holds JSON. Only a string that decodes to an
  // object is accepted, so even a directly nested object gives an empty map.
  const struct {
    const char* json;
    std::size_t keys;
  } cases[] = {{R"({"minimap":"{\"w_rooms\":2}"})", 1},
               {R"({"minimap":"not json"})", 0},
               {R"({"minimap":"[1]"})", 0},
               {R"({"minimap":{"w_rooms":2}})", 0},
               {R"({"minimap":4})", 0},
               {R"({})", 0}};
  for (const auto& c : cases) {
    // Each text gets a proper digest, because the decoder splits off the last 40 characters and
    // would otherwise cut into the JSON.
    const auto decoded = decode_objects_file(c.json + objects_digest(c.json));
    ASSERT_TRUE(decoded) << c.json;
    keep(decoded->objects);
    // The caller gets a usable map id in every case, even when the key is absent, so no reader
    // needs a special path for a floor without a minimap.
    const plat::KeyedMap* minimap = plat::map_get(keep(take_minimap(decoded->objects)));
    ASSERT_NE(minimap, nullptr) << c.json;
    EXPECT_EQ(minimap->size(), c.keys) << c.json;
    EXPECT_FALSE(plat::map_get(decoded->objects)->contains("minimap")) << c.json;
  }
}

TEST_F(ObjectsFile, AStoreThatCannotBeWrittenKeepsTheOldFile) {
  const int objects = keep(plat::map_create());
  const int minimap = keep(plat::map_create());
  write_count(objects, "coins", 3);
  ASSERT_TRUE(save_objects_file(0, objects, minimap));
  const std::string before = *plat::read_text(kName);
  // The first file is 84 bytes long, which puts the limit below at 336. Each of these 400 entries
  // takes at least 12 characters, so the new text cannot fit.
  for (int n = 0; n < 400; ++n) write_count(objects, ("count_" + std::to_string(n)).c_str(), n);
  bool saved = true;
  {
    // The limit lasts only for this block, so the reads and checks after it run without it.
    const FileSizeLimit full_disk(before.size() * 4);
    saved = save_objects_file(0, objects, minimap);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(*plat::read_text(kName), before);
  // The folder holds just the old file, so the failed store left no partial or temporary file
  // behind.
  EXPECT_EQ(floor_folder(), std::vector<std::string>{"dungeon_objects_0"});
}

}  // namespace
