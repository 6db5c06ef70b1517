#pragma once

// The C++20 coroutine library under one name. Emscripten's libc++ (Debian's 3.1.6) still has it only
// as <experimental/coroutine>, which clang accepts for C++20 coroutines all the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
