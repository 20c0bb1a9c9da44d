/*
 * Turns a string into a row of sprites, one grid item per character. SetStrs splits the string
 * into _data and hands the grid the count; the grid gets its items from InitItem and fills them
 * through SetsItem, which looks up _data by index. Each item then loads the sprite named by its
 * own path prefix plus the converted character. InitSet has to install the two callbacks before
 * the grid is given data.
 */
#include "compui/qo_arts.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/utf8.h"

namespace qoro::compui {

const std::map<std::string, std::string, std::less<>> QoArts::_dicKeys = {{"/", "slash"}, {":", "colon"}};

void QoArtsItem::Describe(engine::ComponentType<QoArtsItem>& type) {
  type.Name("QoArtsItem").Field("_path", &QoArtsItem::_path);
}

void QoArtsItem::Awake() { _imgComp = GetComponent<engine::Image>(); }

void QoArtsItem::SetData(const std::string& data) {
  // A digit the strip has just made can be given its character before its own Awake ran.
  if (!_imgComp) _imgComp = GetComponent<engine::Image>();
  engine::Image* image = _imgComp.Get();
  if (image == nullptr) {
    engine::Log::Error("digit '{}' has no image to show '{}' on", gameObject().name(), data);
    return;
  }
  // A missing sprite is logged by the store; the digit then shows nothing.
  image->SetSprite(runtime().Get<engine::AssetStore>().LoadSprite(_path + QoArts::Conver(data)));
  // With no sprite there is no native size to take, so the digit keeps its last size.
  if (image->sprite()) image->SetNativeSize();
}

QoArts::QoArts() {
  m_oneD = D;
  m_twoD = R;
  _lens = 1;
  _size = Size::EACH;
  _dist = Dist::CENTER;
}

void QoArts::Describe(engine::ComponentType<QoArts>& type) {
  type.Name("QoArts").Inherit<QoGrid>().Field("_path", &QoArts::_path).Field("_orin", &QoArts::_orin);
}

void QoArts::InitSet() {
  _callInit = {this, &QoArts::InitItem};
  _callSets = {this, &QoArts::SetsItem};
  // Goes straight to QoCompUI's set-up, past QoGrid.
  QoCompUI::InitSet();
}

std::string QoArts::Conver(const std::string& strs) {
  auto found = _dicKeys.find(strs);
  // Only a whole match is converted: ":" gives "colon", but "1:2" comes back unchanged.
  return found != _dicKeys.end() ? found->second : strs;
}

void QoArts::SetStrs(const std::string& strs) {
  _data.clear();
  // Offsets and lengths count bytes, so a character of several bytes stays in one piece: "1€"
  // gives two entries, of one and three bytes.
  for (const engine::utf8::CodePoint& point : engine::utf8::Decode(strs))
    _data.push_back(strs.substr(point.offset, point.length));
  SetDataForNow(static_cast<int>(_data.size()), true, false);
}

QoGrid::Item* QoArts::InitItem() {
  if (_orin) {
    engine::GameObject* copy = runtime().Get<engine::AssetStore>().Instantiate(*_orin, &gameObject());
    if (copy == nullptr || copy->rectTransform() == nullptr) {
      engine::Log::Error("digit strip '{}': its item template makes no UI object", gameObject().name());
      return nullptr;
    }
    // A template item that brings its own prefix keeps it.
    if (auto* item = copy->GetComponent<QoArtsItem>(); item != nullptr && item->_path.empty())
      item->_path = _path;
    return copy->rectTransform();
  }
  engine::GameObject* made = gameObject().CreateChild("", true);
  engine::RectTransform* rect = made->rectTransform();
  // Added before QoArtsItem, so the image is there whenever that component looks for it.
  auto* image = made->AddComponent<engine::Image>();
  // Digits never take taps meant for what lies under them.
  image->SetRaycastTarget(false);
  made->AddComponent<QoArtsItem>()->_path = _path;
  rect->SetLocalScale({1, 1, 1});
  // Anchored at the strip's pivot, a digit keeps its place when the strip is resized.
  rect->SetAnchorMin(transform().pivot());
  rect->SetAnchorMax(transform().pivot());
  rect->SetPivot({0, 0});
  rect->SetLocalPosition({0, 0, 0});
  return rect;
}

void QoArts::SetsItem(Item* item, int i) {
  // An index outside the current string leaves the item as it is.
  if (i < 0 || i >= static_cast<int>(_data.size())) return;
  auto* digit = item->gameObject().GetComponent<QoArtsItem>();
  if (digit == nullptr) {
    engine::Log::Error("digit strip '{}': item '{}' has no QoArtsItem", gameObject().name(),
                       item->gameObject().name());
    return;
  }
  digit->SetData(_data[static_cast<std::size_t>(i)]);
}

}  // namespace qoro::compui
