#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace glint_test {

// A component that writes each hook it receives into a shared journal as "name:hook".
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}

  int updates = 0;
  int fixed_updates = 0;

 protected:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed_updates; }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) { journal_->push_back(name() + ":" + hook); }
  std::vector<std::string>* journal_;
};

}  // namespace glint_test
