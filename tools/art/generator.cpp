/*
 * Renders the catalogue's sprites to PNG files with optional JSON sidecars. Generate lets its
 * threads take sprite indexes from a shared counter; each sprite goes through Produce, which calls
 * Render, writes the files and returns an Outcome. The threads share one FontSet and one
 * PictureCache, both locked inside, and the cache calls Render again for pictures drawn within
 * pictures. After the threads are joined, the outcomes are merged in catalogue order.
 */
#include "tools/art/generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "tools/art/png_file.h"

namespace tools::art {

namespace {

// Pictures other sprites draw, each painted once on first use.
class PictureCache {
 public:
  // Keeps references, so the catalogue and the fonts must outlive the cache.
  PictureCache(const Catalog& catalog, FontSet& fonts) : catalog_(catalog), fonts_(fonts) {}

  // Painting under the lock keeps one copy per picture; the same thread may take it again
  // for a picture inside a picture.
  std::shared_ptr<const Canvas> Get(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (auto it = done_.find(path); it != done_.end()) return it->second;
    auto sprite = std::find_if(catalog_.sprites.begin(), catalog_.sprites.end(),
                               [&](const SpriteDescription& s) { return s.path == path; });
    if (sprite == catalog_.sprites.end())
      throw std::runtime_error("\"picture\": no sprite has the path " + path);
    // The lock is held while painting, so a path in busy_ belongs to this same call chain. If A
    // draws B and B draws A, rendering A runs Get(B), Get(A), Get(B), and the second Get(B) throws
    // here instead of recursing without end.
    if (!busy_.insert(path).second)
      throw std::runtime_error("\"picture\": " + path + " ends up drawing itself");
    std::shared_ptr<const Canvas> canvas;
    try {
      canvas = std::make_shared<const Canvas>(
          Render(*sprite, fonts_, [this](const std::string& p) { return Get(p); }));
    } catch (...) {
      // Without this, the next sprite using the picture would be told that it draws itself instead
      // of the real error.
      busy_.erase(path);
      throw;
    }
    busy_.erase(path);
    done_[path] = canvas;
    return canvas;
  }

 private:
  const Catalog& catalog_;
  FontSet& fonts_;
  std::map<std::string, std::shared_ptr<const Canvas>> done_;
  std::set<std::string> busy_;
  std::recursive_mutex mutex_;
};

}  // namespace

Canvas Render(const SpriteDescription& sprite, FontSet& fonts, const PictureSource& pictures) {
  const std::vector<Layer> layers = BuildLayers(sprite, fonts, pictures);
  Canvas canvas(sprite.width, sprite.height);
  Painter painter(canvas);
  for (const Layer& layer : layers) painter.Paint(layer);
  return canvas;
}

std::string SidecarJson(const SpriteDescription& sprite) {
  if (sprite.texture || (!sprite.border && !sprite.pivot)) return {};
  // At least one of the two is set here; the missing one becomes a zero border or a centred pivot.
  const glm::vec4 border = sprite.border.value_or(glm::vec4(0));
  const glm::vec2 pivot = sprite.pivot.value_or(glm::vec2(0.5f));
  nlohmann::ordered_json sidecar;
  sidecar["rect"] = {0, 0, sprite.width, sprite.height};
  sidecar["border"] = {border.x, border.y, border.z, border.w};
  sidecar["pivot"] = {pivot.x, pivot.y};
  return sidecar.dump() + "\n";
}

namespace {

struct Outcome {
  std::vector<std::string> written;
  std::string error;
  double seconds = 0;
};

Outcome Produce(const SpriteDescription& sprite, const std::string& root, FontSet& fonts,
                const PictureSource& pictures,
                const std::function<void(const SpriteDescription&, const Canvas&)>& onRendered) {
  Outcome outcome;
  // An exception escaping a worker thread would end the program, so a std::exception becomes an
  // error line for this sprite and the worker goes on.
  try {
    const auto started = std::chrono::steady_clock::now();
    const Canvas canvas = Render(sprite, fonts, pictures);
    // Times Render alone, with any pictures it paints or waits for, but no file writing.
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::filesystem::path png = std::filesystem::path(root) / (sprite.path + ".png");
    std::filesystem::create_directories(png.parent_path());
    if (!WritePng(png.string(), canvas.width(), canvas.height(), canvas.ToRgba8())) {
      outcome.error = sprite.origin + ": cannot write " + png.string();
      return outcome;
    }
    // Listed before the sidecar is tried, so a PNG stays in the list even when its sidecar fails.
    outcome.written.push_back(sprite.path + ".png");
    const std::string sidecar = SidecarJson(sprite);
    const std::string sidecarPath = sprite.path + ".sprite.json";
    if (!sidecar.empty()) {
      std::ofstream out(std::filesystem::path(root) / sidecarPath, std::ios::binary);
      out << sidecar;
      if (!out) {
        outcome.error = sprite.origin + ": cannot write " + sidecarPath;
        return outcome;
      }
      outcome.written.push_back(sidecarPath);
    } else {
      // A sidecar left from an older description would slice a picture that is no longer sliced.
      std::filesystem::remove(std::filesystem::path(root) / sidecarPath);
    }
    if (onRendered) onRendered(sprite, canvas);
  } catch (const std::exception& e) {
    outcome.error = sprite.origin + ": " + e.what();
  }
  return outcome;
}

}  // namespace

GenerateResult Generate(const Catalog& catalog, const std::string& root,
                        const std::function<void(const SpriteDescription&, const Canvas&)>& onRendered) {
  FontSet fonts(catalog.fonts);
  PictureCache pictures(catalog, fonts);
  const PictureSource source = [&](const std::string& path) { return pictures.Get(path); };
  const std::size_t count = catalog.sprites.size();
  // One slot per sprite, sized before the threads start. Each index is claimed by one thread,
  // which writes only that slot, so no lock is needed.
  std::vector<Outcome> outcomes(count);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < count;) {
      outcomes[i] = Produce(catalog.sprites[i], root, fonts, source, onRendered);
    }
  };
  // Sprites are independent, so a few threads share them; results are gathered in catalogue
  // order, so the output does not depend on the scheduling. A contact sheet is built in order.
  const unsigned threads = onRendered ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> workers;
  // Starts from 1 because the calling thread works too: with threads at 4, three are started.
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();

  GenerateResult result;
  for (std::size_t i = 0; i < count; ++i) {
    Outcome& o = outcomes[i];
    result.written.insert(result.written.end(), o.written.begin(), o.written.end());
    if (!o.error.empty()) result.errors.push_back(o.error);
    // Failed sprites are listed too; one that failed while painting shows 0.
    result.seconds.emplace_back(catalog.sprites[i].path, o.seconds);
  }
  return result;
}

}  // namespace tools::art
