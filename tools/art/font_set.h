#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tools/art/catalog.h"
#include "tools/art/font.h"

namespace tools::art {

// Fonts by the names the manifest gives them, loaded on first use; safe to share between threads.
class FontSet {
 public:
  explicit FontSet(std::map<std::string, FontFile> files) : files_(std::move(files)) {}
  // Throws std::runtime_error naming the font when it is unknown or cannot be read.
  const Font& Get(const std::string& name);

 private:
  std::map<std::string, FontFile> files_;
  std::map<std::string, std::shared_ptr<Font>> loaded_;
  std::mutex mutex_;
};

}  // namespace tools::art
