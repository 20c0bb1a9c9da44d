#pragma once

#include <charconv>

namespace engine::compat {

// std::from_chars for a float, on every toolchain we build with: the web toolchain's C++
// library declares the floating-point overloads but has no body for them.
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// The stand-in used there: what from_chars reads (no leading space or '+', no hexadecimal
// prefix, the C locale's decimal point), read by strtof.
std::from_chars_result FromCharsByStrtof(const char* first, const char* last, float& value);

}  // namespace engine::compat
