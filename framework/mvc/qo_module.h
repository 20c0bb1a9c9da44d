#pragma once

#include <string>

#include "framework/events/qo_event_dispatcher_mono.h"
#include "framework/mvc/listen_list.h"

namespace qoro::mvc {

// A screen module: a scene component that registers itself with the facade when it is
// created (Awake runs Init()) and is shown on request. A show asked for before Init() has
// registered the module is honoured at the end of Init().
class QoModule : public ::qoro::core::events::QoEventDispatcherMono {
 public:
  explicit QoModule(std::string name) : name_(std::move(name)) {}

  const std::string& ModuleName() const { return name_; }

  // Asks for the module to be shown: OnShow() now when initialised, else at the end of Init().
  void Show();

  // The notification pairs of the module followed by its views' lists; built fresh on every call.
  virtual ListenList Listen() { return {}; }
  // After the facade registered the module.
  virtual void Add() {}
  // After the facade deregistered the module.
  virtual void Rem() {}

 protected:
  // Creating or fetching views belongs here, before calling the base Init(), which names
  // the object, registers the module (its listen list, then Add()) and honours a pending show.
  virtual void Init();
  // On every show request that finds the module initialised.
  virtual void OnShow() {}

  void Awake() override { Init(); }

  bool _inited = false;
  bool _showed = false;

 private:
  void CheckShow();

  std::string name_;
};

}  // namespace qoro::mvc
