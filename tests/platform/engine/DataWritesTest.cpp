/*
 * Checks which preference writes reach the data-written listener: those committed to the file,
 * once each, but not reads, refused writes or writes to a store in memory. The fixture installs a
 * counting listener before each test, and the tests compare the count before and after their
 * calls.
 */
#include "platform/engine/DataWrites.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Counts the reports for the test's lifetime, and leaves nobody listening after it.
class DataWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataWrittenListener([this] { ++m_reports; });
    }
    // The listener holds this fixture's address, so a write made after the fixture is gone would
    // call into a dead object if it stayed installed.
    void TearDown() override { SetDataWrittenListener({}); }

    int m_reports = 0;
    testsupport::TempFolder m_folder{"kalo-data-writes"};
};

TEST_F(DataWritesTest, EveryCommittedPreferenceWriteIsReportedOnce) {
    PreferenceStore store(m_folder.Path() / PreferenceStore::kFileName);
    ASSERT_TRUE(store.IsPersistent());
    // The order matters: DeleteKey removes the "Level" that SetInt stored, and DeleteAll still
    // finds the volume and the name.
    const std::vector<std::pair<const char*, std::function<bool()>>> writes = {
        {"SetInt", [&] { return store.SetInt("Level", 4); }},
        {"SetFloat", [&] { return store.SetFloat("Volume", 0.5f); }},
        {"SetString", [&] { return store.SetString("UserName", "Kalo"); }},
        {"DeleteKey", [&] { return store.DeleteKey("Level"); }},
        {"DeleteAll", [&] { return store.DeleteAll(); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        const int before = m_reports;
        ASSERT_TRUE(write());
        EXPECT_EQ(m_reports, before + 1);
    }
    // Reading writes nothing.
    const int before = m_reports;
    // "Level" is gone by now, so the fallback 7 comes back and not the stored 4.
    EXPECT_EQ(store.GetInt("Level", 7), 7);
    EXPECT_EQ(m_reports, before);
}

TEST_F(DataWritesTest, AFailedOrInMemoryPreferenceWriteIsNotReported) {
    const std::filesystem::path path = m_folder.Path() / PreferenceStore::kFileName;
    PreferenceStore store(path);
    ASSERT_TRUE(store.SetInt("Level", 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // This takes SQLite's write lock without changing anything, so the store's next write is
    // refused until the other connection closes.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        const ScopedLogCapture capture;
        // The successful write above was reported too, so the count starts again from zero here.
        m_reports = 0;
        EXPECT_FALSE(store.SetInt("Level", 2));
    }
    sqlite3_close(other);
    // An empty path gives a store without a file. Its writes succeed, yet there is nothing to
    // report.
    PreferenceStore memory({});
    EXPECT_TRUE(memory.SetInt("Level", 3));
    EXPECT_EQ(m_reports, 0);
}

}  // namespace
}  // namespace engine
