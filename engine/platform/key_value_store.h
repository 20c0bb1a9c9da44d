#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/subsystem.h"

namespace engine {

class Runtime;

// Saved values: 32-bit ints and strings under string keys, in one SQLite file.
//
// Keys share one namespace: a key holds either an int or a string, and setting it with
// the other kind replaces the value. Reading a key as a kind it does not hold (the other
// kind, or a real number or blob another program left) gives the fallback with one logged
// error per key, as does an integer outside the int range; HasKey still says true.
//
// Every Set/Delete is one committed transaction, synced to disk (synchronous=FULL) before
// it returns, so a process killed at any moment keeps everything a call completed. Writes
// that only make sense together go between Begin and Commit (or inside a Group): a kill
// keeps all of them or none. Groups nest; the outermost Commit writes them all at once.
// A file that is not ours (not SQLite, structurally damaged, or another layout or version)
// is moved aside with a timestamp suffix, one error is logged, and the store starts empty;
// a wrong-kind value in one key does not count as damage. A file that cannot be written
// (read-only file, folder or disk) is read where it lies: its values load, each key whose
// write fails is logged once. When no file can be had at all the store lives in memory for
// the run (and logs why).
//
// Main thread only.
class KeyValueStore final : public Subsystem {
 public:
  static constexpr const char* kFileName = "saves.sqlite";

  // The runtime's store: kFileName in the data folder of the runtime's options.
  explicit KeyValueStore(Runtime& runtime);
  // A store in this file (made when missing).
  explicit KeyValueStore(const std::filesystem::path& file);
  ~KeyValueStore() override;

  // The current runtime's store.
  static KeyValueStore& Current();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(std::string_view key) const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  // Each returns false (after logging) when the write did not reach the file.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Opens a group of writes, or joins the one already open.
  void Begin();
  // Closes the innermost Begin; the outermost writes the group to the file. False (after
  // logging) when that write failed. A store destroyed with a group open commits it.
  bool Commit();
  // Open Begins without their Commit.
  int groupDepth() const;

  // Called each time writes reach the file: a write outside any group, or a group's outermost
  // Commit. The browser copies the file to its lasting storage then.
  void SetOnCommitted(std::function<void()> committed);

  // Begin on construction, Commit on destruction; movable, so an owner can hold one open
  // across frames. An empty Group does nothing.
  class Group {
   public:
    Group() = default;
    explicit Group(KeyValueStore& store) : store_(&store) { store.Begin(); }
    ~Group() { Close(); }
    Group(Group&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }
    Group& operator=(Group&& other) noexcept {
      if (this != &other) {
        Close();
        store_ = other.store_;
        other.store_ = nullptr;
      }
      return *this;
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    bool open() const { return store_ != nullptr; }
    // Commits now; later calls and the destructor do nothing.
    void Close() {
      if (store_ != nullptr) std::exchange(store_, nullptr)->Commit();
    }

   private:
    KeyValueStore* store_ = nullptr;
  };

  // The file in use; empty while the store lives in memory.
  const std::filesystem::path& path() const;

 private:
  struct Database;
  void ReportWrongKind(std::string_view key, int held, std::string_view wanted,
                       std::string_view fallback) const;

  std::unique_ptr<Database> db_;
};

}  // namespace engine
