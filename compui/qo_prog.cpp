/*
 * Turns a value into a label text and a fill width. InitGet finds the fill's image and rect,
 * InitSet measures the room the fill may take, and SetData then formats the text and sizes the
 * fill from the stored style and maximum. SetProgStyle only stores settings, so they show at the
 * next SetData.
 */
#include "compui/qo_prog.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "framework/util/qo_util.h"

void QoProg::Describe(engine::ComponentType<QoProg>& type) {
  type.Name("QoProg")
      .Inherit<QoTextComp>()
      .Field("_typeText", &QoProg::_typeText)
      .Field("_typeMaxs", &QoProg::_typeMaxs)
      .Field("_maxS", &QoProg::_maxS)
      .Field("_minV", &QoProg::_minV)
      .Field("_maxV", &QoProg::_maxV)
      .Field("_digi", &QoProg::_digi);
}

void QoProg::InitGet() {
  _B = GetComponent<engine::Image>();
  _M = NeedPart<engine::Image>("M");
  _rectM = NeedPart<engine::RectTransform>("M");
  QoTextComp::InitGet();
}

void QoProg::InitSet() {
  // The fill's left offset is assumed on the right too: a track 200 wide with the fill at x 5
  // leaves 190.
  _size = transform().rect().width - 2 * _rectM->anchoredPosition().x;
  QoTextComp::InitSet();
}

void QoProg::SetProgStyle(QoProgText text, QoProgMaxs maxs, std::optional<std::string> maxS, int digi) {
  // NONE means keep, so a text style once set can't be cleared through this call.
  if (text != QoProgText::NONE) _typeText = text;
  if (maxs != QoProgMaxs::NONE) _typeMaxs = maxs;
  if (maxS) _maxS = std::move(*maxS);
  if (digi != STYLE_NONE) _digi = digi;
}

void QoProg::SetThre(float minV, float maxV, bool r) {
  if (Given(minV)) _minV = minV;
  if (Given(maxV)) _maxV = maxV;
  // No bounds are passed, so the replay keeps the two just stored.
  if (r) SetData(_nows);
}

void QoProg::SetData(float nows, float minV, float maxV) {
  // An inert bar stores neither the value nor the bounds.
  if (inert()) return;
  if (Given(minV)) _minV = minV;
  if (Given(maxV)) _maxV = maxV;
  using qoro::util::QoUtil;
  // {} prints the shortest form: 3 as "3", 45.67 as "45.67".
  std::string text;
  switch (_typeText) {
    case QoProgText::SLASH:
      text = fmt::format("{}/{}", QoUtil::NumsDigits(nows, _digi), _maxV);
      break;
    case QoProgText::PERCENT:
      text = fmt::format("{}%", QoUtil::NumsDigits(nows * 100, _digi));
      break;
    case QoProgText::NONE:
      break;
  }
  // ORIG matches neither test and keeps the text built above.
  if (nows >= 1) {
    if (_typeMaxs == QoProgMaxs::TEXT) text = _maxS;
    if (_typeMaxs == QoProgMaxs::ONEN) text = "1/1";
  }
  _nows = nows;
  label(text);
  engine::Image* fill = _M.Get();
  engine::RectTransform* rect = _rectM.Get();
  if (fill != nullptr && rect != nullptr) {
    // With _size 190 and _maxV 200, a value of 50 gives 47.5; 250 gives 237.5, which the min below
    // caps at 190.
    float w = nows / _maxV * _size;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::kHorizontal, std::min(w, _size));
    fill->SetEnabled(w != 0);
  }
}
