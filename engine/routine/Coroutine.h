#pragma once
// The C++20 coroutine library. A standard library that still keeps it in std::experimental
// (libc++ 13, the browser toolchain's) has its names brought into std, where the compiler and
// Routine look for them.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
