#include "platform/engine/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/DataWrites.h"
#include "platform/engine/Log.h"
#include "platform/engine/LoggedValue.h"
#include "platform/engine/NumberText.h"

namespace engine {

namespace {

// STRICT with an ANY column keeps each value's storage class exactly as written: no affinity turns the
// text "12" into a number.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr std::string_view kSchemaVersion = "1";  // the user_version kCreateSchema sets

constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, value FROM preferences ORDER BY key";
constexpr const char* kSelectUnreadable =
    "SELECT key, value, read_as, found_at FROM unreadable_preferences ORDER BY rowid";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

// Values the game could not read as the type it asked for, copied here exactly as they were stored before
// the game's own writes replace them. Made with the first such value, so other stores keep one table.
constexpr const char* kKeepUnreadable =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS unreadable_preferences (key TEXT NOT NULL, value ANY, read_as TEXT NOT NULL, "
    "found_at TEXT NOT NULL) STRICT;"
    "INSERT INTO unreadable_preferences (key, value, read_as, found_at) "
    "SELECT p.key, p.value, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM preferences p WHERE p.key = ?1 "
    "AND NOT EXISTS (SELECT 1 FROM unreadable_preferences u WHERE u.key = p.key AND u.value IS p.value);"
    "COMMIT;";

constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};

// Rides out another program briefly holding the file without stalling the game for long.
constexpr int kBusyTimeoutMilliseconds = 250;
constexpr std::array<std::string_view, 2> kCompanionSuffixes = {"-wal", "-shm"};

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a kept statement when a call is done with it, so that no read or failed write holds a
// transaction open between calls.
class StatementUse {
public:
    explicit StatementUse(const Statement& statement) : m_statement(statement.get()) {}
    ~StatementUse() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement;
};

struct Statements {
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

struct Session {
    Database database;
    Statements statements;
    bool inFile = false;  // false for the in-memory databases
};

// Why a database was refused. Only a refusal for the file's own content moves the file aside: a
// read-only file or folder, a full disk or another program holding the file leaves it as it is.
struct Refusal {
    std::string error;  // empty when the database is usable
    bool damaged = false;
};

struct Opened {
    Session session;
    Refusal refusal;

