#pragma once

#include <gtest/gtest.h>

// scripts/test installs everything the device tests need (Xvfb, Mesa, SDL, the CJK font), so
// a missing one means a broken set-up: the test fails, naming what is missing. Usable in a
// test body or a fixture's SetUp.
#define GLINT_REQUIRE_DEVICE(present, message) \
  do {                                         \
    if (!(present)) FAIL() << message;         \
  } while (false)
