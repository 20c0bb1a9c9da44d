#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace glint_test {

// scripts/test installs everything the device tests need (Xvfb, Mesa, SDL, the CJK font), so
// a missing one means a broken set-up and fails the test. A machine that cannot have them
// may set GLINT_ALLOW_MISSING_DEVICES=1 to skip those tests instead.
inline bool MissingDevicesAllowed() {
  const char* allow = std::getenv("GLINT_ALLOW_MISSING_DEVICES");
  return allow != nullptr && std::string(allow) == "1";
}

}  // namespace glint_test

// Stops the test when `present` is false: skipped where missing devices are allowed, failed
// everywhere else. Usable in a test body or a fixture's SetUp.
#define GLINT_REQUIRE_DEVICE(present, message)                                                      \
  do {                                                                                              \
    if (!(present)) {                                                                               \
      if (::glint_test::MissingDevicesAllowed()) GTEST_SKIP() << message;                           \
      FAIL() << message << " (set GLINT_ALLOW_MISSING_DEVICES=1 on a machine that cannot have it)"; \
    }                                                                                               \
  } while (false)
