/*
 * Numbers unique identities from 1, because 0 means none.
 */
#include "framework/core/callable.h"

namespace qoro {

CallId CallId::Unique() {
  static std::uint64_t next = 0;
  CallId id;
  id.unique_ = ++next;
  return id;
}

}  // namespace qoro
