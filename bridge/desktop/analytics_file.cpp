/*
 * Writes each event as one JSON line stamped in UTC, opening the file anew each time and giving up
 * after the first failure.
 */
#include "bridge/desktop/analytics_file.h"

#include <fmt/chrono.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace bridge {

void AnalyticsFile::Append(const std::string& ID, const std::string& key, const std::string& value) {
  if (failed_) return;
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  nlohmann::ordered_json line = {
      {"time", fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now)}, {"ID", ID}, {"key", key}, {"value", value}};
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  // Invalid UTF-8 in an event is replaced; the default handler would throw.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Flushed before the test, so that a failed write shows in the stream's state.
  out.flush();
  if (!out) {
    failed_ = true;
    engine::Log::Error("analytics: cannot append to '{}'; events from now on are dropped", path_.string());
  }
}

}  // namespace bridge
