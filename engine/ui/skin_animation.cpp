/*
 * Plays a named list of sprites on an image by the clock. Update advances the elapsed time, scaled
 * by the time scale, and ShowFrame turns it into a frame index and sets that sprite. SetSkin and
 * Show rewind the clock, while AddSkin redraws without rewinding.
 */
#include "engine/ui/skin_animation.h"

#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void SkinAnimation::Describe(ComponentType<SkinAnimation>& type) {
  type.Name("SkinAnimation")
      .Inherit<Image>()
      .Field("skins", &SkinAnimation::skins_)
      .Field("skin", &SkinAnimation::skin_)
      .Field("timeScale", &SkinAnimation::time_scale_);
}

void SkinAnimation::AddSkin(Skin skin) {
  for (Skin& existing : skins_) {
    if (existing.name == skin.name) {
      existing = std::move(skin);
      ShowFrame();
      return;
    }
  }
  // Copies the name before the move below, after which skin.name can no longer be relied on.
  if (skin_.empty()) skin_ = skin.name;
  skins_.push_back(std::move(skin));
  ShowFrame();
}

const SkinAnimation::Skin* SkinAnimation::FindSkin(std::string_view name) const {
  for (const Skin& skin : skins_) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

bool SkinAnimation::SetSkin(std::string_view name) {
  if (FindSkin(name) == nullptr) {
    Log::Error("SkinAnimation on '{}': no skin named '{}'", gameObject().name(), name);
    return false;
  }
  skin_ = std::string(name);
  elapsed_ = 0;
  ShowFrame();
  return true;
}

void SkinAnimation::Show() {
  elapsed_ = 0;
  // Done before activation, so the object does not reappear on the frame it was hidden with.
  ShowFrame();
  gameObject().SetActive(true);
}

void SkinAnimation::Hide() { gameObject().SetActive(false); }

bool SkinAnimation::visible() const { return gameObject().activeInHierarchy() && enabled(); }

bool SkinAnimation::playing() const {
  const Skin* skin = FindSkin(skin_);
  if (skin == nullptr || skin->frames.size() < 2 || skin->frame_time <= 0) return false;
  // A non-looping skin counts as finished once its last frame appears: four frames of 0.1 s play
  // until 0.3 s, not 0.4 s.
  return skin->loop || elapsed_ < skin->frame_time * static_cast<float>(skin->frames.size() - 1);
}

void SkinAnimation::Awake() {
  if (!skin_.empty() && FindSkin(skin_) == nullptr) {
    Log::Error("SkinAnimation on '{}': no skin named '{}'", gameObject().name(), skin_);
    skin_ = skins_.empty() ? std::string() : skins_.front().name;
  }
  ShowFrame();
}

void SkinAnimation::Update() {
  elapsed_ += Time::deltaTime() * time_scale_;
  // Keep a looping clock small so long runs do not lose float precision.
  if (const Skin* skin = FindSkin(skin_);
      skin != nullptr && skin->loop && skin->frame_time > 0 && !skin->frames.empty()) {
    elapsed_ = std::fmod(elapsed_, skin->frame_time * static_cast<float>(skin->frames.size()));
  }
  ShowFrame();
}

void SkinAnimation::ShowFrame() {
  const Skin* skin = FindSkin(skin_);
  if (skin == nullptr || skin->frames.empty()) {
    frame_ = 0;
    return;
  }
  int count = static_cast<int>(skin->frames.size());
  // At 0.1 s a frame, 0.25 s gives index 2. Negative time, from a negative time scale, is held at
  // frame 0; past the end a loop wraps and other skins stay on the last frame.
  int index = skin->frame_time > 0 ? static_cast<int>(std::floor(elapsed_ / skin->frame_time)) : 0;
  if (index < 0) index = 0;
  index = skin->loop ? index % count : std::min(index, count - 1);
  frame_ = index;
  SetSprite(skin->frames[index]);
}

}  // namespace engine
