#pragma once

#include <string>
#include <string_view>

namespace services {

// `text` as a JSON string literal: quoted, control characters escaped, bytes that are not UTF-8
// replaced. Keys and values from files and callers reach log lines only in this form, so a line
// break in a key cannot forge a log line.
std::string QuotedText(std::string_view text);

}  // namespace services
