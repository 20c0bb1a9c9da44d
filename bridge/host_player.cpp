#include "bridge/host_player.h"

#include "bridge/scripted_host.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace bridge {

HostPlayer::HostPlayer(engine::Runtime& runtime) : runtime_(runtime) {}

HostPlayer::~HostPlayer() = default;

std::shared_ptr<HostActivity> HostPlayer::currentActivity() {
  if (!activity_) activity_ = MakeDefault();
  return activity_;
}

void HostPlayer::SetCurrentActivity(std::shared_ptr<HostActivity> activity) { activity_ = std::move(activity); }

std::shared_ptr<HostActivity> HostPlayer::MakeDefault() {
  const std::string& name = runtime_.options().host;
  if (std::optional<ScriptedHost::Mode> mode = ScriptedHost::ModeNamed(name)) {
    return std::make_shared<ScriptedHost>(*mode);
  }
  if (!name.empty()) engine::Log::Error("host '{}' is not watch, skip or silent; videos are watched", name);
  return std::make_shared<ScriptedHost>(ScriptedHost::Mode::kWatch);
}

}  // namespace bridge
