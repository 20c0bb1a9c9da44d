#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class HeadlessDriver;
class Runtime;
struct CommandLine;
}  // namespace engine

namespace app {

// What the bots play through: frames and pointer presses. Headless it is the simulated clock;
// in a window, frames on the real clock, so a run can be watched.
class BotDriver {
 public:
  virtual ~BotDriver() = default;
  virtual void Advance(int frames = 1) = 0;
  virtual void PointerDown(glm::vec2 at) = 0;
  virtual void PointerUp(glm::vec2 at) = 0;
  // The window was closed or its frame count ran out: the run ends.
  virtual bool stopped() const { return false; }
};

class HeadlessBotDriver final : public BotDriver {
 public:
  explicit HeadlessBotDriver(engine::HeadlessDriver& driver) : driver_(driver) {}
  void Advance(int frames = 1) override;
  void PointerDown(glm::vec2 at) override;
  void PointerUp(glm::vec2 at) override;

 private:
  engine::HeadlessDriver& driver_;
};

// Frames of an open window, one per display refresh; --frames ends the run and --screenshot is
// written at its last frame.
class WindowBotDriver final : public BotDriver {
 public:
  WindowBotDriver(engine::Runtime& runtime, const engine::CommandLine& line);
  void Advance(int frames = 1) override;
  void PointerDown(glm::vec2 at) override;
  void PointerUp(glm::vec2 at) override;
  bool stopped() const override;

 private:
  engine::Runtime& runtime_;
  std::optional<int> frames_;
  std::string screenshot_;
  int frame_ = 0;
};

}  // namespace app
