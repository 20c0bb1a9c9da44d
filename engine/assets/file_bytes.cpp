#include "engine/assets/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::string& error) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    error = std::string("cannot open ") + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::streamoff size = in.tellg();
  if (size < 0) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
