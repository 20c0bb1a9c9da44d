// libFuzzer entry for the host message handler (built with clang, GLINT_FUZZ=ON).
#include "tests/bridge/host_message_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static glint_test::HostMessageFuzz* fuzz = new glint_test::HostMessageFuzz;
  fuzz->Feed(data, size);
  return 0;
}
