/*
 * Drives AssetStore against real files: each test writes what it needs into a fresh asset root,
 * loads by path without extension, and checks the asset and the log lines it caused. Loads share a
 * cache keyed by path and kind, so tests compare pointers to prove sharing and table-driven cases
 * give each file its own name. Damaged input is built by hand from valid WAV, Ogg and PNG bytes.
 * Async loads move only when the driver advances a frame. A LogCapture is opened just before the
 * load under test, so its counts cover that load alone.
 */
#include "engine/assets/asset_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "asset_root.h"
#include "engine/assets/component_registry.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "support/ogg_tone.h"

namespace {

using engine::AssetKind;
using engine::AssetStore;
using engine::LogLevel;
using glint_test::AssetRoot;
using glint_test::MakeOggTone;
using glint_test::MakeWav;

const char* kTemplate = R"({"name": "Pause", "children": [{"name": "panel"}]})";
// Three nested "list" levels: sheets, then rows, then cells. This is one sheet with two rows of
// three cells, and every cell is a string, even the numbers.
const char* kTable = R"({"list": [{"list": [{"list": ["1", "3,5,", "120"]}, {"list": ["2", "4", "90"]}]}]})";

// Packs each sample low byte first, as WAV stores it. For example -100 becomes 0x9C, 0xFF.
std::vector<std::uint8_t> Pcm16(std::initializer_list<int> samples) {
  std::vector<std::uint8_t> bytes;
  for (int s : samples) {
    bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
  }
  return bytes;
}

// The signature kept, the headers after it overwritten.
std::vector<std::uint8_t> Garbled(std::vector<std::uint8_t> bytes) {
  // Starts past the "OggS" tag at the front, so a reader still takes the file for Ogg and fails
  // only on what follows. The pattern is the low byte of i * 37, so byte 30 becomes 86. Shorter
  // input is changed only up to its end.
  for (std::size_t i = 30; i < bytes.size() && i < 400; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37);
  return bytes;
}

// A PNG whose header states another size (the checksum mended, so only the size is wrong).
std::vector<std::uint8_t> WithStatedSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                         std::uint32_t height) {
  // PNG integers are big-endian: 9000 is 0x2328 and is written as 00 00 23 28.
  auto put = [&png](std::size_t at, std::uint32_t v) {
    for (int b = 0; b < 4; ++b) png[at + b] = static_cast<std::uint8_t>(v >> (24 - 8 * b));
  };
  // The width sits at byte 16, after the 8-byte signature, the 4-byte chunk length and the 4-byte
  // type "IHDR". The height follows at 20.
  put(16, width);
  put(20, height);
  std::uint32_t crc = 0xFFFFFFFFu;  // over the chunk type and data: bytes 12 to 28
  // Covers 17 bytes, the 4 of the type and the 13 of the header data. The length field before them
  // is not part of a PNG checksum.
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    // One CRC-32 step per bit. Subtracting the low bit from zero gives all ones or all zeros, so
    // the polynomial is mixed in only when that bit was set.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  // CRC-32 is stored inverted, directly after the header data. It has to be computed after both
  // sizes are in place.
  put(29, ~crc);
  return png;
}

// Gives each test its own asset folder, a headless runtime reading from it, and that runtime's
// store.
class AssetStoreTest : public ::testing::Test {
 protected:
  AssetStoreTest() : driver_(root_.Options()), store_(driver_.runtime().Get<AssetStore>()) {}

  // Declaration order matters: the driver is built from the root's options, and the store
  // reference comes from the driver. Destruction runs the other way, so the runtime is gone before
  // its folder is deleted.
  AssetRoot root_;
  engine::HeadlessDriver driver_;
  AssetStore& store_;
};

