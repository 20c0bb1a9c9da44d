/*
 * Passes log lines through a level filter to one replaceable sink. LogCapture installs itself as
 * that sink and puts the previous one back on destruction, so nested captures must end in reverse
 * order. Lines below the minimum level never reach a capture either.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kError:
      return "error";
  }
  return "?";
}

void WriteToStderr(LogLevel level, std::string_view line) {
  // A string_view need not end in a null, so its length goes in as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
  // Built on first use, so it is ready even for logging during static initialization.
  static Log::Sink sink = WriteToStderr;
  return sink;
}

LogLevel minimum_level = LogLevel::kInfo;

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (level < minimum_level) return;
  // An empty sink drops the line.
  if (CurrentSink()) CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { minimum_level = level; }

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (const Line& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  int n = 0;
  for (const Line& line : lines_) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
