/*
 * Encodes each synthesised clip as WAV and writes it below the folder named on the command line.
 * Write errors are gathered in the ContentFolder and printed after the loop, so one failure does
 * not stop the remaining clips; they turn the exit code to 1.
 */
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/engine/WavEncoder.h"
#include "tools/content/ContentFolder.h"
#include "tools/sounds/SoundClips.h"

// kalo-sounds <resources folder>: writes the synthesised sound clips into the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kalo-sounds <resources folder>" << std::endl;
        return 2;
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
    return folder.Errors().empty() ? 0 : 1;
}
