/*
 * Checks the record that the mediation trace keeps of one walk through a waterfall, both in memory
 * and as JSON lines in the data folder. The fixture rebuilds the engine over a temporary folder
 * and builds a task with two entries whose adapters never answer by themselves. The tests play the
 * walker: they begin the walk, mark an entry as asked, then report its outcome, impression and
 * end. Without a begun walk, the later calls must leave no record.
 */
#include "ads/MediationTrace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdTask.h"
#include "ads/TestAdapter.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using KaloGame::AdTask;
using KaloGame::AdType;
using KaloGame::EntryOutcome;
using KaloGame::MediationTrace;

// A trace writing to a data folder of its own, over a two-entry walk of test networks.
class MediationTraceTest : public testsupport::EngineTest {
protected:
    MediationTraceTest() {
        engine::EngineSettings settings = Settings();
        settings.dataDirectory = data.Path();
        // The old engine goes first; assignment alone would build the new one while the old still
        // lived. The adapters below keep a reference to the engine, so they are made after this.
        engine.reset();
        engine = std::make_unique<engine::Engine>(settings);
        first = std::make_unique<adstest::TestAdapter>(KaloGame::Advertiser::NetworkA, adstest::Answer::Hold,
                                                       *engine, destroyed);
        second = std::make_unique<adstest::TestAdapter>(KaloGame::Advertiser::NetworkU, adstest::Answer::Hold,
                                                        *engine, destroyed);
        task = std::make_shared<AdTask>(
            AdType::Banner,
            std::make_shared<AdTask::Waterfall>(AdTask::Waterfall{{first.get(), 0}, {second.get(), 0}}),
            nullptr);
    }

    // The entry at `idx` of the walk is the one asked.
    void AskEntry(int idx) {
        // Index and entry are both set before Asked, which receives the task as it stands. Index 0
        // is reported as position 1.
        task->CurrentAdIdx = idx;
        task->Current = (*task->AdList)[static_cast<size_t>(idx)];
        MediationTrace::Instance().Asked(*task);
    }

    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        // A file that does not exist gives an empty list, while a malformed line throws and fails
        // the test.
        std::ifstream in(data.Path() / "mediation-trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    // Members are destroyed in reverse order: the task goes before the adapters its list points
    // to, and those before the `destroyed` list they refer to.
    testsupport::TempFolder data;
    std::vector<KaloGame::Advertiser> destroyed;
    std::unique_ptr<adstest::TestAdapter> first;
    std::unique_ptr<adstest::TestAdapter> second;
    std::shared_ptr<AdTask> task;
};

TEST_F(MediationTraceTest, EachHappeningIsOneLineOfTheDataFoldersTraceAndAnEntryAnswersOnce) {
    MediationTrace& trace = MediationTrace::Instance();
    trace.BeginWalk(*task, "BR", true);
    AskEntry(0);
    // This wait between asking and answering is the latency expected below, 500 ms give or take
    // 20.
    Seconds(0.5);
    trace.Entry(*task, EntryOutcome::NoFill, "a-unit", "");
    trace.Entry(*task, EntryOutcome::Filled, "a-unit", "");
    // Asking the next entry writes no line itself. The five lines are walk, no fill, failed,
    // impression and end.
    AskEntry(1);
    trace.Entry(*task, EntryOutcome::Failed, "u-unit", "Internal error");
    trace.Impression(*task, "u-unit");
    trace.End(*task, true);

    const std::vector<nlohmann::json> lines = FileLines();
    ASSERT_EQ(lines.size(), 5u) << "the second answer of the first entry is dropped";
    EXPECT_EQ(std::vector<nlohmann::json>(lines.begin(), lines.end()),
              std::vector<nlohmann::json>(trace.Records().begin(), trace.Records().end()));
    for (const nlohmann::json& line : lines) {
        EXPECT_EQ(line["walk"], 1);
        EXPECT_TRUE(line.contains("time") && line.contains("session"));
    }
    EXPECT_EQ(lines[0]["record"], "walk");
    EXPECT_EQ(lines[0]["country"], "BR");
    EXPECT_EQ(lines[0]["order"], "NetworkA_0,NetworkU_0");
    EXPECT_EQ(lines[1]["outcome"], "no fill");
    EXPECT_EQ(lines[1]["position"], 1);
    EXPECT_EQ(lines[1]["network"], "NetworkA");
    EXPECT_NEAR(lines[1]["latencyMs"].get<double>(), 500.0, 20.0);
    EXPECT_EQ(lines[2]["outcome"], "failed");
    EXPECT_EQ(lines[2]["message"], "Internal error");
    EXPECT_EQ(lines[2]["position"], 2);
    EXPECT_EQ(lines[3]["record"], "impression");
    EXPECT_EQ(lines[3]["unit"], "u-unit");
    EXPECT_EQ(lines[4]["record"], "end");
    EXPECT_EQ(lines[4]["network"], "NetworkU");
}

TEST_F(MediationTraceTest, ATaskWhoseWalkNeverBeganIsNotTraced) {
    MediationTrace& trace = MediationTrace::Instance();
    // The entry is still asked, so the absent BeginWalk is the only reason nothing is recorded;
    // not even the file is created.
    AskEntry(0);
    trace.Entry(*task, EntryOutcome::Filled, "a-unit", "");
    trace.Impression(*task, "a-unit");
    trace.Reward(*task, "a-unit");
    trace.End(*task, true);
    EXPECT_TRUE(trace.Records().empty());
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "mediation-trace.jsonl"));
}

}  // namespace
