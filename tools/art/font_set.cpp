/*
 * Hands out fonts by name, loading under the lock so threads asking together share one copy. Only
 * a successful load is stored, so a failed one is tried again next time.
 */
#include "tools/art/font_set.h"

#include <stdexcept>

namespace tools::art {

const Font& FontSet::Get(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
  auto file = files_.find(name);
  if (file == files_.end())
    throw std::runtime_error("unknown font '" + name + "' (the manifest lists the fonts)");
  std::string error;
  auto font = Font::Load(file->second.file, file->second.face, error);
  if (!font) throw std::runtime_error("font '" + name + "': " + error);
  loaded_[name] = font;
  return *font;
}

}  // namespace tools::art
