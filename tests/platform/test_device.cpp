/*
 * Checks the device services: language choice, opening web addresses, vibration-style feedback
 * calls, the request to end the game and the display size. What a call did is mostly read from the
 * log, which is cleared just before the call. These settings outlive a single test, so each test
 * puts back what it changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/log.h"

namespace {

// Matches a whole line, not a part of one, so extra words in the log count as a failure.
bool logged(const std::string& line) {
  const auto& lines = plat::log_lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The name is kept as a pointer and must outlive the object, as a literal does; the old value is
  // copied before it is overwritten.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Null removes the variable, while an empty text sets it to nothing; the language test needs
  // both cases.
  void set(const char* value) {
    if (value != nullptr) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// The part before the country, encoding or variant is lower-cased and kept only if it is two
// letters. "EN_gb" gives "en", while "fil_PH" and "1x" fall back to English.
TEST(DeviceLanguage, LocaleNamesGiveTwoLetterCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"es_ES.UTF-8", "es"}, {"es", "es"},       {"ca_ES@valencia", "ca"}, {"EN_gb", "en"},
      {"pt-BR", "pt"},       {"de.UTF-8", "de"}, {"C", "en"},              {"C.UTF-8", "en"},
      {"POSIX", "en"},       {"", "en"},         {"fil_PH", "en"},         {"1x", "en"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(plat::language_from_locale(locale), code) << locale;
}

// Sets the variables from weakest to strongest, so each step must beat the one before. The guards
// still restore them at the end, even though the test calls setenv directly.
TEST(DeviceLanguage, EnvironmentOrderAndOverride) {
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", nullptr);
  EXPECT_EQ(plat::device_language(), "en");

  ::setenv("LANG", "gl_ES.UTF-8", 1);
  EXPECT_EQ(plat::device_language(), "gl");
  ::setenv("LC_MESSAGES", "eu_ES", 1);
  EXPECT_EQ(plat::device_language(), "eu");
  ::setenv("LC_ALL", "", 1);  // set but empty: skipped
  EXPECT_EQ(plat::device_language(), "eu");
  ::setenv("LC_ALL", "fr_FR", 1);
  EXPECT_EQ(plat::device_language(), "fr");

  plat::set_device_language("ES");
  EXPECT_EQ(plat::device_language(), "es");
  // An empty code drops the override and the environment decides again; without this the forced
  // language would reach later tests.
  plat::set_device_language("");
  EXPECT_EQ(plat::device_language(), "fr");
}

TEST(DeviceOpenUrl, RefusesAnythingButWebAddresses) {
  plat::set_open_url_log_only(false);  // a refusal must not depend on the mode
  const char* cases[] = {
      "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "https:/x",
      "http://", "mailto:a@b.c", "https://example.com/a b", "https://example.com/\n--x",
  };
  for (const char* url : cases) {
    // Clearing each time proves that the line came from this address and not from an earlier one.
    plat::log_clear();
    EXPECT_FALSE(plat::open_url(url)) << url;
    EXPECT_TRUE(logged(std::string("open_url refused ") + url)) << url;
  }
}

TEST(DeviceOpenUrl, LogOnlyModeLogsTheAddress) {
  plat::set_open_url_log_only(true);
  plat::log_clear();
  for (const char* url : {"https://example.com/tos?lang=es", "HTTP://example.com/"}) {
    EXPECT_TRUE(plat::open_url(url)) << url;
    EXPECT_TRUE(logged(std::string("open_url ") + url)) << url;
  }
  plat::set_open_url_log_only(false);
}

TEST(DeviceFeedback, LogsPatternsAndStop) {
  plat::log_clear();
  plat::vfx_start(27);
  plat::vfx_stop_all();
  ASSERT_EQ(plat::log_lines().size(), 2u);
  EXPECT_EQ(plat::log_lines()[0], "vfx_start 27");
  EXPECT_EQ(plat::log_lines()[1], "vfx_stop_all");
}

TEST(DeviceState, GameEndRequestAndDisplaySize) {
  EXPECT_TRUE(plat::is_desktop());
  EXPECT_FALSE(plat::game_end_requested());
  plat::request_game_end();
  EXPECT_TRUE(plat::game_end_requested());
  plat::clear_game_end_request();
  EXPECT_FALSE(plat::game_end_requested());

  EXPECT_EQ(plat::display_width(), 1920);
  EXPECT_EQ(plat::display_height(), 1080);
  plat::set_display_size(1280, 720);
  // One bad side rejects the pair, so the height stays 720 and does not become 500.
  plat::set_display_size(0, 500);  // not a size: ignored
  EXPECT_EQ(plat::display_width(), 1280);
  EXPECT_EQ(plat::display_height(), 720);
  plat::set_display_size(1920, 1080);
}

}  // namespace
