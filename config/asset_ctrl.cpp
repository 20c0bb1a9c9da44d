/*
 * Offers two routes to assets. GetGo and GetTb go to the store by path on each call, while GetSA,
 * GetSP and GetAC only search the static maps that AddPack fills, so they return null until a
 * matching pack was added.
 */
#include "config/asset_ctrl.h"

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"

namespace com::qoro::core {

std::map<std::string, engine::AnyAsset, std::less<>> AssetCtrl::_dicAA;
std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>, std::less<>> AssetCtrl::_dicGo;
std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> AssetCtrl::_dicSa;
std::map<std::string, std::shared_ptr<const Table>, std::less<>> AssetCtrl::_dicTb;
std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> AssetCtrl::_dicAc;

GoAsset AssetCtrl::GetGo(engine::AssetStore& store, std::string_view name, bool ins) {
  GoAsset go{store.LoadTemplate(name)};
  // Without a template `ins` has no effect and instance stays null, so test the result before
  // using `->`.
  if (ins && go.prefab) go.instance = store.Instantiate(*go.prefab);
  return go;
}

std::shared_ptr<const Table> AssetCtrl::GetTb(engine::AssetStore& store, std::string_view name) {
  auto asset = store.LoadTable(name);
  // The converted table is not put into _dicTb.
  return asset ? Table::From(*asset) : nullptr;
}

std::shared_ptr<const SpriteAtlas> AssetCtrl::GetSA(std::string_view name) {
  auto it = _dicSa.find(name);
  return it == _dicSa.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> AssetCtrl::GetSP(std::string_view atlas, std::string_view name) {
  auto found = GetSA(atlas);
  return found ? found->GetSprite(name) : nullptr;
}

std::shared_ptr<engine::AudioClip> AssetCtrl::GetAC(std::string_view name) {
  auto it = _dicAc.find(name);
  return it == _dicAc.end() ? nullptr : it->second;
}

// Drops only the maps' own references; an asset whose shared pointer is still held elsewhere stays
// alive.
void AssetCtrl::Reset() {
  _dicAA.clear();
  _dicGo.clear();
  _dicSa.clear();
  _dicTb.clear();
  _dicAc.clear();
}

// "sound/click" has its last slash at 5, so the key is "click"; a path without a slash is used
// whole.
std::string AssetCtrl::OwnName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace com::qoro::core