// Loads one asset of each kind, first by its typed call and then with kAny, and expects the same
// object both times.
TEST_F(AssetStoreTest, FindsEachKindByPathWithoutExtensionAndSharesIt) {
  root_.Write("module/fight/PauseWindow.json", kTemplate);
  root_.Write("cfgs/level_cfgs.json", kTable);
  root_.WritePng("ui/btn_green.png", 4, 2);
  // Four mono samples of two bytes each, which is why the clip must report 4 frames.
  root_.WriteBytes("sound/click.wav", MakeWav(1, 1, 8000, 16, Pcm16({0, 100, -100, 0})));
  // Loading a font keeps the file's bytes without parsing them, so 22 characters of plain text
  // will do.
  root_.Write("font/main.ttc", "ttcf-not-really-a-font");

  EXPECT_EQ(&AssetStore::Current(), &store_);
  auto t = store_.LoadTemplate("module/fight/PauseWindow");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->root().name, "Pause");
  // Compares pointers, not contents: the second load must return the cached object, not an equal
  // copy.
  EXPECT_EQ(t, store_.LoadTemplate("module/fight/PauseWindow"));

  auto table = store_.LoadTable("cfgs/level_cfgs");
  ASSERT_NE(table, nullptr);
  // Sheet 0, row 0, cell 1. The commas inside the string do not split it into more cells.
  EXPECT_EQ(*table->Cell(0, 0, 1), "3,5,");

  auto sprite = store_.LoadSprite("ui/btn_green");
  ASSERT_NE(sprite, nullptr);
  // The sprite's texture is the very object a direct texture load returns, so the two kinds do not
  // decode the picture twice.
  EXPECT_EQ(sprite->texture, store_.LoadTexture("ui/btn_green"));
  EXPECT_EQ(sprite, store_.LoadSprite("ui/btn_green"));

  auto clip = store_.LoadClip("sound/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), 4u);

  auto font = store_.LoadFont("font/main");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->bytes.size(), 22u);
  EXPECT_EQ(font->file, (root_.dir() / "font/main.ttc").string());

  // Without a kind the file decides; a .json is a table only when it has the table's shape.
  EXPECT_EQ(
      engine::AssetAs<const engine::ObjectTemplate>(store_.Load("module/fight/PauseWindow", AssetKind::kAny)),
      t);
  // Both this file and the template above are .json, so here only the content can tell kAny which
  // kind to build.
  EXPECT_EQ(engine::AssetAs<const engine::TableAsset>(store_.Load("cfgs/level_cfgs", AssetKind::kAny)),
            table);
  EXPECT_EQ(engine::AssetAs<engine::Sprite>(store_.Load("ui/btn_green", AssetKind::kAny)), sprite);
  EXPECT_EQ(engine::AssetAs<engine::AudioClip>(store_.Load("sound/click", AssetKind::kAny)), clip);
}

