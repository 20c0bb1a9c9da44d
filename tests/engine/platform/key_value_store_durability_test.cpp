#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "support/temp_folder.h"

namespace {

using engine::KeyValueStore;

// Keys repeat, so the last write of a key is what must survive; even keys hold ints and
// odd keys strings.
constexpr int kKeys = 40;
std::string KeyOf(int write) { return "glint_box_k" + std::to_string(write % kKeys); }
std::string TextOf(int write) { return "s" + std::to_string(write); }

// Writes from `first` on, forever, reporting each write's number once its Set returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int first, int report) {
  KeyValueStore store(file);
  for (std::int32_t write = first;; ++write) {
    bool ok = (write % kKeys) % 2 == 0 ? store.SetInt(KeyOf(write), write)
                                       : store.SetString(KeyOf(write), TextOf(write));
    if (!ok || ::write(report, &write, sizeof write) != sizeof write) _exit(2);
  }
}

bool ReadReport(int fd, std::int32_t& write) {
  auto* at = reinterpret_cast<char*>(&write);
  std::size_t got = 0;
  while (got < sizeof write) {
    ssize_t n = read(fd, at + got, sizeof write - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

TEST(KeyValueStoreDurability, EveryWriteReportedBeforeSigkillReadsBack) {
  glint_test::TempFolder folder;
  const auto file = folder / "saves.sqlite";
  std::map<int, int> last_reported;  // key index -> last write reported for it
  int next = 0;

  // Killed at different points, each child going on from the last one's file.
  for (int kill_after : {1, 23, 180}) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      WriteUntilKilled(file, next, pipe_fds[1]);
    }
    close(pipe_fds[1]);

    int reported = 0;
    std::int32_t write = 0;
    while (reported < kill_after && ReadReport(pipe_fds[0], write)) {
      last_reported[write % kKeys] = write;
      next = write + 1;
      ++reported;
    }
    kill(child, SIGKILL);
    // Reports already in the pipe when the kill landed count too.
    while (ReadReport(pipe_fds[0], write)) {
      last_reported[write % kKeys] = write;
      next = write + 1;
      ++reported;
    }
    close(pipe_fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    ASSERT_GE(reported, kill_after);
    // The write in flight when the kill came may or may not have landed.
    next += 1;
  }

  engine::LogCapture log;
  KeyValueStore store(file);
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0);
  ASSERT_FALSE(last_reported.empty());
  for (auto [key, write] : last_reported) {
    SCOPED_TRACE(KeyOf(key));
    // Equal to the last reported write, or to the unreported one after it.
    int found =
        key % 2 == 0 ? store.GetInt(KeyOf(key), -1) : std::stoi(store.GetString(KeyOf(key), "s-1").substr(1));
    EXPECT_GE(found, write);
    EXPECT_EQ(found % kKeys, key);
  }
}

}  // namespace
