#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/mvc/qo_view.h"

class Element;

namespace engine {
template <class T>
class ComponentType;
}

// The level spawner: builds a level's pile (three elements per entry of its kind list), owns
// the elements until they are eliminated, counts the groups still to clear and announces when
// none is left. Also carries out the field-side tools: hint, magnet and shuffle.
class Factory : public qoro::mvc::QoView {
 public:
  Factory();
  // No template fields; the object carries it under the name "Factory".
  static void Describe(engine::ComponentType<Factory>& type);
  ~Factory() override;

  // The kinds level `levs` drops, one entry per group: the level table's row, or beyond the
  // table a random draw of levs + 5 distinct kinds (fewer when the model table has fewer).
  std::vector<int> GetList(int levs) const;
  // Builds level `levs`. Entries that name no model kind, or whose template is missing, are
  // left out with one logged error each.
  void InitElement(int levs);
  // Handler of "FIGHT_COLLECT_SUCCESS"; sends "FIGHT_COLLECT_ALL" when the last group goes.
  void OnCollect(std::vector<engine::Ref<Element>> arrElement);
  // Removes and destroys the given elements.
  void RemoveElement(std::vector<engine::Ref<Element>> arrElement);
  // Elements not yet eliminated, wherever they are.
  int GetLiveElementNums() const { return static_cast<int>(_arrEles.size()); }
  // The hint: taps every element of kind UUID still in the field (kind 0: that of the first
  // one lying in the field).
  void CollectElement(int UUID);
  // The magnet: the same for the kind of a randomly picked element.
  void CollectRandom();
  engine::Routine DoCollect(int UUID);
  // The shuffle: an upward kick for every element in the field.
  void OnUseReFy();
  // Removes every element and stops a hint or magnet still under way.
  void Clear();

  // The level's elements in creation order, and the groups still to clear.
  const std::vector<engine::Ref<Element>>& elements() const { return _arrEles; }
  int groupsLeft() const { return _elemNuns; }
  // How much larger than Element::SCALE a level of `elements` shows them: 1 for a full pile,
  // more for a sparse one, up to a limit that keeps the first level's rows inside the tray.
  static float SparseGrowth(int elements);
  // The inside of the tray, from (min x, min z) to (max x, max z): the first level's rows are
  // laid out on it. The field view sets it whenever it fits the tray to the screen.
  void SetFloor(glm::vec2 min, glm::vec2 max);

 protected:
  void Awake() override;

 private:
  // Where copy `copy` (-1, 0, 1) of entry `entry` of `entries` stands on the first level.
  void PlaceForGuide(Element& element, int entry, int entries, int copy) const;
  static void PlaceAtRandom(Element& element);

  std::vector<engine::Ref<Element>> _arrEles;
  int _elemNuns = 0;
  int _loadNums = 0;
  // The template's walls before any screen moved them.
  glm::vec2 _floorMin{-3.15f, -3.6f};
  glm::vec2 _floorMax{3.15f, 3.6f};
};
