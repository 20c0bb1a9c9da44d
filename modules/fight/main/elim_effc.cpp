/*
 * Starts a scale tween and, if the object has an image, a fade tween when the part awakes; nothing
 * is tracked afterwards.
 */
#include "modules/fight/main/elim_effc.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "gamedata/db.h"

namespace modules::fight::main {

void ElimEffc::Describe(engine::ComponentType<ElimEffc>& type) {
  type.Name("ElimEffc")
      .Field("scaleFrom", &ElimEffc::scaleFrom)
      .Field("scaleTo", &ElimEffc::scaleTo)
      .Field("fadeDelay", &ElimEffc::fadeDelay)
      .Field("time", &ElimEffc::time)
      .Field("flash", &ElimEffc::flash);
}

void ElimEffc::Awake() {
  const bool calm = gamedata::DB::calm();
  if (calm && flash) {
    gameObject().SetActive(false);
    return;
  }
  engine::Tweens& tweens = runtime().Get<engine::Tweens>();
  transform().SetLocalScale(scaleFrom);
  // With the default scales the calm target is (0.4 + 1.2) / 2 = 0.8.
  tweens.LocalScale(transform(), calm ? (scaleFrom + scaleTo) * 0.5f : scaleTo, time);
  if (auto* image = gameObject().GetComponent<engine::Image>()) {
    // By default the fade takes 0.45 - 0.15 = 0.3 seconds and ends with the growth; the floor
    // keeps the duration positive when the delay reaches the whole time.
    tweens.Fade(*image, 0.0f, std::max(time - fadeDelay, 0.01f)).SetDelay(fadeDelay);
  }
}

}  // namespace modules::fight::main
