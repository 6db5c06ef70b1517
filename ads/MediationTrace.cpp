/*
 * Turns the steps of a waterfall walk into JSON records with matching log lines. BeginWalk numbers
 * the task, Asked stamps the time, and Entry measures its latency from that stamp. Entry, End,
 * Impression and Reward skip a task whose walk id is 0. Record builds the fields common to all
 * kinds, AddEntry those of the task's current entry, and Write passes the result to the file, the
 * log, the follower and memory.
 */
#include "ads/MediationTrace.h"

#include <array>
#include <utility>

#include "ads/AdBase.h"
#include "ads/AdEvent.h"
#include "ads/AdTask.h"
#include "ads/Waterfall.h"
#include "core/Logger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/MediationTraceVocabulary.h"
#include "platform/services/UtcTimestamp.h"

namespace KaloGame {

namespace {

namespace field = services::mediation_trace::field;
namespace record = services::mediation_trace::record;
namespace outcome = services::mediation_trace::outcome;

// In the order of the enumeration.
constexpr std::array<std::string_view, 5> kOutcomeNames = {
    outcome::kFilled, outcome::kNoFill, outcome::kFailed, outcome::kTimedOut, outcome::kNotReady};

std::string Text(std::string_view text) {
    return std::string(text);
}

// "walk 3": how every log line of a walk begins.
std::string WalkLine(const AdTask& task) {
    return "mediation: walk " + std::to_string(task.WalkId) + " ";
}

// "2 NetworkU": the current entry's place and network.
std::string EntryText(const AdTask& task) {
    // The dash stands for a task without a current entry or adapter, whose network cannot be asked
    // for.
    const std::string network = task.Current && task.Current->AdBase != nullptr
                                    ? Text(ValueName(task.Current->AdBase->Advertiser()))
                                    : std::string("-");
    return std::to_string(task.CurrentAdIdx + 1) + " " + network;
}

// A unit as the log lines name it.
std::string UnitText(std::string_view unit) {
    return unit.empty() ? "(no unit)" : Text(unit);
}

}  // namespace

MediationTrace& MediationTrace::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    return engine.GetWorld().Get<MediationTrace>([&engine] {
        const std::filesystem::path& folder = engine.Settings().dataDirectory;
        // An empty folder has to stay an empty path: joined with the file name it would become a
        // relative path, and the trace would land in the working directory.
        return std::make_unique<MediationTrace>(
            folder.empty() ? std::filesystem::path() : folder / services::mediation_trace::kFileName);
    });
}

MediationTrace::MediationTrace(std::filesystem::path file) : m_file(std::move(file)) {}

std::chrono::system_clock::time_point MediationTrace::Now() {
    return engine::Engine::Current().Time().LocalNow();
}

void MediationTrace::BeginWalk(AdTask& task, std::string_view country, bool personalised) {
    // Counting starts at 1, which leaves 0 free as the mark of a task without a walk. The id is
    // set before Record, which copies it from the task.
    task.WalkId = ++m_lastWalk;
    nlohmann::json walk = Record(task, record::kWalk);
    const std::string order = task.AdList ? WaterfallText(*task.AdList) : std::string();
    walk[field::kAdType] = ValueName(task.AdType);
    // An interstitial request keeps the task's default placement; its slot is the interstitial one.
    const AdPlacement placement =
        task.AdType == AdType::Interstitial ? AdPlacement::Interstitial : task.Placement;
    walk[field::kPlacement] = ValueName(placement);
    walk[field::kCountry] = country;
    walk[field::kOrder] = order;
    walk[field::kPersonalised] = personalised;
    Write(std::move(walk), WalkLine(task) + Text(ValueName(task.AdType)) + " " + Text(ValueName(placement)) +
                               " " + Text(country) + " order " + (order.empty() ? "(empty)" : order) +
                               (personalised ? " personalised" : " non-personalised"));
}

void MediationTrace::Asked(AdTask& task) const {
    task.AskedAt = Now();
}

