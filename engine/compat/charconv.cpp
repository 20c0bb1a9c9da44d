#include "engine/compat/charconv.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine::compat {

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 170000
  return std::from_chars(first, last, value);
#else
  return FromCharsByStrtof(first, last, value);
#endif
}

std::from_chars_result FromCharsByStrtof(const char* first, const char* last, float& value) {
  const std::string text(first, last);
  if (text.empty()) return {first, std::errc::invalid_argument};
  const char* start = text.c_str();
  const char* digits = start + (*start == '-' ? 1 : 0);
  // strtof would also take a leading space or '+', and a hexadecimal number; from_chars
  // takes neither: before an "0x" it reads the "0" alone. The string ends in a NUL, so
  // digits[1] is readable whenever digits[0] is not the end.
  if (std::isspace(static_cast<unsigned char>(*start)) || *digits == '+' ||
      std::isspace(static_cast<unsigned char>(*digits))) {
    return {first, std::errc::invalid_argument};
  }
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = digits == start ? 0.0f : -0.0f;
    return {first + (digits - start) + 1, std::errc()};
  }
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(start, &end);
  if (end == start) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - start);
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace engine::compat