    bool Ok() const { return refusal.error.empty(); }
};

struct Blob {};
using StoredValue = std::variant<std::int64_t, double, std::string, Blob>;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string TypeName(const StoredValue& value) {
    constexpr std::array<const char*, std::variant_size_v<StoredValue>> kNames = {"int", "float", "string",
                                                                                  "blob"};
    const auto* integer = std::get_if<std::int64_t>(&value);
    if (integer != nullptr && !std::in_range<int>(*integer)) {
        return "int64";
    }
    return kNames[value.index()];
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view must stay an empty text.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

Statement Prepare(sqlite3* database, const char* sql, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(database, sql, -1, flags, &raw, nullptr);
    return Statement(raw);
}

// Runs one of our own queries that yields a single value; nullopt on failure, the reason left in
// sqlite3_errmsg.
std::optional<std::string> QueryValue(sqlite3* database, const char* sql) {
    const Statement statement = Prepare(database, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return ColumnText(statement.get(), 0);
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string LastError(sqlite3* database) {
    return sqlite3_errmsg(database);
}

// The last call's failure, damage only when SQLite found the content itself unreadable.
Refusal LastFailure(sqlite3* database, std::string_view context = {}) {
    const int code = sqlite3_errcode(database);
    return {std::string(context) + LastError(database), code == SQLITE_CORRUPT || code == SQLITE_NOTADB};
}

Refusal Damage(std::string error) {
    return {std::move(error), true};
}

struct Inspection {
    Refusal refusal;
    bool isNew = false;
};

// Reads only, so that a file that fails is moved aside exactly as it was found.
Inspection Inspect(sqlite3* database) {
    if (sqlite3_db_readonly(database, "main") == 1) {
        return {{"the file is read-only"}};
    }
    // One problem is enough to refuse the file and keeps the log line short.
    const std::optional<std::string> integrity = QueryValue(database, "PRAGMA integrity_check(1)");
    if (!integrity) {
        return {LastFailure(database)};
    }
    if (*integrity != "ok") {
        return {Damage("integrity check failed: " + OneLine(*integrity))};
    }
    const std::optional<std::string> objects = QueryValue(database, "SELECT count(*) FROM sqlite_schema");
    const std::optional<std::string> version = QueryValue(database, "PRAGMA user_version");
    if (!objects || !version) {
        return {LastFailure(database)};
    }
    if (*objects == "0") {
        return {{}, true};
    }
    if (*version != kSchemaVersion) {
        return {Damage("unknown schema version " + *version)};
    }
    return {};
}

Refusal CreateSchema(sqlite3* database) {
    return sqlite3_exec(database, kCreateSchema, nullptr, nullptr, nullptr) == SQLITE_OK
               ? Refusal()
               : LastFailure(database);
}

// Also the schema check for an existing file: a statement that does not fit its tables fails here.
Refusal PrepareStatements(sqlite3* database, Statements& statements) {
    const std::array<std::pair<Statement*, const char*>, 4> all = {{{&statements.select, kSelect},
                                                                    {&statements.upsert, kUpsert},
                                                                    {&statements.remove, kDelete},
                                                                    {&statements.removeAll, kDeleteAll}}};
    for (const auto& [statement, sql] : all) {
        *statement = Prepare(database, sql, SQLITE_PREPARE_PERSISTENT);
        if (!*statement) {
            Refusal refusal = LastFailure(database, "unexpected schema: ");
            // A missing table or column is the file's content; a failure to read it is not.
            refusal.damaged = refusal.damaged || sqlite3_errcode(database) == SQLITE_ERROR;
            return refusal;
        }
    }
    return {};
}

Refusal UseWriteAheadLog(sqlite3* database) {
    const std::optional<std::string> mode = QueryValue(database, "PRAGMA journal_mode = WAL");
    if (!mode) {
        return LastFailure(database);
    }
    if (*mode != "wal") {
        return {"the write-ahead log is unavailable (journal mode " + *mode + ")"};
    }
    // Each commit survives a crash of the game and never leaves the file damaged. NORMAL spares the disk
    // flush per commit, which the score's write for every swallowed cube made the costliest thing in
    // play; a power cut may take back the last few writes since the log was last folded in.
    if (sqlite3_exec(database, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return LastFailure(database);
    }
    return {};
}

Refusal MakeUsable(sqlite3* database, Statements& statements) {
    Inspection inspection = Inspect(database);
    if (!inspection.refusal.error.empty()) {
        return inspection.refusal;
    }
    if (inspection.isNew) {
        if (Refusal refusal = CreateSchema(database); !refusal.error.empty()) {
            return refusal;
        }
    }
    if (Refusal refusal = PrepareStatements(database, statements); !refusal.error.empty()) {
        return refusal;
    }
    return UseWriteAheadLog(database);
}

// Checked before SQLite sees the file: it would start rebuilding the -shm index of anything with a
// -wal beside it, altering the evidence before refusing it.
bool LooksLikeDatabase(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string header(kDatabaseHeader.size(), '\0');
    file.read(header.data(), static_cast<std::streamsize>(header.size()));
    return file.gcount() == 0 || header == kDatabaseHeader;
}

Opened OpenFile(const std::filesystem::path& path) {
    Opened opened;
    if (!LooksLikeDatabase(path)) {
        opened.refusal = Damage("the file is not an SQLite database");
        return opened;
    }
    sqlite3* raw = nullptr;
    const int result =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    opened.session.database.reset(raw);
    if (result != SQLITE_OK) {
        opened.refusal = LastFailure(raw);
        return opened;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // Closing a refused file must not checkpoint: that would write into the file being moved aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    opened.refusal = MakeUsable(raw, opened.session.statements);
    if (!opened.Ok()) {
        opened.session = {};
        return opened;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened.session.inFile = true;
    return opened;
}

Session OpenMemory() {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Session session;
    session.database.reset(raw);
    // An in-memory database can only fail for want of memory.
    if (result != SQLITE_OK || !CreateSchema(raw).error.empty() ||
        !PrepareStatements(raw, session.statements).error.empty()) {
        throw std::bad_alloc();
    }
    return session;
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

bool NameIsFree(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        return false;
    }
    for (const std::string_view suffix : kCompanionSuffixes) {
        if (std::filesystem::exists(WithSuffix(path, suffix), ignored)) {
            return false;
        }
    }
    return true;
}

// "prefs.db.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3"... when a copy from the same second exists.
std::filesystem::path AsideName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path base = WithSuffix(path, std::string(".corrupt-") + stamp.data());
    std::filesystem::path candidate = base;
    for (int copy = 2; !NameIsFree(candidate); ++copy) {
        candidate = WithSuffix(base, "-" + std::to_string(copy));
    }
    return candidate;
}

struct MovedAside {
    std::filesystem::path path;
    std::string error;
};

// The -wal and -shm files take the new name too, so the kept copy still opens with its last commits.
MovedAside MoveAside(const std::filesystem::path& path) {
    const std::filesystem::path target = AsideName(path);
    std::error_code failure;
    std::filesystem::rename(path, target, failure);
    for (const std::string_view suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(path, suffix);
        std::error_code ignored;
        if (!failure && std::filesystem::exists(companion, ignored)) {
            std::filesystem::rename(companion, WithSuffix(target, suffix), failure);
        }
    }
    if (failure) {
        return {{}, failure.message()};
    }
    return {target, {}};
}

std::string StoreName(const std::filesystem::path& path) {
    return "Preference store " + Quoted(path.string());
}

// Absent keys give nullopt silently; a failed read is logged and reads as absent.
StoredValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT:
            return ColumnText(statement, column);
        default:
            return Blob{};
    }
}

std::optional<StoredValue> Find(const Session& session, std::string_view key,
                                const std::filesystem::path& path) {
    const StatementUse use(session.statements.select);
    int result = BindText(use.get(), 1, key);
    if (result == SQLITE_OK) {
        result = sqlite3_step(use.get());
    }
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        Log::Error(StoreName(path) + ": could not read " + Quoted(key) + ": " +
                   LastError(session.database.get()));
        return std::nullopt;
    }
    return ColumnValue(use.get(), 0);
}

// Only conversions that give back exactly the stored value read as another type: the text "4" and the
// float 4.0 are the int 4, while "04", "4.5" and 4.5 are no int.
std::optional<int> AsInt(const StoredValue& stored) {
    if (const auto* integer = std::get_if<std::int64_t>(&stored)) {
        return std::in_range<int>(*integer) ? std::optional<int>(static_cast<int>(*integer)) : std::nullopt;
    }
    if (const auto* real = std::get_if<double>(&stored)) {
        const bool whole = *real >= std::numeric_limits<int>::min() &&
                           *real <= std::numeric_limits<int>::max() && std::trunc(*real) == *real;
        return whole ? std::optional<int>(static_cast<int>(*real)) : std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&stored)) {
        int number = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
        const bool exact = error == std::errc() && end == text->data() + text->size();
        return exact && std::to_string(number) == *text ? std::optional<int>(number) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const StoredValue& stored) {
    if (const auto* real = std::get_if<double>(&stored)) {
        // Only a double that a float holds exactly: the game stores its floats that way.
        const bool inRange = std::isinf(*real) || std::abs(*real) <= std::numeric_limits<float>::max();
        const auto number = inRange ? static_cast<float>(*real) : 0.0f;
        return inRange && static_cast<double>(number) == *real ? std::optional<float>(number) : std::nullopt;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&stored)) {
        // Below 2^63, so that the way back to an integer is defined.
        constexpr float kIntegerLimit = 9.2e18f;
        const auto number = static_cast<float>(*integer);
        const bool exact = std::abs(number) < kIntegerLimit && static_cast<std::int64_t>(number) == *integer;
        return exact ? std::optional<float>(number) : std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&stored)) {
        const std::optional<float> number = ParseFloat(*text);
        return number && ShortestText(*number) == *text ? number : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> AsString(const StoredValue& stored) {
    if (const auto* text = std::get_if<std::string>(&stored)) {
        return *text;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&stored)) {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<double>(&stored)) {
        return ShortestText(*real);
    }
    return std::nullopt;
}

// Keys whose stored value could not be read. Each one is reported once a run. Its value is copied into
// the table unreadable_preferences of the same file, after which the game's writes to the key are stored
// as any other; only when that copy cannot be made is the key held: its value stays as it is in the file
// and this run's writes to it live in memory only, so that the player's data is never replaced unkept.
struct HeldKeys {
    std::set<std::string, std::less<>> reported;
    std::set<std::string, std::less<>> keys;
    std::unique_ptr<Session> values;  // in memory, made with the first held key
};

// Runs kKeepUnreadable, statement by statement, with the key and the type asked for bound; a failure rolls
// the whole copy back. Empty on success, else the reason.
std::string KeepUnreadable(const Session& session, std::string_view key, std::string_view typeName) {
    sqlite3* database = session.database.get();
    bool done = true;
    for (const char* next = kKeepUnreadable; done && *next != '\0';) {
        sqlite3_stmt* raw = nullptr;
        done = sqlite3_prepare_v2(database, next, -1, &raw, &next) == SQLITE_OK;
        const Statement statement(raw);
        if (!done || !statement) {
            continue;
        }
        if (sqlite3_bind_parameter_count(raw) > 0) {
            done = BindText(raw, 1, key) == SQLITE_OK && BindText(raw, 2, typeName) == SQLITE_OK;
        }
        done = done && sqlite3_step(raw) == SQLITE_DONE;
    }
    if (done) {
        return {};
    }
    std::string reason = LastError(database);
    if (sqlite3_get_autocommit(database) == 0) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return reason;
}

std::string StoredText(const StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return Quoted(LoggedValue(*text));
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return ShortestText(*real);
    }
    return "a blob";
}

// Logs the unreadable value and keeps it: in the side table, or, failing that, by holding the key.
void KeepUnreadValue(const Session& stored, HeldKeys& held, std::string_view key, const StoredValue& value,
                     std::string_view typeName, const std::filesystem::path& path) {
    if (!held.reported.emplace(key).second) {
        return;
    }
    const std::string found = "Preference " + Quoted(key) + " holds " + StoredText(value) + " (type " +
                              TypeName(value) + "), which does not read as " + std::string(typeName) +
                              "; the default is used";
    const std::string failure = KeepUnreadable(stored, key, typeName);
    if (failure.empty()) {
        Log::Warning(found + ". The stored value is kept in the table unreadable_preferences of " +
                     (path.empty() ? std::string("the in-memory store") : Quoted(path.string())) +
                     "; changes to the key are saved as usual");
        return;
    }
    held.keys.emplace(key);
    if (!held.values) {
        held.values = std::make_unique<Session>(OpenMemory());
    }
    Log::Warning(found + ". The value could not be copied aside (" + failure +
                 "), so it is kept in place: changes to the key last until the game quits");
}

template <typename Result>
Result Read(const Session& stored, HeldKeys& held, std::string_view key, Result fallback,
            std::optional<Result> (*convert)(const StoredValue&), std::string_view typeName,
            const std::filesystem::path& path) {
    if (held.keys.contains(key)) {
        if (const std::optional<StoredValue> value = Find(*held.values, key, path)) {
            return convert(*value).value_or(std::move(fallback));
        }
    }
    const std::optional<StoredValue> value = Find(stored, key, path);
    if (!value) {
        return fallback;
    }
    if (std::optional<Result> converted = convert(*value)) {
        return std::move(*converted);
    }
    KeepUnreadValue(stored, held, key, *value, typeName, path);
    return fallback;
}

bool ReportWriteFailure(const std::filesystem::path& path, std::string_view what, std::string_view reason) {
    Log::Error(StoreName(path) + ": could not " + std::string(what) + ": " + std::string(reason) +
               "; the stored value is unchanged");
    return false;
}

// Each statement runs in autocommit mode, so a write is its own transaction, committed or rolled back
// before this returns.
bool Commit(const Session& session, sqlite3_stmt* statement, int bindResult, std::string_view what,
            const std::filesystem::path& path) {
    const int result = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
    if (result != SQLITE_DONE) {
        return ReportWriteFailure(path, what, LastError(session.database.get()));
    }
    if (session.inFile) {
        ReportDataWritten();
    }
    return true;
}

template <typename BindValue>
bool Upsert(const Session& session, std::string_view key, BindValue bindValue,
            const std::filesystem::path& path) {
    const StatementUse use(session.statements.upsert);
    int result = BindText(use.get(), 1, key);
    if (result == SQLITE_OK) {
        result = bindValue(use.get(), 2);
    }
    return Commit(session, use.get(), result, "save " + Quoted(key), path);
}

}  // namespace

struct PreferenceStore::Connection : Session {
    explicit Connection(Session session) : Session(std::move(session)) {}

