#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "framework/util/qo_hand.h"

class Element;

// An element's own mover: flies it in a straight line from where it stands to a world
// position in a given time, optionally scaling it and easing the progress. Driven by the
// timer service's per-frame pass; a new move replaces a running one.
class ElementMove {
 public:
  using EaseCurve = float (*)(float);

  explicit ElementMove(Element* targ);
  ~ElementMove();
  ElementMove(const ElementMove&) = delete;
  ElementMove& operator=(const ElementMove&) = delete;

  // A move of `t` seconds to `postTarg`. A zero `scalTarg` leaves the scale alone, otherwise
  // the scale goes from 1 to it. A null `call` keeps a callback an unfinished earlier move
  // left pending; it then runs when this move ends, in the frame it lands.
  void Move(glm::vec3 postTarg, float t, std::shared_ptr<qoro::util::QoHand> call, glm::vec3 scalTarg,
            EaseCurve ease);
  // The running move now ends at `post`, at the same moment and with the same callback.
  void ChangeTarg(glm::vec3 post);
  // Takes the per-frame step off the timer service; the pending callback is kept.
  void Stop();

  static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);

  bool moving() const { return _moving; }
  glm::vec3 target() const { return _postTarg; }

 private:
  // One frame of the running move.
  void move();

  Element* _targ;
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
