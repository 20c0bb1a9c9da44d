#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/pointer_handlers.h"
#include "modules/fight/core/element_move.h"

class ModelCfgs;

namespace engine {
class Collider;
class Outline;
class RigidBody;
}  // namespace engine

namespace qoro::util {
class QoHand;
}

// One collectible object of the play field. It lies in the pile until tapped, flies into the
// collect bar, turns slowly in its slot, and is then either swept away with two partners or
// thrown back into the pile. The bar and the spawner decide where it goes; the element only
// moves. Needs a rigid body, a collider and an outline on its object.
class Element : public engine::Component,
                public engine::IPointerClickHandler,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler {
 public:
  enum class Stat : std::int32_t {
    NONE = 0,  // made, not yet initialised
    LIVE = 1,  // in the field, tappable
    FLYS = 2,  // flying into the bar
    WAIT = 3,  // resting in a bar slot, turning
    ELIM = 6,  // moving onto its partners to be removed
    OVER = 7,  // removed
    BACK = 8,  // being thrown back into the field
  };

  // The normal scale in the field.
  static inline glm::vec3 SCALE{1.3f, 1.3f, 1.3f};
  // This element's scale in the field: SCALE, times the growth a sparse level gives its
  // elements (Factory). Hover and a throw-back return to it.
  glm::vec3 fieldScale() const { return _fieldScale; }
  void SetFieldScale(glm::vec3 scale) { _fieldScale = scale; }

  static constexpr float tC = 0.2f;  // flight into the bar
  static constexpr float tM = 0.2f;  // shift along the bar
  static constexpr float tE = 0.4f;  // elimination move
  static constexpr float tF = 0.1f;  // lift of a throw-back; delay of a simulated tap

  Element();
  ~Element() override;

  // The object kind (a ModelCfgs UUID); three of one kind make a match.
  int UUID() const { return _UUID; }
  void SetUUID(int UUID) { _UUID = UUID; }
  Stat stat() const { return _stat; }

  void Init(const ModelCfgs& cfgs);
  void Move(glm::vec3 postTarg, float t, std::shared_ptr<qoro::util::QoHand> call, glm::vec3 scalTarg,
            ElementMove::EaseCurve ease);
  // Flies into the bar slot at `postTarg` in 0.2 s, sized to its socket (ShelfScale); on landing
  // it stands upright on the shelf (ShelfRotation) and turns; `call` runs after landing.
  void FlyToBox(glm::vec3 postTarg, std::shared_ptr<qoro::util::QoHand> call);
  // The scale at which the element's largest side spans kSocketSize.
  glm::vec3 ShelfScale() const;
  // Upright on a shelf whose world rotation is `shelf`: standing on its base, or a flat thing
  // (much thinner than wide, like a coin or a star) on its edge with its face to the front.
  glm::quat ShelfRotation(const glm::quat& shelf) const;
  // What the element looks like unscaled: the box round its meshes in its own axes.
  std::pair<glm::vec3, glm::vec3> LocalBounds() const;

  static constexpr float kSocketSize = 0.86f;
  // Where the element stands in the slot whose marker is at `post`: the marker is the middle of
  // one as tall as the socket is wide, so a lower one comes down onto the socket's floor.
  glm::vec3 Seat(glm::vec3 post) const;
  // Moves to bar position `post`; a flight in progress is only retargeted.
  void MoveR(glm::vec3 post);
  void MoveL(glm::vec3 post);
  // A 0.4 s eased move onto `postTarg` (scale untouched); `call` runs at the end.
  void Eliminate(glm::vec3 postTarg, std::shared_ptr<qoro::util::QoHand> call);
  // Takes the element out of play: every timer that would call it is cancelled and its object
  // is destroyed at the end of the frame.
  void Remove();
  // Outline on, and a simulated tap 0.1 s later (hint and magnet).
  void BeCollect();
  // Lifts the element out of its slot and throws it back into the field.
  void Back();
  engine::Outline* GetLine() const;
  ElementMove& mover() { return *_move; }

  void OnPointerClick(const engine::PointerEventData& eventData) override;
  void OnPointerEnter(const engine::PointerEventData& eventData) override;
  void OnPointerExit(const engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;

 private:
  void OnFlyOver(std::shared_ptr<qoro::util::QoHand> call);
  glm::quat Shelf() const;
  void OnFlyOver();
  void Rota();
  void BackCollider();
  void TapSelf();
  void StopScaleTweens();
  void SetLine(bool on);
  void SetCollider(bool on);

  int _UUID = 0;
  Stat _stat = Stat::NONE;
  glm::vec3 _fieldScale = SCALE;
  glm::vec3 _shelfUp{0.0f, 1.0f, 0.0f};  // the shelf's up where it landed: the axis it turns about
  std::unique_ptr<ElementMove> _move;
  engine::Ref<engine::RigidBody> _body;
  engine::Ref<engine::Outline> _line;
  engine::Ref<engine::Collider> _collider;
};
