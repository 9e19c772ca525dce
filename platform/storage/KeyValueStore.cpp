#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace Platform {

namespace {

constexpr int SCHEMA_VERSION = 1;
constexpr int BUSY_TIMEOUT_MS = 1000;
constexpr int MAX_CORRUPT_COPIES = 10000;
// SQLite names its side files after the database; they move with it.
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-journal", "-wal", "-shm"};

bool PathExists(const std::string& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

std::string ErrorText(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Never hand SQLite a null pointer for an empty text: that would bind NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

} // namespace

KeyValueStore::OpenFailure KeyValueStore::Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK:
        return OpenFailure::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
        // A transient fault must not cost the player a good save.
        return OpenFailure::Unavailable;
    default:
        return OpenFailure::Unreadable;
    }
}

KeyValueStore::KeyValueStore(ErrorCallback onError) : onError(std::move(onError)) {
    Open();
}

KeyValueStore::KeyValueStore(std::string path, ErrorCallback onError)
    : path(std::move(path)), onError(std::move(onError)) {
    Open();
}

KeyValueStore::~KeyValueStore() {
    CloseConnection();
}

std::string KeyValueStore::PathInDataDir(std::string_view dataDir) {
    if (dataDir.empty()) return {};
    return (std::filesystem::path(dataDir) / "prefs.db").string();
}

// --- opening -------------------------------------------------------------------

void KeyValueStore::Open() {
    std::string problem;
    if (path.empty()) {
        if (!OpenConnection(":memory:", problem)) Report("KeyValueStore: could not open an in-memory store: " + problem);
        return;
    }

    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    bool existed = PathExists(path);
    if (OpenConnection(path, problem)) return;

    std::string failedPath = path;
    auto fallBackToMemory = [&](const std::string& why) {
        path.clear();
        std::string memoryProblem;
        if (OpenConnection(":memory:", memoryProblem)) {
            Report(why + "; running in memory, changes will not be saved");
        } else {
            Report(why + "; not even an in-memory store could be opened (" + memoryProblem + ")");
        }
    };

    if (lastFailure == OpenFailure::Unavailable || !existed) {
        fallBackToMemory("KeyValueStore: could not open '" + failedPath + "' (" + problem + ")");
        return;
    }

    std::string movedTo;
    std::string moveProblem;
    if (!MoveAside(movedTo, moveProblem)) {
        fallBackToMemory("KeyValueStore: '" + failedPath + "' is unreadable (" + problem +
                         ") and could not be moved aside (" + moveProblem + ")");
        return;
    }
    Report("KeyValueStore: '" + failedPath + "' is unreadable (" + problem + "); moved it to '" + movedTo +
           "' and started empty");

    std::string freshProblem;
    if (OpenConnection(path, freshProblem)) return;
    fallBackToMemory("KeyValueStore: could not create a fresh database at '" + failedPath + "' (" + freshProblem + ")");
}

bool KeyValueStore::OpenConnection(const std::string& target, std::string& problem) {
    CloseConnection();
    lastFailure = OpenFailure::None;
    int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = ErrorText(db, rc);
        // A path that exists but cannot be opened as a file (a folder, say) is as
        // good as unreadable; anything else is left for a later run.
        lastFailure = (rc & 0xff) == SQLITE_CANTOPEN ? OpenFailure::Unreadable : Classify(rc);
        CloseConnection();
        return false;
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (!CheckAndPrepare(problem)) {
        CloseConnection();
        return false;
    }
    closed = false;
    return true;
}

