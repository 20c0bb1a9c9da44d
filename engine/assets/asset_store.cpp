/*
 * Turns resource paths into decoded assets that callers share. A direct load looks in the cache,
 * finds the file under the root, reads and decodes it, then keeps the result; an asynchronous
 * request goes through the same lookup and decoding, spread over frames by OnEndOfFrame. Both fill
 * one cache keyed by kind and path, so they hand out the same objects. The cache holds strong
 * references, so an asset stays loaded until UnloadUnused finds no other holder. Nothing here
 * takes a lock, so calls must not overlap across threads.
 */
#include "engine/assets/asset_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <system_error>

#include "engine/assets/audio_decoder.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/file_bytes.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/json_text.h"
#include "engine/assets/resource_path.h"
#include "engine/assets/template_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#ifndef GLINT_DEFAULT_ASSET_ROOT
// A build may define its own root; this relative default is resolved against the working directory
// of the process.
#define GLINT_DEFAULT_ASSET_ROOT "assets"
#endif

namespace engine {

namespace {

// The kind's number leads the key, so one path can have an entry per kind: "ui/btn" is "2:ui/btn"
// as a texture and "3:ui/btn" as a sprite. Reordering AssetKind changes the numbers, which is
// harmless as keys live only in memory.
std::string CacheKey(std::string_view path, AssetKind kind) {
  return fmt::format("{}:{}", static_cast<int>(kind), path);
}

// Borrows the bytes without copying, so the view must not outlive the vector.
std::string_view Utf8View(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A .json read without a kind: tables are exactly {"list": [...]}, anything else a template.
bool LooksLikeTable(const nlohmann::json& json) {
  // The contains test has to precede the indexing, because operator[] on a const object with a
  // missing key is undefined. A second key beside "list" makes the file a template.
  return json.is_object() && json.size() == 1 && json.contains("list") && json["list"].is_array();
}

// A kind that was asked for wins over the extension: a .png requested as a texture stays a
// texture, while under kAny it becomes a sprite, which can also answer for its texture.
AssetKind KindOfFile(const std::filesystem::path& file, AssetKind asked) {
  if (asked != AssetKind::kAny) return asked;
  const std::string ext = file.extension().string();
  if (ext == ".png") return AssetKind::kSprite;
  if (ext == ".wav" || ext == ".ogg") return AssetKind::kAudioClip;
  if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") return AssetKind::kFont;
  return AssetKind::kAny;  // .json: decided by its content
}

// Reads the kind from the type held in the variant, which gives the cache key for an asset loaded
// under kAny. An empty asset yields kAny.
AssetKind KindHeld(const AnyAsset& asset) {
  return std::visit(
      [](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::shared_ptr<const ObjectTemplate>>)
          return AssetKind::kTemplate;
        if constexpr (std::is_same_v<Held, std::shared_ptr<const TableAsset>>) return AssetKind::kTable;
        if constexpr (std::is_same_v<Held, std::shared_ptr<Texture>>) return AssetKind::kTexture;
        if constexpr (std::is_same_v<Held, std::shared_ptr<Sprite>>) return AssetKind::kSprite;
        if constexpr (std::is_same_v<Held, std::shared_ptr<AudioClip>>) return AssetKind::kAudioClip;
        if constexpr (std::is_same_v<Held, std::shared_ptr<Font>>) return AssetKind::kFont;
        return AssetKind::kAny;
      },
      asset);
}

// Counts every owner, the cache's own reference included, so a cached asset that nobody else holds
// reports 1.
long UseCount(const AnyAsset& asset) {
  return std::visit(
      [](const auto& held) -> long {
        if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
          return 0;
        } else {
          return held.use_count();
        }
      },
      asset);
}

}  // namespace

