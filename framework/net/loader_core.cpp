/*
 * Polls one asset request per frame and reports it as events; Load() starts the request and
 * Update() follows it to its end.
 */
#include "framework/net/loader_core.h"

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"

namespace qoro::net::core {

using ::qoro::core::events::QoEvent;

void LoaderCore::Load(const std::string& path_to_load) {
  path = path_to_load;
  engine::Log::Info("开始加载{}", path);
  stat = engine::AssetStore::Current().LoadAsync(path);
}

void LoaderCore::Update() {
  if (!stat) return;
  // Keep the request: a listener may start another load on this loader.
  const std::shared_ptr<const engine::AssetRequest> request = stat;
  DispatchEvent(QoEvent(QoEvent::PROGRESS, request->progress()));
  // A progress listener may have called Load(), and then the old request's result is dropped in
  // favour of the new one.
  if (!request->done() || stat != request) return;
  // Cleared before the final event, so a load started by its listener is not wiped out afterwards.
  stat = nullptr;
  if (request->failed()) {
    LoadFail();
    return;
  }
  engine::Log::Info("加载成功{}", path);
  data = request->asset();
  DispatchEvent(QoEvent(QoEvent::COMPLETE, data));
}

void LoaderCore::LoadFail() {
  engine::Log::Error("加载失败{}", path);
  DispatchEvent(QoEvent(QoEvent::IO_ERROR));
}

}  // namespace qoro::net::core