// Runs every typed loader on the same absent path. The kind's name is both the trace label and
// part of the expected message, so it must match the wording in the log.
TEST_F(AssetStoreTest, AMissingAssetIsOneErrorNamingThePath) {
  struct Case {
    const char* kind;
    std::function<bool(AssetStore&)> loads;
  };
  const Case cases[] = {
      {"template", [](AssetStore& s) { return s.LoadTemplate("nope/missing") != nullptr; }},
      {"table", [](AssetStore& s) { return s.LoadTable("nope/missing") != nullptr; }},
      {"sprite", [](AssetStore& s) { return s.LoadSprite("nope/missing") != nullptr; }},
      {"texture", [](AssetStore& s) { return s.LoadTexture("nope/missing") != nullptr; }},
      {"audio clip", [](AssetStore& s) { return s.LoadClip("nope/missing") != nullptr; }},
      {"font", [](AssetStore& s) { return s.LoadFont("nope/missing") != nullptr; }},
      {"template", [](AssetStore& s) { return s.Instantiate("nope/missing") != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Opened anew for each case, so an error from one loader cannot count towards the next.
    engine::LogCapture log;
    EXPECT_FALSE(c.loads(store_));
    // Exactly one error, even for a sprite, whose texture is missing too. The assertion also makes
    // sure a first line exists before the message below prints it.
    ASSERT_EQ(log.Count(LogLevel::kError), 1);
    EXPECT_EQ(log.Count(LogLevel::kError, std::string(c.kind) + " 'nope/missing': no " + c.kind + " there"),
              1)
        << log.lines()[0].text;
  }
  std::string error;
  // The optional error argument receives the reason as well, including the extension that was
  // tried.
  EXPECT_EQ(store_.LoadSprite("nope/missing", &error), nullptr);
  EXPECT_NE(error.find("looked for .png"), std::string::npos) << error;
}

// Refusal goes by how the path is spelled, not by where it would end up.
TEST_F(AssetStoreTest, PathsThatCouldLeaveTheRootAreRefused) {
  // A real template just outside the root, and one inside to climb back to.
  root_.Write("../secret.json", kTemplate);
  root_.Write("ui/panel.json", kTemplate);
  // The root is a folder named "root" inside a folder of its own, so its parent holds secret.json
  // and is removed together with the fixture.
  const std::string absolute = (root_.dir().parent_path() / "secret").string();
  // "./ui/panel" and "ui//panel" would reach the real ui/panel.json on disk, yet they are refused
  // like the paths that climb out.
  const std::vector<std::string> paths = {"../secret",  "ui/../../secret", "ui/../panel",
                                          "./ui/panel", "ui//panel",       "ui\\panel",
                                          "",           "C:/secret",       absolute};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    engine::LogCapture log;
    EXPECT_EQ(store_.LoadTemplate(path), nullptr);
    // The null result alone would also fit a file that was not found. This message shows that the
    // path itself was turned down.
    EXPECT_EQ(log.Count(LogLevel::kError, "bad resource path"), 1);
  }
  // The plain spelling of the same file loads, so the refusals above were not caused by a missing
  // or broken template.
  EXPECT_NE(store_.LoadTemplate("ui/panel"), nullptr);
}

// PNG stores its top row first, while the texture keeps the bottom row first. Only the row order
// changes, not the pixels within a row.
TEST_F(AssetStoreTest, TexturesKeepRowsBottomUp) {
  root_.WritePng("ui/stripe.png", 3, 4);
  auto texture = store_.LoadTexture("ui/stripe");
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->width, 3);
  ASSERT_EQ(texture->height, 4);
  ASSERT_EQ(texture->pixels.size(), 3u * 4u * 4u);
  // Four bytes per pixel and three pixels per row: pixel (0, 3) starts at (3 * 3 + 0) * 4 = 36 of
  // the 48 bytes.
  auto pixel = [&](int x, int y) { return &texture->pixels[static_cast<std::size_t>((y * 3 + x) * 4)]; };
  // The PNG's top row is red: it is the last row in memory.
  EXPECT_EQ(pixel(0, 3)[0], 255);
  EXPECT_EQ(pixel(2, 3)[2], 0);
  EXPECT_EQ(pixel(0, 0)[0], 0);
  EXPECT_EQ(pixel(0, 0)[2], 255);
  EXPECT_EQ(pixel(1, 0)[3], 255);
}