// A bad root is logged but does not stop construction. The error_code overload keeps the folder
// test from throwing.
AssetStore::AssetStore(Runtime& runtime) : runtime_(runtime), registry_(&ComponentRegistry::Global()) {
  const std::string& dir = runtime.options().assets_dir;
  root_ = dir.empty() ? std::filesystem::path(GLINT_DEFAULT_ASSET_ROOT) : std::filesystem::path(dir);
  std::error_code ec;
  if (!std::filesystem::is_directory(root_, ec)) {
    Log::Error("asset root '{}' is not a folder; every asset load will fail", root_.string());
  }
}

AssetStore::~AssetStore() = default;

// The assert disappears when NDEBUG is defined, so having a Runtime is a precondition for the
// caller to meet.
AssetStore& AssetStore::Current() {
  Runtime* runtime = Runtime::Current();
  assert(runtime != nullptr && "AssetStore::Current needs a Runtime; make one (or a HeadlessDriver) first");
  return runtime->Get<AssetStore>();
}

std::optional<AssetStore::Located> AssetStore::LocateFile(std::string_view path, AssetKind kind,
                                                          std::string& error) const {
  // The path is checked before it is joined to the root, so a refused path never reaches the file
  // system.
  if (auto refused = CheckResourcePath(path)) {
    error = fmt::format("bad resource path: {}", *refused);
    return std::nullopt;
  }
  std::string tried;
  for (std::string_view ext : ExtensionsOf(kind)) {
    // The extension is added as text, since replace_extension would cut a name at its last dot.
    // With kAny, a path that has both a .json and a .png resolves to the .json, which is tried
    // first.
    std::filesystem::path file = root_ / (std::string(path) + std::string(ext));
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      const AssetKind found = KindOfFile(file, kind);
      return Located{std::move(file), found};
    }
    tried += tried.empty() ? "" : ", ";
    tried += ext;
  }
  error = fmt::format("no {} there (looked for {} under {})", KindName(kind), tried, root_.string());
  return std::nullopt;
}

// Does the same lookup as a load but drops the kind that was found; nothing is read or cached.
std::optional<std::filesystem::path> AssetStore::Locate(std::string_view path, AssetKind kind,
                                                        std::string& error) const {
  auto located = LocateFile(path, kind, error);
  if (!located) return std::nullopt;
  return located->file;
}

