// libFuzzer entry (clang, -DGLINT_FUZZ=ON); the body is shared with the seeded mutation tests.
#include <cstddef>
#include <cstdint>

#include "fuzz/engine_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glint_fuzz::QuietLog();
  glint_fuzz::FeedPng({data, size});
  return 0;
}
