#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs glintbox with `args` to its exit; the seconds it took, or a negative value on failure.
double RunGlintbox(std::vector<std::string> args) {
  const std::string data = (std::filesystem::temp_directory_path() / "glintbox-bench-startup").string();
  std::vector<std::string> line{GLINTBOX_PATH};
  line.insert(line.end(), args.begin(), args.end());
  for (const char* extra : {"--frames", "1", "--seed", "1", "--data-dir"}) line.emplace_back(extra);
  line.push_back(data);
  args = std::move(line);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Process start to the first frame after "START" and its exit: the program runs one frame
// (start-up, the loading screen, the tables, play at the saved level) and stops. The figure
// includes the process's own teardown, so it bounds the time to the first frame from above.
void StartToFirstFrame(benchmark::State& state, std::vector<std::string> args) {
  for (auto _ : state) {
    const double seconds = RunGlintbox(args);
    if (seconds < 0) {
      state.SkipWithError("glintbox did not run to its end");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) { StartToFirstFrame(state, {"--headless"}); }
BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// In a window on the display already running (DISPLAY; start an Xvfb first): the display
// server's own start is not counted.
void BM_StartToFirstFrameWindowed(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY: run under xvfb-run");
    return;
  }
  StartToFirstFrame(state, {"--size", "450x800"});
}
BENCHMARK(BM_StartToFirstFrameWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