    const Session& For(std::string_view key) const {
        if (held.keys.contains(key)) {
            return *held.values;
        }
        return *this;
    }

    HeldKeys held;
};

PreferenceStore::PreferenceStore(std::filesystem::path path) : m_path(std::move(path)) {
    if (m_path.empty()) {
        m_connection = std::make_unique<Connection>(OpenMemory());
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(m_path.parent_path(), ignored);
    Opened opened = OpenFile(m_path);
    if (!opened.Ok() && opened.refusal.damaged && std::filesystem::exists(m_path, ignored)) {
        const MovedAside aside = MoveAside(m_path);
        if (aside.error.empty()) {
            Log::Warning(StoreName(m_path) + ": " + opened.refusal.error + "; moved it aside to " +
                         Quoted(aside.path.string()) + " and started a fresh store");
            opened = OpenFile(m_path);
        } else {
            opened.refusal.error += "; could not move it aside: " + aside.error;
        }
    } else if (!opened.Ok() && std::filesystem::exists(m_path, ignored)) {
        opened.refusal.error += "; the file is kept as it is";
    }
    if (opened.Ok()) {
        m_connection = std::make_unique<Connection>(std::move(opened.session));
        m_persistent = true;
        return;
    }
    Log::Error(StoreName(m_path) + " cannot be opened: " + opened.refusal.error +
               "; preferences are kept in memory and will be lost when the game quits");
    m_connection = std::make_unique<Connection>(OpenMemory());
}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Read<int>(*m_connection, m_connection->held, key, defaultValue, AsInt, "int", m_path);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(*m_connection, m_connection->held, key, defaultValue, AsFloat, "float", m_path);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read<std::string>(*m_connection, m_connection->held, key, std::string(defaultValue), AsString,
                             "string", m_path);
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return Upsert(
        m_connection->For(key), key,
        [value](sqlite3_stmt* statement, int index) { return sqlite3_bind_int64(statement, index, value); },
        m_path);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite would turn NaN into NULL; refuse it with a reason a reader understands.
        return ReportWriteFailure(m_path, "save " + Quoted(key), "NaN is not a number that can be stored");
    }
    return Upsert(
        m_connection->For(key), key,
        [value](sqlite3_stmt* statement, int index) {
            return sqlite3_bind_double(statement, index, static_cast<double>(value));
        },
        m_path);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Upsert(
        m_connection->For(key), key,
        [value](sqlite3_stmt* statement, int index) { return BindText(statement, index, value); }, m_path);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return m_connection->held.keys.contains(key) || Find(*m_connection, key, m_path).has_value();
}

std::vector<StoredPreference> PreferenceStore::Values() const {
    std::vector<StoredPreference> values;
    const Statement statement = Prepare(m_connection->database.get(), kSelectAll);
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        std::visit(
            [&](auto&& value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, Blob>) {
                    values.push_back({ColumnText(statement.get(), 0), std::move(value)});
                }
            },
            ColumnValue(statement.get(), 1));
    }
    return values;
}

std::vector<UnreadablePreference> PreferenceStore::UnreadableValues() const {
    std::vector<UnreadablePreference> values;
    // Fails to prepare while the table was never made.
    const Statement statement = Prepare(m_connection->database.get(), kSelectUnreadable);
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        UnreadablePreference row{ColumnText(statement.get(), 0), std::nullopt, ColumnText(statement.get(), 2),
                                 ColumnText(statement.get(), 3)};
        std::visit(
            [&](auto&& value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, Blob>) {
                    row.value = std::move(value);
                }
            },
            ColumnValue(statement.get(), 1));
        values.push_back(std::move(row));
    }
    return values;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    const Session& session = m_connection->For(key);
    const StatementUse use(session.statements.remove);
    return Commit(session, use.get(), BindText(use.get(), 1, key), "delete " + Quoted(key), m_path);
}

bool PreferenceStore::DeleteAll() {
    m_connection->held = {};
    const StatementUse use(m_connection->statements.removeAll);
    return Commit(*m_connection, use.get(), SQLITE_OK, "delete all keys", m_path);
}

}  // namespace engine
