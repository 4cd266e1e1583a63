/*
 * Hashes bytes to hexadecimal text and converts bytes to and from Base64, leaving the algorithms
 * to OpenSSL's EVP functions. Decoding runs in two stages: the text is first stripped of
 * whitespace and checked for shape, and just a body that passes reaches the block decoder. No
 * state is kept between calls.
 */
#include "platform/crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace plat {

namespace {

// Lets unique_ptr release the digest context on the early error return as well as on success.
struct DigestContextFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

bool is_base64_symbol(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '+' || c == '/';
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The text without whitespace, or nullopt when what is left is not whole
// four-character groups with at most two '=' at the very end.
std::optional<std::string> strict_base64_body(std::string_view text) {
  std::string body;
  body.reserve(text.size());
  for (char c : text) {
    if (!is_space(c)) body.push_back(c);
  }
  if (body.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  while (padding < 2 && padding < body.size() && body[body.size() - 1 - padding] == '=') ++padding;
  // Stops short of the counted padding, so a third '=' is tested as a symbol and refused: "A==="
  // counts two and fails at index 1.
  for (size_t i = 0; i + padding < body.size(); ++i) {
    if (!is_base64_symbol(body[i])) return std::nullopt;
  }
  return body;
}

}  // namespace

std::string sha1_hex(std::string_view utf8) {
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> ctx(EVP_MD_CTX_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_len = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), utf8.data(), utf8.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &digest_len) != 1) {
    // An empty string marks failure, as a finished digest is never empty.
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(digest_len * 2);
  for (unsigned int i = 0; i < digest_len; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0f]);
  }
  return out;
}

std::string base64_encode(std::string_view bytes) {
  // Four characters for each started group of three bytes, plus one for the NUL that
  // EVP_EncodeBlock appends. Four bytes need 8 + 1, and the resize then drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(written < 0 ? 0 : static_cast<size_t>(written));
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  std::optional<std::string> body = strict_base64_body(text);
  if (!body) return std::nullopt;
  if (body->empty()) return std::string();
  std::string out(body->size() / 4 * 3, '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(body->data()),
                                static_cast<int>(body->size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts the bytes that padding stands for; drop them.
  size_t padding = body->size() - body->find_last_not_of('=') - 1;
  // "TQ==" decodes to three bytes with a padding of 2, leaving the single byte "M".
  out.resize(static_cast<size_t>(written) - padding);
  return out;
}

}  // namespace plat
