/*
 * Turns WAV and Ogg Vorbis files held in memory into clips of interleaved 16-bit samples. The WAV
 * side walks the chunks, checks the format and converts sample by sample; the Ogg side lets
 * libvorbisfile pull bytes through MemoryReader and appends each decoded block. Both return null
 * with `error` set when the input is refused. The input bytes are only borrowed and must stay
 * valid during the call.
 */
#include "engine/assets/audio_decoder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

// Format tags of the WAV header. The extensible tag only says that the real one is in the
// sub-format field further on.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembles little-endian bytes whatever the host's order. The top byte is widened to unsigned
// first, because 128 or more shifted by 24 does not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Clamping first keeps the result within 16 bits. Scaling by 32767 is symmetric: 1.0 gives 32767,
// -1.0 gives -32767 and 0.5 rounds to 16384.
std::int16_t FromUnit(double v) {
  v = std::clamp(v, -1.0, 1.0);
  return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

// Expects a format and bit count that DecodeWav has already accepted; the fall-through cases take
// 64-bit float and 32-bit PCM for granted.
std::int16_t ReadSample(const std::uint8_t* p, std::uint16_t format, int bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      // Samples may lie at unaligned addresses, so they are copied out rather than read through a
      // cast pointer. NaN and infinity become silence.
      std::memcpy(&f, p, 4);
      return FromUnit(std::isfinite(f) ? f : 0.0);
    }
    double d;
    std::memcpy(&d, p, 8);
    return FromUnit(std::isfinite(d) ? d : 0.0);
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      return static_cast<std::int16_t>((p[0] - 128) * 256);
    case 16:
      return static_cast<std::int16_t>(U16(p));
    case 24:
      // Keeps the upper two bytes and drops the lowest without rounding, so 0x123456 becomes
      // 0x1234.
      return static_cast<std::int16_t>(U16(p + 1));
    default:
      return static_cast<std::int16_t>(U16(p + 2));
  }
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string path,
                                     std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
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
  // A chunk needs an 8-byte header, so a shorter tail is ignored. Chunks other than format and
  // data are skipped, and those two may come in either order.
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::size_t size = U32(chunk + 4);
    std::size_t body = at + 8;
    // The loop condition guarantees that `body` is within the file, so the subtraction cannot
    // wrap, whereas adding a huge size to `body` could on a 32-bit build.
    if (size > bytes.size() - body) {
      error = fmt::format("chunk '{}' runs past the end of the file",
                          std::string_view(reinterpret_cast<const char*>(chunk), 4));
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
      // Only a view of the input. If there are several data chunks, the last one counts.
      data = bytes.subspan(body, size);
      have_data = true;
    }
    // A 5-byte chunk starting at 12 has its body at 20 and the next chunk at 26. If the last pad
    // byte is absent, `at` passes the end and the loop stops.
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
    error = fmt::format("unsupported sample format {} with {} bits (PCM 8/16/24/32 or float 32/64 only)",
                        format, bits);
    return nullptr;
  }
  // A rate above the int range has turned negative by now and is refused here. At least one
  // channel is also needed for the division below.
  if (channels < 1 || rate < 1) {
    error = fmt::format("bad format: {} channels at {} Hz", channels, rate);
    return nullptr;
  }
  const std::size_t sample_bytes = static_cast<std::size_t>(bits / 8);
  const std::size_t frame_bytes = sample_bytes * static_cast<std::size_t>(channels);
  // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames, or 4 samples. An
  // empty data chunk gives a clip without samples.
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

namespace {

// Reads an Ogg file held in memory for libvorbisfile.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;

  static std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto& self = *static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    // Follows the fread contract: only whole items are delivered, and 0 means the end.
    const std::size_t items = std::min(count, (self.bytes.size() - self.at) / size);
    std::memcpy(out, self.bytes.data() + self.at, items * size);
    self.at += items * size;
    return items;
  }
  static int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& self = *static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(self.bytes.size());
    ogg_int64_t base = whence == SEEK_CUR ? static_cast<ogg_int64_t>(self.at) : whence == SEEK_END ? size : 0;
    // Refuses a target outside the data and leaves the position alone. `at` therefore stays
    // between 0 and the size, which the subtraction in Read depends on.
    if (offset < -base || offset > size - base) return -1;
    self.at = static_cast<std::size_t>(base + offset);
    return 0;
  }
  static long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }
};

