#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/screen.h"

namespace engine {

namespace {
Runtime* current = nullptr;
}

Runtime* Runtime::Current() { return current; }

Runtime::Runtime(RuntimeOptions options, std::shared_ptr<Clock> clock)
    : options_(std::move(options)), clock_(clock ? std::move(clock) : std::make_shared<SteadyClock>()) {
  previous_current_ = current;
  current = this;
  frame_.fixed_delta = options_.fixed_step;
  Time::Bind(&frame_);
  Screen::Set(options_.width, options_.height, options_.notch);
  if (options_.seed) {
    seed_ = *options_.seed;
    Random::Seed(seed_);
  } else {
    seed_ = Random::SeedFromClock();
  }
  start_now_ = last_now_ = clock_->Now();
  scene_ = std::make_unique<Scene>(&frame_, this);
}

Runtime::~Runtime() {
  // Components may still talk to subsystems while they are torn down.
  scene_.reset();
  while (!at_end_.empty()) {
    std::function<void()> done = std::move(at_end_.back());
    at_end_.pop_back();
    done();
  }
  // Newest first; a subsystem's destructor may still look up the older ones, and finds the
  // newer ones gone rather than dangling.
  stepping_.clear();
  while (!subsystems_.empty()) {
    std::unique_ptr<Subsystem> last = std::move(subsystems_.back());
    subsystems_.pop_back();
    std::erase_if(by_type_, [&](const auto& entry) { return entry.second == last.get(); });
    last.reset();
  }
  if (current == this) {
    current = previous_current_;
    Time::Bind(current ? &current->frame_ : nullptr);
    // The screen is the runtime's: the one still running gets its own back.
    if (current != nullptr)
      Screen::Set(current->options_.width, current->options_.height, current->options_.notch);
  }
}

void Runtime::Adopt(std::unique_ptr<Subsystem> made) {
  const SubsystemPhase phase = made->phase();
  auto at = std::upper_bound(stepping_.begin(), stepping_.end(), phase,
                             [](SubsystemPhase p, const Subsystem* s) { return p < s->phase(); });
  stepping_.insert(at, made.get());
  subsystems_.push_back(std::move(made));
}

template <class Step>
void Runtime::StepAll(Step step) {
  // Walk a copy: a step may make a new subsystem, which joins at the next step.
  const std::vector<Subsystem*> order = stepping_;
  for (Subsystem* subsystem : order) step(*subsystem);
}

void Runtime::Resume(double frame_seconds) { last_now_ = clock_->Now() - std::max(0.0, frame_seconds); }

void Runtime::Frame() {
  double now = clock_->Now();
  double raw_delta = std::max(0.0, now - last_now_);
  last_now_ = now;
  frame_.delta = static_cast<float>(std::min<double>(raw_delta, options_.max_delta));
  frame_.frame += 1;
  frame_.time += frame_.delta;
  frame_.realtime = std::max(frame_.realtime, now - start_now_);

  StepAll([](Subsystem& s) { s.OnInput(); });

  fixed_accumulator_ += frame_.delta;
  const double step = options_.fixed_step;
  while (fixed_accumulator_ + 1e-9 >= step) {
    fixed_accumulator_ -= step;
    frame_.in_fixed_step = true;
    scene_->RunFixedUpdate();
    StepAll([&](Subsystem& s) { s.OnFixedStep(options_.fixed_step); });
    frame_.in_fixed_step = false;
  }

  scene_->RunUpdate();
  scene_->RunRoutines();
  StepAll([&](Subsystem& s) { s.OnTweens(frame_.delta); });
  scene_->RunLateUpdate();

  scene_->FlushDestroyed();
  StepAll([](Subsystem& s) { s.OnEndOfFrame(); });
  input_.Clear();

  StepAll([](Subsystem& s) { s.OnRender(); });
}

}  // namespace engine
