#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/services/RecentRecords.h"

namespace KaloGame {

class AdTask;

// How one waterfall entry answered its request.
enum class EntryOutcome { Filled, NoFill, Failed, TimedOut, NotReady };

// Our own record of every waterfall walk, beside the networks' ad events: each slot request, every entry it
// asked and how that entry answered, which entry served, and the impressions and rewards the SDKs confirmed.
// One JSON line per happening in the data folder's trace file (a killed run keeps what it wrote) and one
// short line in the game log. One per engine; without a data folder the records stay in memory only.
class MediationTrace {
public:
    static MediationTrace& Instance();

    explicit MediationTrace(std::filesystem::path file);

    // Gives `task` its walk id and records what it asks for, and whether its requests are personalised.
    void BeginWalk(AdTask& task, std::string_view country, bool personalised);
    // Notes when `task` asked its current entry.
    void Asked(AdTask& task) const;
    // The current entry's answer; a second answer of the same entry is dropped.
    void Entry(AdTask& task, EntryOutcome outcome, std::string_view unit, std::string_view message);
    void End(const AdTask& task, bool served);
    void Impression(const AdTask& task, std::string_view unit);
    void Reward(const AdTask& task, std::string_view unit);

    // `follower` gets each happening's log line as it is written, until another follower replaces it.
    void Follow(std::function<void(const std::string&)> follower) { m_follower = std::move(follower); }

    // The latest records (all of them are in the file).
    static constexpr size_t kKeptRecords = 1024;
    const std::deque<nlohmann::json>& Records() const { return m_records.Entries(); }

private:
    nlohmann::json Record(const AdTask& task, std::string_view record) const;
    // The current entry's place and network, and `unit`, on `record`.
    static void AddEntry(nlohmann::json& record, const AdTask& task, std::string_view unit);
    void Write(nlohmann::json record, const std::string& logLine);
    static std::chrono::system_clock::time_point Now();

    std::filesystem::path m_file;
    bool m_opened = false;
    std::ofstream m_stream;
    int m_lastWalk = 0;
    std::function<void(const std::string&)> m_follower;
    services::RecentRecords<nlohmann::json, kKeptRecords> m_records;
};

}  // namespace KaloGame
