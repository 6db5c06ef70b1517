/*
 * Tests PreferenceStore against real SQLite files: typed values, commits, unreadable values,
 * damaged files and files that cannot be written. Each test has its own temporary folder, and many
 * write through one store and read through another on the same path, so that the values come from
 * the file. RawDatabase goes around the store to plant values, hold locks or read tables. A
 * damaged file is moved aside and replaced, while one that is locked or unwritable stays in place
 * and the store runs in memory.
 */
#include "platform/engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "FailingFileSystem.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

bool Set(PreferenceStore& store, std::string_view key, const Value& value) {
    return std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            // The branches not taken are discarded at compile time. With a plain if, each type
            // would have to compile against all three setters, and a string cannot be passed to
            // SetInt.
            if constexpr (std::is_same_v<T, int>) {
                return store.SetInt(key, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                return store.SetFloat(key, typed);
            } else {
                return store.SetString(key, typed);
            }
        },
        value);
}

// Reads with the getter matching the type of the fallback.
Value Get(const PreferenceStore& store, std::string_view key, const Value& fallback) {
    // The three getters return different types, but std::visit needs a single result type, hence
    // the explicit Value.
    return std::visit(
        [&](const auto& typed) -> Value {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                return store.GetInt(key, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                return store.GetFloat(key, typed);
            } else {
                return store.GetString(key, typed);
            }
        },
        fallback);
}

// A default of the value's type that no test value equals, so a read that falls back shows.
Value Sentinel(const Value& value) {
    // The entries must stand in the order of Value's alternatives, because index() picks among
    // them: 0 for int, 1 for float, 2 for string.
    const std::array<Value, 3> sentinels = {Value(-424242), Value(-4.2e4f), Value("<absent>")};
    return sentinels[value.index()];
}

