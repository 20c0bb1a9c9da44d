#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "bridge/advert_policy.h"
#include "engine/core/subsystem.h"

namespace engine {
class Runtime;
}

namespace bridge {

class HostActivity;

// Where the bridge finds the host's current activity, one per runtime. The program or a test
// may install the activity before the bridge is made (runtime.Get<HostPlayer>()); otherwise the
// first ask makes the default the runtime's options choose: options.host "watch", "skip" or
// "silent" is a ScriptedHost; empty is the desktop host when a window is open and "watch" when
// headless.
//
// A host that is also HostFrames hears each frame's running time first thing in the frame.
class HostPlayer final : public engine::Subsystem {
 public:
  explicit HostPlayer(engine::Runtime& runtime);
  ~HostPlayer() override;

  // The advert settings of the runtime's options (defaults, with a logged error, when bad).
  static AdvertSettings Settings(const engine::Runtime& runtime);

  engine::SubsystemPhase phase() const override { return engine::SubsystemPhase::kPlatform; }
  void OnInput() override;

  std::shared_ptr<HostActivity> currentActivity();
  void SetCurrentActivity(std::shared_ptr<HostActivity> activity);

 private:
  std::shared_ptr<HostActivity> MakeDefault();
  std::optional<std::filesystem::path> ScriptedAnalytics() const;

  engine::Runtime& runtime_;
  std::shared_ptr<HostActivity> activity_;
};

}  // namespace bridge
