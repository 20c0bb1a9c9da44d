#pragma once

#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/catalog.h"
#include "tools/art/layer_builder.h"

namespace tools::art {

// One page showing every generated picture on a checkerboard with its path and size, sliced
// sprites also stretched wide so their 9-slice borders can be judged. For reviewing the art.
class ContactSheet {
 public:
  // Keeps only a small copy of the picture.
  void Add(const SpriteDescription& sprite, const Canvas& canvas);
  // Labels are set in `labelFont`; false when the file cannot be written.
  bool Write(const std::string& file, const Font& labelFont) const;

 private:
  struct Cell {
    std::string label;
    std::string size;
    Canvas thumbnail{1, 1};
  };
  std::vector<Cell> cells_;
};

}  // namespace tools::art
