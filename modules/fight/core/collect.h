#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/mvc/qo_view.h"

class Element;

namespace engine {
template <class T>
class ComponentType;
}

// The collect bar: a row of slots (one per child object of its own, a slot marker) into which
// tapped elements fly. It places each element next to its kind, sweeps away three equal
// neighbours, reports a full, settled bar, and serves take-back, the hint and the rescue.
// The elements only move where it tells them.
class Collect : public qoro::mvc::QoView {
 public:
  Collect();
  // No template fields; the object carries it under the name "Collect".
  static void Describe(engine::ComponentType<Collect>& type);
  ~Collect() override;

  // The slot a new element of kind UUID goes to, or -1 when the bar cannot take it.
  int GetEmpty(int UUID) const;
  // Frees slot `index` by shifting the elements from there one slot to the right.
  void MoveR(int index);
  // Closes the gaps, keeping the elements' order.
  void MoveL();
  // Handler of "FIGHT_COLLECT_ELEMENT": accepts a tapped element.
  void AddElement(engine::Ref<Element> targ);
  // The landing check: a match of three, or an overflow.
  void EliElement(engine::Ref<Element> targ);
  // Ends a match: closes up and sends "FIGHT_COLLECT_SUCCESS".
  void RemElement(std::vector<engine::Ref<Element>> list);
  // Can the hint complete a group, and which kind should it complete (0 on an empty bar)?
  bool CanCollect() const;
  int GetCollectedElement() const;
  // Take-back: is some element resting in the bar, and throw the newest resting one back.
  bool CanBack() const;
  void OnUseBack(bool left);
  // The rescue after an overflow: every element thrown back, newest first, 0.05 s apart.
  void BackAllCollect();
  engine::Routine BackAllCollectCor();
  // Forgets every element (the spawner destroys them) and stops the rescue.
  void Clear();

  // Read-only views of the bookkeeping.
  int slotCount() const { return static_cast<int>(_arrPost.size()); }
  const std::vector<glm::vec3>& slotPositions() const { return _arrPost; }
  // The element assigned to a slot, or nullptr when it is free.
  Element* ElementAt(int slot) const;
  // In order of acceptance, newest last.
  const std::vector<engine::Ref<Element>>& elements() const { return _arrElement; }

 protected:
  void Awake() override;

 private:
  bool Occupied(int slot) const;
  void Assign(int slot, Element* element);
  void Free(int slot);

  std::vector<glm::vec3> _arrPost;
  std::map<int, engine::Ref<Element>> _dicElement;
  std::vector<engine::Ref<Element>> _arrElement;
};
