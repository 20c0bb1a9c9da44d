#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/ui/image.h"

namespace engine {

template <class T>
class ComponentType;

// Stands in for a skeletal animation on the UI: an image with named skins, each one sprite
// or a short loop of sprites. Set a skin by name, show, hide.
class SkinAnimation : public Image {
 public:
  static void Describe(ComponentType<SkinAnimation>& type);

  struct Skin {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    float frame_time = 0.1f;  // seconds each frame shows
    bool loop = true;         // otherwise it stops on the last frame
  };

  // Adds or replaces the skin of that name. The first skin added is shown until another is set.
  void AddSkin(Skin skin);
  const std::vector<Skin>& skins() const { return skins_; }
  const Skin* FindSkin(std::string_view name) const;

  // Shows the named skin from its first frame; an unknown name is logged and changes nothing.
  bool SetSkin(std::string_view name);
  const std::string& skin() const { return skin_; }

  // Activates the object and plays the skin from its start; Hide deactivates the object.
  void Show();
  void Hide();
  bool visible() const;

  float timeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale; }
  // The frame shown, and whether a non-looping skin is still running.
  int frame() const { return frame_; }
  bool playing() const;

 protected:
  void Awake() override;
  void Update() override;

  std::vector<Skin> skins_;
  std::string skin_;
  float time_scale_ = 1;

 private:
  void ShowFrame();

  float elapsed_ = 0;
  int frame_ = 0;
};

}  // namespace engine
