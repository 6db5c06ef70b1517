/*
 * Checks a tool's command line before it does any work; no value means that the tool may go on.
 */
#include "tools/content/ToolArguments.h"

#include <iostream>
#include <span>

namespace content {

namespace {
constexpr int kExitUsage = 2;
}  // namespace

std::optional<int> UsageExit(int argc, char** argv, int count, std::string_view usage) {
    // Skips the program name; the guard keeps an argc of 0 from turning into a huge length.
    const std::span<char*> operands(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0));
    // Help is looked for first, so it wins over a wrong count.
    for (const std::string_view operand : operands) {
        if (operand == "-h" || operand == "--help") {
            std::cout << "usage: " << usage << std::endl;
            return 0;
        }
    }
    bool optionLike = false;
    for (const std::string_view operand : operands) {
        optionLike = optionLike || operand.starts_with('-');
    }
    if (optionLike || static_cast<int>(operands.size()) != count) {
        std::cerr << "usage: " << usage << std::endl;
        return kExitUsage;
    }
    return std::nullopt;
}

}  // namespace content
