#pragma once

// Coroutine library names for every toolchain we build with: the web toolchain's C++ library
// predates <coroutine> and has the same types under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::compat
#else
#include <experimental/coroutine>
namespace engine::compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::compat
#endif