// Makes an asset from bytes already read, returning an empty one with `error` set on failure. The
// result is not cached here, except for the texture behind a sprite; callers pass the result to
// Keep. A located kind of kAny can only mean a .json whose content has yet to decide.
AnyAsset AssetStore::Decode(const std::string& path, const Located& located, std::vector<std::uint8_t> bytes,
                            std::string& error) {
  AssetKind kind = located.kind;
  std::optional<nlohmann::json> json;
  // These are the kinds that need JSON, and a parse failure returns at once, so the template and
  // table cases below can use `json` without testing it.
  if (kind == AssetKind::kTemplate || kind == AssetKind::kTable || kind == AssetKind::kAny) {
    json = ParseJsonText(Utf8View(bytes), error);
    if (!json) {
      error = "not valid JSON: " + error;
      return {};
    }
    if (kind == AssetKind::kAny) kind = LooksLikeTable(*json) ? AssetKind::kTable : AssetKind::kTemplate;
  }
  switch (kind) {
    case AssetKind::kTemplate: {
      // The parser logs problems inside the file itself; only a non-object is refused outright.
      if (!json->is_object()) {
        error = fmt::format("expected a template object at the top, got {}", json->type_name());
        return {};
      }
      return ParseTemplate(*json, path);
    }
    case AssetKind::kTable: {
      auto table = ParseTable(*json, path, &error);
      if (table) return table;
      return {};
    }
    case AssetKind::kTexture: {
      auto texture = DecodePng(bytes, path, error);
      if (texture) return texture;
      return {};
    }
    case AssetKind::kSprite: {
      std::shared_ptr<Texture> texture;
      // A sprite and a texture of the same path share one Texture. If the texture is already
      // cached it is reused and the bytes go undecoded; otherwise the new one is remembered under
      // its own kind, so a later LoadTexture gets the same object.
      if (const AnyAsset* cached = Cached(path, AssetKind::kTexture)) {
        texture = AssetAs<Texture>(*cached);
      } else {
        texture = DecodePng(bytes, path, error);
        if (!texture) return {};
        Remember(path, AssetKind::kTexture, texture);
      }
      auto sprite = std::make_shared<Sprite>(WholeSprite(texture, path));
      std::filesystem::path sidecar = located.file;
      // The sidecar sits beside the picture: "btn.png" looks for "btn.sprite.json". It is
      // optional, and without it the sprite covers the whole picture.
      sidecar.replace_extension(".sprite.json");
      std::error_code ec;
      if (std::filesystem::is_regular_file(sidecar, ec)) {
        std::string why;
        auto sidecar_bytes = ReadFileBytes(sidecar, why);
        std::optional<nlohmann::json> sidecar_json;
        if (sidecar_bytes) sidecar_json = ParseJsonText(Utf8View(*sidecar_bytes), why);
        if (!sidecar_json || !ApplySpriteSidecar(*sidecar_json, *sprite, why)) {
          // The picture itself is fine: keep it whole rather than lose it.
          Log::Error("sprite '{}': sidecar {}: {}; using the whole picture without borders", path,
                     sidecar.filename().string(), why);
        }
      }
      return sprite;
    }
    case AssetKind::kAudioClip: {
      std::shared_ptr<AudioClip> clip =
          located.file.extension() == ".ogg" ? DecodeOgg(bytes, path, error) : DecodeWav(bytes, path, error);
      if (clip) return clip;
      return {};
    }
    case AssetKind::kFont: {
      // Fonts are not parsed here: the raw bytes move into the asset, so an empty file is the only
      // fault caught at this point.
      if (bytes.empty()) {
        error = "the font file is empty";
        return {};
      }
      auto font = std::make_shared<Font>();
      font->path = path;
      font->file = located.file.string();
      font->bytes = std::move(bytes);
      return font;
    }
    case AssetKind::kAny:
      // kAny was replaced by table or template once the JSON was parsed, so the error below is
      // left for values outside the enum.
      break;
  }
  error = "unknown asset kind";
  return {};
}

// The pointer refers to the entry inside the map. It survives a rehash but not the erasing of that
// entry, so callers copy the asset straight away.
const AnyAsset* AssetStore::Cached(std::string_view path, AssetKind kind) const {
  auto it = cache_.find(CacheKey(path, kind));
  return it == cache_.end() ? nullptr : &it->second;
}

// Overwrites an existing entry without asking; Keep is the variant that lets the earlier one win.
void AssetStore::Remember(const std::string& path, AssetKind kind, const AnyAsset& asset) {
  cache_[CacheKey(path, kind)] = asset;
}

AnyAsset AssetStore::Keep(const std::string& path, AnyAsset asset) {
  // Someone may have loaded the same asset meanwhile (or under kAny): share theirs.
  const AssetKind kind = KindHeld(asset);
  // A .json loaded under kAny shows its kind only after decoding, so this second lookup is what
  // makes two such loads share. The fresh copy is then dropped and the first one returned.
  if (const AnyAsset* cached = Cached(path, kind)) return *cached;
  Remember(path, kind, asset);
  return asset;
}

// The shared path of the direct loads. A success leaves `error` untouched; a failure is reported
// either there or in the log, not both, and is not cached, so the next call tries the disk again.
AnyAsset AssetStore::Fetch(std::string_view path, AssetKind kind, std::string* error) {
  // Entries are stored under the kind they hold, never under kAny, so a kAny lookup here could not
  // hit.
  if (kind != AssetKind::kAny) {
    if (const AnyAsset* cached = Cached(path, kind)) return *cached;
  }
  std::string why;
  AnyAsset asset;
  if (auto located = LocateFile(path, kind, why)) {
    // For a kAny request the extension has now settled the kind, unless it is .json, so a cached
    // asset can still save the read. A .json goes on to be read and parsed each time.
    if (located->kind != AssetKind::kAny && kind == AssetKind::kAny) {
      if (const AnyAsset* cached = Cached(path, located->kind)) return *cached;
    }
    if (auto bytes = ReadFileBytes(located->file, why)) {
      asset = Decode(std::string(path), *located, std::move(*bytes), why);
    }
  }
  if (IsEmpty(asset)) {
    if (error != nullptr) {
      *error = why;
    } else {
      Log::Error("{} '{}': {}", KindName(kind), path, why);
    }
    return {};
  }
  return Keep(std::string(path), std::move(asset));
}

