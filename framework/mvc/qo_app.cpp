/*
 * Carries messages between parts of the game by name. Registering a module or model stores it,
 * turns its listen list into handler entries and calls Add(); deregistering takes the entries out
 * again through a newly built list. SendArgs() runs the command for a name, then a snapshot of its
 * handlers, whose entries it shares with DegNotf() so that a removal during a send takes effect at
 * once.
 */
#include "framework/mvc/qo_app.h"

#include "engine/core/log.h"

namespace qoro::mvc {

engine::Ref<QoAPP> QoAPP::_ins;

void QoAPP::Init() {
  _model.clear();
  _module.clear();
  _command.clear();
  _notf.clear();
  InitModel();
  InitCommand();
}

void QoAPP::RegCommand(const std::string& name, CommandFactory ctrl) {
  if (_command.contains(name)) throw AppError(AppError::kCommandTaken);
  _command.emplace(name, std::move(ctrl));
}

bool QoAPP::HasCommand(std::string_view name) const { return _command.find(name) != _command.end(); }

void QoAPP::DegCommand(std::string_view name) {
  if (auto found = _command.find(name); found != _command.end()) _command.erase(found);
}

void QoAPP::RegModule(QoModule* module) {
  const std::string& name = module->ModuleName();
  if (_module.contains(name)) throw AppError(AppError::kDataTaken);
  // Stored before Listen() and Add() run, so Add() can already find the module and receive its
  // notifications.
  _module.emplace(name, module);
  RegListen(module->Listen());
  module->Add();
}

bool QoAPP::HasModule(std::string_view name) const { return _module.find(name) != _module.end(); }

engine::Ref<QoModule> QoAPP::GetModule(std::string_view name) const {
  auto found = _module.find(name);
  return found == _module.end() ? engine::Ref<QoModule>() : found->second;
}

void QoAPP::DegModule(std::string_view name) {
  auto found = _module.find(name);
  if (found == _module.end()) return;
  if (QoModule* module = found->second.Get()) {
    // This list is built anew and matched to the registered handlers by equality, so Listen() must
    // return the same pairs as at registration, or some stay behind.
    DegListen(module->Listen());
    module->Rem();
  }
  // Look again: Rem() may have changed the map.
  if (auto again = _module.find(name); again != _module.end()) _module.erase(again);
}

void QoAPP::RegModel(std::shared_ptr<QoModel> model) {
  // The key is the object's actual class, so GetModel<Base>() does not find a registered Derived.
  // `model` must not be null.
  const QoModel& typed = *model;
  std::type_index type(typeid(typed));
  if (_model.contains(type)) throw AppError(AppError::kDataTaken);
  _model.emplace(type, model);
  RegListen(model->Listen());
  model->Add();
}

void QoAPP::RegNotf(const std::string& name, Handler notf) {
  _notf[name].push_back(std::make_shared<NotfEntry>(NotfEntry{std::move(notf)}));
}

void QoAPP::DegNotf(const std::string& name, const Handler& notf, bool alls) {
  auto found = _notf.find(name);
  if (found == _notf.end()) {
    engine::Log::Error("该Notification未被注册{}", name);
    return;
  }
  NotfList& list = found->second;
  // Goes from newest to oldest, so erasing shifts no index still to be visited. With [A, B, A],
  // removing A leaves [A, B], or [B] with `alls`.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!(list[i]->handler == notf)) continue;
    // A send in progress holds its own list but the same entries, so this flag makes it skip the
    // handler.
    list[i]->removed = true;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (!alls) break;
  }
  if (list.empty()) _notf.erase(found);
}

void QoAPP::SendArgs(std::string_view name, const Args& data) {
  if (auto command = _command.find(name); command != _command.end()) {
    std::unique_ptr<Command> instance = command->second();
    static const Value none;
    instance->Execute(std::string(name), data.size() > 0 ? data[0] : none, data.size() > 1 ? data[1] : none);
  }
  // Looked up after the command has run, so handlers that the command registered under this name
  // are called in this same send.
  auto found = _notf.find(name);
  if (found == _notf.end()) return;
  // Walk the list as it stood when the send began: handlers registered meanwhile wait
  // for the next send, and the list may vanish if its last handler deregisters.
  const NotfList handlers = found->second;
  for (const auto& entry : handlers) {
    if (!entry->removed) entry->handler.Invoke(data, name);
  }
}

std::size_t QoAPP::NotfCount(std::string_view name) const {
  auto found = _notf.find(name);
  return found == _notf.end() ? 0 : found->second.size();
}

void QoAPP::RegListen(const ListenList& listen) {
  listen.Walk([this](const std::string& name, const Handler& handler) { RegNotf(name, handler); });
}

void QoAPP::DegListen(const ListenList& listen) {
  listen.Walk([this](const std::string& name, const Handler& handler) { DegNotf(name, handler, false); });
}

}  // namespace qoro::mvc
