#include "engine/compat/charconv.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The browser build reads floats through the strtof stand-in; it must accept and refuse what
// the standard reader does, and stop where it stops.
TEST(CompatFromChars, TheStandInReadsExactlyWhatFromCharsReads) {
  for (std::string_view text :
       {"0",  "1.5", "-2.25", "3e2",   "1E-3", ".5",   "5.",   "-0",    "12abc", "1.5.2", "",    "-",  "+1",
        " 1", "- 1", "0x1p3", "-0x10", "inf",  "-nan", "1e40", "1e-50", "abc",   "١",     "007", "1,5"}) {
    float standard = -7;
    float stand_in = -7;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const std::from_chars_result want = std::from_chars(first, last, standard);
    const std::from_chars_result got = engine::compat::FromCharsByStrtof(first, last, stand_in);
    EXPECT_EQ(got.ec, want.ec) << "'" << text << "'";
    EXPECT_EQ(got.ptr - first, want.ptr - first) << "'" << text << "'";
    if (want.ec == std::errc()) {
      if (standard != standard) {
        EXPECT_NE(stand_in, stand_in) << "'" << text << "' is a NaN";
      } else {
        EXPECT_EQ(stand_in, standard) << "'" << text << "'";
      }
    }
  }
}

}  // namespace
