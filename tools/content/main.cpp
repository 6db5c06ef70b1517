/*
 * Runs the content generator on one folder, which also collects the errors and counts the files
 * written.
 */
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "tools/content/ContentFolder.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/ToolArguments.h"

// kalo-content <resources folder>: writes the generated game content into the folder.
int main(int argc, char** argv) {
    if (const std::optional<int> exit =
            content::UsageExit(argc, argv, 1, "kalo-content <resources folder>")) {
        return *exit;
    }
    const std::filesystem::path root = argv[1];
    content::ContentFolder folder(root);
    content::GenerateContent(folder);
    // Errors are reported after the whole run, so the count below is printed even when some
    // occurred, and only the exit code tells scripts of failure.
    for (const std::string& error : folder.Errors()) {
        std::cerr << "kalo-content: " << error << std::endl;
    }
    std::cout << "kalo-content: wrote " << folder.Written() << " files to " << root.string() << std::endl;
    return folder.Errors().empty() ? 0 : 1;
}
