#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/desktop/analytics_file.h"
#include "bridge/host_activity.h"

namespace app {

// The host the autoplay bot plays against: every rewarded video is watched to the end, and
// its answer is sent on the main thread a fixed number of frames after the ask, when the bot
// calls Tick() once a frame. So a run's frames do not hang on the wall clock. Analytics go to
// analytics.jsonl in the data folder, as the desktop host writes them, so a soak leaves its
// funnel.
class BotHost final : public bridge::HostActivity {
 public:
  // About a second and a half at 60 frames a second.
  static constexpr int kAnswerFrames = 90;

  BotHost() = default;
  // Analytics appended to `folder`/analytics.jsonl; none kept without a folder.
  explicit BotHost(const std::optional<std::filesystem::path>& folder);

  void setListener(std::shared_ptr<ExActivityListener> listener) override;
  void receiveScenoMessage(const std::string& text) override;

  // One frame has gone by: answers the videos that are due.
  void Tick();
  int answered() const { return answered_; }

 private:
  std::shared_ptr<ExActivityListener> listener_;
  std::optional<bridge::AnalyticsFile> analytics_;
  std::vector<int> due_;  // frames left, one per video waiting
  int answered_ = 0;
};

}  // namespace app
