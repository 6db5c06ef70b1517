/*
 * Checks the arguments, reads the colours, paints the icon and writes it as a PNG, stopping at the
 * first step that fails. Exit code 2 means wrong arguments, 1 a failure while reading or writing.
 */
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"
#include "tools/content/ToolArguments.h"
#include "tools/icon/IconColours.h"
#include "tools/icon/IconPainter.h"

namespace {
constexpr int kExitUsage = 2;
// Painting time grows with the square of the size.
constexpr int kLargestSize = 1024;
}  // namespace

// kalo-icon <resources folder> <size> <png file>: paints the program's icon in the content's colours.
int main(int argc, char** argv) {
    if (const std::optional<int> exit =
            content::UsageExit(argc, argv, 3, "kalo-icon <resources folder> <size in pixels> <png file>")) {
        return *exit;
    }
    const std::string_view sizeText = argv[2];
    int size = 0;
    const auto [end, failure] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // Parsing stops at the first character that is no digit, so "64px" yields 64 but leaves the
    // end short of the text and is refused. A number too large for int sets the failure code.
    if (failure != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 ||
        size > kLargestSize) {
        std::cerr << "kalo-icon: the size must be a whole number of pixels from 1 to " << kLargestSize
                  << ", got \"" << sizeText << "\"" << std::endl;
        return kExitUsage;
    }
    const icon::IconColoursResult colours = icon::LoadIconColours(argv[1]);
    if (!colours.colours) {
        std::cerr << "kalo-icon: " << colours.error << std::endl;
        return 1;
    }
    const std::string error = render::WritePng(argv[3], icon::PaintIcon(*colours.colours, size));
    if (!error.empty()) {
        std::cerr << "kalo-icon: " << error << std::endl;
        return 1;
    }
    return 0;
}