void MediationTrace::Entry(AdTask& task, EntryOutcome answer, std::string_view unit,
                           std::string_view message) {
    // The first answer of an entry stands. Once a time-out at index 1 has set AnsweredIdx to 1, a
    // late fill of that entry leaves no second record.
    if (task.WalkId == 0 || task.AnsweredIdx == task.CurrentAdIdx) {
        return;
    }
    task.AnsweredIdx = task.CurrentAdIdx;
    // The stamp is the one Asked left, so Asked must have run for this entry; otherwise the
    // latency counts from an earlier entry.
    const auto latency = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - task.AskedAt).count();
    // The enumeration value is the index, so TimedOut, which is 3, takes the fourth name. A new
    // outcome needs its name at the same place in the array.
    const std::string_view outcomeName = kOutcomeNames[static_cast<size_t>(answer)];
    nlohmann::json entry = Record(task, record::kEntry);
    AddEntry(entry, task, unit);
    entry[field::kOutcome] = outcomeName;
    entry[field::kLatencyMs] = latency;
    // The key is left out when there is no message, so readers of the trace must treat it as
    // optional.
    if (!message.empty()) {
        entry[field::kMessage] = message;
    }
    Write(std::move(entry), WalkLine(task) + "entry " + EntryText(task) + " " + UnitText(unit) + ": " +
                                Text(outcomeName) + (message.empty() ? "" : " (" + Text(message) + ")") +
                                " after " + std::to_string(latency) + " ms");
}

void MediationTrace::End(const AdTask& task, bool served) {
    if (task.WalkId == 0) {
        return;
    }
    nlohmann::json end = Record(task, record::kEnd);
    end[field::kServed] = served;
    // Only a served walk has an entry to name. The record of an unserved one carries no position
    // or network, and neither kind carries a unit.
    if (served) {
        AddEntry(end, task, {});
    }
    Write(std::move(end), WalkLine(task) + (served ? "served by entry " + EntryText(task) : "not served"));
}

// Position and network are read from the task at the time of the call, so this must run while the
// entry that was shown is still the current one.
void MediationTrace::Impression(const AdTask& task, std::string_view unit) {
    if (task.WalkId == 0) {
        return;
    }
    nlohmann::json impression = Record(task, record::kImpression);
    AddEntry(impression, task, unit);
    Write(std::move(impression),
          WalkLine(task) + "impression of entry " + EntryText(task) + " " + UnitText(unit));
}

void MediationTrace::Reward(const AdTask& task, std::string_view unit) {
    if (task.WalkId == 0) {
        return;
    }
    nlohmann::json reward = Record(task, record::kReward);
    AddEntry(reward, task, unit);
    Write(std::move(reward), WalkLine(task) + "reward of entry " + EntryText(task) + " " + UnitText(unit));
}

// Walk ids start again at 1 in each trace, so the session id stands beside them to tell the walks
// of different sessions apart.
nlohmann::json MediationTrace::Record(const AdTask& task, std::string_view kind) const {
    return {{field::kTime, services::UtcTimestamp(Now())},
            {field::kSession, services::AnalyticsService::Instance().SessionId()},
            {field::kWalk, task.WalkId},
            {field::kRecord, kind}};
}

void MediationTrace::AddEntry(nlohmann::json& record, const AdTask& task, std::string_view unit) {
    record[field::kPosition] = task.CurrentAdIdx + 1;
    if (task.Current && task.Current->AdBase != nullptr) {
        record[field::kNetwork] = ValueName(task.Current->AdBase->Advertiser());
    }
    if (!unit.empty()) {
        record[field::kUnit] = unit;
    }
}

void MediationTrace::Write(nlohmann::json record, const std::string& logLine) {
    if (!m_opened) {
        // Set before the attempt, so a file that cannot be opened is tried once and logged as an
        // error once, not at every record.
        m_opened = true;
        if (!m_file.empty()) {
            services::OpenJsonLines(m_stream, m_file);
            if (!m_stream) {
                engine::Log::Error("mediation trace: cannot open " + m_file.string() +
                                   "; the trace is kept in memory only");
            }
        }
    }
    services::AppendJsonLine(m_stream, record, "mediation trace", m_file);
    Logger::Log(logLine);
    if (m_follower) {
        m_follower(logLine);
    }
    // Comes last because it moves the record away, and the append above still reads it.
    m_records.Add(std::move(record));
}

}  // namespace KaloGame