// A file that is not there reads as an empty string. Tests rely on this when they compare a path
// before and after without knowing whether a file exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller's next step. Earlier contents are replaced.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The moved-aside copies of the database itself, without their -wal and -shm companions.
std::vector<fs::path> AsideCopies(const fs::path& folder) {
    static const std::regex kAsideName(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // regex_match wants the whole name to fit, which is what leaves out names ending in -wal
        // or -shm. The optional last number allows several copies with the same digits.
        if (std::regex_match(entry.path().filename().string(), kAsideName)) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

struct RawDatabase {
    // Opening creates the file if it is missing. Closing rolls back a transaction still open,
    // which is how tests release the locks they take with BEGIN.
    explicit RawDatabase(const fs::path& path) { sqlite3_open(path.c_str(), &handle); }
    ~RawDatabase() { sqlite3_close(handle); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // A failed assertion leaves only this function. The calling test is marked as failed but
    // carries on.
    void Run(const char* sql) {
        ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    sqlite3* handle = nullptr;
};

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kalo-prefs-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's, so it needs a buffer it may change.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_path = m_folder / "prefs.db";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
    fs::path m_path;
};

TEST_F(PreferenceStoreTest, EveryValueKeepsItsTypeAndBytesAcrossReopen) {
    // These are values that a careless round trip would alter: the ends of the int and float
    // ranges, digits that must stay text, and quotes that would break SQL pasted together from
    // strings. The text with a NUL gives its length of 12, as a plain literal would be cut after
    // "before".
    const std::vector<std::pair<std::string, Value>> values = {
        {"Coins", 250},
        {"LowestInt", INT_MIN},
        {"HighestInt", INT_MAX},
        {"Volume", 0.75f},
        {"TinyFloat", std::numeric_limits<float>::denorm_min()},
        {"HugeFloat", -std::numeric_limits<float>::max()},
        {"UserName", "Guest417"},
        {"EmptyText", ""},
        {"NumberAsText", "0012"},
        {"Chinese", "你好，玩家一号"},
        {"Emoji", "🕳️🎮👍🏽"},
        {"Quotes", R"(It's "quoted"; DROP TABLE preferences; --)"},
        {"EmbeddedNul", std::string("before\0after", 12)},
        {"名字 \"键\"", "值"},
    };
    {
        PreferenceStore store(m_path);
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : values) {
            // Written first as another type, so the final write must replace both value and type.
            ASSERT_TRUE(store.SetString(key, "stale")) << key;
            ASSERT_TRUE(Set(store, key, value)) << key;
        }
    }
    const PreferenceStore reopened(m_path);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(reopened.HasKey(key));
        EXPECT_EQ(Get(reopened, key, Sentinel(value)), value);
    }
}

TEST_F(PreferenceStoreTest, ValuesListsEveryStoredValueByKeyWithTheTypeItWasWrittenAs) {
    {
        PreferenceStore store(m_path);
        ASSERT_TRUE(store.SetString("UserName", "Guest417"));
        ASSERT_TRUE(store.SetInt("LevelNum", 46));
        ASSERT_TRUE(store.SetFloat("Volume", 0.75f));
        ASSERT_TRUE(store.SetString("Digits", "12"));
        ASSERT_TRUE(store.SetInt("Gone", 1));
        ASSERT_TRUE(store.DeleteKey("Gone"));
    }
    // The list is in key order, not in the order of writing. Integers come back as int64_t and
    // floats as double; 0.75 is exact in both widths, so it compares equal. "12" stays text
    // although it looks like a number.
    const std::vector<engine::StoredPreference> expected = {
        {"Digits", std::string("12")},
        {"LevelNum", int64_t{46}},
        {"UserName", std::string("Guest417")},
        {"Volume", 0.75},
    };
    EXPECT_EQ(PreferenceStore(m_path).Values(), expected);
    EXPECT_TRUE(PreferenceStore({}).Values().empty());
}

TEST_F(PreferenceStoreTest, EachWriteIsCommittedBeforeItReturns) {
    PreferenceStore writer(m_path);
    // The reader is open before the first write and has its own connection, so it can see only
    // what the writer has committed.
    const PreferenceStore reader(m_path);

    ASSERT_TRUE(writer.SetInt("Coins", 5));
    ASSERT_TRUE(writer.SetFloat("Volume", 0.25f));
    ASSERT_TRUE(writer.SetString("UserName", "Kalo"));
    EXPECT_EQ(reader.GetInt("Coins", 0), 5);
    EXPECT_EQ(reader.GetFloat("Volume", 0.0f), 0.25f);
    EXPECT_EQ(reader.GetString("UserName", ""), "Kalo");

    ASSERT_TRUE(writer.DeleteKey("Coins"));
    EXPECT_FALSE(reader.HasKey("Coins"));
    EXPECT_TRUE(reader.HasKey("UserName"));

    ASSERT_TRUE(writer.DeleteAll());
    EXPECT_FALSE(reader.HasKey("Volume"));
    EXPECT_FALSE(reader.HasKey("UserName"));
}

TEST_F(PreferenceStoreTest, AbsentAndDeletedKeysGiveTheDefaultSilently) {
    {
        PreferenceStore store(m_path);
        ASSERT_TRUE(store.SetInt("Deleted", 3));
        ASSERT_TRUE(store.SetInt("Kept", 4));
        ASSERT_TRUE(store.DeleteKey("Deleted"));
        // Deleting a key that was never stored counts as success.
        ASSERT_TRUE(store.DeleteKey("NeverStored"));
    }
    // The capture starts after the set-up and spans both stores below, so a line logged by a read,
    // by DeleteAll or on reopening would fail the test.
    const ScopedLogCapture capture;
    {
        PreferenceStore store(m_path);
        EXPECT_FALSE(store.HasKey("Deleted"));
        EXPECT_EQ(store.GetInt("Deleted", 1), 1);
        EXPECT_EQ(store.GetInt("Kept", 1), 4);
        EXPECT_EQ(store.GetFloat("Missing", 0.5f), 0.5f);
        EXPECT_EQ(store.GetString("Missing", "Guest"), "Guest");
        EXPECT_EQ(store.GetString("Missing"), "");
        ASSERT_TRUE(store.DeleteAll());
    }
    const PreferenceStore reopened(m_path);
    EXPECT_FALSE(reopened.HasKey("Kept"));
    EXPECT_EQ(reopened.GetInt("Kept", 1), 1);
    EXPECT_TRUE(capture->Lines().empty());
}

struct StoredReadCase {
    const char* key;
    const char* storedSql;  // the value as SQL writes it, whatever type it has
    // An empty optional means that this getter must give its fallback.
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
};

TEST_F(PreferenceStoreTest, AStoredValueReadsAsAnotherTypeOnlyWhenNothingIsLost) {
    // A value converts only if it can be written back the same. 4.0 reads as the int 4 but 2.5
    // does not, and '04' is no number because 4 would be written without its zero. 1099511627776
    // is 2 to the power 40: too big for an int, yet exact as a float. One more needs 41
    // significant bits where a float has 24, so "Huge" reads only as text.
    const std::vector<StoredReadCase> cases = {
        {"Int", "7", 7, 7.0f, "7"},
        {"Float", "2.5", std::nullopt, 2.5f, "2.5"},
        {"WholeFloat", "4.0", 4, 4.0f, "4"},
        {"IntText", "'4'", 4, 4.0f, "4"},
        {"NegativeText", "'-12'", -12, -12.0f, "-12"},
        {"FloatText", "'0.75'", std::nullopt, 0.75f, "0.75"},
        {"PaddedText", "'04'", std::nullopt, std::nullopt, "04"},
        {"SpacedText", "' 4'", std::nullopt, std::nullopt, " 4"},
        {"Name", "'Guest417'", std::nullopt, std::nullopt, "Guest417"},
        {"Huge", "1099511627777", std::nullopt, std::nullopt, "1099511627777"},
        {"HugeText", "'1099511627776'", std::nullopt, 1099511627776.0f, "1099511627776"},
        {"Bytes", "x'00ff'", std::nullopt, std::nullopt, std::nullopt},
    };
    // Opening a store creates the preferences table that the raw inserts need. The temporary is
    // closed again before they start.
    ASSERT_TRUE(PreferenceStore(m_path).IsPersistent());
    {
        RawDatabase raw(m_path);
        for (const StoredReadCase& c : cases) {
            raw.Run(("INSERT INTO preferences VALUES ('" + std::string(c.key) + "', " + c.storedSql + ")")
                        .c_str());
        }
    }
    const PreferenceStore store(m_path);
    for (const StoredReadCase& c : cases) {
        SCOPED_TRACE(c.key);
        const ScopedLogCapture capture;
        // A getter that fails must leave the value usable for the next one: "FloatText" gives the
        // fallback as an int and then 0.75 as a float.
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt.value_or(-1));
        EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.asFloat.value_or(-1.5f));
        EXPECT_EQ(store.GetString(c.key, "fallback"), c.asString.value_or("fallback"));
        // "Bytes" fails in all three getters and still leaves a single line in the log.
        const bool anyUnread = !c.asInt || !c.asFloat || !c.asString;
        // One warning however often the value fails to read.
        ASSERT_EQ(capture->Lines().size(), anyUnread ? 1u : 0u);
        if (anyUnread) {
            EXPECT_EQ(capture->Lines()[0].level, LogLevel::Warning);
            EXPECT_TRUE(capture->Contains(std::string("\"") + c.key + "\""));
        }
    }
}