AnyAsset AssetStore::Load(std::string_view path, AssetKind kind, std::string* error) {
  return Fetch(path, kind, error);
}

// The typed loaders ask for the very kind they unwrap, so a null result means the load failed.
std::shared_ptr<const ObjectTemplate> AssetStore::LoadTemplate(std::string_view path, std::string* error) {
  return AssetAs<const ObjectTemplate>(Fetch(path, AssetKind::kTemplate, error));
}

std::shared_ptr<const TableAsset> AssetStore::LoadTable(std::string_view path, std::string* error) {
  return AssetAs<const TableAsset>(Fetch(path, AssetKind::kTable, error));
}

std::shared_ptr<Texture> AssetStore::LoadTexture(std::string_view path, std::string* error) {
  return AssetAs<Texture>(Fetch(path, AssetKind::kTexture, error));
}

std::shared_ptr<Sprite> AssetStore::LoadSprite(std::string_view path, std::string* error) {
  return AssetAs<Sprite>(Fetch(path, AssetKind::kSprite, error));
}

std::shared_ptr<AudioClip> AssetStore::LoadClip(std::string_view path, std::string* error) {
  return AssetAs<AudioClip>(Fetch(path, AssetKind::kAudioClip, error));
}

std::shared_ptr<Font> AssetStore::LoadFont(std::string_view path, std::string* error) {
  return AssetAs<Font>(Fetch(path, AssetKind::kFont, error));
}

// No error string is passed, so the reason for a failed load goes to the log. The local pointer
// keeps the template alive while the copy is built.
GameObject* AssetStore::Instantiate(std::string_view path, GameObject* parent) {
  std::shared_ptr<const ObjectTemplate> object_template = LoadTemplate(path);
  if (!object_template) return nullptr;
  return Instantiate(*object_template, parent);
}

GameObject* AssetStore::Instantiate(const ObjectTemplate& object_template, GameObject* parent) {
  return InstantiateTemplate(object_template, runtime_.scene(), parent, *registry_, this);
}

// Only queues the request; even a bad path is noticed at the next end of frame. The queue holds
// its own reference, so dropping the returned pointer does not cancel the load.
std::shared_ptr<const AssetRequest> AssetStore::LoadAsync(std::string path, AssetKind kind) {
  auto request = std::make_shared<AssetRequest>(std::move(path), kind);
  requests_.push_back(request);
  return request;
}

