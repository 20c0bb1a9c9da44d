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
  engine::GameObject* fill = gameObject().FindChild("M");
  _M = fill != nullptr ? fill->GetComponent<engine::Image>() : nullptr;
  if (!_M) engine::Log::Error("progress bar '{}' has no fill image on a child \"M\"", gameObject().name());
  QoTextComp::InitGet();
}

void QoProg::InitSet() {
  float inset = _M ? _M->gameObject().rectTransform()->anchoredPosition().x : 0.0f;
  _size = transform().rect().width - 2 * inset;
  QoTextComp::InitSet();
}

void QoProg::SetProgStyle(QoProgText text, QoProgMaxs maxs, std::optional<std::string> maxS, int digi) {
  if (text != QoProgText::NONE) _typeText = text;
  if (maxs != QoProgMaxs::NONE) _typeMaxs = maxs;
  if (maxS) _maxS = std::move(*maxS);
  if (digi != STYLE_NONE) _digi = digi;
}

void QoProg::SetThre(float minV, float maxV, bool r) {
  if (Given(minV)) _minV = minV;
  if (Given(maxV)) _maxV = maxV;
  if (r) SetData(_nows);
}

void QoProg::SetData(float nows, float minV, float maxV) {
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
  if (nows >= 1) {
    if (_typeMaxs == QoProgMaxs::TEXT) text = _maxS;
    if (_typeMaxs == QoProgMaxs::ONEN) text = "1/1";
  }
  _nows = nows;
  label(text);
  if (engine::Image* fill = _M.Get()) {
    float w = nows / _maxV * _size;
    fill->gameObject().rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::kHorizontal,
                                                                  std::min(w, _size));
    fill->SetEnabled(w != 0);
  }
}
