#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/events/raycaster.h"
#include "engine/ui/font_faces.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/ui_render_list.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class InputField;
class Runtime;
class Selectable;

// The runtime's UI: the canvases, the UI raycaster (order 0, registered with the event
// system), the render list, the selected selectable, the text field that has the keyboard
// and the text measurer. Made on first use by the first Canvas or selectable.
class UiSystem final : public Subsystem, public Raycaster {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;

  // The top-most graphic under the point that takes hits: drawing order reversed, skipping
  // graphics that do not take hits, those under canvas groups that let hits through, and
  // points a mask clips away.
  int RaycastOrder() const override { return 0; }
  std::optional<RaycastHit> Raycast(glm::vec2 screen_point) override;
  Graphic* GraphicAt(glm::vec2 screen_point);

  // Builds the draw items of every canvas; the renderer calls it once a frame.
  const UiRenderList& BuildRenderList();
  void BuildRenderList(UiRenderList& out);

  // The first live canvas, or nullptr.
  Canvas* canvas() const;

  const TextMeasurer& textMeasurer() const;
  // nullptr goes back to the built-in estimate.
  void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
  // The faces each label font is drawn with; the text back-end and its measurer read them.
  const std::shared_ptr<FontFaces>& fontFaces() const { return font_faces_; }

  // The selected selectable: set by a press on it, dropped by a press anywhere else.
  Selectable* selected() const { return selected_.Get(); }
  void SetSelected(Selectable* selectable);

  // The text field typed text goes to. The platform shows its keyboard / text input while
  // textInputActive() and may place an input method's window at textInputRect() (pixels).
  InputField* focusedField() const { return focused_.Get(); }
  bool textInputActive() const { return focused_.Get() != nullptr; }
  std::optional<Rect> textInputRect() const;

  SubsystemPhase phase() const override { return SubsystemPhase::kInput; }

  void OnInput() override;
  void OnEndOfFrame() override;

 private:
  static constexpr std::uint64_t kForgetPartsEvery = 120;

  friend class Canvas;
  friend class InputField;

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void SetFocusedField(InputField* field);
  void SyncScreen();
  void OnPress(GameObject* target);

  Runtime& runtime_;
  EventSystem& events_;
  int press_listener_ = 0;
  std::vector<Ref<Canvas>> canvases_;
  std::shared_ptr<FontFaces> font_faces_ = std::make_shared<FontFaces>();
  std::shared_ptr<const TextMeasurer> measurer_;
  Ref<Selectable> selected_;
  Ref<InputField> focused_;
  UiRenderList list_;
};

}  // namespace engine
