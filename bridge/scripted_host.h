#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bridge/host_activity.h"

namespace bridge {

// A host without a screen, for headless runs, tests and the bot (`--host watch|skip|silent`):
// every rewarded video is answered as watched to the end ("watch") or as closed early
// ("skip"), from a thread of its own after a short delay, or never answered ("silent").
// Other messages are only kept, for inspection.
class ScriptedHost final : public HostActivity {
 public:
  enum class Mode { kWatch, kSkip, kSilent };
  static constexpr std::chrono::milliseconds kDefaultDelay{100};

  // "watch", "skip" or "silent".
  static std::optional<Mode> ModeNamed(std::string_view name);

  explicit ScriptedHost(Mode mode, std::chrono::milliseconds delay = kDefaultDelay);
  // Stops the answering thread; answers not yet sent are dropped.
  ~ScriptedHost() override;
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  void setListener(std::shared_ptr<ExActivityListener> listener) override;
  void receiveScenoMessage(const std::string& text) override;

  Mode mode() const { return mode_; }
  // Every message received, oldest first.
  std::vector<std::string> received() const;
  // Video answers sent so far.
  int answered() const;

 private:
  using Clock = std::chrono::steady_clock;

  void Answer(std::stop_token stop);

  const Mode mode_;
  const std::chrono::milliseconds delay_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::shared_ptr<ExActivityListener> listener_;
  std::vector<std::string> received_;
  std::deque<Clock::time_point> due_;  // one per video waiting for its answer
  int answered_ = 0;
  std::jthread worker_;  // last: it starts once everything above is made
};

}  // namespace bridge
