/*
 * Keeps the replay folder in order by means of a note that lists the names a replay writes.
 * Prepare() and RemoveWritten() both take the names from WrittenNames(), read the earlier note
 * through NotedNames(), and touch a file only when the two agree. Prepare() then writes a new note
 * before it clears the old files. RemoveWritten() deletes the note after the files it lists and
 * the folders last.
 */
#include "app/ReplayFolder.h"

#include <fstream>
#include <set>
#include <system_error>

#include "analytics/AnalyticsWrapper.h"
#include "app/AppLog.h"
#include "app/ConfigPaths.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/services/LocalEventLog.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// One name per line. A note that is missing or cannot be read gives an empty set, so every file
// found then counts as the player's own.
std::set<fs::path> NotedNames(const fs::path& note) {
    std::set<fs::path> names;
    std::ifstream in(note);
    for (std::string line; std::getline(in, line);) {
        names.insert(fs::path(line).lexically_normal());
    }
    return names;
}

}  // namespace

ReplayFolder::ReplayFolder(const fs::path& dataDirectory) : m_path(dataDirectory / kFolderName) {}

// Each name has to stay relative, since joining an absolute path to m_path would drop m_path. A
// file that PrepareReplay() newly writes needs its name here too, or it is neither guarded nor
// removed.
std::vector<fs::path> ReplayFolder::WrittenNames() {
    const fs::path store(engine::PreferenceStore::kFileName);
    const fs::path userConfig(kUserConfigName);
    return {store,
            fs::path(store) += "-wal",
            fs::path(store) += "-shm",
            AppLog::kFileName,
            fs::path(KaloGame::AnalyticsWrapper::kEventLogFileName),
            fs::path(services::LocalEventLog::kFileName),
            "tuning.json",
            "remote-config.json",
            "ad-networks.json",
            DefaultTuningOverride(userConfig),
            DefaultRemoteConfigFile(userConfig),
            DefaultAdNetworksOverride(userConfig)};
}

std::string ReplayFolder::Prepare() const {
    std::error_code error;
    // UserConfig() lies inside m_path, so this one call makes both; folders already there are no
    // error.
    fs::create_directories(UserConfig(), error);
    if (error) {
        return "cannot make the replay folder " + m_path.string() + ": " + error.message();
    }
    const std::vector<fs::path> names = WrittenNames();
    const std::set<fs::path> noted = NotedNames(m_path / kNoteName);
    // Checked in full before anything goes, so that a refusal removes nothing.
    for (const fs::path& name : names) {
        // The status of a link itself, not of its target, so a link under one of these names is
        // refused below.
        const fs::file_status status = fs::symlink_status(m_path / name, error);
        if (!fs::exists(status)) {
            continue;
        }
        if (!noted.contains(name) || !fs::is_regular_file(status)) {
            return "cannot replay in " + m_path.string() + ": it holds " + name.string() +
                   ", which no replay wrote; it is left as it is. Move it away or give another --data-dir";
        }
    }
    // Written before the removals, so that if one of them fails the note still lists what is left
    // and a later Prepare() can go on.
    std::ofstream note(m_path / kNoteName, std::ios::trunc);
    for (const fs::path& name : names) {
        note << name.string() << '\n';
    }
    if (!note.flush()) {
        return "cannot write " + (m_path / kNoteName).string();
    }
    for (const fs::path& name : names) {
        // A name that is not there is no error for remove(), so the first replay passes straight
        // through.
        fs::remove(m_path / name, error);
        if (error) {
            return "cannot remove " + (m_path / name).string() + ": " + error.message();
        }
    }
    return {};
}

std::vector<fs::path> ReplayFolder::RemoveWritten(std::string& error) const {
    std::vector<fs::path> removed;
    const std::set<fs::path> noted = NotedNames(m_path / kNoteName);
    std::vector<fs::path> candidates;
    for (const fs::path& name : WrittenNames()) {
        if (noted.contains(name) && fs::is_regular_file(fs::symlink_status(m_path / name))) {
            candidates.push_back(m_path / name);
        }
    }
    // Last among the candidates: a failure on an earlier file returns before the note goes, and a
    // second try still knows which files are a replay's.
    if (fs::is_regular_file(fs::symlink_status(m_path / kNoteName))) {
        candidates.push_back(m_path / kNoteName);
    }
    std::error_code failure;
    for (const fs::path& path : candidates) {
        fs::remove(path, failure);
        if (failure) {
            error = "cannot remove " + path.string() + ": " + failure.message();
            return removed;
        }
        removed.push_back(path);
    }
    // Only once empty: a folder the player keeps their own files in stays.
    for (const fs::path& folder : {UserConfig(), m_path}) {
        // The inner folder comes first, as m_path cannot be empty while it holds user-config. A
        // folder that cannot be removed is left out of the list without setting `error`.
        if (fs::is_directory(fs::symlink_status(folder)) && fs::is_empty(folder, failure) &&
            fs::remove(folder, failure)) {
            removed.push_back(folder);
        }
    }
    return removed;
}

}  // namespace app
