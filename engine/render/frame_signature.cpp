/*
 * Folds the fields of a frame that affect its picture into one 64-bit number. FrameSignature feeds
 * cameras, meshes and the UI into a single running Digest, so both the values and their order
 * shape the result. Meshes and textures go in as address plus version rather than content, which
 * keeps the work small but makes signatures comparable only within one run of the process.
 */
#include "engine/render/frame_signature.h"

#include <string>
#include <type_traits>

#include "engine/render/render_frame.h"
#include "engine/ui/ui_render_list.h"

namespace engine {

namespace {

// FNV-1a, 64 bits.
class Digest {
 public:
  // Each byte is mixed in by xor and then multiply, and the unsigned product simply wraps at 64
  // bits. Every later byte builds on the earlier state, so swapping two fields changes the
  // sequence being hashed.
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&value, sizeof(T));
  }
  void Text(const std::string& text) {
    // The length goes first so that neighbouring strings can't run together: "ab" then "c" would
    // otherwise feed the same bytes as "a" then "bc".
    Value(text.size());
    Bytes(text.data(), text.size());
  }
  // Pixels are not read, so a picture edited in place is noticed only if its version changes too.
  // A null texture hashes as a null address and version 0.
  void Picture(const std::shared_ptr<Texture>& texture) {
    Value(texture.get());
    Value(texture ? texture->version : 0);
  }
  void Colour(const Color& c) {
    Value(c.r);
    Value(c.g);
    Value(c.b);
    Value(c.a);
  }
  std::uint64_t hash() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t FrameSignature(const RenderFrame& frame) {
  Digest d;
  d.Value(frame.width);
  d.Value(frame.height);
  d.Colour(frame.background);
  d.Value(frame.light.direction);
  d.Colour(frame.light.color);
  d.Colour(frame.light.ambient);
  for (const CameraView& camera : frame.cameras) {
    d.Value(camera.view);
    d.Value(camera.projection);
    d.Value(camera.viewport);
    d.Value(camera.clear_color);
    d.Value(camera.clear_depth);
    d.Colour(camera.background);
    d.Value(camera.culling_mask);
    d.Value(camera.over_ui);
  }
  for (const MeshDraw& draw : frame.meshes) {
    d.Value(draw.mesh.get());
    d.Value(draw.mesh ? draw.mesh->version : 0);
    d.Value(draw.world);
    d.Colour(draw.material.color);
    d.Picture(draw.material.texture);
    d.Value(draw.material.ambient);
    d.Value(draw.material.diffuse);
    d.Value(draw.material.specular);
    d.Value(draw.material.shininess);
    d.Value(draw.material.unlit);
    d.Value(draw.layer);
    d.Value(draw.outline);
    d.Colour(draw.outline_color);
    d.Value(draw.outline_width);
  }
  if (const UiRenderList* ui = frame.ui) {
    d.Bytes(ui->vertices.data(), ui->vertices.size() * sizeof(UiVertex));
    d.Bytes(ui->indices.data(), ui->indices.size() * sizeof(std::uint32_t));
    d.Value(ui->overlay_count);
    for (const UiDrawItem& item : ui->items) {
      d.Value(item.kind);
      d.Picture(item.texture);
      d.Colour(item.color);
      d.Value(item.clipped);
      d.Value(item.clip);
      d.Value(item.first_index);
      d.Value(item.index_count);
      d.Value(item.text_index);
    }
    for (const UiTextRun& run : ui->texts) {
      d.Text(run.text);
      d.Text(run.font);
      d.Value(run.pixel_size);
      d.Value(run.rect);
      d.Value(run.horizontal);
      d.Value(run.vertical);
      d.Value(run.line_spacing);
      d.Value(run.wrap);
      for (const TextLine& line : run.lines) {
        d.Text(line.text);
        d.Value(line.rect);
      }
    }
  }
  return d.hash();
}

}  // namespace engine
