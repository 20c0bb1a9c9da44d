// libFuzzer entry for reading host messages (clang, -DGLINT_FUZZ=ON). Whatever the bytes,
// reading never throws, and an object read back from its own written text is the same
// object. The whole handler (ADMG::ReceiveJavaMessage) gets the seeded mutation test in
// bridge_tests, under every build and sanitizer.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bridge/host_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bridge::HostMessage message = bridge::ReadHostMessage(text);
  if (message.kind != bridge::HostMessage::Kind::kObject) return 0;
  if (const std::string* cmd = message.Find("cmd")) (void)bridge::ReadCommand(*cmd);
  bridge::HostMessage again = bridge::ReadHostMessage(bridge::WriteHostMessage(message.members));
  if (again.kind != bridge::HostMessage::Kind::kObject || again.members != message.members) std::abort();
  return 0;
}
