#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bridge/advert_policy.h"
#include "bridge/desktop/analytics_file.h"
#include "bridge/host_activity.h"
#include "bridge/host_frames.h"

namespace bridge {

// A host without a screen, for headless runs, tests and the bot (`--host watch|skip|silent`):
// every rewarded video is answered as watched to the end ("watch") or as closed early
// ("skip"), from a thread of its own after a short delay, or never answered ("silent").
// Interstitials go through the advert policy on the frames' clock: each shown or skipped one is
// an analytics line (in `analytics` when given) and one in adverts(). Other messages are only
// kept, for inspection.
class ScriptedHost final : public HostActivity, public HostFrames {
 public:
  enum class Mode { kWatch, kSkip, kSilent };
  static constexpr std::chrono::milliseconds kDefaultDelay{100};

  // "watch", "skip" or "silent".
  static std::optional<Mode> ModeNamed(std::string_view name);

  explicit ScriptedHost(Mode mode, std::chrono::milliseconds delay = kDefaultDelay,
                        AdvertSettings adverts = {},
                        std::optional<std::filesystem::path> analytics = std::nullopt);
  // Stops the answering thread; answers not yet sent are dropped.
  ~ScriptedHost() override;
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  void setListener(std::shared_ptr<ExActivityListener> listener) override;
  void receiveScenoMessage(const std::string& text) override;
  void OnFrame(double now) override;

  Mode mode() const { return mode_; }
  // Every message received, oldest first.
  std::vector<std::string> received() const;
  // Video answers sent so far.
  int answered() const;
  // "shown:interstitial" or "skipped:<why>" for each interstitial decided, oldest first (main thread).
  const std::vector<std::string>& adverts() const { return adverts_; }
  const AdvertPolicy& advertPolicy() const { return policy_; }

 private:
  using Clock = std::chrono::steady_clock;

  void Answer(std::stop_token stop);
  void Report(AdvertPolicy::Verdict verdict);

  const Mode mode_;
  const std::chrono::milliseconds delay_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::shared_ptr<ExActivityListener> listener_;
  std::vector<std::string> received_;
  std::deque<Clock::time_point> due_;  // one per video waiting for its answer
  int answered_ = 0;
  // Main thread only.
  AdvertPolicy policy_;
  std::optional<AnalyticsFile> analytics_;
  std::vector<std::string> adverts_;
  double now_ = 0;
  int videosSeen_ = 0;
  std::jthread worker_;  // last: it starts once everything above is made
};

}  // namespace bridge
