#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A list of callbacks a UI component raises (a button's click, a field's end of edit).
// Listeners run in the order they were added. A listener added with an owner is skipped
// once the owner is destroyed, so nothing calls into a destroyed object; one removed
// during an Invoke is not called by it.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener, const Object* owner = nullptr) {
    auto entry = std::make_shared<Entry>();
    entry->id = next_id_++;
    entry->call = std::move(listener);
    entry->has_owner = owner != nullptr;
    if (owner != nullptr) entry->owner = owner->LifeToken();
    entries_.push_back(entry);
    return entry->id;
  }

  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const std::shared_ptr<Entry>& entry) {
      if (entry->id != id) return false;
      entry->removed = true;
      return true;
    });
  }

  void RemoveAllListeners() {
    for (auto& entry : entries_) entry->removed = true;
    entries_.clear();
  }

  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return entry->Dead(); });
    // Walk a copy: listeners may add or remove listeners.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& entry : snapshot) {
      if (entry->removed || entry->Dead()) continue;
      entry->call(args...);
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener call;
    bool has_owner = false;
    std::weak_ptr<const void> owner;
    bool removed = false;
    bool Dead() const { return has_owner && owner.expired(); }
  };

  std::vector<std::shared_ptr<Entry>> entries_;
  int next_id_ = 1;
};

}  // namespace engine
