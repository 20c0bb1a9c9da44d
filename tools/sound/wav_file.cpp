/*
 * Writes 16-bit mono samples as a WAV file and parses 16-bit PCM files back. Both directions hold
 * the whole file in memory as little-endian bytes: the Put helpers append to a buffer, and Get
 * reads at an offset its caller has already bounds-checked. The reader walks the chunks in file
 * order and reports failure as a default WavData.
 */
#include "tools/sound/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace tools::sound {

namespace {

void Put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t Get(const std::vector<char>& in, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Without the unsigned char cast, a byte of 0x80 or more could sign-extend over the higher
  // bytes.
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

}  // namespace

bool WriteWav(const std::string& file, const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // This size leaves out the 8 bytes of the RIFF tag and the size itself: 100 samples give 200
  // data bytes, so 236 here.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  std::ofstream f(file, std::ios::binary);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

WavData ReadWav(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  const std::vector<char> in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  WavData wav;
  if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0)
    return {};
  for (std::size_t at = 12; at + 8 <= in.size();) {
    const std::uint32_t size = Get(in, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > in.size()) return {};
    if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
      if (Get(in, body, 2) != 1) return {};
      wav.channels = static_cast<int>(Get(in, body + 2, 2));
      wav.sampleRate = static_cast<int>(Get(in, body + 4, 4));
      wav.bitsPerSample = static_cast<int>(Get(in, body + 14, 2));
    } else if (std::memcmp(in.data() + at, "data", 4) == 0) {
      // bitsPerSample stays 0 until a fmt chunk is read, so data ahead of it is rejected too.
      if (wav.bitsPerSample != 16) return {};
      for (std::size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(Get(in, body + i, 2)));
    }
    // An odd-sized chunk is followed by a pad byte: a 5-byte body advances by 6.
    at = body + size + (size & 1);
  }
  if (wav.channels == 0) return {};
  return wav;
}

}  // namespace tools::sound