// A store holding a value its reader cannot take without loss, and the value the run then writes.
struct UnreadableCase {
    const char* name;
    const char* storedSql;  // the value as SQL, put under "Key"
    Value written;          // the getter is the one of this value's type
    // SQLite's quote() has its own spelling, so this can differ from storedSql: x'04' comes back
    // as X'04' and 1e300 as 1.0e+300.
    const char* keptSql;    // quote() of the value the side table must hold
    const char* readAs;
};

class UnreadableValueTest : public PreferenceStoreTest, public ::testing::WithParamInterface<UnreadableCase> {
protected:
    // The rows of the side table for "Key": quote(value) and the type asked for.
    std::vector<std::pair<std::string, std::string>> Kept() {
        RawDatabase raw(m_path);
        std::vector<std::pair<std::string, std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        // Preparing fails if the side table does not exist, and the caller then sees no rows.
        if (sqlite3_prepare_v2(raw.handle,
                               "SELECT quote(value), read_as FROM unreadable_preferences WHERE key = 'Key'",
                               -1, &statement, nullptr) != SQLITE_OK) {
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite's text pointers last only until the next step, so the row copies them into
            // strings at once.
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        }
        // The statement has to go before raw does, because sqlite3_close refuses to close a
        // connection with a statement still open.
        sqlite3_finalize(statement);
        return rows;
    }

