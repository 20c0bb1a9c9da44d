/*
 * Reads and writes UTF-8. Decoding, counting and cutting all step through the text with one strict
 * reader and treat a byte it rejects as one code point, so they agree on where each code point
 * starts. Appending goes the other way and replaces values that UTF-8 cannot carry.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {

namespace {

// Length of the sequence starting at `i` and its value; 0 when malformed.
std::size_t Next(std::string_view text, std::size_t i, char32_t& value) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and pass for
  // ASCII.
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i);
  std::size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    value = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    // The smallest value that needs this many bytes; anything below it is an overlong form.
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are malformed too.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::vector<CodePoint> Decode(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t value = 0;
    std::size_t length = Next(text, i, value);
    if (length == 0) {
      // Only one byte is skipped, so decoding resumes at the very next one. E2 82 followed by 'A'
      // gives two replacements and then the 'A'.
      out.push_back({kReplacement, i, 1});
      ++i;
    } else {
      out.push_back({value, i, length});
      i += length;
    }
  }
  return out;
}

void Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: the top bits 3 go into the lead byte and the low six, 0x29, into the
    // second.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    char32_t value = 0;
    std::size_t length = Next(text, i, value);
    i += length == 0 ? 1 : length;
  }
  return count;
}

// A count past the end returns the whole text. The result is a view into the caller's bytes and
// lives no longer than they do.
std::string_view Prefix(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) {
    char32_t value = 0;
    std::size_t length = Next(text, i, value);
    i += length == 0 ? 1 : length;
  }
  return text.substr(0, i);
}

// Walks from the front, so the cut falls where Decode would start the last code point; a stray
// last byte is dropped alone. Empty text stays empty.
std::string_view DropLast(std::string_view text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size();) {
    last = i;
    char32_t value = 0;
    std::size_t length = Next(text, i, value);
    i += length == 0 ? 1 : length;
  }
  return text.substr(0, last);
}

}  // namespace engine::utf8
