/*
 * Passes host messages between threads: sendToSceno puts each text in the queue, in the single
 * paying slot or in the drop count, and the two Take methods empty these, all of them under
 * mutex_.
 */
#include "bridge/ex_activity_listener.h"

#include <utility>

#include "bridge/host_message.h"

namespace {
// Enough of a refused text to tell which message it was.
constexpr std::size_t kRefusedPreview = 80;
}  // namespace

void ExActivityListener::sendToSceno(const std::string& ss) {
  // Built before the lock, so copying the text holds up no other thread.
  Arrival arrival;
  if (ss.size() > kMaxMessageBytes) {
    arrival.text = ss.substr(0, kRefusedPreview);
    arrival.refusedBytes = ss.size();
  } else {
    arrival.text = ss;
  }
  std::lock_guard lock(mutex_);
  if (waiting_.size() < kMaxWaiting) {
    waiting_.push_back(std::move(arrival));
    return;
  }
  // Full: only the answer that pays still gets in.
  if (arrival.refusedBytes == 0 && bridge::IsCompletedVideoAnswer(arrival.text)) {
    // The newer paying answer replaces the kept one, which then counts as dropped.
    if (completed_) ++dropped_;
    completed_ = std::move(arrival);
    return;
  }
  ++dropped_;
}

std::vector<ExActivityListener::Arrival> ExActivityListener::TakeArrivals() {
  std::lock_guard lock(mutex_);
  std::vector<Arrival> taken = std::exchange(waiting_, {});
  if (completed_) taken.push_back(*std::exchange(completed_, std::nullopt));
  return taken;
}

std::size_t ExActivityListener::TakeDropped() {
  std::lock_guard lock(mutex_);
  return std::exchange(dropped_, 0);
}
