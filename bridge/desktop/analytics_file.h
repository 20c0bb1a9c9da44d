#pragma once

#include <filesystem>
#include <string>

namespace bridge {

// Analytics events as JSON lines, appended to one file (analytics.jsonl in the data folder):
// {"time":"2024-06-11T09:30:05Z","ID":"bxlj3","key":"key","value":"value"}
// Each event is written and flushed on its own; a file that cannot be written is reported
// once and the events are dropped.
class AnalyticsFile {
 public:
  explicit AnalyticsFile(std::filesystem::path path) : path_(std::move(path)) {}

  void Append(const std::string& ID, const std::string& key, const std::string& value);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool failed_ = false;
};

}  // namespace bridge
