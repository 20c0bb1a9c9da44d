/*
 * Encodes a sine wave in memory with libvorbis and packs the packets into Ogg pages, so tests get
 * compressed sound without a file. The three header packets go first, then the audio, and each
 * finished page is appended to one byte vector.
 */
#pragma once

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace glint_test {

// An Ogg Vorbis file of a 440 Hz tone, `frames` long.
inline std::vector<std::uint8_t> MakeOggTone(int channels, long rate, long frames) {
  std::vector<std::uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  // Settings the encoder refuses give an empty vector.
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) return out;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  ogg_packet id, tags, books;
  vorbis_analysis_headerout(&dsp, &comment, &id, &tags, &books);
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &tags);
  ogg_stream_packetin(&stream, &books);
  // Flushing closes the header pages even when they are not full, so the audio starts on a fresh
  // page, as the format demands.
  ogg_page page;
  auto append = [&out](ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
  for (long i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c)
      buffer[c][i] = 0.5f * std::sin(static_cast<float>(i) * 6.2831853f * 440 / rate);
  }
  vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
  // Zero samples mark the end of the input, which lets the loop below drain the last blocks.
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) append(page);
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) append(page);
  // The block depends on the dsp state and that on info, so they are cleared in this order.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace glint_test
