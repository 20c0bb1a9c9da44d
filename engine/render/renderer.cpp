#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"

namespace engine {

Renderer::Renderer(Runtime& runtime) : runtime_(runtime) {}
Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

int Renderer::AddContributor(Contributor contributor) {
  contributors_.push_back({next_id_, std::move(contributor)});
  return next_id_++;
}

void Renderer::RemoveContributor(int id) {
  std::erase_if(contributors_, [id](const Entry& entry) { return entry.id == id; });
}

const RenderFrame& Renderer::Gather() {
  frame_.width = Screen::width();
  frame_.height = Screen::height();
  frame_.background = background_;
  frame_.light = light_;
  frame_.cameras.clear();
  frame_.meshes.clear();
  ui_.Clear();
  // Walk a copy: a contributor may add or remove others.
  auto contributors = contributors_;
  for (auto& entry : contributors) entry.call(frame_, ui_);
  std::stable_sort(frame_.cameras.begin(), frame_.cameras.end(),
                   [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
  frame_.ui = &ui_;
  return frame_;
}

void Renderer::Draw() {
  if (!backend_) return;
  backend_->Draw(Gather());
}

RenderStats Renderer::stats() const { return backend_ ? backend_->stats() : RenderStats{}; }

}  // namespace engine
