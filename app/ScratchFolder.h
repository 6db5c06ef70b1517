#pragma once

#include <filesystem>
#include <string>

namespace app {

// A new empty folder under the system's temporary folder, removed with everything in it when this goes:
// for a run whose files nobody keeps.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty, with the reason in Error(), when no folder could be made.
    const std::filesystem::path& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

private:
    std::filesystem::path m_path;
    std::string m_error;
};

}  // namespace app
