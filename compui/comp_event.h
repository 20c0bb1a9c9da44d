#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/delegate.h"

namespace qoro::compui {

// A component's own callback list (EvtClick, EvtChange, EvtClose ...): subscribers are
// delegates compared by identity (same method on the same receiver), so Rem finds a handler
// made anew. Invoke walks the subscribers present when it began, in subscription order;
// one removed meanwhile is skipped, and a destroyed receiver is never called.
template <class... A>
class CompEvent {
 public:
  using Handler = Delegate<void(A...)>;

  void Add(Handler handler) {
    auto entry = std::make_shared<Entry>();
    entry->handler = std::move(handler);
    entries_.push_back(std::move(entry));
  }
  // Removes the latest subscription equal to `handler`; nothing when there is none.
  void Rem(const Handler& handler) {
    auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                              [&](const std::shared_ptr<Entry>& entry) { return entry->handler == handler; });
    if (found == entries_.rend()) return;
    (*found)->removed = true;
    entries_.erase(std::next(found).base());
  }
  bool Has(const Handler& handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const std::shared_ptr<Entry>& entry) { return entry->handler == handler; });
  }
  int count() const { return static_cast<int>(entries_.size()); }
  void Clear() {
    for (auto& entry : entries_) entry->removed = true;
    entries_.clear();
  }

  void Invoke(A... args) {
    // Walk a copy: handlers may subscribe and unsubscribe.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& entry : snapshot) {
      if (entry->removed || !entry->handler.Alive()) continue;
      entry->handler(args...);
    }
  }

 private:
  struct Entry {
    Handler handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace qoro::compui
