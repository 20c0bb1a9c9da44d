#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/any_asset.h"
#include "engine/core/ref.h"
#include "framework/core/delegate.h"
#include "framework/events/qo_event_dispatcher_mono.h"
#include "framework/net/loader_core.h"

namespace qoro::net {

// The discrete loader: one LoaderCore per request (kept as children of the service's
// object), callbacks by path while the request runs, and the loaded assets cached by path
// until RemRes. Nothing in the game uses it.
class QoLoader : public ::qoro::core::events::QoEventDispatcherMono {
 public:
  using Done = Delegate<void()>;
  using Progress = Delegate<void(float)>;

  // The service of the current runtime's scene, made on first use.
  static QoLoader& Ins();

  // Starts loading `path`; `prog` hears every frame's fraction, then `succ` or `errs` runs.
  // A path may have one load outstanding; a second one is refused with a logged error.
  void LoadDiscrete(const std::string& path, Done succ = {}, Progress prog = {}, Done errs = {},
                    const std::string& name = "");

  // The cached asset of `path` as a T, or nullptr.
  template <class T>
  std::shared_ptr<T> GetRes(const std::string& path) const {
    auto found = _dicObject.find(path);
    return found == _dicObject.end() ? nullptr : engine::AssetAs<T>(found->second);
  }
  void RemRes(const std::string& path) { _dicObject.erase(path); }

  // The path with every separator written "/".
  static std::string ChangeURL(const std::string& URLs);

 private:
  core::LoaderCore* GetLoader(const std::string& name);
  void ClearLoader(const core::LoaderCore& loader);
  void DiscreteProgressHandler(::qoro::core::events::QoEvent& evt);
  void DiscreteCompleteHandler(::qoro::core::events::QoEvent& evt);
  void DiscreteIO_ErrorHandler(::qoro::core::events::QoEvent& evt);

  static engine::Ref<QoLoader> _Ins;

  std::map<std::string, Done> _dicCaBack;
  std::map<std::string, Progress> _dicProgre;
  std::map<std::string, Done> _dicErrors;
  std::map<std::string, engine::AnyAsset> _dicObject;
  int _loaderCount = 0;
};

}  // namespace qoro::net
