#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value with the type it was written as.
struct StoredPreference {
    std::string key;
    std::variant<int64_t, double, std::string> value;

    bool operator==(const StoredPreference&) const = default;
};

// A value the game could not read as the type it asked for, as kept in the unreadable table.
struct UnreadablePreference {
    std::string key;
    // Empty for a value of a type the store never writes.
    std::optional<std::variant<int64_t, double, std::string>> value;
    std::string readAs;
    std::string foundAt;
};

// Integers, floats and strings by key, kept in an SQLite database in the data folder. Every write is
// committed on its own before the call returns, so nothing depends on an orderly shutdown.
//
// A damaged database (not SQLite, another schema, failing its integrity check) is moved aside (never
// overwritten) and a fresh one is started. One that cannot be used for any other reason (a read-only
// file or folder, a full disk, another program holding it) is left as it is. Whenever no database can
// be opened the store keeps its values in memory for this run, so the game still plays. Problems are
// reported through the log, never thrown.
class PreferenceStore {
public:
    // The store's file name in a data folder.
    static constexpr std::string_view kFileName = "prefs.db";
    // Where values that could not be read are kept: key, value as stored, the type asked for, when.
    static constexpr std::string_view kUnreadableTable = "unreadable_preferences";

    // An empty path keeps the values in memory on purpose, without any warning.
    explicit PreferenceStore(std::filesystem::path path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A value stored with another type reads as this one when nothing is lost (the text "4" as the int
    // 4). Otherwise it reads as the default, with a warning naming the key and the value, and the stored
    // value is copied into the table unreadable_preferences (kUnreadableTable) of the same file, so that
    // later writes to the key are stored as usual. Should that copy fail, the value is left in place and
    // this run's writes to the key last only until the game quits.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // True once the value is committed; on failure the error is logged and the old value stays.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Every value in the database, by key; values of a type the store never writes are left out.
    std::vector<StoredPreference> Values() const;
    // Every row of the unreadable table, oldest first; none when no value was ever unreadable.
    std::vector<UnreadablePreference> UnreadableValues() const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // False when the store fell back to memory: values then last only as long as the process.
    bool IsPersistent() const { return m_persistent; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    struct Connection;

    std::filesystem::path m_path;
    std::unique_ptr<Connection> m_connection;
    bool m_persistent = false;
};

}  // namespace engine