    void StoreRaw(const char* sql) {
        ASSERT_TRUE(PreferenceStore(m_path).IsPersistent());
        RawDatabase raw(m_path);
        raw.Run(("INSERT INTO preferences VALUES ('Key', " + std::string(sql) + ")").c_str());
        // A second, readable key shows later that handling the bad one leaves its neighbours
        // alone.
        raw.Run("INSERT INTO preferences VALUES ('Other', 5)");
    }
};

TEST_P(UnreadableValueTest, IsKeptInTheSideTableAndTheRunsWritesAreStored) {
    const UnreadableCase& c = GetParam();
    StoreRaw(c.storedSql);
    // Each pass opens a new store and so stands for one run of the game. Two reads in a run give
    // one warning, and the next run warns again because the value is still in place.
    for (int run = 0; run < 2; ++run) {
        PreferenceStore store(m_path);
        const ScopedLogCapture capture;
        EXPECT_EQ(Get(store, "Key", Sentinel(c.written)), Sentinel(c.written));
        EXPECT_EQ(Get(store, "Key", Sentinel(c.written)), Sentinel(c.written));
        ASSERT_EQ(capture->Lines().size(), 1u) << "one warning a run";
        EXPECT_EQ(capture->Lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(capture->Contains("\"Key\"")) << capture->Lines()[0].text;
        EXPECT_TRUE(capture->Contains("unreadable_preferences")) << capture->Lines()[0].text;
    }
    EXPECT_EQ(Kept(), (std::vector<std::pair<std::string, std::string>>{{c.keptSql, c.readAs}}))
        << "kept once, however many runs found it";
    {
        PreferenceStore store(m_path);
        // The run meets the unreadable value before it writes, so the write replaces something
        // already copied aside.
        Get(store, "Key", Sentinel(c.written));
        ASSERT_TRUE(Set(store, "Key", c.written));
        EXPECT_EQ(Get(store, "Key", Sentinel(c.written)), c.written);
    }
    const PreferenceStore reopened(m_path);
    EXPECT_EQ(Get(reopened, "Key", Sentinel(c.written)), c.written) << "the run's write reached the file";
    EXPECT_EQ(reopened.GetInt("Other", 0), 5);
    // Overwriting the key neither removes the kept row nor adds another.
    EXPECT_EQ(Kept().size(), 1u);
}

// Each value misses its type in its own way. The text '4.0' is not how an int is written,
// 4294967296 is 2 to the power 32 and past an int, and 0.1 stored as a double has more digits than
// a float can hold. 9007199254740993 is 2 to the power 53 plus 1, far beyond a float's 24
// significant bits.
INSTANTIATE_TEST_SUITE_P(
    Stores, UnreadableValueTest,
    ::testing::Values(
        UnreadableCase{"WordForAnInt", "'four'", Value(5), "'four'", "int"},
        UnreadableCase{"FractionForAnInt", "4.5", Value(5), "4.5", "int"},
        UnreadableCase{"FloatTextForAnInt", "'4.0'", Value(5), "'4.0'", "int"},
        UnreadableCase{"Int64ForAnInt", "4294967296", Value(5), "4294967296", "int"},
        UnreadableCase{"BlobForAnInt", "x'04'", Value(5), "X'04'", "int"},
        UnreadableCase{"WordForAFloat", "'fast'", Value(0.5f), "'fast'", "float"},
        UnreadableCase{"TooPreciseForAFloat", "0.1", Value(0.5f), "0.1", "float"},
        UnreadableCase{"TooLargeForAFloat", "1e300", Value(0.5f), "1.0e+300", "float"},
        UnreadableCase{"HugeIntForAFloat", "9007199254740993", Value(0.5f), "9007199254740993", "float"},
        UnreadableCase{"BlobForAString", "x'00ff'", Value(std::string("Guest417")), "X'00FF'", "string"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& c) { return std::string(c.param.name); });

TEST_F(PreferenceStoreTest, AnUnreadableValueThatCannotBeCopiedAsideStaysWhileTheRunsWritesLiveInMemory) {
    {
        PreferenceStore store(m_path);
        ASSERT_TRUE(store.SetString("LevelNum", "level four"));
        ASSERT_TRUE(store.SetInt("Coins", 3));
    }
    {
        // A table of that name that holds no such rows: the copy fails.
        RawDatabase raw(m_path);
        raw.Run("CREATE TABLE unreadable_preferences (other TEXT)");
    }
    {
        PreferenceStore store(m_path);
        const ScopedLogCapture capture;
        EXPECT_EQ(store.GetInt("LevelNum", 1), 1);
        // The write reports success and is seen by later reads of this store, but it must not
        // reach the file: it would destroy the only copy of the old text.
        EXPECT_TRUE(store.SetInt("LevelNum", 2));
        EXPECT_EQ(store.GetInt("LevelNum", 1), 2);
        EXPECT_TRUE(store.HasKey("LevelNum"));
        // Only the key that could not be copied is held in memory. Other keys still go to the
        // file, as the reopened store shows.
        EXPECT_TRUE(store.SetInt("Coins", 4));
        ASSERT_EQ(capture->Lines().size(), 1u);
        EXPECT_TRUE(capture->Contains("last until the game quits")) << capture->Lines()[0].text;
    }
    const PreferenceStore reopened(m_path);
    EXPECT_EQ(reopened.GetString("LevelNum", ""), "level four");
    EXPECT_EQ(reopened.GetInt("Coins", 0), 4);
}

TEST_F(PreferenceStoreTest, UnreadableDatabaseIsMovedAsideWithItsCompanionsAndAFreshStoreStarts) {
    struct Damage {
        const char* name;
        // This is a plain function pointer, so the lambdas below cannot capture anything and get
        // the path as their argument.
        void (*make)(const fs::path& path);
        bool hasCompanions;
    };
    const std::vector<Damage> damages = {
        {"text instead of a database",
         [](const fs::path& path) {
             const std::string text(4096, 'x');
             WriteBytes(path, text);
             // The += changes a temporary copy of the path. The different prefixes show whether
             // each companion ended up beside the copy under its own suffix.
             WriteBytes(fs::path(path) += "-wal", "wal " + text);
             WriteBytes(fs::path(path) += "-shm", "shm " + text);
         },
         true},
        {"another program's database",
         [](const fs::path& path) {
             // This is a sound SQLite file, so it opens without trouble and can be recognised as
             // foreign only by what it contains.
             RawDatabase(path).Run("CREATE TABLE scores (player TEXT, points INTEGER)");
         },
         false},
        {"our version without our table",
         [](const fs::path& path) {
             // Here the version number alone would pass, so the store also has to notice that its
             // table is missing.
             RawDatabase(path).Run("CREATE TABLE other (x); PRAGMA user_version = 1");
         },
         false},
        {"a damaged page",
         [](const fs::path& path) {
             {
                 PreferenceStore store(path);
                 // 200 values of 100 bytes make about 20000 bytes, enough to spread over more than
                 // two pages. The store closes before the file is read, so the main file holds
                 // them all.
                 for (int i = 0; i < 200; ++i) {
                     ASSERT_TRUE(store.SetString("Key" + std::to_string(i), std::string(100, 'v')));
                 }
             }
             std::string bytes = ReadBytes(path);
             constexpr size_t kPageSize = 4096;
             ASSERT_GT(bytes.size(), 2 * kPageSize);
             // The first 16 bytes of the second page are overwritten. The first page, with the
             // file header and the schema, stays intact, so the damage lies deeper than the start
             // of the file.
             bytes.replace(kPageSize, 16, 16, '\xff');
             WriteBytes(path, bytes);
         },
         false},
    };
    for (size_t i = 0; i < damages.size(); ++i) {
        const Damage& damage = damages[i];
        SCOPED_TRACE(damage.name);
        // A folder for each case lets the search for moved-aside copies find that case's copy
        // alone.
        const fs::path folder = m_folder / std::to_string(i);
        const fs::path path = folder / "prefs.db";
        fs::create_directory(folder);
        damage.make(path);
        // The originals have to be read before the store opens, since opening moves them away.
        // Companions that do not exist read as empty.
        const std::string original = ReadBytes(path);
        const std::string originalWal = ReadBytes(fs::path(path) += "-wal");
        const std::string originalShm = ReadBytes(fs::path(path) += "-shm");

        const ScopedLogCapture capture;
        {
            PreferenceStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            // "Key0" was in the damaged file, so finding it would mean that the old contents were
            // still in use.
            EXPECT_FALSE(store.HasKey("Key0"));
            EXPECT_TRUE(store.SetInt("Coins", 9));
        }
        const std::vector<fs::path> copies = AsideCopies(folder);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), original);
        if (damage.hasCompanions) {
            EXPECT_EQ(ReadBytes(fs::path(copies[0]) += "-wal"), originalWal);
            EXPECT_EQ(ReadBytes(fs::path(copies[0]) += "-shm"), originalShm);
        }
        ASSERT_EQ(capture->Lines().size(), 1u);
        EXPECT_EQ(capture->Lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(capture->Contains(path.string()));
        EXPECT_TRUE(capture->Contains(copies[0].string()));

        // The second opening finds a sound file: the value is there and the number of log lines
        // stays at one.
        EXPECT_EQ(PreferenceStore(path).GetInt("Coins", 0), 9);
        EXPECT_EQ(capture->Lines().size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, RepeatedDamageKeepsEveryMovedAsideCopy) {
    const std::array<std::string, 3> garbage = {std::string(600, 'a'), std::string(600, 'b'),
                                                std::string(600, 'c')};
    for (const std::string& bytes : garbage) {
        // From the second round on, this overwrites the fresh database that the round before left
        // behind. The rounds follow each other quickly, so the copies need distinct names even
        // within the same second.
        WriteBytes(m_path, bytes);
        EXPECT_TRUE(PreferenceStore(m_path).IsPersistent());
    }
    std::vector<std::string> kept;
    for (const fs::path& copy : AsideCopies(m_folder)) {
        kept.push_back(ReadBytes(copy));
    }
    // A folder is listed in no particular order, so the contents are sorted to match the a, b, c
    // of the array.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, std::vector<std::string>(garbage.begin(), garbage.end()));
}

TEST_F(PreferenceStoreTest, UnwritableFolderFallsBackToMemoryWithAnErrorNamingThePath) {
    // A plain file where the folder should be: no user, root included, can create the database there.
    const fs::path blocker = m_folder / "data";
    WriteBytes(blocker, "not a folder");
    const fs::path path = blocker / "prefs.db";

    const ScopedLogCapture capture;
    {
        PreferenceStore store(path);
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(capture->Lines().size(), 1u);
        EXPECT_EQ(capture->Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(capture->Contains(path.string()));

        // Writes to a store in memory count as successful, so the game can go on using them as
        // usual.
        EXPECT_TRUE(store.SetInt("Coins", 3));
        EXPECT_TRUE(store.SetString("UserName", "玩家"));
        EXPECT_EQ(store.GetInt("Coins", 0), 3);
        EXPECT_EQ(store.GetString("UserName", ""), "玩家");
        EXPECT_TRUE(store.DeleteKey("Coins"));
        EXPECT_FALSE(store.HasKey("Coins"));
    }
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
    // The blocking file must be the only entry, which shows that no database or companion was
    // created beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(PreferenceStoreTest, AStoreTheMachineWillNotLetUsWriteIsKeptAsItIsWhileTheGamePlaysInMemory) {
    struct Case {
        const char* name;
        testsupport::FileSystemFault fault;
        bool storeExists;
    };
    using testsupport::FileSystemFault;
    const std::vector<Case> cases = {
        {"read-only file", FileSystemFault::ReadOnlyFile, true},
        {"read-only folder", FileSystemFault::ReadOnlyFolder, true},
        {"full disk", FileSystemFault::FullDisk, true},
        {"full disk before the first run", FileSystemFault::FullDisk, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const fs::path folder = m_folder / std::to_string(i);
        const fs::path path = folder / "prefs.db";
        fs::create_directory(folder);
        // The store that makes the file is closed before the faults begin. Without it there is no
        // file, and the original reads as an empty string.
        if (c.storeExists) {
            ASSERT_TRUE(PreferenceStore(path).SetInt("LevelNum", 12));
        }
        const std::string original = ReadBytes(path);
        const ScopedLogCapture capture;
        {
            // The faulty file system is declared before the store, so the store is destroyed first
            // and its connection closes while the file system is still in place.
            const testsupport::FailingFileSystem machine(c.fault);
            PreferenceStore store(path);
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_TRUE(store.SetInt("LevelNum", 13));
            EXPECT_EQ(store.GetInt("LevelNum", 1), 13);
        }
        EXPECT_TRUE(AsideCopies(folder).empty());
        // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of a whole
        // database.
        EXPECT_TRUE(ReadBytes(path) == original) << "the store's file was changed";
        ASSERT_EQ(capture->Lines().size(), 1u);
        EXPECT_EQ(capture->Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(capture->Contains(path.string()));
        // With the normal file system back, the file still says 12: the 13 was never more than a
        // value in memory.
        if (c.storeExists) {
            EXPECT_EQ(PreferenceStore(path).GetInt("LevelNum", 1), 12);
        }
    }
}

TEST_F(PreferenceStoreTest, FailedWriteReturnsFalseNamesTheKeyAndKeepsTheStoredValue) {
    PreferenceStore store(m_path);
    ASSERT_TRUE(store.SetInt("Coins", 1));
    ASSERT_TRUE(store.SetString("UserName", "Kalo"));
    {
        // Another writer holding the database makes every write of ours fail.
        RawDatabase other(m_path);
        other.Run("BEGIN IMMEDIATE");
        const ScopedLogCapture capture;
        EXPECT_FALSE(store.SetInt("Coins", 2));
        EXPECT_FALSE(store.SetFloat("Coins", 2.0f));
        EXPECT_FALSE(store.SetString("UserName", "Other"));
        EXPECT_FALSE(store.DeleteKey("UserName"));
        EXPECT_FALSE(store.DeleteAll());
        // Each of the five refused writes logs one error. Two name "Coins", two name "UserName",
        // and DeleteAll has no key to name.
        EXPECT_EQ(capture->Lines().size(), 5u);
        EXPECT_EQ(capture->Count("\"Coins\""), 2u);
        EXPECT_EQ(capture->Count("\"UserName\""), 2u);
        for (const LogLine& line : capture->Lines()) {
            EXPECT_EQ(line.level, LogLevel::Error) << line.text;
        }
        // BEGIN IMMEDIATE shuts out other writers but not readers, so the store can still show the
        // old values.
        EXPECT_EQ(store.GetInt("Coins", 0), 1);
        EXPECT_EQ(store.GetString("UserName", ""), "Kalo");
    }
    // The other connection has closed, and the same store writes again without being reopened.
    EXPECT_TRUE(store.SetInt("Coins", 3));
    // NaN has no stored form; refusing it must not disturb the value already there.
    EXPECT_FALSE(store.SetFloat("Coins", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(PreferenceStore(m_path).GetInt("Coins", 0), 3);
    EXPECT_EQ(PreferenceStore(m_path).GetString("UserName", ""), "Kalo");
}

TEST_F(PreferenceStoreTest, DatabaseHeldByAnotherProgramIsLeftInPlaceAndTheStoreRunsInMemory) {
    ASSERT_TRUE(PreferenceStore(m_path).SetInt("Coins", 5));
    {
        RawDatabase other(m_path);
        // In write-ahead-log mode, BEGIN EXCLUSIVE alone would still let readers in. The exclusive
        // locking mode keeps them out too, so the store cannot even read the file.
        other.Run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        const ScopedLogCapture capture;
        const PreferenceStore store(m_path);
        EXPECT_FALSE(store.IsPersistent());
        // The store in memory starts empty and does not pretend to know the 5 in the file.
        EXPECT_FALSE(store.HasKey("Coins"));
        ASSERT_EQ(capture->Lines().size(), 1u);
        EXPECT_EQ(capture->Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(capture->Contains(m_path.string()));
    }
    // A busy file is not a damaged one, so it must not be moved aside.
    EXPECT_TRUE(AsideCopies(m_folder).empty());
    EXPECT_EQ(PreferenceStore(m_path).GetInt("Coins", 0), 5);
}

}  // namespace
}  // namespace engine
