#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The whole file, or nothing with `error` saying why.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::string& error);

}  // namespace engine
