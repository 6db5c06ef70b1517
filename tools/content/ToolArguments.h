#pragma once

#include <optional>
#include <string_view>

namespace content {

// The exit code of a tool whose arguments are not `count` plain operands: 0 after printing `usage` for
// "-h" or "--help", 2 after printing it to the error stream for a wrong count or any other option. Absent
// when the operands are fine. An operand that starts with '-' is never taken for a folder or a file.
std::optional<int> UsageExit(int argc, char** argv, int count, std::string_view usage);

}  // namespace content
