#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/core/handler.h"
#include "framework/mvc/app_error.h"
#include "framework/mvc/command.h"
#include "framework/mvc/listen_list.h"
#include "framework/mvc/qo_model.h"
#include "framework/mvc/qo_module.h"

namespace qoro::mvc {

// The application facade: models by type, modules by name, commands and notification
// handlers by notification name. Parts of the game talk to each other only through Send.
class QoAPP : public engine::Component {
 public:
  // The single facade, set when the scene's Game is created; nullptr before that and after
  // it is destroyed.
  static QoAPP* Ins() { return _ins.Get(); }

  // Throws AppError("已注册的Command") when `name` already has a command.
  void RegCommand(const std::string& name, CommandFactory ctrl);
  template <class T>
  void RegCommand(const std::string& name) {
    RegCommand(name, CommandOf<T>());
  }
  bool HasCommand(std::string_view name) const;
  void DegCommand(std::string_view name);

  // Throws AppError("已注册的数据") when the name is taken; else stores the module,
  // registers its listen list and calls its Add().
  void RegModule(QoModule* module);
  bool HasModule(std::string_view name) const;
  engine::Ref<QoModule> GetModule(std::string_view name) const;
  void DegModule(std::string_view name);

  // Throws AppError("已注册的数据") when a model of the same type is registered.
  void RegModel(std::shared_ptr<QoModel> model);
  // `name` plays no part: models are found by type.
  template <class T>
  bool HasModel(std::string_view name = {}) const;
  template <class T>
  std::shared_ptr<T> GetModel() const;
  template <class T>
  void DegModel();

  // The same handler may be registered more than once; it then runs once per registration.
  void RegNotf(const std::string& name, Handler notf);
  // Removes the most recent equal registration, or all of them with `alls`.
  void DegNotf(const std::string& name, const Handler& notf, bool alls = false);

  // Runs the command registered under `name` (a new instance, with the first two arguments),
  // then every handler registered under `name` when the send began, in registration order,
  // each with all the arguments. Handlers removed meanwhile are skipped.
  template <class... T>
  void Send(std::string_view name, T&&... data) {
    SendArgs(name, Args{Value(std::forward<T>(data))...});
  }
  void SendArgs(std::string_view name, const Args& data);

  // Handlers currently registered under `name`.
  std::size_t NotfCount(std::string_view name) const;

 protected:
  // Clears the registries, then InitModel() and InitCommand().
  virtual void Init();
  virtual void InitModel() {}
  virtual void InitCommand() {}

  static engine::Ref<QoAPP> _ins;

 private:
  struct NotfEntry {
    Handler handler;
    bool removed = false;
  };
  using NotfList = std::vector<std::shared_ptr<NotfEntry>>;

  void RegListen(const ListenList& listen);
  void DegListen(const ListenList& listen);

  std::map<std::type_index, std::shared_ptr<QoModel>> _model;
  std::map<std::string, engine::Ref<QoModule>, std::less<>> _module;
  std::map<std::string, CommandFactory, std::less<>> _command;
  std::map<std::string, NotfList, std::less<>> _notf;
};

template <class T>
bool QoAPP::HasModel(std::string_view name) const {
  (void)name;
  return _model.contains(std::type_index(typeid(T)));
}

template <class T>
std::shared_ptr<T> QoAPP::GetModel() const {
  auto found = _model.find(std::type_index(typeid(T)));
  return found == _model.end() ? nullptr : std::static_pointer_cast<T>(found->second);
}

template <class T>
void QoAPP::DegModel() {
  auto found = _model.find(std::type_index(typeid(T)));
  if (found == _model.end()) return;
  std::shared_ptr<QoModel> model = found->second;
  DegListen(model->Listen());
  model->Rem();
  _model.erase(std::type_index(typeid(T)));
}

}  // namespace qoro::mvc
