#pragma once

#include <glm/vec2.hpp>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compui/comp_event.h"
#include "compui/qo_node_ui.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "framework/core/value.h"

namespace qoro::compui {

namespace plug {
class QoPlug;
}

// Base of every UI component. Set-up runs in two phases from the creation hook:
//   InitGet  gathers parts (named children, their components, defaults), calls WaitChild with
//            the child components it depends on, then calls the base InitGet last;
//   InitSet  runs once every waited child has raised its init-over event: wires handlers,
//            applies styles, then calls the base InitSet last, which registers the plugs on
//            the object and raises this component's own init-over event.
// A component waiting for nothing runs InitSet inside its own creation hook. Parents are
// created before their children, so a parent subscribes before a child can finish.
// Parts come from NeedPart / OptionalPart (QoNodeUI); an inert component (a needed part was
// missing, or the object has no rect transform) skips its own InitSet but still raises
// init-over, so the components waiting for it carry on.
class QoCompUI : public QoNodeUI {
 public:
  // Leaves an integer style setting unchanged; float settings are applied only above it.
  static constexpr int STYLE_NONE = std::numeric_limits<int>::min();
  // True when a float style argument asks for a change.
  static bool Given(float value) { return value > static_cast<float>(STYLE_NONE); }

  // Design size of the UI in UI units, set by the start-up command.
  static inline int W = 750;
  static inline int H = 1334;
  // The hidden layer of the screen: windows that finished hiding are parked under it.
  static inline engine::Ref<engine::RectTransform> HOLE;
  // Components constructed so far; unnamed windows are named after it.
  static inline int COUNT = 0;

  QoCompUI() { ++COUNT; }

  // Sets the size with the current anchors, width first, then raises EvtResize.
  virtual void SetSize(float sizeW, float sizeH);

  // Registers each plug in order; a plug replaces an earlier one of its name and is handed
  // this component.
  void RegPlug(const std::vector<plug::QoPlug*>& list);
  void RegPlug(plug::QoPlug* plug);
  // The plug registered under `key`, or nullptr (logged) for a name never registered.
  plug::QoPlug* GetPlug(const std::string& key) const;
  // Disposes of the plug registered under `key` and forgets it.
  void DegPlug(const std::string& key);

  // The toolkit's explicit release; subclasses free what they own.
  virtual void Destroy() {}

  static engine::Rect RectScale(engine::Rect rect, glm::vec2 scale);

  // Free slots for owners; the toolkit never reads them.
  int index() const { return _index; }
  void index(int value) { _index = value; }
  int count() const { return _count; }
  void count(int value) { _count = value; }
  const std::string& infos() const { return _infos; }
  void infos(std::string value) { _infos = std::move(value); }
  const Value& datas() const { return _datas; }
  void datas(Value value) { _datas = std::move(value); }

  CompEvent<QoCompUI*> EvtResize;

 protected:
  virtual void InitGet();
  // Waits for each given component's init-over; null entries are skipped.
  void WaitChild(std::initializer_list<QoCompUI*> comp);
  void WaitChild(const std::vector<QoCompUI*>& comp);
  virtual void InitSet();

  // Creation hook: starts the set-up. Subclasses extend InitGet / InitSet, not this.
  void Awake() override;
  // Destruction hook, when the engine destroys the object; nothing in the base.
  void OnDestroy() override {}

 private:
  void OnChildInitOver(QoCompUI* comp);

  std::optional<std::map<std::string, engine::Ref<plug::QoPlug>, std::less<>>> _dicPlug;
  int _childInitCount = 0;
  CompEvent<QoCompUI*> _EvtInitOver;
  int _index = 0;
  int _count = 0;
  std::string _infos;
  Value _datas;
};

}  // namespace qoro::compui
