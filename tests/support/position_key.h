#pragma once

#include <cmath>
#include <glm/vec3.hpp>
#include <tuple>

namespace glint_test {

// A mesh position rounded to 1e-4, so the copies of one corner that faces share compare equal:
// the key the closed-mesh checks count edges by.
using Point = std::tuple<long, long, long>;
inline Point Key(glm::vec3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

}  // namespace glint_test
