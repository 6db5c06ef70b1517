/*
 * Runs the two privacy commands: each checks the data folder, calls the matching player data
 * function, and turns the outcome into output and an exit code. Results go to `out` and faults to
 * `errors`. The code is 0 on success, 2 when the folder or its data cannot be read, and 1 when
 * writing or removing fails.
 */
#include "app/PrivacyCommand.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>

#include "app/PlayerData.h"
#include "platform/engine/LoggedValue.h"

namespace app {

namespace {

// As for a bad argument: the folder named is the one the command line gave.
constexpr int kExitBadFolder = 2;
constexpr int kExitCannotWrite = 1;
constexpr int kJsonIndent = 2;

// False, with the reason on `errors`, unless the data folder is a folder that can be listed.
bool CheckDataFolder(const Options& options, std::ostream& errors) {
    std::error_code error;
    const bool folder = std::filesystem::is_directory(options.dataDirectory, error);
    if (folder) {
        // Being a folder does not mean it may be read; opening it for listing brings out a missing
        // permission.
        std::filesystem::directory_iterator(options.dataDirectory, error);
    }
    if (folder && !error) {
        return true;
    }
    errors << "kalogame: cannot read the data folder " << engine::LoggedPath(options.dataDirectory) << ": "
           << (error ? error.message() : "no such folder") << std::endl;
    return false;
}

}  // namespace

int RunPrivacyExport(const Options& options, std::ostream& out, std::ostream& errors) {
    if (!CheckDataFolder(options, errors)) {
        return kExitBadFolder;
    }
    std::string error;
    const std::string text = ExportPlayerData(options.dataDirectory, error).dump(kJsonIndent) + "\n";
    // Checked before any output, so an unreadable log leaves no partial document and an existing
    // --out file keeps its content.
    if (!error.empty()) {
        errors << "kalogame: " << engine::EscapedText(error) << std::endl;
        return kExitBadFolder;
    }
    if (options.privacyOut.empty()) {
        out << text << std::flush;
        return 0;
    }
    std::ofstream file(options.privacyOut, std::ios::trunc);
    // A failed open, write or flush each leaves the stream in a failed state, so one test covers
    // them.
    if (!(file << text << std::flush)) {
        errors << "kalogame: cannot write " << engine::LoggedPath(options.privacyOut) << std::endl;
        return kExitCannotWrite;
    }
    return 0;
}

int RunPrivacyDelete(const Options& options, std::ostream& out, std::ostream& errors) {
    if (!CheckDataFolder(options, errors)) {
        return kExitBadFolder;
    }
    std::string error;
    const std::vector<std::filesystem::path> removed = RemovePlayerData(options.dataDirectory, error);
    // Printed before `error` is looked at, so a removal that stopped halfway still lists what is
    // gone.
    for (const std::filesystem::path& path : removed) {
        out << "removed " << engine::LoggedPath(path) << "\n";
    }
    if (removed.empty()) {
        out << "no player data in " << engine::LoggedPath(options.dataDirectory) << "\n";
    }
    out << std::flush;
    if (!error.empty()) {
        errors << "kalogame: " << engine::EscapedText(error) << std::endl;
        return kExitCannotWrite;
    }
    return 0;
}

}  // namespace app
