#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/input_queue.h"
#include "engine/core/scene.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {

struct RuntimeOptions {
  bool headless = true;
  float max_delta = 0.1f;
  float fixed_step = 0.02f;
  int width = 450;
  int height = 800;
  int notch = 0;
  std::optional<std::uint64_t> seed;
  std::string assets_dir;
  std::string data_dir;
  // Who answers the game's host messages: "watch", "skip", "silent" (a scripted host), or
  // empty for the default (the desktop host in a window, "watch" headless).
  std::string host;
  // The game's language for this run ("cn" / "en", from --lang), or empty for the player's.
  std::string lang;
  // The system's language as the platform names it ("zh_CN.UTF-8", "en-GB"); empty when
  // unknown. Only the program's edge fills it: tests and tools start with none.
  std::string locale;
  // The host's advert settings ("gap=90,cap=3", bridge::AdvertSettings::Parse); empty: defaults.
  std::string adverts;
};

// The frame loop and owner of the scene and the engine's subsystems. One runtime is
// current at a time (the last one made); Time and Screen read from it.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {}, std::shared_ptr<Clock> clock = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  Scene& scene() { return *scene_; }
  Clock& clock() { return *clock_; }
  InputQueue& input() { return input_; }
  const FrameState& frameState() const { return frame_; }
  const RuntimeOptions& options() const { return options_; }
  std::uint64_t seed() const { return seed_; }

  // `done` runs when the runtime ends, after the scene is torn down and before the subsystems
  // go, newest first: the place to forget what a run kept in statics.
  void AtEnd(std::function<void()> done) { at_end_.push_back(std::move(done)); }

  // After a pause in which no frames ran (a minimised window): the next frame counts only
  // `frame_seconds`, so play loses at most that much; running time still covers the pause.
  void Resume(double frame_seconds);

  // Runs one frame: input, fixed steps, update, routines, tweens, late update,
  // end of frame, render.
  void Frame();

  // The subsystem of type T, made on first use as T(Runtime&). It steps in its phase from the
  // next frame step on.
  template <class T>
  T& Get();
  // The subsystem of type T if it has been made.
  template <class T>
  T* Find() const;

 private:
  RuntimeOptions options_;
  std::shared_ptr<Clock> clock_;
  FrameState frame_;
  InputQueue input_;
  std::uint64_t seed_ = 0;
  double last_now_ = 0;
  double start_now_ = 0;
  double fixed_accumulator_ = 0;
  // Stepping order (by phase, then creation) of the subsystems, kept in creation order for
  // teardown.
  void Adopt(std::unique_ptr<Subsystem> made);
  template <class Step>
  void StepAll(Step step);

  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> stepping_;
  std::unordered_map<std::type_index, Subsystem*> by_type_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::function<void()>> at_end_;
  Runtime* previous_current_ = nullptr;
};

template <class T>
T& Runtime::Get() {
  static_assert(std::is_base_of_v<Subsystem, T>, "Runtime::Get needs a Subsystem type");
  if (T* found = Find<T>()) return *found;
  auto made = std::make_unique<T>(*this);
  T* raw = made.get();
  by_type_[std::type_index(typeid(T))] = raw;
  Adopt(std::move(made));
  return *raw;
}

template <class T>
T* Runtime::Find() const {
  auto it = by_type_.find(std::type_index(typeid(T)));
  return it == by_type_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
