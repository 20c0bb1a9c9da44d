#include "engine/assets/json_values.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A JSON number as a float; one beyond the float range (1e39, say) is no number the engine
// can place or size anything by.
std::optional<float> ToFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The range is tested while the number is still a double, because casting a double beyond
  // float's range is undefined behaviour.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(number);
}

template <int N>
std::optional<std::array<float, N>> ReadFloats(const nlohmann::json& value, std::string& error) {
  if (!value.is_array() || value.size() != N) {
    error = fmt::format("expected an array of {} numbers", N);
    return std::nullopt;
  }
  std::array<float, N> out{};
  for (int i = 0; i < N; ++i) {
    const nlohmann::json& item = value[static_cast<std::size_t>(i)];
    std::optional<float> number = ToFloat(item);
    if (!number) {
      error = fmt::format("expected an array of {} numbers", N);
      return std::nullopt;
    }
    out[i] = *number;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ReadHexColor(const std::string& text) {
  // Only these two lengths pass, so the digits after '#' always form three or four whole pairs.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  std::array<float, 4> channels{0, 0, 0, 1};
  // Pair i sits at characters 1 + 2i and 2 + 2i. "#FF8000" runs i = 0..2 and gives 1, 128/255
  // (about 0.502) and 0, while alpha keeps its initial 1.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int high = HexDigit(text[1 + i * 2]);
    int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<float> ReadFloat(const nlohmann::json& value, std::string& error) {
  std::optional<float> number = ToFloat(value);
  if (!number) error = value.is_number() ? "expected a number within the float range" : "expected a number";
  return number;
}

std::optional<glm::vec2> ReadVec2(const nlohmann::json& value, std::string& error) {
  auto v = ReadFloats<2>(value, error);
  if (!v) return std::nullopt;
  return glm::vec2((*v)[0], (*v)[1]);
}

std::optional<glm::vec3> ReadVec3(const nlohmann::json& value, std::string& error) {
  auto v = ReadFloats<3>(value, error);
  if (!v) return std::nullopt;
  return glm::vec3((*v)[0], (*v)[1], (*v)[2]);
}

std::optional<glm::vec4> ReadVec4(const nlohmann::json& value, std::string& error) {
  auto v = ReadFloats<4>(value, error);
  if (!v) return std::nullopt;
  return glm::vec4((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
}

std::optional<Color> ReadColor(const nlohmann::json& value, std::string& error) {
  static const char* kExpected = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1";
  if (value.is_string()) {
    if (auto color = ReadHexColor(value.get<std::string>())) return color;
    error = kExpected;
    return std::nullopt;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Alpha starts at 1 for three-element arrays. A channel outside 0..1 refuses the whole colour;
    // nothing is clamped.
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number() || value[i].get<float>() < 0.0f || value[i].get<float>() > 1.0f) {
        error = kExpected;
        return std::nullopt;
      }
      channels[i] = value[i].get<float>();
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  error = kExpected;
  return std::nullopt;
}

std::string Quote(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 60) {
    text.resize(57);
    text += "...";
  }
  return text;
}

}  // namespace engine