// Moves one request forward. Locating runs on into the first read within the same call, but a
// finished read returns, leaving the decode to the next call. `budget` is shared by reference, so
// bytes read here are gone for the requests after it.
void AssetStore::Step(AssetRequest& request, std::size_t& budget) {
  // Records the reason in the request as well as the log, and sets progress to 1 so that code
  // waiting on progress alone also stops waiting.
  auto fail = [&request](std::string why) {
    Log::Error("{} '{}': {}", KindName(request.kind_), request.path_, why);
    request.error_ = std::move(why);
    request.stage_ = AssetRequest::Stage::kDone;
    request.progress_ = 1;
  };
  switch (request.stage_) {
    case AssetRequest::Stage::kLocate: {
      std::string why;
      auto located = LocateFile(request.path_, request.kind_, why);
      if (!located) return fail(why);
      request.file_ = located->file;
      request.found_kind_ = located->kind;
      if (located->kind != AssetKind::kAny && Cached(request.path_, located->kind) != nullptr) {
        request.progress_ = 0.9f;
        request.stage_ = AssetRequest::Stage::kDecode;
        return;
      }
      request.stream_.open(request.file_, std::ios::binary | std::ios::ate);
      // The stream was opened at its end, so the position is the file size. A failed open and a
      // failed tellg both give -1 and share one error; the seek below rewinds before reading.
      const std::streamoff size = request.stream_ ? static_cast<std::streamoff>(request.stream_.tellg()) : -1;
      if (size < 0) return fail("cannot open " + request.file_.string());
      request.bytes_.resize(static_cast<std::size_t>(size));
      request.stream_.seekg(0);
      request.stage_ = AssetRequest::Stage::kRead;
      [[fallthrough]];
    }
    case AssetRequest::Stage::kRead: {
      // With a budget of 256 KiB, a 300 KiB file gets 256 KiB in the first frame, with progress at
      // about 0.77, and 44 KiB in the next, leaving 212 KiB for later requests. Once the budget is
      // spent the chunk is 0 and the request simply waits.
      const std::size_t left = request.bytes_.size() - request.read_;
      const std::size_t chunk = std::min(left, budget);
      if (chunk > 0 && !request.stream_.read(reinterpret_cast<char*>(request.bytes_.data() + request.read_),
                                             static_cast<std::streamsize>(chunk))) {
        return fail("cannot read " + request.file_.string());
      }
      request.read_ += chunk;
      budget -= chunk;
      // Reading is most of the work; decoding takes the last tenth, on a later frame.
      request.progress_ =
          request.bytes_.empty() ? 0.9f : 0.9f * static_cast<float>(request.read_) / request.bytes_.size();
      // This also holds at 0 == 0, so an empty file moves on to decoding without a read, even when
      // no budget is left.
      if (request.read_ == request.bytes_.size()) {
        request.stream_.close();
        request.stage_ = AssetRequest::Stage::kDecode;
      }
      return;
    }
    case AssetRequest::Stage::kDecode: {
      const AnyAsset* cached =
          request.found_kind_ == AssetKind::kAny ? nullptr : Cached(request.path_, request.found_kind_);
      // Another load may have finished the same asset while this one was being read; taking that
      // one skips the decode and keeps it shared.
      if (cached != nullptr) {
        request.asset_ = *cached;
      } else {
        std::string why;
        AnyAsset asset = Decode(request.path_, Located{request.file_, request.found_kind_},
                                std::move(request.bytes_), why);
        if (IsEmpty(asset)) return fail(why);
        request.asset_ = Keep(request.path_, std::move(asset));
      }
      request.bytes_ = {};
      request.progress_ = 1;
      request.stage_ = AssetRequest::Stage::kDone;
      return;
    }
    case AssetRequest::Stage::kDone:
      return;
  }
}

void AssetStore::OnEndOfFrame() {
  if (requests_.empty()) return;
  // Requests share the frame's read budget in the order they were made. Decoding waits for
  // the frame after the last read, so even a tiny file takes two frames.
  std::size_t budget = budget_;
  for (std::size_t i = 0; i < requests_.size(); ++i) Step(*requests_[i], budget);
  // Finished and failed requests leave the queue in the same frame. The caller's own pointer keeps
  // the result readable.
  std::erase_if(requests_, [](const std::shared_ptr<AssetRequest>& request) { return request->done(); });
}

int AssetStore::UnloadUnused() {
  int dropped = 0;
  // Dropping a sprite can leave its texture unused, so go round until nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      // A count of 1 is the cache's own reference. If a texture is visited before the sprite using
      // it, its count is 2 and it stays; the sprite goes, and the second round drops the texture,
      // giving a result of 2.
      if (UseCount(it->second) <= 1) {
        it = cache_.erase(it);
        ++dropped;
        changed = true;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

// Looks without loading. Asking with kAny is always false, since no entry is stored under it.
bool AssetStore::IsCached(std::string_view path, AssetKind kind) const {
  return Cached(path, kind) != nullptr;
}

}  // namespace engine
