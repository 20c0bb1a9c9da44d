#include "engine/assets/audio_decoder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::int16_t FromUnit(double v) {
  v = std::clamp(v, -1.0, 1.0);
  return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

std::int16_t ReadSample(const std::uint8_t* p, std::uint16_t format, int bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      std::memcpy(&f, p, 4);
      return FromUnit(std::isfinite(f) ? f : 0.0);
    }
    double d;
    std::memcpy(&d, p, 8);
    return FromUnit(std::isfinite(d) ? d : 0.0);
  }
  switch (bits) {
    case 8:
      return static_cast<std::int16_t>((p[0] - 128) * 256);
    case 16:
      return static_cast<std::int16_t>(U16(p));
    case 24:
      return static_cast<std::int16_t>(U16(p + 1));
    default:
      return static_cast<std::int16_t>(U16(p + 2));
  }
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string path, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return nullptr;
  }
  std::uint16_t format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  bool have_format = false;
  std::span<const std::uint8_t> data;
  bool have_data = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::size_t size = U32(chunk + 4);
    std::size_t body = at + 8;
    if (size > bytes.size() - body) {
      error = fmt::format("chunk '{}' runs past the end of the file", std::string_view(reinterpret_cast<const char*>(chunk), 4));
      return nullptr;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) {
        error = "the format chunk is too short";
        return nullptr;
      }
      const std::uint8_t* f = bytes.data() + body;
      format = U16(f);
      channels = U16(f + 2);
      rate = static_cast<int>(U32(f + 4));
      bits = U16(f + 14);
      if (format == kFormatExtensible) {
        if (size < 26) {
          error = "the extensible format chunk is too short";
          return nullptr;
        }
        format = U16(f + 24);  // first two bytes of the sub-format GUID
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.subspan(body, size);
      have_data = true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!have_format) {
    error = "no format chunk";
    return nullptr;
  }
  if (!have_data) {
    error = "no data chunk";
    return nullptr;
  }
  const bool pcm_ok = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool float_ok = format == kFormatFloat && (bits == 32 || bits == 64);
  if (!pcm_ok && !float_ok) {
    error = fmt::format("unsupported sample format {} with {} bits (PCM 8/16/24/32 or float 32/64 only)", format, bits);
    return nullptr;
  }
  if (channels < 1 || rate < 1) {
    error = fmt::format("bad format: {} channels at {} Hz", channels, rate);
    return nullptr;
  }
  const std::size_t sample_bytes = static_cast<std::size_t>(bits / 8);
  const std::size_t frame_bytes = sample_bytes * static_cast<std::size_t>(channels);
  const std::size_t frames = data.size() / frame_bytes;
  auto clip = std::make_shared<AudioClip>();
  clip->path = std::move(path);
  clip->channels = channels;
  clip->sample_rate = rate;
  clip->samples.resize(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < clip->samples.size(); ++i) {
    clip->samples[i] = ReadSample(data.data() + i * sample_bytes, format, bits);
  }
  return clip;
}

std::shared_ptr<AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string path, std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "the file is too large";
    return nullptr;
  }
  int channels = 0;
  int rate = 0;
  short* output = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames < 0 || output == nullptr) {
    std::free(output);
    error = "not a readable Ogg Vorbis stream";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = std::move(path);
  clip->channels = channels;
  clip->sample_rate = rate;
  clip->samples.assign(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(output);
  return clip;
}

}  // namespace engine
