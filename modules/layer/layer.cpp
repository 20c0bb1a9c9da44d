/*
 * Joins the layer views to the notification system and handles two notifications of its own, one
 * to show modules and one to lock input. InitRoot must come first: it creates the views whose
 * listeners Listen merges with the module's own. Locks are counted, so overlapping ones keep input
 * off until the last is released.
 */
#include "modules/layer/layer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/events/event_system.h"
#include "framework/mvc/qo_app.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "modules/layer/layer_3d_view.h"
#include "modules/layer/layer_ui_view.h"
#include "modules/module_cfgs.h"

namespace modules::layer {

using ::mvc::Notf;

void Layer::InitRoot(engine::Transform* RootUI, engine::Transform* Root2D, engine::Transform* Root3D) {
  (void)Root2D;
  if (RootUI != nullptr) _rootUI = RootUI->gameObject().AddComponent<LayerUIView>();
  if (Root3D != nullptr) _root3D = Root3D->gameObject().AddComponent<Layer3DView>();
  if (!_rootUI || !_root3D) engine::Log::Error("layers: the UI and 3D roots must both be given");
  // Comes after the views are made, since registration needs their listeners. With a root missing
  // it still registers, without that view's handlers.
  QoModule::Init();
}

qoro::mvc::ListenList Layer::Listen() {
  qoro::mvc::ListenList list{Notf::SHOW_MODULE, qoro::Bind(this, &Layer::ShowModule), Notf::LOCK_OPER,
                             qoro::Bind(this, &Layer::OnLock)};
  if (LayerUIView* ui = _rootUI.Get()) list.Add(ui->Listen());
  if (Layer3DView* world = _root3D.Get()) list.Add(world->Listen());
  return list;
}

// A module not yet registered is looked up through ModuleCfgs even when `show` is false; only the
// showing is skipped then.
void Layer::ShowModule(std::string name, bool show) {
  qoro::mvc::QoAPP* app = qoro::mvc::QoAPP::Ins();
  if (app == nullptr) return;
  qoro::mvc::QoModule* module = app->GetModule(name).Get();
  if (module == nullptr) module = ModuleCfgs::Get(name);
  if (module == nullptr || !show) return;
  module->Show();
}

// OnLock(0.5) raises the count to 1 and starts a timer that calls OnLock(-2) half a second later,
// which takes the release branch and brings it back to 0.
void Layer::OnLock(float data) {
  if (data > 0) {
    _lockCount += 1;
    qoro::util::QoTime::Ins().OnceTimer(
        data, qoro::util::QoHandActi<float>::C(this, qoro::Bind(this, &Layer::OnLock), -2.0f),
        qoro::util::QoTime::UPDATE);
  } else if (data == -1) {
    _lockCount += 1;
  } else {
    _lockCount -= 1;
  }
  // A release without a matching lock is dropped, so it cannot cancel a later lock.
  if (_lockCount < 0) _lockCount = 0;
  if (_evts == nullptr) {
    _evts = &runtime().Get<engine::EventSystem>();
  }
  if (_evts != nullptr) _evts->SetEnabled(_lockCount <= 0);
}

}  // namespace modules::layer
