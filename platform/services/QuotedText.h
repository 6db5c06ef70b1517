#pragma once

#include <string>
#include <string_view>

namespace services {

// `text` quoted as a JSON string literal, its control characters escaped (C0, DEL and C1), bytes that
// are not UTF-8 replaced, and cut as engine::LoggedValue cuts. Keys and values from files and callers
// reach log lines only in this form, so a key can neither forge a log line nor drive the terminal.
std::string QuotedText(std::string_view text);

}  // namespace services
