/*
 * Pins down how plat::Value holds a real or a string, how a real turns into text, and how
 * plat::round_half_even treats halves. One test fixes the exact text of chosen reals and the next
 * reads such text back, so a change of the number format has to satisfy both. The tests build
 * their own values and share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/rounding.h"
#include "platform/value.h"

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in, out;
  };
  // The last input is the next double above 2.5, so it is no longer a tie and goes to 3, while 2.5
  // itself goes to 2.
  const Case cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {-2.5, -2}, {3.5, 4},
                        {-1.5, -2}, {0.49, 0}, {2.51, 3}, {2.5000000000000004, 3}};
  for (const auto& c : cases) EXPECT_EQ(plat::round_half_even(c.in), c.out) << c.in;
}

TEST(Value, KindsAndReadsOfEachConstructor) {
  plat::Value d(2.5), i(7), s("abc"), t(std::string("xyz")), none;
  EXPECT_TRUE(d.is_real());
  EXPECT_TRUE(i.is_real());
  EXPECT_TRUE(none.is_real());
  EXPECT_TRUE(s.is_string());
  EXPECT_TRUE(t.is_string());
  EXPECT_FALSE(s.is_real());
  EXPECT_EQ(d.real(), 2.5);
  EXPECT_EQ(i.real(), 7.0);
  EXPECT_EQ(none.real(), 0.0);
  EXPECT_EQ(s.real(), 0.0);  // a string reads as 0
  EXPECT_EQ(s.str(), "abc");
  EXPECT_EQ(t.str(), "xyz");
}

TEST(Value, RealTextIsWholeOrShortestRoundTrip) {
  struct Case {
    double v;
    const char* text;
  };
  // Negative zero loses its sign, 1e15 stays in plain digits, and 0.1 + 0.2 needs 17 digits to
  // differ from 0.3.
  const Case cases[] = {
      {12, "12"},
      {-3, "-3"},
      {0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e15, "1000000000000000"},
      {9007199254740991.0, "9007199254740991"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::Value(c.v).str(), c.text) << c.v;
}

TEST(Value, RealTextReadsBackBitForBit) {
  // 1e15 + 0.5 is exact as a double, so its text must keep the fraction.
  const double values[] = {0.1, 1.0 / 3, 1e15 + 0.5, 123456.789, -2.2250738585072014e-308,
                           std::numeric_limits<double>::max(), 9007199254740993.0 * 4};
  for (double v : values) {
    std::string text = plat::Value(v).str();
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }
}

TEST(Value, EqualityNeedsSameKindAndContent) {
  EXPECT_EQ(plat::Value(1), plat::Value(1.0));
  EXPECT_EQ(plat::Value("a"), plat::Value(std::string("a")));
  EXPECT_EQ(plat::Value(), plat::Value(0));
  EXPECT_NE(plat::Value("1"), plat::Value(1));
  EXPECT_NE(plat::Value(""), plat::Value(0));
  EXPECT_NE(plat::Value("a"), plat::Value("b"));
  // NaN is unequal even to itself, as with plain doubles.
  EXPECT_NE(plat::Value(std::nan("")), plat::Value(std::nan("")));
}

TEST(Value, CopiesAreIndependentOfTheOriginal) {
  plat::Value a("first");
  plat::Value b = a;
  a = plat::Value(3);
  EXPECT_EQ(b.str(), "first");
  EXPECT_EQ(a.real(), 3.0);
}

}  // namespace
