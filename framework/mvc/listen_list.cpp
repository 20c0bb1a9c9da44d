/*
 * Logs the list elements that Walk() cannot pair.
 */
#include "framework/mvc/listen_list.h"

#include "engine/core/log.h"

namespace qoro::mvc {

// `position` counts within the nested list being walked, not from the outermost one.
void ListenList::LogStray(std::size_t position, const char* what) {
  engine::Log::Error("listen list: {} at position {}", what, position);
}

}  // namespace qoro::mvc