bool KeyValueStore::CheckAndPrepare(std::string& problem) {
    auto fail = [&](OpenFailure kind, std::string why) {
        lastFailure = kind;
        problem = std::move(why);
        return false;
    };
    auto failRc = [&](int rc) { return fail(Classify(rc), ErrorText(db, rc)); };

    // Runs a fixed query and hands each row to the visitor; an error fails the check.
    auto query = [&](const char* sql, auto&& visit) -> int {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK) {
            int step = sqlite3_step(statement);
            if (step == SQLITE_ROW) {
                visit(statement);
                continue;
            }
            rc = step == SQLITE_DONE ? SQLITE_OK : step;
            break;
        }
        sqlite3_finalize(statement);
        return rc;
    };

    // The first read of a file that is not a database fails here with "file is not a database".
    std::string check;
    int rows = 0;
    if (int rc = query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
            ++rows;
            if (const unsigned char* t = sqlite3_column_text(s, 0)) check = reinterpret_cast<const char*>(t);
        });
        rc != SQLITE_OK) {
        return failRc(rc);
    }
    if (rows != 1 || check != "ok") return fail(OpenFailure::Unreadable, "integrity check failed: " + check);

    int objects = 0;
    if (int rc = query("SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
        rc != SQLITE_OK) {
        return failRc(rc);
    }
    int version = 0;
    if (int rc = query("PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
        rc != SQLITE_OK) {
        return failRc(rc);
    }
    // Exactly the two columns we write, keyed by the text key.
    bool keyColumn = false, valueColumn = false, otherColumn = false;
    if (int rc = query("PRAGMA table_info(kv)", [&](sqlite3_stmt* s) {
            const unsigned char* raw = sqlite3_column_text(s, 1);
            std::string name = raw ? reinterpret_cast<const char*>(raw) : "";
            int pk = sqlite3_column_int(s, 5);
            if (name == "key" && pk == 1) keyColumn = true;
            else if (name == "value" && pk == 0) valueColumn = true;
            else otherColumn = true;
        });
        rc != SQLITE_OK) {
        return failRc(rc);
    }

    bool hasTable = keyColumn || valueColumn || otherColumn;
    if (!hasTable) {
        if (objects != 0 || version != 0) return fail(OpenFailure::Unreadable, "not a key-value database");
        const char* createSql =
            "BEGIN;"
            "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA user_version = 1;"
            "COMMIT;";
        static_assert(SCHEMA_VERSION == 1, "the create statement writes the schema version");
        if (int rc = sqlite3_exec(db, createSql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            std::string why = ErrorText(db, rc);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(Classify(rc), "could not create the table: " + why);
        }
    } else if (!keyColumn || !valueColumn || otherColumn || version != SCHEMA_VERSION) {
        return fail(OpenFailure::Unreadable, "unexpected schema");
    }

    // Flushes are rare and precious: make each commit reach the disk.
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);

    struct Entry {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Entry statements[] = {
        {&selectStatement, "SELECT value FROM kv WHERE key = ?1"},
        {&upsertStatement, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&deleteStatement, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAllStatement, "DELETE FROM kv"},
        {&beginStatement, "BEGIN IMMEDIATE"},
        {&commitStatement, "COMMIT"},
        {&rollbackStatement, "ROLLBACK"},
    };
    for (const Entry& e : statements) {
        int rc = sqlite3_prepare_v3(db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.slot, nullptr);
        if (rc != SQLITE_OK) return failRc(rc);
    }

    if (sqlite3_db_readonly(db, "main") == 1 && !path.empty()) {
        Report("KeyValueStore: '" + path + "' is read-only; flushes will fail");
    }
    return true;
}

bool KeyValueStore::MoveAside(std::string& movedTo, std::string& problem) {
    for (int n = 1; n <= MAX_CORRUPT_COPIES; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        bool taken = PathExists(candidate);
        for (const char* suffix : SIDE_FILE_SUFFIXES) taken = taken || PathExists(candidate + suffix);
        if (taken) continue;

        std::error_code ec;
        std::filesystem::rename(path, candidate, ec);
        if (ec) {
            problem = ec.message();
            return false;
        }
        // A leftover journal would otherwise be played back into the fresh file.
        for (const char* suffix : SIDE_FILE_SUFFIXES) {
            if (!PathExists(path + suffix)) continue;
            std::filesystem::rename(path + suffix, candidate + suffix, ec);
            if (ec) {
                problem = "moved the database to '" + candidate + "' but not its '" + suffix + "' file: " + ec.message();
                return false;
            }
        }
        movedTo = candidate;
        return true;
    }
    problem = "no free name for the copy";
    return false;
}

void KeyValueStore::CloseConnection() {
    for (sqlite3_stmt** s : {&selectStatement, &upsertStatement, &deleteStatement, &deleteAllStatement,
                             &beginStatement, &commitStatement, &rollbackStatement}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) {
        // An open transaction here can only be a failed flush's leftover; never keep it.
        sqlite3_close(db);
        db = nullptr;
    }
}

void KeyValueStore::Close() {
    CloseConnection();
    pending.clear();
    clearAllPending = false;
    closed = true;
}

void KeyValueStore::Report(std::string_view message) const {
    if (onError) {
        onError(message);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

// --- values ----------------------------------------------------------------------

void KeyValueStore::SetPending(std::string_view key, std::optional<Value> value) {
    auto it = pending.find(key);
    if (it != pending.end()) {
        it->second = std::move(value);
    } else {
        pending.emplace(std::string(key), std::move(value));
    }
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    SetPending(key, Value(std::in_place_type<std::string>, value));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    SetPending(key, Value(std::in_place_type<int>, value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    // After DeleteAll nothing stored is visible, so a deletion need not be remembered.
    if (clearAllPending) {
        if (auto it = pending.find(key); it != pending.end()) pending.erase(it);
        return;
    }
    SetPending(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
    pending.clear();
    clearAllPending = true;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string text;
    if (Lookup(key, &text, nullptr) == StoredType::String) return text;
    return std::string(defaultValue);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    int number = 0;
    if (Lookup(key, nullptr, &number) == StoredType::Int) return number;
    return defaultValue;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Lookup(key, nullptr, nullptr) != StoredType::None;
}

KeyValueStore::StoredType KeyValueStore::Lookup(std::string_view key, std::string* text, int* number) const {
    if (auto it = pending.find(key); it != pending.end()) {
        if (!it->second) return StoredType::None;
        if (const auto* s = std::get_if<std::string>(&*it->second)) {
            if (text) *text = *s;
            return StoredType::String;
        }
        if (number) *number = std::get<int>(*it->second);
        return StoredType::Int;
    }
    if (clearAllPending) return StoredType::None;
    return ReadStored(key, text, number);
}

KeyValueStore::StoredType KeyValueStore::ReadStored(std::string_view key, std::string* text, int* number) const {
    if (!selectStatement) return StoredType::None;
    BindText(selectStatement, 1, key);
    StoredType type = StoredType::None;
    int rc = sqlite3_step(selectStatement);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(selectStatement, 0)) {
        case SQLITE_TEXT: {
            type = StoredType::String;
            if (text) {
                const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0));
                int size = sqlite3_column_bytes(selectStatement, 0);
                text->assign(data ? data : "", data ? static_cast<size_t>(size) : 0);
            }
            break;
        }
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(selectStatement, 0);
            // Wider numbers can only come from outside the game; they fit no int.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                type = StoredType::Other;
            } else {
                type = StoredType::Int;
                if (number) *number = static_cast<int>(v);
            }
            break;
        }
        default:
            type = StoredType::Other;
            break;
        }
    } else if (rc != SQLITE_DONE) {
        Report("KeyValueStore: could not read '" + std::string(key) + "': " + sqlite3_errmsg(db));
    }
    sqlite3_reset(selectStatement);  // releases the read lock between calls
    sqlite3_clear_bindings(selectStatement);
    return type;
}

// --- flushing ----------------------------------------------------------------------

bool KeyValueStore::Run(sqlite3_stmt* statement, std::string& problem) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) problem = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool KeyValueStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (!db) {
        Report(closed ? "KeyValueStore: flush after Close; changes kept pending"
                      : "KeyValueStore: no database to flush to; changes kept pending");
        return false;
    }

    std::string problem;
    bool ok = Run(beginStatement, problem);
    if (ok && clearAllPending) ok = Run(deleteAllStatement, problem);
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        const std::string& key = it->first;
        if (!it->second) {
            BindText(deleteStatement, 1, key);
            ok = Run(deleteStatement, problem);
            continue;
        }
        BindText(upsertStatement, 1, key);
        if (const auto* s = std::get_if<std::string>(&*it->second)) {
            BindText(upsertStatement, 2, *s);
        } else {
            sqlite3_bind_int64(upsertStatement, 2, std::get<int>(*it->second));
        }
        ok = Run(upsertStatement, problem);
    }
    if (ok) ok = Run(commitStatement, problem);

    if (!ok) {
        // SQLite may already have rolled back on a disk error; roll back whatever is left.
        if (!sqlite3_get_autocommit(db)) {
            std::string ignored;
            Run(rollbackStatement, ignored);
        }
        Report("KeyValueStore: flush" + (path.empty() ? std::string() : " to '" + path + "'") +
               " failed, changes kept pending: " + problem);
        return false;
    }
    pending.clear();
    clearAllPending = false;
    return true;
}

} // namespace Platform
