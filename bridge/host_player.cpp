/*
 * Chooses and holds the host activity that the bridge talks to. currentActivity builds the default
 * on the first ask and keeps it, unless SetCurrentActivity put one in before. MakeDefault picks by
 * build, host option and open window, and OnInput passes the frame time on to whichever activity
 * is held, if it takes frames.
 */
#include "bridge/host_player.h"

#include "bridge/desktop/desktop_host.h"
#include "bridge/host_frames.h"
#ifndef __EMSCRIPTEN__
#include "bridge/scripted_host.h"
#endif
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/desktop_window.h"

namespace bridge {

HostPlayer::HostPlayer(engine::Runtime& runtime) : runtime_(runtime) {}

HostPlayer::~HostPlayer() = default;

AdvertSettings HostPlayer::Settings(const engine::Runtime& runtime) {
  std::string error;
  if (std::optional<AdvertSettings> settings = AdvertSettings::Parse(runtime.options().adverts, error))
    return *settings;
  engine::Log::Error("host: {}; the default advert settings apply", error);
  return {};
}

void HostPlayer::OnInput() {
  // Until an activity is held the pointer is null and the cast yields null, so such frames go
  // unreported rather than creating the host early.
  if (auto* frames = dynamic_cast<HostFrames*>(activity_.get()))
    frames->OnFrame(runtime_.frameState().realtime);
}

std::shared_ptr<HostActivity> HostPlayer::currentActivity() {
  if (!activity_) activity_ = MakeDefault();
  return activity_;
}

void HostPlayer::SetCurrentActivity(std::shared_ptr<HostActivity> activity) {
  // Setting null makes the next currentActivity build the default again.
  activity_ = std::move(activity);
}

#ifndef __EMSCRIPTEN__
// A scripted host writes its advert lines only where the run was told to keep its data.
std::optional<std::filesystem::path> HostPlayer::ScriptedAnalytics() const {
  if (runtime_.options().data_dir.empty()) return std::nullopt;
  std::optional<std::filesystem::path> folder = engine::DataDirectory(runtime_.options());
  // Without a folder the scripted host writes no file and keeps its advert lines in memory only.
  if (!folder) return std::nullopt;
  return *folder / "analytics.jsonl";
}
#endif

std::shared_ptr<HostActivity> HostPlayer::MakeDefault() {
  const std::string& name = runtime_.options().host;
#ifdef __EMSCRIPTEN__
  // A page has no threads for the scripted host: its own overlays answer, as in a window.
  if (!name.empty())
    engine::Log::Error("host '{}' needs threads, which a page lacks; the page's own host answers", name);
  return std::make_shared<DesktopHost>(runtime_);
#else
  if (std::optional<ScriptedHost::Mode> mode = ScriptedHost::ModeNamed(name)) {
    return std::make_shared<ScriptedHost>(*mode, ScriptedHost::kDefaultDelay, Settings(runtime_),
                                          ScriptedAnalytics());
  }
  if (!name.empty()) engine::Log::Error("host '{}' is not watch, skip or silent; videos are watched", name);
  const engine::DesktopWindow* window = runtime_.Find<engine::DesktopWindow>();
  // The name must be empty here, so a misspelled host option ends in the watching scripted host
  // even with a window open.
  if (name.empty() && window != nullptr && window->isOpen()) return std::make_shared<DesktopHost>(runtime_);
  return std::make_shared<ScriptedHost>(ScriptedHost::Mode::kWatch, ScriptedHost::kDefaultDelay,
                                        Settings(runtime_), ScriptedAnalytics());
#endif
}

}  // namespace bridge
