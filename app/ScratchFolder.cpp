/*
 * Makes a uniquely named folder and deletes it with its contents on destruction.
 */
#include "app/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace app {

ScratchFolder::ScratchFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        m_error = "no temporary folder: " + error.message();
        return;
    }
    std::string pattern = (base / "kalogame-XXXXXX").string();
    // mkdtemp fills in the X's within `pattern` itself, which then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        m_error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return;
    }
    m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // m_path is set only after success, so a failed construction removes nothing.
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

}  // namespace app
