#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Values longer than this are cut in log lines, so that one document cannot flood the log.
constexpr size_t kMaxLoggedValue = 200;

// `text` as it may stand in a log line or on the terminal: control characters (C0, DEL and C1) written
// as escapes, so that a text from outside can neither break a line nor drive the terminal. Every
// message that quotes outside text escapes it here, directly or through LoggedValue.
std::string EscapedText(std::string_view text);

// EscapedText of a value, cut at a character boundary when longer than kMaxLoggedValue, with its full
// length said.
std::string LoggedValue(std::string_view text);

// A file name as a message names it: escaped, never cut.
std::string LoggedPath(const std::filesystem::path& path);

}  // namespace engine
