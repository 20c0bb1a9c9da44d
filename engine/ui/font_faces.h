#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Which font files draw a label's font, in order of preference: each character is drawn with
// the first face that has a glyph for it, so a Latin face can lead and a CJK face take the
// characters it lacks. A font without an entry is its own single face. The first face sets
// the line height. `generation` changes with every Set, for caches of drawn or measured text.
class FontFaces {
 public:
  void Set(const std::string& font, std::vector<std::string> faces) {
    if (faces.empty()) {
      faces_.erase(font);
    } else {
      faces_[font] = std::move(faces);
    }
    ++generation_;
  }
  std::vector<std::string> Of(const std::string& font) const {
    auto it = faces_.find(font);
    return it != faces_.end() ? it->second : std::vector<std::string>{font};
  }
  std::uint64_t generation() const { return generation_; }

 private:
  std::map<std::string, std::vector<std::string>> faces_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