// A faulty sidecar never costs the sprite: it still loads with the full picture as rect, no border
// and a centred pivot, and one error tells why.
TEST_F(AssetStoreTest, SpriteSidecarsGiveRectBordersAndPivot) {
  struct Case {
    const char* name;
    const char* sidecar;  // nullptr: none
    engine::Rect rect;
    glm::vec4 border;
    glm::vec2 pivot;
    const char* error;  // nullptr: none expected
  };
  // The bad numbers are chosen against a 40x20 picture. The wide border takes 30 + 20 = 50 of 40
  // pixels across, and the outside rect ends at 30 + 20 = 50. 1e309 is beyond a double, so the
  // JSON parser refuses it, while 1e39 is a valid double beyond the float maximum of about 3.4e38
  // and must be caught when the pivot is read.
  const Case cases[] = {
      {"none", nullptr, {0, 0, 40, 20}, glm::vec4(0), glm::vec2(0.5f), nullptr},
      {"sliced", R"({"border": [8, 4, 6, 2]})", {0, 0, 40, 20}, {8, 4, 6, 2}, glm::vec2(0.5f), nullptr},
      {"region",
       R"({"rect": [10, 5, 20, 10], "border": [3, 3, 3, 3], "pivot": [0, 1]})",
       {10, 5, 20, 10},
       glm::vec4(3),
       {0, 1},
       nullptr},
      {"wide_border",
       R"({"border": [30, 0, 20, 0]})",
       {0, 0, 40, 20},
       glm::vec4(0),
       glm::vec2(0.5f),
       "does not fit the 40x20 sprite"},
      {"outside",
       R"({"rect": [30, 0, 20, 20]})",
       {0, 0, 40, 20},
       glm::vec4(0),
       glm::vec2(0.5f),
       "does not lie inside"},
      {"garbled",
       R"({"border": [1, 2)",
       {0, 0, 40, 20},
       glm::vec4(0),
       glm::vec2(0.5f),
       "sidecar garbled.sprite.json"},
      {"huge",
       R"({"border": [1e309, 0, 0, 0]})",
       {0, 0, 40, 20},
       glm::vec4(0),
       glm::vec2(0.5f),
       "sidecar huge.sprite.json: number overflow"},
      // A double beyond the float range would turn into an infinite pivot.
      {"beyond_float",
       R"({"pivot": [1e39, 0]})",
       {0, 0, 40, 20},
       glm::vec4(0),
       glm::vec2(0.5f),
       "pivot: expected an array of 2 numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate path per case, since a sprite already cached under a shared name would hide the
    // next sidecar.
    const std::string path = std::string("ui/") + c.name;
    root_.WritePng(path + ".png", 40, 20);
    if (c.sidecar) root_.Write(path + ".sprite.json", c.sidecar);
    engine::LogCapture log;
    auto sprite = store_.LoadSprite(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, c.rect);
    EXPECT_EQ(sprite->border, c.border);
    EXPECT_EQ(sprite->pivot, c.pivot);
    // hasBorder must agree with the border that was kept, so a rejected border counts as none.
    EXPECT_EQ(sprite->hasBorder(), c.border != glm::vec4(0));
    EXPECT_EQ(sprite->path, path);
    if (c.error) {
      ASSERT_EQ(log.Count(LogLevel::kError), 1);
      EXPECT_NE(log.lines()[0].text.find("sprite '" + path + "'"), std::string::npos) << log.lines()[0].text;
      EXPECT_NE(log.lines()[0].text.find(c.error), std::string::npos) << log.lines()[0].text;
    } else {
      EXPECT_EQ(log.Count(LogLevel::kError), 0);
    }
  }
}

// Whatever the sample format in the file, the clip holds 16-bit samples. The length is counted in
// frames, so stereo does not double it.
TEST_F(AssetStoreTest, WavClipsGiveLengthAndSixteenBitSamples) {
  // Copies each float's four bytes in the machine's own order, which is the order WAV uses on a
  // little-endian machine.
  auto floats = [](std::initializer_list<float> values) {
    std::vector<std::uint8_t> bytes;
    for (float v : values) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
      bytes.insert(bytes.end(), p, p + 4);
    }
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    int channels;
    int rate;
    float length;
    std::vector<std::int16_t> first;  // leading samples
  };
  // 8-bit samples are unsigned around 128, so 255 becomes 127 * 256 = 32512 and 0 becomes -32768.
  // 24-bit samples keep their upper two bytes: 0x400000 becomes 0x4000 = 16384. Floats scale by
  // 32767, so 0.5 gives 16383.5, rounded to 16384, and 2.0 is clamped to 32767. The half-second
  // clip is 22050 bytes, or 11025 frames at 22050 Hz.
  const Case cases[] = {
      {"pcm16",
       MakeWav(1, 1, 8000, 16, Pcm16({1000, -1000, 32767, -32768})),
       1,
       8000,
       4 / 8000.0f,
       {1000, -1000, 32767, -32768}},
      {"half_second", MakeWav(1, 1, 22050, 16, std::vector<std::uint8_t>(22050, 0)), 1, 22050, 0.5f, {0, 0}},
      {"pcm8_stereo",
       MakeWav(1, 2, 11025, 8, {128, 255, 0, 128}),
       2,
       11025,
       2 / 11025.0f,
       {0, 32512, -32768, 0}},
      {"pcm24",
       MakeWav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}),
       1,
       48000,
       2 / 48000.0f,
       {16384, -16384}},
      {"float32",
       MakeWav(3, 1, 44100, 32, floats({0.5f, -1.0f, 2.0f})),
       1,
       44100,
       3 / 44100.0f,
       {16384, -32767, 32767}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root_.WriteBytes(std::string("sound/") + c.name + ".wav", c.file);
    auto clip = store_.LoadClip(std::string("sound/") + c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sample_rate, c.rate);
    EXPECT_FLOAT_EQ(clip->length(), c.length);
    // Keeps the range below inside the clip. The half-second case lists just the first two of its
    // samples.
    ASSERT_GE(clip->samples.size(), c.first.size());
    EXPECT_EQ(std::vector<std::int16_t>(clip->samples.begin(), clip->samples.begin() + c.first.size()),
              c.first);
  }
}

