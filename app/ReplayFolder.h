#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The folder a replay runs in, `replay` inside the data folder. It may hold files of the player's own
// (`--data-dir ~` makes it ~/replay), so a replay removes only files it wrote itself: it lists every name
// it and the game write there in a note, `kReplayNoteName`, before writing them, and removes a name only
// when an earlier replay's note lists it and it is a plain file. Every other file is left as it is.
class ReplayFolder {
public:
    static constexpr const char* kFolderName = "replay";
    static constexpr const char* kNoteName = ".kalogame-replay";
    static constexpr const char* kUserConfigName = "user-config";

    explicit ReplayFolder(const std::filesystem::path& dataDirectory);

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path UserConfig() const { return m_path / kUserConfigName; }

    // Removes the files an earlier replay wrote and notes the ones this replay will write. Empty on
    // success; else the reason, and nothing was removed: a file of one of those names that no replay
    // wrote is in the way.
    std::string Prepare() const;

    // Removes what earlier replays wrote: each plain file of WrittenNames() that their note lists, the
    // note, then the folders they made when nothing else is left in them. Returns the paths removed; on a
    // failure `error` says which and why, and what was removed before stays in the list.
    std::vector<std::filesystem::path> RemoveWritten(std::string& error) const;

    // The names, relative to the folder, that a replay and the game it runs write.
    static std::vector<std::filesystem::path> WrittenNames();

private:
    std::filesystem::path m_path;
};

}  // namespace app
