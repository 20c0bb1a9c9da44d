#pragma once

// What the engine reads from files, one function per kind of file, fed raw bytes. The libFuzzer
// targets beside this file and the seeded mutation tests of engine_tests call the same bodies.
// Each says whether the input was accepted, and aborts when a reader hands back something inconsistent (a
// picture whose pixels do not match its size, a clip of a channel count it refuses); anything else is up to
// the sanitizers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/audio_decoder.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/json_text.h"
#include "engine/assets/object_template.h"
#include "engine/assets/table_asset.h"
#include "engine/core/log.h"

namespace glint_fuzz {

using Bytes = std::span<const std::uint8_t>;

inline std::string_view Text(Bytes bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Says which condition broke (the fuzzers' logs and a failing test show it) and aborts.
inline void Fail(const char* what, int line) {
  std::fprintf(stderr, "fuzz check failed at line %d: %s\n", line, what);
  std::abort();
}
#define GLINT_FUZZ_CHECK(condition) ((condition) ? (void)0 : ::glint_fuzz::Fail(#condition, __LINE__))

// Error lines are the expected outcome of most inputs; under libFuzzer writing them would be most
// of the cost.
inline void QuietLog() {
  static const bool once = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

inline bool FeedPng(Bytes bytes) {
  std::string error;
  auto texture = engine::DecodePng(bytes, "fuzz.png", error);
  if (!texture) {
    GLINT_FUZZ_CHECK(!error.empty());
    return false;
  }
  GLINT_FUZZ_CHECK(texture->width > 0 && texture->height > 0);
  GLINT_FUZZ_CHECK(static_cast<unsigned>(texture->width) <= engine::kMaxImageSide &&
                   static_cast<unsigned>(texture->height) <= engine::kMaxImageSide);
  GLINT_FUZZ_CHECK(texture->pixels.size() == std::size_t(texture->width) * std::size_t(texture->height) * 4);
  return true;
}

inline bool CheckClip(const std::shared_ptr<engine::AudioClip>& clip, const std::string& error) {
  if (!clip) {
    GLINT_FUZZ_CHECK(!error.empty());
    return false;
  }
  GLINT_FUZZ_CHECK(clip->channels >= 1 && clip->sample_rate > 0);
  GLINT_FUZZ_CHECK(clip->samples.size() % std::size_t(clip->channels) == 0);
  return true;
}

inline bool FeedWav(Bytes bytes) {
  std::string error;
  return CheckClip(engine::DecodeWav(bytes, "fuzz.wav", error), error);
}

inline bool FeedOgg(Bytes bytes) {
  std::string error;
  auto clip = engine::DecodeOgg(bytes, "fuzz.ogg", error);
  if (!CheckClip(clip, error)) return false;
  GLINT_FUZZ_CHECK(clip->channels <= engine::kMaxClipChannels &&
                   clip->samples.size() <= engine::kMaxClipSamples);
  return true;
}

// A sidecar over a 2048 x 1024 picture (no pixels: the sidecar reader needs only the size): a
// refused one leaves the whole picture; an accepted one stays inside it.
inline bool FeedSpriteSidecar(Bytes bytes) {
  std::string error;
  std::optional<nlohmann::json> json = engine::ParseJsonText(Text(bytes), error);
  if (!json) return false;
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 2048;
  texture->height = 1024;
  engine::Sprite sprite = engine::WholeSprite(texture, "fuzz");
  const engine::Rect whole = sprite.rect;
  if (!engine::ApplySpriteSidecar(*json, sprite, error)) {
    GLINT_FUZZ_CHECK(!error.empty());
    GLINT_FUZZ_CHECK(sprite.rect.x == whole.x && sprite.rect.y == whole.y &&
                     sprite.rect.width == whole.width && sprite.rect.height == whole.height);
    return false;
  }
  const engine::Rect& rect = sprite.rect;
  GLINT_FUZZ_CHECK(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                   rect.x + rect.width <= 2048.0f && rect.y + rect.height <= 1024.0f);
  // Nine slices need borders that are not negative and leave the middle no narrower than nothing.
  const glm::vec4& border = sprite.border;
  GLINT_FUZZ_CHECK(border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0);
  GLINT_FUZZ_CHECK(border.x + border.z <= rect.width && border.y + border.w <= rect.height);
  GLINT_FUZZ_CHECK(std::isfinite(sprite.pivot.x) && std::isfinite(sprite.pivot.y));
  return true;
}

// The table reader alone: whatever it keeps is sheets of rows of cells.
inline bool FeedTableAsset(Bytes bytes) {
  auto table = engine::ParseTableText(Text(bytes), "fuzz_table");
  if (!table) return false;
  for (const auto& sheet : table->sheets) {
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) (void)sheet.rows[row].cells.size();
  }
  (void)table->Cell(0, 0, 0);
  (void)table->Cell(99, 99, 99);
  return true;
}

}  // namespace glint_fuzz