// Each file breaks at a different stage: container, chunk size, sample format, Ogg signature,
// Vorbis headers, or channel count.
TEST_F(AssetStoreTest, DamagedSoundFilesAreReportedWithTheirPath) {
  std::vector<std::uint8_t> truncated = MakeWav(1, 1, 8000, 16, Pcm16({1, 2, 3, 4}));
  // The data chunk still states 8 bytes while only 5 remain.
  for (int i = 0; i < 3; ++i) truncated.pop_back();
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const Case cases[] = {
      {"sound/short.wav", truncated, "chunk 'data' runs past the end"},
      {"sound/text.wav", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF WAVE file"},
      {"sound/twelve.wav", MakeWav(1, 1, 8000, 12, Pcm16({1, 2})),
       "unsupported sample format 1 with 12 bits"},
      {"sound/noise.ogg", std::vector<std::uint8_t>(200, 7), "not an Ogg file"},
      {"sound/garbled.ogg", Garbled(MakeOggTone(1, 22050, 4410)), "not a readable Ogg Vorbis stream"},
      {"sound/nine.ogg", MakeOggTone(9, 22050, 4410), "bad format: 9 channels at 22050 Hz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    root_.WriteBytes(c.file, c.bytes);
    // Assets are asked for without an extension, so the last dot and what follows are cut off:
    // "sound/short.wav" becomes "sound/short".
    std::string path = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
    engine::LogCapture log;
    EXPECT_EQ(store_.LoadClip(path), nullptr);
    ASSERT_EQ(log.Count(LogLevel::kError), 1);
    EXPECT_NE(log.lines()[0].text.find("audio clip '" + path + "': "), std::string::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.error), std::string::npos) << log.lines()[0].text;
  }
}

// A template that does not parse yields nothing, while a table loses only its bad rows.
TEST_F(AssetStoreTest, MalformedTemplatesAndTablesAreReportedWithTheirPath) {
  root_.Write("module/broken.json", R"({"name": "x", "children": [)");
  // The first row holds the bare number 2 where a string belongs, and the second row is good.
  root_.Write("cfgs/broken.json", R"({"list": [{"list": [{"list": ["1", 2]}, {"list": ["3"]}]}]})");
  // Valid JSON without the outer "list", so there is no table to salvage and the load returns
  // null.
  root_.Write("cfgs/not_a_table.json", R"({"rows": []})");
  {
    engine::LogCapture log;
    EXPECT_EQ(store_.Instantiate("module/broken"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::kError), 1);
    EXPECT_NE(log.lines()[0].text.find("template 'module/broken': not valid JSON"), std::string::npos)
        << log.lines()[0].text;
  }
  {
    engine::LogCapture log;
    auto table = store_.LoadTable("cfgs/broken");
    ASSERT_NE(table, nullptr);  // the good row survives
    ASSERT_EQ(table->sheets.size(), 1u);
    ASSERT_EQ(table->sheets[0].rows.size(), 1u);
    // The surviving row moves up to index 0, whereas the error below still names the row by its
    // place in the file.
    EXPECT_EQ(table->sheets[0].rows[0].cells, std::vector<std::string>{"3"});
    EXPECT_EQ(log.Count(LogLevel::kError, "table 'cfgs/broken'"), 1);
    EXPECT_EQ(log.Count(LogLevel::kError, "sheet 0 row 0 cell 1 is number, expected a string"), 1);
  }
  {
    engine::LogCapture log;
    EXPECT_EQ(store_.LoadTable("cfgs/not_a_table"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::kError, "table 'cfgs/not_a_table'"), 1);
  }
}

// A double ends near 1.8e308, so 1e309 fails in the parser, before any template or table rules
// apply.
TEST_F(AssetStoreTest, NumbersTooLargeForADoubleAreMalformedJson) {
  root_.Write("module/huge.json", R"({"name": "x", "position": [1e309, 0, 0]})");
  // A number in a cell would normally cost just its row. Here the whole document fails to parse,
  // so no table comes back.
  root_.Write("cfgs/huge.json", R"({"list": [{"list": [{"list": ["1", 1e309]}]}]})");
  struct Case {
    const char* what;
    std::function<bool(AssetStore&)> loads;
    const char* line;
  };
  const Case cases[] = {
      {"template", [](AssetStore& s) { return s.Instantiate("module/huge") != nullptr; },
       "template 'module/huge'"},
      {"table", [](AssetStore& s) { return s.LoadTable("cfgs/huge") != nullptr; }, "table 'cfgs/huge'"},
      {"any", [](AssetStore& s) { return !engine::IsEmpty(s.Load("cfgs/huge", AssetKind::kAny)); },
       "'cfgs/huge'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    EXPECT_FALSE(c.loads(store_));
    ASSERT_EQ(log.Count(LogLevel::kError), 1);
    EXPECT_EQ(log.Count(LogLevel::kError, c.line), 1) << log.lines()[0].text;
    // The path and the parser's reason have to be in the same single line, as only one error is
    // allowed above.
    EXPECT_EQ(log.Count(LogLevel::kError, "not valid JSON: number overflow"), 1) << log.lines()[0].text;
  }
}

// Vorbis works in blocks, so an exact frame count shows that the end is neither cut off nor
// padded. 4410 frames are 0.2 seconds at 22050 Hz, and stereo reports the same number because a
// frame spans all channels.
TEST_F(AssetStoreTest, OggClipsDecodeEveryFrame) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const std::string path = "sound/tone" + std::to_string(channels);
    root_.WriteBytes(path + ".ogg", MakeOggTone(channels, 22050, 4410));
    engine::LogCapture log;
    auto clip = store_.LoadClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels, channels);
    EXPECT_EQ(clip->sample_rate, 22050);
    EXPECT_EQ(clip->frames(), 4410u);
    EXPECT_EQ(log.Count(LogLevel::kError), 0);
  }
}

