// The headers nearly every source includes, precompiled once per target (glint_precompile in
// GlintLayer.cmake). With them precompiled, GCC 12 reports its known false array-bounds warning
// inside <string> for a few patterns (a temporary string + "..." moved into another, an insert
// at a vector's front): write those as resize/append instead.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
