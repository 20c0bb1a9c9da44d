#pragma once

#include <optional>
#include <string>

#include "compui/qo_text_comp.h"

namespace engine {
class Image;
}

// A horizontal progress bar: the object's image is the track, the child "M" the fill, inset
// equally on both sides. Its label shows the value as a percentage or as value/maximum.
// Without a fill "M" (with an image and a rect transform) the bar stays inert.
class QoProg : public qoro::compui::QoTextComp {
 public:
  enum class QoProgText { NONE = 0, PERCENT = 1, SLASH = 2 };
  // What the text shows once the value reaches 1.
  enum class QoProgMaxs { NONE = 0, ORIG = 1, ONEN = 2, TEXT = 3 };

  // Template fields: those of QoTextComp and "_typeText", "_typeMaxs", "_maxS", "_minV",
  // "_maxV", "_digi".
  static void Describe(engine::ComponentType<QoProg>& type);

  // NONE (0) leaves a style as it is, as do an absent `maxS` and STYLE_NONE for `digi`.
  void SetProgStyle(QoProgText text, QoProgMaxs maxs = QoProgMaxs::NONE,
                    std::optional<std::string> maxS = std::nullopt, int digi = STYLE_NONE);
  // Thresholds above -2147483648 replace the current ones; `r` redraws the last value.
  void SetThre(float minV, float maxV, bool r = false);
  // Shows `nows`: the text in the current style and a fill of nows / _maxV of the bar.
  void SetData(float nows, float minV = static_cast<float>(STYLE_NONE),
               float maxV = static_cast<float>(STYLE_NONE));

  float nows() const { return _nows; }
  float size() const { return _size; }

  QoProgText _typeText = QoProgText::PERCENT;
  QoProgMaxs _typeMaxs = QoProgMaxs::ORIG;
  std::string _maxS = "Max";
  float _minV = 0;
  float _maxV = 100;
  int _digi = 2;

 protected:
  void InitGet() override;
  void InitSet() override;

  engine::Ref<engine::Image> _B;
  engine::Ref<engine::Image> _M;
  engine::Ref<engine::RectTransform> _rectM;
  float _size = 0;
  float _nows = 0;
};