// The signature and the stated size are checked before the pixels are decoded, so a tiny file
// cannot ask for a huge picture.
TEST_F(AssetStoreTest, PicturesThatAreNotPngOrTooLargeAreRefusedBeforeDecoding) {
  root_.WritePng("ui/small.png", 2, 2);
  // Reads back the bytes of a valid 2x2 PNG, to be patched or cut for the cases below.
  const std::vector<std::uint8_t> small = [&] {
    std::ifstream in(root_.dir() / "ui/small.png", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  // A binary PPM header followed by a few bytes. It is another picture format under a .png name,
  // so the signature has to decide, not the extension.
  const std::string pnm = "P6\n7268 23545\n255\n0123456789";  // 29 bytes of another format
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  // The wide and huge files still hold 2x2 pixels; only the header lies. The cut one keeps 40
  // bytes, which is the signature and the full header (33 bytes) plus 7 more, so it passes the
  // size check and fails in decoding.
  const Case cases[] = {
      {"three_bytes", {0x89, 'P', 'N'}, "not a PNG file"},
      {"other_format", std::vector<std::uint8_t>(pnm.begin(), pnm.end()), "not a PNG file"},
      {"wide", WithStatedSize(small, 9000, 2), "the picture is 9000x2; pictures must be 1 to 8192"},
      {"huge", WithStatedSize(small, 60000, 60000), "the picture is 60000x60000"},
      {"cut", std::vector<std::uint8_t>(small.begin(), small.begin() + 40), "not a readable PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("ui/") + c.name;
    root_.WriteBytes(path + ".png", c.bytes);
    engine::LogCapture log;
    EXPECT_EQ(store_.LoadSprite(path), nullptr);
    ASSERT_EQ(log.Count(LogLevel::kError), 1);
    EXPECT_EQ(log.Count(LogLevel::kError, "sprite '" + path + "': " + c.error), 1) << log.lines()[0].text;
  }
  // The limit is inclusive: 8192 still loads.
  root_.WritePng("ui/limit.png", 8192, 1);
  auto limit = store_.LoadTexture("ui/limit");
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->width, 8192);
}

// Follows one load frame by frame: progress starts at 0, never falls, and reaches 1 on the frame
// that finishes it.
TEST_F(AssetStoreTest, AsyncLoadsReportProgressOverFramesUpToOne) {
  root_.WritePng("module/skin/bg1.png", 64, 64);
  // A budget this small spreads the picture over several frames, so values between 0 and 1 can be
  // seen.
  store_.SetAsyncBudget(32);
  auto request = store_.LoadAsync("module/skin/bg1", AssetKind::kSprite);
  EXPECT_FALSE(request->done());
  // Nothing has been read yet: work starts with the first frame, not inside LoadAsync.
  EXPECT_EQ(request->progress(), 0.0f);
  std::vector<float> seen;
  // The cap of 100 frames turns a load that never finishes into a failed assertion rather than an
  // endless loop.
  for (int frame = 0; frame < 100 && !request->done(); ++frame) {
    driver_.Advance(1);
    seen.push_back(request->progress());
  }
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->failed());
  EXPECT_GE(seen.size(), 3u);
  EXPECT_LT(seen.front(), 1.0f);
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  ASSERT_NE(request->Get<engine::Sprite>(), nullptr);
  EXPECT_EQ(request->Get<engine::Sprite>()->texture->width, 64);
  // The result is cached like a direct load.
  EXPECT_EQ(request->Get<engine::Sprite>(), store_.LoadSprite("module/skin/bg1"));
  // A finished request leaves the store's pending list, even though the caller still holds it.
  EXPECT_EQ(store_.pendingRequests(), 0u);
}

// Callers can count on at least one frame in which the request is under way, however small the
// file or even if it is cached.
TEST_F(AssetStoreTest, AsyncLoadsOfTinyFilesStillSpanTwoFrames) {
  root_.Write("module/loading/Loading.json", kTemplate);
  // No kind is passed, yet the request ends up holding a template.
  auto request = store_.LoadAsync("module/loading/Loading");
  driver_.Advance(1);
  EXPECT_FALSE(request->done());
  EXPECT_GT(request->progress(), 0.0f);
  driver_.Advance(1);
  ASSERT_TRUE(request->done());
  EXPECT_EQ(request->Get<const engine::ObjectTemplate>(), store_.LoadTemplate("module/loading/Loading"));

  // Asking again for a cached asset still answers on a later frame, with the same asset.
  auto again = store_.LoadAsync("module/loading/Loading", AssetKind::kTemplate);
  driver_.Advance(1);
  EXPECT_FALSE(again->done());
  driver_.Advance(1);
  ASSERT_TRUE(again->done());
  EXPECT_EQ(again->Get<const engine::ObjectTemplate>(), request->Get<const engine::ObjectTemplate>());
}

// A failed request also finishes and reports progress 1, so code that waits for done() or a full
// bar does not hang. It then has to check failed().
TEST_F(AssetStoreTest, AsyncLoadOfAMissingPathFailsOnceWithTheReason) {
  engine::LogCapture log;
  auto request = store_.LoadAsync("module/none/Here");
  driver_.Advance(2);
  ASSERT_TRUE(request->done());
  EXPECT_TRUE(request->failed());
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_TRUE(engine::IsEmpty(request->asset()));
  // No kind was given, so the reason speaks of an asset rather than of a template or sprite.
  EXPECT_NE(request->error().find("no asset there"), std::string::npos) << request->error();
  EXPECT_EQ(log.Count(LogLevel::kError, "'module/none/Here'"), 1);
}

// The cache holds what it loaded until UnloadUnused is called, and then lets go of entries it
// alone still owns.
TEST_F(AssetStoreTest, UnloadUnusedDropsOnlyWhatNobodyHolds) {
  root_.Write("cfgs/level_cfgs.json", kTable);
  root_.Write("module/a.json", kTemplate);
  root_.WritePng("ui/star.png", 8, 8);
  auto sprite = store_.LoadSprite("ui/star");
  // The results are dropped at once, which leaves the cache as the only owner of the table and the
  // template.
  store_.LoadTable("cfgs/level_cfgs");
  store_.LoadTemplate("module/a");
  EXPECT_EQ(store_.cachedCount(), 4u);  // sprite, its texture, table, template

  EXPECT_EQ(store_.UnloadUnused(), 2);
  EXPECT_TRUE(store_.IsCached("ui/star", AssetKind::kSprite));
  // The test holds no texture itself; the sprite it holds keeps this one in use.
  EXPECT_TRUE(store_.IsCached("ui/star", AssetKind::kTexture));
  EXPECT_FALSE(store_.IsCached("cfgs/level_cfgs", AssetKind::kTable));

  sprite.reset();
  // The texture becomes free only once the sprite has gone, so a single call must carry on until
  // nothing more can be dropped.
  EXPECT_EQ(store_.UnloadUnused(), 2);  // the sprite, then the texture it held
  EXPECT_EQ(store_.cachedCount(), 0u);
  // Unloading forgets the object, not the file, so the next request reads it again.
  EXPECT_NE(store_.LoadTable("cfgs/level_cfgs"), nullptr);
}

// A component with asset fields, for templates built through the store.
class Icon : public engine::Component {
 public:
  // These names are what a template's JSON uses for "type" and for the keys under "fields", so
  // they must match the text in the test below.
  static void Describe(engine::ComponentType<Icon>& type) {
    type.Name("test.Icon")
        .Field("sprite", &Icon::sprite)
        .Field("clip", &Icon::clip)
        .Field("size", &Icon::size);
  }
  // One asset field points to const and the other does not, so both forms are filled from a path
  // string.
  std::shared_ptr<const engine::Sprite> sprite;
  std::shared_ptr<engine::AudioClip> clip;
  float size = 0;
};

// Path strings in asset fields become assets from the store's cache. A path that cannot be
// resolved leaves that field null, and the rest of the object is still built.
TEST_F(AssetStoreTest, InstantiatedTemplatesResolveAssetPathsThroughTheStore) {
  engine::ComponentRegistry registry;
  registry.Register<Icon>();
  // Has to come before Instantiate, which needs to know test.Icon to build the components.
  store_.SetRegistry(registry);
  root_.WritePng("module/common/texture/tool1.png", 16, 16);
  root_.WriteBytes("sound/click.wav", MakeWav(1, 1, 8000, 16, Pcm16({0, 0})));
  root_.Write("module/common/AwardWindow.json", R"({"name": "Award", "children": [
      {"name": "icon", "components": [{"type": "test.Icon", "fields": {"sprite": "module/common/texture/tool1", "clip": "sound/click"}}]},
      {"name": "lost", "components": [{"type": "test.Icon", "fields": {"sprite": "module/common/texture/tool9", "size": 4}}]}]})");

  engine::LogCapture log;
  engine::GameObject* first = store_.Instantiate("module/common/AwardWindow");
  engine::GameObject* second = store_.Instantiate("module/common/AwardWindow");
  ASSERT_TRUE(first && second);
  // Every call builds a new object tree, while the assets inside are shared between them.
  EXPECT_NE(first, second);
  auto* icon = first->Find("icon")->GetComponent<Icon>();
  EXPECT_EQ(icon->sprite, store_.LoadSprite("module/common/texture/tool1"));
  EXPECT_EQ(icon->clip, store_.LoadClip("sound/click"));
  EXPECT_EQ(second->Find("icon")->GetComponent<Icon>()->sprite, icon->sprite);

  // The missing sprite: one line per build naming the template, the object, the field and why.
  auto* lost = first->Find("lost")->GetComponent<Icon>();
  EXPECT_EQ(lost->sprite, nullptr);
  // The field after the failed sprite is still applied: 4 instead of the default 0.
  EXPECT_FLOAT_EQ(lost->size, 4.0f);
  EXPECT_EQ(log.Count(LogLevel::kError), 2);
  EXPECT_EQ(log.Count(LogLevel::kError,
                      "template 'module/common/AwardWindow': object 'Award/lost': test.Icon.sprite: sprite "
                      "'module/common/texture/tool9': no sprite there"),
            2);
  // Puts the global registry back before the local one goes out of scope, since the store outlives
  // the test body.
  store_.SetRegistry(engine::ComponentRegistry::Global());
}

}  // namespace
