#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compui/qo_grid.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class ObjectTemplate;
}  // namespace engine

namespace qoro::compui {

// One character of a digit strip: an image showing the sprite <_path><character>.
class QoArtsItem : public engine::Component {
 public:
  // Template fields: "_path".
  static void Describe(engine::ComponentType<QoArtsItem>& type);

  void SetSkin(std::string path) { _path = std::move(path); }
  // Shows the sprite of `data` (one character) at its native size.
  void SetData(const std::string& data);

  std::string _path;

 protected:
  void Awake() override;

  engine::Ref<engine::Image> _imgComp;
};

// A grid showing a string as a row of sprites, one per character: by default one character
// per line, lines going right, centred in the strip's rectangle. The sprite of a character is
// <_path><character>, with the few characters a file name cannot carry spelt out ("/" is
// "slash", ":" is "colon").
class QoArts : public QoGrid {
 public:
  QoArts();

  // Template fields: those of QoGrid and "_path", "_orin" (an item template).
  static void Describe(engine::ComponentType<QoArts>& type);

  // Characters made from now on use this sprite prefix; those shown keep theirs.
  void SetArtsData(std::string path) { _path = std::move(path); }
  // Rebuilds the strip for `strs`; characters no longer needed go to the pool.
  void SetStrs(const std::string& strs);
  const std::vector<std::string>& data() const { return _data; }

  // The sprite name suffix of a character.
  static std::string Conver(const std::string& strs);

  std::shared_ptr<const engine::ObjectTemplate> _orin;
  std::string _path;

 protected:
  void InitSet() override;

 private:
  static const std::map<std::string, std::string, std::less<>> _dicKeys;

  Item* InitItem();
  void SetsItem(Item* item, int i);

  std::vector<std::string> _data;
};

}  // namespace qoro::compui
