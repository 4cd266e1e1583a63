#include <gtest/gtest.h>

#include <string>

#include "platform/crypto.h"

namespace {

TEST(Sha1, KnownVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      // UTF-8 bytes of "ñandú" (c3 b1 61 6e 64 c3 ba), as `printf 'ñandú' | sha1sum` gives.
      {"\xc3\xb1" "and\xc3\xba", "58557f7898410bcfa86b7ef359c46a0885225809"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(plat::sha1_hex(text), digest) << text;
}

TEST(Base64, Rfc4648Vectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(plat::base64_encode(plain), encoded) << plain;
    EXPECT_EQ(plat::base64_decode(encoded), plain) << encoded;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string bytes;
  for (int repeat = 0; repeat < 3; ++repeat) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  }
  for (size_t len = 0; len <= 7; ++len) {
    std::string part = bytes.substr(bytes.size() - len);
    EXPECT_EQ(plat::base64_decode(plat::base64_encode(part)), part) << len;
  }
  std::string encoded = plat::base64_encode(bytes);
  EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(plat::base64_decode(encoded), bytes);
}

TEST(Base64, IgnoresWhitespaceAndLineBreaks) {
  EXPECT_EQ(plat::base64_decode(" Zm9v\r\nYmFy\n"), "foobar");
  EXPECT_EQ(plat::base64_decode("Zm9v\tYg==\n"), "foob");
  EXPECT_EQ(plat::base64_decode("  \n"), "");
}

TEST(Base64, RejectsInvalidText) {
  const char* cases[] = {
      "Zm9",       // a group cut short
      "Zg",        // padding missing
      "Zg=",       // padding short
      "Z===",      // too much padding
      "====",      // padding only
      "Zg==Zm8=",  // padding before the end
      "Zm=v",      // padding inside a group
      "Zm9v!A==",  // a character outside the alphabet
      "Zm9-",      // the URL-safe alphabet is not standard Base64
      "Zm9_",
  };
  for (const char* text : cases) EXPECT_EQ(plat::base64_decode(text), std::nullopt) << text;
}

TEST(Base64, WebSocketAcceptExample) {
  // The handshake example of RFC 6455 joins both helpers.
  std::string digest_hex = plat::sha1_hex("dGhlIHNhbXBsZSBub25jZQ==258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
  std::string digest;
  for (size_t i = 0; i < digest_hex.size(); i += 2) {
    digest.push_back(static_cast<char>(std::stoi(digest_hex.substr(i, 2), nullptr, 16)));
  }
  EXPECT_EQ(plat::base64_encode(digest), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

}  // namespace
