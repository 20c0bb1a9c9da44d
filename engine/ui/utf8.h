#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// One code point and where its bytes start in the source string.
struct CodePoint {
  char32_t value;
  std::size_t offset;
  std::size_t length;
};

// Decodes UTF-8; a malformed or truncated sequence becomes one U+FFFD per bad byte,
// so text from outside never stops the decoder.
std::vector<CodePoint> Decode(std::string_view text);
void Append(std::string& out, char32_t code_point);
std::size_t CountCodePoints(std::string_view text);
// The first `count` code points of `text`.
std::string_view Prefix(std::string_view text, std::size_t count);
// `text` without its last code point.
std::string_view DropLast(std::string_view text);

}  // namespace engine::utf8
