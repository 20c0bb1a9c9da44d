/*
 * Stands in for the host: video requests wait in due_ as countdowns that Tick() runs down and
 * answers through the listener, and analytics messages go straight to a file when there is a
 * folder.
 */
#include "app/bot_host.h"

#include <algorithm>

#include "bridge/const.h"
#include "bridge/ex_activity_listener.h"
#include "bridge/host_message.h"

namespace app {

BotHost::BotHost(const std::optional<std::filesystem::path>& folder) {
  if (folder) analytics_.emplace(*folder / "analytics.jsonl");
}

void BotHost::setListener(std::shared_ptr<ExActivityListener> listener) { listener_ = std::move(listener); }

void BotHost::receiveScenoMessage(const std::string& text) {
  const bridge::HostMessage message = bridge::ReadHostMessage(text);
  const std::string* cmd = message.Find("cmd");
  // A message without "cmd" gives no code, which equals neither command, so it is passed over.
  const std::optional<int> code = cmd != nullptr ? bridge::ReadCommand(*cmd) : std::nullopt;
  if (code == Const::CMD_SHOW_VIEDO) due_.push_back(kAnswerFrames);
  if (code == Const::CMD_ANALYSE && analytics_) {
    auto member = [&](const char* name) {
      const std::string* value = message.Find(name);
      return value != nullptr ? *value : std::string();
    };
    analytics_->Append(member("ID"), member("Key"), member("Value"));
  }
}

void BotHost::Tick() {
  for (int& frames : due_) --frames;
  const auto due = std::count_if(due_.begin(), due_.end(), [](int frames) { return frames <= 0; });
  // Due entries leave the list before the listener is called, so a request made during an answer
  // can join due_ without upsetting a loop over it. With no listener set, they are dropped
  // unanswered.
  std::erase_if(due_, [](int frames) { return frames <= 0; });
  if (!listener_) return;
  const std::string answer =
      bridge::WriteHostMessage({{"cmd", std::to_string(Const::CMD_CLOSE_VIEDO)},
                                {std::string(Const::FLAG), std::string(Const::FLAG_TRUE)}});
  for (int i = 0; i < due; ++i) {
    listener_->sendToSceno(answer);
    ++answered_;
  }
}

}  // namespace app
