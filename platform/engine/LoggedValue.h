#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Values longer than this are cut in log lines, so that one document cannot flood the log.
constexpr size_t kMaxLoggedValue = 200;

// `text` as it may stand in a log line: control characters (C0, DEL and C1) written as escapes, so
// that a value from outside can neither break a line nor drive the terminal, and a value longer than
// kMaxLoggedValue cut at a character boundary, with its full length said.
std::string LoggedValue(std::string_view text);

}  // namespace engine
