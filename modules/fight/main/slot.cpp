/*
 * Swings a marker along a bar and reports the multiplier under it. Awake measures the bar, Re
 * centres the marker, and Do puts Loop on the frame timer until Stop takes it off.
 */
#include "modules/fight/main/slot.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"

namespace modules::fight::main {

void Slot::Describe(engine::ComponentType<Slot>& type) { type.Name("Slot"); }

void Slot::Awake() {
  _lisRato = {4, 14, 26, 51};
  _lisMult = {5, 4, 3, 2};
  _s = 600;
  // Without its own rect or the marker the bar stays still and the window keeps its 2.
  engine::RectTransform* own = NeedPart<engine::RectTransform>("");
  _trsMark = NeedPart<engine::RectTransform>("imgMark");
  if (inert()) return;
  _postY = _trsMark->localPosition().y;
  _l = 0.5f * own->rect().width;
}

void Slot::Re() {
  _postX = 0;
  _dirt = 1;
  if (engine::RectTransform* mark = _trsMark.Get()) mark->SetLocalPosition({0, _postY, 0});
}

void Slot::Do(Call call) {
  if (inert()) return;
  _call = std::move(call);
  // Drops an earlier loop first; two at once would move the marker twice a frame.
  Stop();
  _loop = qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &Slot::Loop));
  qoro::util::QoTime::Ins().LoopFrame(1, _loop);
  _running = true;
}

void Slot::Stop() {
  if (_loop) qoro::util::QoTime::Ins().Rems(_loop);
  _loop = nullptr;
  _running = false;
}

int Slot::MultAt(float x) const {
  // With a half width of 300, x = -60 gives 60 / 300 * 50 = 10, which is under 14, so 4. The cap
  // of 50 stays under the last limit, 51, and a zero width also gives 2.
  float p = _l > 0 ? std::min(std::abs(x) / _l * 50, 50.0f) : 50.0f;
  for (std::size_t i = 0; i < _lisRato.size(); ++i) {
    if (p < _lisRato[i]) return static_cast<int>(_lisMult[i]);
  }
  return static_cast<int>(_lisMult.back());
}

void Slot::Loop() {
  engine::RectTransform* mark = _trsMark.Get();
  if (mark == nullptr) return;
  glm::vec3 at = mark->localPosition();
  float x = at.x + _s * engine::Time::deltaTime() * static_cast<float>(_dirt);
  // Not clamped: the marker may pass an end by one frame's step.
  if (_dirt == 1 && x >= _l) {
    // Turning needs outward movement, so a marker still past the end next frame keeps heading
    // back.
    _dirt = -1;
  } else if (_dirt == -1 && x <= -_l) {
    _dirt = 1;
  }
  mark->SetLocalPosition({x, at.y, at.z});
  _call(MultAt(x));
}

}  // namespace modules::fight::main
