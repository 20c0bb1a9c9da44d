/*
 * Answers rewarded videos from a worker thread and runs the advert policy on the main thread.
 * receiveScenoMessage queues a due time and wakes the worker; Answer sleeps until that time and
 * sends the closing message to the listener. mutex_ guards the listener, received_, due_ and
 * answered_, while the policy and advert lines stay off the worker. OnFrame learns of new answers
 * by comparing counts.
 */
#include "bridge/scripted_host.h"

#include <fmt/format.h>

#include "bridge/const.h"
#include "bridge/ex_activity_listener.h"
#include "bridge/host_message.h"
#include "engine/core/log.h"

namespace bridge {

std::optional<ScriptedHost::Mode> ScriptedHost::ModeNamed(std::string_view name) {
  if (name == "watch") return Mode::kWatch;
  if (name == "skip") return Mode::kSkip;
  if (name == "silent") return Mode::kSilent;
  return std::nullopt;
}

ScriptedHost::ScriptedHost(Mode mode, std::chrono::milliseconds delay, AdvertSettings adverts,
                           std::optional<std::filesystem::path> analytics)
    : mode_(mode), delay_(delay), policy_(adverts), worker_([this](std::stop_token stop) { Answer(stop); }) {
  // The worker has already started when this runs, so Answer must not touch analytics_.
  if (analytics) analytics_.emplace(std::move(*analytics));
}

ScriptedHost::~ScriptedHost() {
  // The stop request also breaks either wait in Answer, so the join does not sit out the delay.
  worker_.request_stop();
  worker_.join();
}

void ScriptedHost::setListener(std::shared_ptr<ExActivityListener> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void ScriptedHost::receiveScenoMessage(const std::string& text) {
  HostMessage message = ReadHostMessage(text);
  const std::string* cmd = message.Find("cmd");
  const bool video = cmd != nullptr && ReadCommand(*cmd) == Const::CMD_SHOW_VIEDO;
  if (std::optional<AdvertPolicy::Verdict> verdict = policy_.Heard(message, now_)) Report(*verdict);
  {
    std::lock_guard lock(mutex_);
    received_.push_back(text);
    if (!video || mode_ == Mode::kSilent) return;
    // With one fixed delay the due times stay in order and the front is the earliest: at 100 ms,
    // videos shown at 0 and 30 fall due at 100 and 130.
    due_.push_back(Clock::now() + delay_);
  }
  wake_.notify_all();
}

std::vector<std::string> ScriptedHost::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void ScriptedHost::OnFrame(double now) {
  now_ = now;
  if (const int answered = this->answered(); answered > videosSeen_) {
    videosSeen_ = answered;
    policy_.VideoClosed(now);
  }
  if (std::optional<AdvertPolicy::Verdict> verdict = policy_.Due(now)) Report(*verdict);
}

void ScriptedHost::Report(AdvertPolicy::Verdict verdict) {
  const AdvertPolicy::Line line = AdvertPolicy::LineFor(verdict);
  adverts_.push_back(fmt::format("{}:{}", line.key, line.value));
  engine::Log::Info("scripted host: advert {} ({})", line.key, line.value);
  if (analytics_) analytics_->Append("advert", line.key, line.value);
}

int ScriptedHost::answered() const {
  std::lock_guard lock(mutex_);
  return answered_;
}

void ScriptedHost::Answer(std::stop_token stop) {
  const std::string flag(mode_ == Mode::kWatch ? Const::FLAG_TRUE : Const::FLAG_FALSE);
  const std::string answer =
      WriteHostMessage({{"cmd", std::to_string(Const::CMD_CLOSE_VIEDO)}, {std::string(Const::FLAG), flag}});
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (due_.empty()) {
      wake_.wait(lock, stop, [&] { return !due_.empty(); });
      continue;
    }
    const Clock::time_point due = due_.front();
    if (Clock::now() < due) {
      // The predicate is false so that a newly queued video, which is due later, does not end the
      // sleep; the due time or a stop does.
      wake_.wait_until(lock, stop, due, [] { return false; });
      continue;
    }
    due_.pop_front();
    // The copy keeps the listener alive during the send, when setListener may replace it.
    std::shared_ptr<ExActivityListener> listener = listener_;
    ++answered_;
    lock.unlock();
    // Outside the lock: the listener takes its own.
    if (listener) listener->sendToSceno(answer);
    lock.lock();
  }
}

}  // namespace bridge
