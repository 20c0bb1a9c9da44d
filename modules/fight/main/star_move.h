#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "framework/util/qo_hand.h"

namespace engine {
class Component;
}

namespace modules::fight::main {

// A flying star's mover: a straight move of its local position in a given time, optionally
// scaling and easing, stepped by the timer service every frame. The callback runs one frame
// after the star got there; while one is pending a new move keeps it.
class StarMove {
 public:
  using EaseCurve = float (*)(float);

  explicit StarMove(engine::Component* targ);
  ~StarMove();
  StarMove(const StarMove&) = delete;
  StarMove& operator=(const StarMove&) = delete;

  // A zero `scalTarg` leaves the scale alone, otherwise the scale goes from 1 to it.
  void MoveTo(glm::vec3 postTarg, float t, std::shared_ptr<qoro::util::QoHand> call, glm::vec3 scalTarg,
              EaseCurve ease);
  // Ends the move where the star stands and forgets its callback.
  void Stop();

  static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);

  bool moving() const { return _moving; }

 private:
  void move();

  engine::Component* _targ;
  float _timeNows = 0;
  float _timeMaxs = 0;
  float _timePost = 0;
  glm::vec3 _postNows{0.0f};
  glm::vec3 _postTarg{0.0f};
  glm::vec3 _scalNows{1.0f};
  glm::vec3 _scalTart{0.0f};
  std::shared_ptr<qoro::util::QoHand> _call;
  EaseCurve _ease = nullptr;
  bool _moving = false;
};

}  // namespace modules::fight::main
