#pragma once

#include <memory>
#include <string>

#include "engine/assets/any_asset.h"
#include "engine/assets/asset_request.h"
#include "framework/events/qo_event_dispatcher_mono.h"

namespace qoro::net::core {

// One discrete load: starts an asynchronous load through the asset store and, every frame
// while it runs, dispatches "progress" with the fraction done; then "complete" with the asset,
// or "io_error" when the store could not load it (a missing or malformed resource).
class LoaderCore : public ::qoro::core::events::QoEventDispatcherMono {
 public:
  // Names the loader and its scene object.
  void Name(const std::string& name) { gameObject().SetName(name); }
  const std::string& Name() const { return gameObject().name(); }

  void Load(const std::string& path);

  std::string path;
  // The running request; empty before the start and after completion.
  std::shared_ptr<const engine::AssetRequest> stat;
  // The loaded asset, once complete.
  engine::AnyAsset data;
  // Reserved.
  int type = 0;

 protected:
  void Update() override;

 private:
  void LoadFail();
};

}  // namespace qoro::net::core
