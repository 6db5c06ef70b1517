/*
 * Gathers the player's files in a data folder into one JSON document, or deletes them. Both jobs
 * use the same list of log names and the same preference database, so a log added to that list is
 * exported and removed alike. A missing file is passed over without an error. Failures go into the
 * caller's `error` text, which has to be looked at because both functions still return what they
 * have so far.
 */
#include "app/PlayerData.h"

#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "analytics/AnalyticsWrapper.h"
#include "app/ReplayFolder.h"
#include "core/Consent.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/services/LocalEventLog.h"
#include "platform/services/MediationTraceVocabulary.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kLogNames = {KaloGame::AnalyticsWrapper::kEventLogFileName,
                                                       services::LocalEventLog::kFileName,
                                                       services::mediation_trace::kFileName};
constexpr std::array<std::string_view, 3> kConsentKeys = {
    KaloGame::Consent::kChoiceKey, KaloGame::Consent::kTimeKey, KaloGame::Consent::kVersionKey};

template <typename Variant>
nlohmann::json ValueOf(const Variant& value) {
    return std::visit([](const auto& each) { return nlohmann::json(each); }, value);
}

// Looks at the entry itself and does not follow a symbolic link, so a link is neither exported nor
// deleted. A missing path also gives false.
bool IsPlainFile(const fs::path& path) {
    return fs::is_regular_file(fs::symlink_status(path));
}

// Each line as the JSON it holds, or as its text when it holds none; `error` set when it cannot be read.
nlohmann::json LogLines(const fs::path& path, std::string& error) {
    nlohmann::json lines = nlohmann::json::array();
    if (!IsPlainFile(path)) {
        return lines;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return lines;
    }
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a bad line comes back as a discarded value: `{"a":1}` is stored as
        // an object, `abc` as the text "abc".
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        lines.push_back(parsed.is_discarded() ? nlohmann::json(line) : std::move(parsed));
    }
    return lines;
}

// The profile and the consent record, which is kept in it; both empty without a database, which is not
// made here.
void AddProfile(const fs::path& file, nlohmann::json& document) {
    // These references stay valid while further keys are added because nlohmann::json keeps object
    // members in a std::map; a container that moves its elements would break them.
    nlohmann::json& preferences = document["profile"]["preferences"] = nlohmann::json::object();
    nlohmann::json& unreadable = document["profile"]["unreadable_preferences"] = nlohmann::json::array();
    nlohmann::json& consent = document["consent"] = nlohmann::json::object();
    if (!IsPlainFile(file)) {
        return;
    }
    const engine::PreferenceStore store(file);
    for (const engine::StoredPreference& each : store.Values()) {
        preferences[each.key] = ValueOf(each.value);
    }
    for (const engine::UnreadablePreference& each : store.UnreadableValues()) {
        unreadable.push_back({{"key", each.key},
                              {"value", each.value ? ValueOf(*each.value) : nlohmann::json()},
                              {"read_as", each.readAs},
                              {"found_at", each.foundAt}});
    }
    for (const std::string_view key : kConsentKeys) {
        // A consent key that was not stored is left out, not written as null.
        if (preferences.contains(key)) {
            consent[std::string(key)] = preferences[std::string(key)];
        }
    }
}

}  // namespace

nlohmann::json ExportPlayerData(const fs::path& dataDirectory, std::string& error) {
    nlohmann::json document = nlohmann::json::object();
    AddProfile(dataDirectory / engine::PreferenceStore::kFileName, document);
    nlohmann::json& logs = document["logs"] = nlohmann::json::object();
    for (const std::string_view name : kLogNames) {
        logs[std::string(name)] = LogLines(dataDirectory / name, error);
    }
    return document;
}

std::vector<fs::path> RemovePlayerData(const fs::path& dataDirectory, std::string& error) {
    // Replay files go first; if that fails, the logs and the profile are left untouched.
    std::vector<fs::path> removed = ReplayFolder(dataDirectory).RemoveWritten(error);
    if (!error.empty()) {
        return removed;
    }
    const fs::path store(engine::PreferenceStore::kFileName);
    std::vector<fs::path> names(kLogNames.begin(), kLogNames.end());
    // SQLite's side files belong to the database: `+=` appends to the name without a separator,
    // which gives the store's name followed by "-wal" or "-shm".
    names.insert(names.end(), {store, fs::path(store) += "-wal", fs::path(store) += "-shm"});
    std::error_code failure;
    for (const fs::path& name : names) {
        const fs::path path = dataDirectory / name;
        if (!IsPlainFile(path)) {
            continue;
        }
        fs::remove(path, failure);
        if (failure) {
            error = "cannot remove " + path.string() + ": " + failure.message();
            return removed;
        }
        // Added after the removal succeeded, so the list holds no path that is still there.
        removed.push_back(path);
    }
    return removed;
}

}  // namespace app
