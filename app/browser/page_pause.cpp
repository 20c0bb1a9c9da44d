#include "app/browser/page_pause.h"

#include "app/game_state.h"
#include "compui/qo_btns.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/events/pointer_handlers.h"

namespace app {

void PauseForHiddenPage() {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::GameObject* root = runtime != nullptr ? runtime->scene().Find("RootUI") : nullptr;
  // The play HUD's pause button, on show while a level runs; a window open already holds it.
  engine::GameObject* found = root != nullptr ? root->FindInDescendants("btnStop") : nullptr;
  auto* button =
      found != nullptr && found->activeInHierarchy() ? found->GetComponent<qoro::compui::QoBtns>() : nullptr;
  if (button == nullptr || TopWindow() != nullptr) return;
  button->OnPointerClick(engine::PointerEventData{});
}

}  // namespace app
