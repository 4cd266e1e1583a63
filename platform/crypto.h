#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// SHA-1 of the given bytes (UTF-8 text as the game hands it over), as 40
// lower-case hexadecimal characters.
std::string sha1_hex(std::string_view utf8);

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string base64_encode(std::string_view bytes);

// Decodes standard Base64. Whitespace and line breaks anywhere are ignored;
// the remaining text must be whole padded groups of four characters of the
// standard alphabet, with '=' only at the very end. Anything else (a foreign
// character, missing or misplaced padding) yields nullopt.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace plat
