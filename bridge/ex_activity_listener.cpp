/*
 * Holds host messages under a mutex until ADMG::OnInput takes them, so the host may send from
 * another thread.
 */
#include "bridge/ex_activity_listener.h"

#include <utility>

namespace {
// Enough of a refused text to tell which message it was.
constexpr std::size_t kRefusedPreview = 80;
}  // namespace

void ExActivityListener::sendToSceno(const std::string& ss) {
  Arrival arrival;
  if (ss.size() > kMaxMessageBytes) {
    arrival.text = ss.substr(0, kRefusedPreview);
    arrival.refusedBytes = ss.size();
  } else {
    arrival.text = ss;
  }
  std::lock_guard lock(mutex_);
  // A full queue turns away the newcomer and keeps the older messages in order; only the count
  // records the loss.
  if (waiting_.size() >= kMaxWaiting) {
    ++dropped_;
    return;
  }
  waiting_.push_back(std::move(arrival));
}

std::vector<ExActivityListener::Arrival> ExActivityListener::TakeArrivals() {
  std::lock_guard lock(mutex_);
  return std::exchange(waiting_, {});
}

std::size_t ExActivityListener::TakeDropped() {
  std::lock_guard lock(mutex_);
  return std::exchange(dropped_, 0);
}
