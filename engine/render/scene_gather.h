#pragma once

#include "engine/render/render_frame.h"

namespace engine {

class Runtime;

// Adds the runtime's enabled cameras (in drawing order), the first enabled light and every
// active mesh renderer with a mesh to the frame.
void GatherScene(Runtime& runtime, RenderFrame& frame);

}  // namespace engine
