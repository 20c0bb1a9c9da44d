/*
 * Registers a module with the facade and holds back a show request until that is done.
 */
#include "framework/mvc/qo_module.h"

#include "engine/core/log.h"
#include "framework/mvc/qo_app.h"

namespace qoro::mvc {

void QoModule::Init() {
  gameObject().SetName(name_);
  QoAPP* app = QoAPP::Ins();
  if (app == nullptr) {
    engine::Log::Error("module {} cannot register: no facade has been created", name_);
    return;
  }
  app->RegModule(this);
  // Set only after registration, so a Show() called from Add() is just noted and OnShow() runs
  // once, below.
  _inited = true;
  if (_showed) OnShow();
}

void QoModule::Show() {
  _showed = true;
  CheckShow();
}

void QoModule::CheckShow() {
  if (_inited && _showed) OnShow();
}

}  // namespace qoro::mvc
