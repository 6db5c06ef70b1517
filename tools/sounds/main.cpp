/*
 * Turns the synthesised clips into WAV bytes and writes them under the folder named on the command
 * line. A failed write does not stop the loop: the folder object gathers the errors, which are
 * printed once all clips have been tried.
 */
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/engine/WavEncoder.h"
#include "tools/content/ContentFolder.h"
#include "tools/content/ToolArguments.h"
#include "tools/sounds/SoundClips.h"

// kalo-sounds <resources folder>: writes the synthesised sound clips into the folder.
int main(int argc, char** argv) {
    // Must come before argv[1] is read, since it ends the run when the arguments do not fit the
    // usage.
    if (const std::optional<int> exit = content::UsageExit(argc, argv, 1, "kalo-sounds <resources folder>")) {
        return *exit;
    }
    const std::filesystem::path root = argv[1];
    content::ContentFolder folder(root);
    for (const sounds::SoundFile& file : sounds::SoundClips()) {
        folder.Write(file.path, engine::EncodeWav(file.clip));
    }
    for (const std::string& error : folder.Errors()) {
        std::cerr << "kalo-sounds: " << error << std::endl;
    }
    std::cout << "kalo-sounds: wrote " << folder.Written() << " files to " << root.string() << std::endl;
    // One recorded error is enough for exit code 1, even when other files were written.
    return folder.Errors().empty() ? 0 : 1;
}
