/*
 * Loads assets by path and caches the results. LoadDiscrete() stores the caller's callbacks under
 * the path and gives the work to a new LoaderCore, whose events come back to the three handlers.
 * These find the callbacks through the loader's path, and the end of a load, good or bad, clears
 * them. The cache is separate and keeps an asset until RemRes().
 */
#include "framework/net/qo_loader.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace qoro::net {

using core::LoaderCore;
using ::qoro::core::events::QoEvent;

engine::Ref<QoLoader> QoLoader::_Ins;

QoLoader& QoLoader::Ins() {
  engine::Runtime* runtime = engine::Runtime::Current();
  assert(runtime != nullptr && "QoLoader::Ins needs a running Runtime");
  QoLoader* existing = _Ins.Get();
  // A stored service counts only if it belongs to the running scene and is not about to be
  // destroyed; otherwise a new one takes its place.
  if (existing != nullptr && existing->gameObject().scene() == &runtime->scene() &&
      !existing->gameObject().destroyPending()) {
    return *existing;
  }
  QoLoader* made = runtime->scene().CreateObject("QoLoader")->AddComponent<QoLoader>();
  _Ins = made;
  return *made;
}

void QoLoader::LoadDiscrete(const std::string& path, Done succ, Progress prog, Done errs,
                            const std::string& name) {
  engine::Log::Info("离散加载添加{}", path);
  // This map doubles as the list of running loads, since an entry is made even for an empty
  // `succ`. The cache is not asked, so a path already cached is loaded again.
  if (_dicCaBack.contains(path)) {
    engine::Log::Error("离散加载: {} is still loading; the second load was ignored", path);
    return;
  }
  LoaderCore* loader = GetLoader(name);
  loader->AddEventListener(QoEvent::COMPLETE, qoro::Bind(this, &QoLoader::DiscreteCompleteHandler), false, 0);
  loader->AddEventListener(QoEvent::PROGRESS, qoro::Bind(this, &QoLoader::DiscreteProgressHandler), false, 0);
  loader->AddEventListener(QoEvent::IO_ERROR, qoro::Bind(this, &QoLoader::DiscreteIO_ErrorHandler), false, 0);
  _dicCaBack.emplace(path, std::move(succ));
  _dicProgre.emplace(path, std::move(prog));
  _dicErrors.emplace(path, std::move(errs));
  loader->Load(path);
}

LoaderCore* QoLoader::GetLoader(const std::string& name) {
  // The count rises for named loaders too: a first load named "a" and a second without a name give
  // "a" and "Laoder2".
  _loaderCount += 1;
  engine::GameObject* object = gameObject().CreateChild("");
  LoaderCore* loader = object->AddComponent<LoaderCore>();
  loader->Name(name.empty() ? "Laoder" + std::to_string(_loaderCount) : name);
  return loader;
}

void QoLoader::ClearLoader(const LoaderCore& loader) {
  _dicCaBack.erase(loader.path);
  _dicProgre.erase(loader.path);
  _dicErrors.erase(loader.path);
}

void QoLoader::DiscreteProgressHandler(QoEvent& evt) {
  auto* loader = dynamic_cast<LoaderCore*>(evt.target.Get());
  if (loader == nullptr) return;
  auto found = _dicProgre.find(loader->path);
  if (found == _dicProgre.end() || !found->second) return;
  found->second(evt.Data().As<float>().value_or(0.0f));
}

void QoLoader::DiscreteCompleteHandler(QoEvent& evt) {
  auto* loader = dynamic_cast<LoaderCore*>(evt.target.Get());
  if (loader == nullptr) return;
  engine::Log::Info("离散加载完成{}", loader->path);
  // emplace() does not replace: an asset already cached under this path stays, GetRes() keeps
  // returning it, and `succ` still runs.
  if (!_dicObject.emplace(loader->path, loader->data).second) {
    engine::Log::Error("离散加载: {} was still cached; release it with RemRes before loading it again",
                       loader->path);
  }
  // Take the callback first: it may start a new load of the same path.
  Done succ;
  if (auto found = _dicCaBack.find(loader->path); found != _dicCaBack.end()) succ = found->second;
  ClearLoader(*loader);
  if (succ) succ();
}

void QoLoader::DiscreteIO_ErrorHandler(QoEvent& evt) {
  auto* loader = dynamic_cast<LoaderCore*>(evt.target.Get());
  if (loader == nullptr) return;
  engine::Log::Error("离散加载器:{} path:{} IO错误", loader->Name(), loader->path);
  // Copied out before ClearLoader() erases it, so `errs` can retry the same path without being
  // refused as still loading.
  Done errs;
  if (auto found = _dicErrors.find(loader->path); found != _dicErrors.end()) errs = found->second;
  ClearLoader(*loader);
  if (errs) errs();
}

// Changes a copy: "ui\icons/a" becomes "ui/icons/a".
std::string QoLoader::ChangeURL(const std::string& URLs) {
  std::string path = URLs;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace qoro::net
