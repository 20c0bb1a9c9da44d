#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace modules::fight {

class FieldTrial;

// Keeps a field trial going for a person at the window: a cleared level leads to the next
// one, an overflowed level starts again, each after a short pause to see how it ended.
class FieldSession final : public engine::Component {
 public:
  static constexpr float kPause = 1.5f;

  explicit FieldSession(FieldTrial* trial);

 protected:
  void Update() override;

 private:
  engine::Ref<FieldTrial> trial_;
  float ended_for_ = 0;
};

}  // namespace modules::fight
