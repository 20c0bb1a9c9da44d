#pragma once

#include <cstdint>

namespace engine {

struct RenderFrame;

// A digest of everything a frame draws (cameras, meshes with their placement and materials,
// the light, the UI's geometry, texts and textures with their versions). Two frames with the
// same signature draw the same picture, so an unchanged screen need not be drawn again.
std::uint64_t FrameSignature(const RenderFrame& frame);

}  // namespace engine
