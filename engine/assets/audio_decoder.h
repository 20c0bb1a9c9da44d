#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/audio_clip.h"

namespace engine {

// RIFF WAVE: PCM 8/16/24/32-bit and IEEE float 32/64-bit (also in the extensible format),
// any channel count, converted to interleaved 16-bit samples.
std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string path,
                                     std::string& error);
// Ogg Vorbis through libvorbisfile: 1 to kMaxClipChannels channels, kMinClipRate to
// kMaxClipRate Hz, at most kMaxClipSeconds and kMaxClipSamples samples (refused before the
// samples are allocated).
inline constexpr int kMaxClipChannels = 8;
inline constexpr long kMinClipRate = 1000;
inline constexpr long kMaxClipRate = 192000;
inline constexpr std::size_t kMaxClipSeconds = 600;
inline constexpr std::size_t kMaxClipSamples = std::size_t{48000} * 2 * 600;
std::shared_ptr<AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string path,
                                     std::string& error);

}  // namespace engine
