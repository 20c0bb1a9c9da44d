/*
 * Finds the module under MODULE and cross-casts it, so one that does not implement FightField also
 * gives nullptr.
 */
#include "modules/fight/core/fight_field.h"

#include "framework/mvc/qo_app.h"

namespace modules::fight {

FightField* FightField::Find() {
  qoro::mvc::QoAPP* app = qoro::mvc::QoAPP::Ins();
  if (app == nullptr) return nullptr;
  return dynamic_cast<FightField*>(app->GetModule(MODULE).Get());
}

}  // namespace modules::fight
