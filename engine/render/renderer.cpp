/*
 * Rebuilds one reused RenderFrame from the screen, the scene and the UI, then passes it to the
 * back-end. Given a back-end, Draw always draws, while DrawIfChanged compares signatures first.
 * Both record what they drew, so calls to the two can be mixed.
 */
#include "engine/render/renderer.h"

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/frame_signature.h"
#include "engine/render/scene_gather.h"
#include "engine/ui/ui_system.h"

namespace engine {

Renderer::Renderer(Runtime& runtime) : runtime_(runtime) {}
Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

const RenderFrame& Renderer::Gather() {
  frame_.width = Screen::width();
  frame_.height = Screen::height();
  frame_.background = background_;
  // Set before GatherScene, which overwrites it only when it picks a light.
  frame_.light = default_light_;
  frame_.cameras.clear();
  frame_.meshes.clear();
  GatherScene(runtime_, frame_);
  ui_.Clear();
  if (UiSystem* ui = runtime_.Find<UiSystem>()) ui->BuildRenderList(ui_);
  // Points at a member that the next Gather clears and refills.
  frame_.ui = &ui_;
  return frame_;
}

void Renderer::Draw() {
  if (!backend_) return;
  backend_->Draw(Gather());
  drawn_ = FrameSignature(frame_);
  drawn_any_ = true;
}

bool Renderer::DrawIfChanged() {
  if (!backend_) return false;
  const std::uint64_t signature = FrameSignature(Gather());
  if (drawn_any_ && signature == drawn_) return false;
  backend_->Draw(frame_);
  drawn_ = signature;
  drawn_any_ = true;
  return true;
}

RenderStats Renderer::stats() const { return backend_ ? backend_->stats() : RenderStats{}; }

}  // namespace engine
