#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace modules::fight {

namespace main {
class ToolItem;
}

// A tool's lesson, on the guide layer: the screen dimmed but for a hole round the tool's
// button, a hand on it and one line saying what it does. It takes no taps and stops no clock:
// the player tries the tool, or plays on, and either ends it (the tool's use heard as
// "FIGHT_USE_TOOL", an element leaving the field), as does a while without either. As a note
// it shows only the line and goes by itself after a moment.
class ToolLessonView : public engine::Component {
 public:
  static constexpr const char* PATH = "module/fight/ToolLessonView";
  static constexpr float HOLE = 72;           // half the hole's side, in design units
  static constexpr float NOTE_SECONDS = 2;    // how long a note stays
  static constexpr float LESSON_SECONDS = 8;  // how long a lesson waits for a try

  // Template fields: "_imgT", "_imgB", "_imgL", "_imgR" (masks, as the first level's guide
  // has them), "_imgH" (the highlight with its hand), "_conTips" (the panel of the line) and
  // "_txtTips" (the line).
  static void Describe(engine::ComponentType<ToolLessonView>& type);

  // Teaches `tool` with the line `text`.
  void Teach(main::ToolItem& tool, const std::string& text);
  // Shows `text` over the field for a moment, with no mask.
  void Note(const std::string& text);

  // The lesson or note on show, if any.
  static ToolLessonView* Find();
  bool teaching() const { return _teaching; }
  int UUID() const { return _UUID; }
  // Ends the lesson (or note) now.
  void End();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnUseTool(int UUID);
  void Listen(bool on);
  void ShowMasks(bool show);
  // The layer's size in design units.
  glm::vec2 Area() const;

  engine::Ref<engine::Image> _imgT;
  engine::Ref<engine::Image> _imgB;
  engine::Ref<engine::Image> _imgL;
  engine::Ref<engine::Image> _imgR;
  engine::Ref<engine::Image> _imgH;
  engine::Ref<engine::RectTransform> _conTips;
  engine::Ref<engine::Text> _txtTips;
  int _UUID = 0;
  bool _teaching = false;
  bool _listening = false;
  bool _ended = false;
  double _shown = 0;
  int _field = -1;  // elements in the field when the lesson opened
};

}  // namespace modules::fight