// Frees the decoder however the decode ends.
struct OggFile {
  OggVorbis_File file{};
  // Set only after a successful open, so ov_clear runs just for a stream the library accepted.
  bool open = false;
  ~OggFile() {
    if (open) ov_clear(&file);
  }
};

}  // namespace

std::shared_ptr<AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string path,
                                     std::string& error) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
    error = "not an Ogg file (no Ogg signature)";
    return nullptr;
  }
  // Declared before `ogg` so that it is destroyed after it; the decoder keeps a pointer to the
  // reader until ov_clear. The close callback is null because the reader owns nothing.
  MemoryReader reader{bytes};
  const ov_callbacks callbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
  OggFile ogg;
  if (int rc = ov_open_callbacks(&reader, &ogg.file, nullptr, 0, callbacks); rc != 0) {
    error = fmt::format("not a readable Ogg Vorbis stream (error {})", rc);
    return nullptr;
  }
  ogg.open = true;
  // Every link of a chained file must sound alike: one clip has one channel count and rate.
  const vorbis_info* info = ov_info(&ogg.file, 0);
  // A null `info` doubles as the mark for a mismatch and ends the loop.
  for (long link = 1; info != nullptr && link < ov_streams(&ogg.file); ++link) {
    const vorbis_info* other = ov_info(&ogg.file, static_cast<int>(link));
    if (other == nullptr || other->channels != info->channels || other->rate != info->rate) info = nullptr;
  }
  if (info == nullptr || info->channels < 1 || info->channels > kMaxClipChannels ||
      info->rate < kMinClipRate || info->rate > kMaxClipRate) {
    error = info == nullptr ? "the links of the stream differ in channels or rate"
                            : fmt::format("bad format: {} channels at {} Hz", info->channels, info->rate);
    return nullptr;
  }
  const int channels = info->channels;
  // The stated length is a claim read from the last page; decoding checks again as it goes.
  const std::size_t cap =
      std::min(static_cast<std::size_t>(info->rate) * kMaxClipSeconds, kMaxClipSamples / channels) *
      static_cast<std::size_t>(channels);
  // The -1 asks for the length of all links together, counted per channel, so it is multiplied by
  // the channels before being compared with `cap`, which counts samples of all channels.
  const ogg_int64_t total = ov_pcm_total(&ogg.file, -1);
  if (total < 0 || static_cast<std::size_t>(total) * static_cast<std::size_t>(channels) > cap) {
    error = total < 0 ? std::string("the stream's length cannot be read")
                      : fmt::format("the stream is {} s long, longer than a clip may be", total / info->rate);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = std::move(path);
  clip->channels = channels;
  clip->sample_rate = static_cast<int>(info->rate);
  // Reserves at most 1,048,576 samples (2 MiB) up front, whatever length the stream states; longer
  // clips grow as real data arrives.
  clip->samples.reserve(
      std::min<std::size_t>(static_cast<std::size_t>(total) * channels, std::size_t{1} << 20));
  char chunk[8192];
  int section = 0;
  while (true) {
    // Asks for signed 16-bit little-endian samples and returns a byte count: a full 8192-byte
    // chunk is 4096 samples, or 2048 stereo frames.
    long got = ov_read(&ogg.file, chunk, sizeof chunk, 0, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data: skip it, as players do
    if (got < 0) {
      error = fmt::format("damaged Ogg Vorbis data after {} samples (error {})", clip->samples.size(), got);
      return nullptr;
    }
    const std::size_t samples = static_cast<std::size_t>(got) / 2;
    if (clip->samples.size() + samples > cap) {
      error = "the stream runs past the longest a clip may be";
      return nullptr;
    }
    const std::size_t old = clip->samples.size();
    clip->samples.resize(old + samples);
    std::memcpy(clip->samples.data() + old, chunk, samples * 2);
  }
  // A stream that opens but decodes to nothing is an error here, unlike a WAV with an empty data
  // chunk.
  if (clip->samples.empty()) {
    error = "the Ogg Vorbis stream holds no sound";
    return nullptr;
  }
  return clip;
}

}  // namespace engine
