#include "platform/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/storage/StoreSalvage.h"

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

// The table the store keeps, exactly as SQLite records it in the schema.
constexpr const char* TABLE_SQL = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

/// Runs a fixed query and hands each row to visit; the SQLite result of the whole run.
template <class Visit>
int Query(sqlite3* db, const char* sql, Visit&& visit) {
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
}

/// The first few lines of a list, for one report line.
std::string Summary(const std::vector<std::string>& lines) {
    constexpr size_t SHOWN = 3;
    std::string out;
    for (size_t i = 0; i < lines.size() && i < SHOWN; ++i) out += (i ? "; " : "") + lines[i];
    if (lines.size() > SHOWN) out += "; and " + std::to_string(lines.size() - SHOWN) + " more";
    return out;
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
    case SQLITE_PROTOCOL:
        // A transient fault must not cost the player a good save.
        return OpenFailure::Unavailable;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        // A question of access, not of damage: whoever set the permissions can put them right.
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
        if (!OpenConnection(":memory:", false, problem))
            Report("KeyValueStore: could not open an in-memory store: " + problem);
        return;
    }

    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SettleInterruptedRepair();

    // A file that is there must hold the store: SQLite takes one shorter than a page for a new database.
    bool existed = PathExists(path);
    // Opening plays a hot journal back into the file; until the file proves sound, keep it as it was found.
    const bool keptAsFound = existed && KeepAsFound();
    if (OpenConnection(path, existed, problem)) {
        DropAsFound();
        return;
    }

    std::string failedPath = path;
    auto fallBackToMemory = [&](const std::string& why, const StoreSalvage* salvage = nullptr) {
        path.clear();
        std::string memoryProblem;
        if (!OpenConnection(":memory:", false, memoryProblem)) {
            Report(why + "; not even an in-memory store could be opened (" + memoryProblem + ")");
            return;
        }
        Report(why + "; running in memory, changes will not be saved");
        // What still read stays with the player for this run; the file is left for the next.
        if (salvage) {
            for (const StoreSalvage::Row& row : salvage->Rows()) {
                if (const auto* text = std::get_if<std::string>(&row.value)) SetString(row.key, *text);
                else if (const auto number = std::get<std::int64_t>(row.value); number >= INT_MIN && number <= INT_MAX)
                    SetInt(row.key, static_cast<int>(number));
            }
            Flush();
        }
    };

    if (lastFailure == OpenFailure::Unavailable || !existed) {
        DropAsFound();
        fallBackToMemory("KeyValueStore: could not open '" + failedPath + "' (" + problem + ")");
        return;
    }

    // Every entry that still reads goes into a fresh file, written whole before the damaged one is moved.
    const StoreSalvage salvage = StoreSalvage::Read(path, TABLE_SQL);
    std::string repairProblem;
    if (!salvage.Rows().empty() && !WriteRepaired(salvage, repairProblem)) {
        DropAsFound();
        fallBackToMemory("KeyValueStore: '" + failedPath + "' is unreadable (" + problem +
                         ") and no fresh store could be written beside it (" + repairProblem + ")", &salvage);
        return;
    }

    std::string movedTo;
    std::string moveProblem;
    if (!MoveAside(keptAsFound, !salvage.Rows().empty(), movedTo, moveProblem)) {
        DropAsFound();
        // Once the damaged file is gone from its place, the repaired one is what the next open puts there.
        if (movedTo.empty()) RemoveWithSideFiles(RepairedPath());
        fallBackToMemory("KeyValueStore: '" + failedPath + "' is unreadable (" + problem + ") and " +
                             (movedTo.empty() ? "could not be moved aside (" + moveProblem + ")" : moveProblem),
                         &salvage);
        return;
    }
    Report("KeyValueStore: '" + failedPath + "' is unreadable (" + problem + "); moved it to '" + movedTo + "' and " +
           SalvageSummary(salvage));

    std::string freshProblem;
    if (OpenConnection(path, false, freshProblem)) return;
    fallBackToMemory("KeyValueStore: could not create a fresh database at '" + failedPath + "' (" + freshProblem + ")",
                     &salvage);
}

std::string KeyValueStore::SalvageSummary(const StoreSalvage& salvage) {
    auto count = [](size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    const size_t saved = salvage.Rows().size();
    std::string lost = count(salvage.Lost(), "key") + " lost";
    if (salvage.UnreadablePages() > 0) lost += ", and whatever its " + count(salvage.UnreadablePages(), "unreadable page") + " held";
    if (saved > 0) return "carried the " + count(saved, "key") + " that still read into a fresh store; " + lost;
    if (salvage.Lost() == 0 && salvage.UnreadablePages() == 0) return "started empty";
    return "started empty: " + lost;
}

// --- repairing a damaged file ---------------------------------------------------------------------

std::string KeyValueStore::AsFoundPath() const { return path + ".found"; }
std::string KeyValueStore::RepairedPath() const { return path + ".repaired"; }

bool KeyValueStore::KeepAsFound() {
    // Only a journal with content can be played back; without one the file stays as it is.
    std::error_code ec;
    const std::string journal = path + "-journal";
    if (!PathExists(journal) || std::filesystem::file_size(journal, ec) == 0 || ec) return false;
    RemoveWithSideFiles(AsFoundPath());
    std::filesystem::copy_file(path, AsFoundPath(), ec);
    if (!ec) std::filesystem::copy_file(journal, AsFoundPath() + "-journal", ec);
    if (ec) {
        // Without room for the copy the file is opened anyway: refusing would keep the player out.
        RemoveWithSideFiles(AsFoundPath());
        return false;
    }
    return true;
}

void KeyValueStore::DropAsFound() { RemoveWithSideFiles(AsFoundPath()); }

void KeyValueStore::SettleInterruptedRepair() {
    // A copy kept by an open that was cut short: the file itself is still where it was.
    RemoveWithSideFiles(AsFoundPath());
    const std::string repaired = RepairedPath();
    if (!PathExists(repaired)) return;
    // Cut short after the damaged file was moved aside and before the repaired one took its place.
    if (!PathExists(path) && !PathExists(repaired + "-journal")) {
        std::error_code ec;
        std::filesystem::rename(repaired, path, ec);
        if (!ec) return;
    }
    RemoveWithSideFiles(repaired);
}

void KeyValueStore::RemoveWithSideFiles(const std::string& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    for (const char* suffix : SIDE_FILE_SUFFIXES) std::filesystem::remove(file + suffix, ec);
}

bool KeyValueStore::WriteRepaired(const StoreSalvage& salvage, std::string& problem) {
    const std::string target = RepairedPath();
    RemoveWithSideFiles(target);
    sqlite3* out = nullptr;
    sqlite3_stmt* insert = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::string createSql = std::string("PRAGMA synchronous = FULL;BEGIN;") + TABLE_SQL + ";PRAGMA user_version = " +
                                  std::to_string(SCHEMA_VERSION) + ";";
    if (rc == SQLITE_OK) rc = sqlite3_exec(out, createSql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(out, "INSERT INTO kv(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
    for (auto row = salvage.Rows().begin(); rc == SQLITE_OK && row != salvage.Rows().end(); ++row) {
        BindText(insert, 1, row->key);
        if (const auto* text = std::get_if<std::string>(&row->value)) BindText(insert, 2, *text);
        else sqlite3_bind_int64(insert, 2, std::get<std::int64_t>(row->value));
        rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(out);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (rc == SQLITE_OK) rc = sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) problem = out ? sqlite3_errmsg(out) : sqlite3_errstr(rc);
    sqlite3_close(out);
    if (rc != SQLITE_OK) RemoveWithSideFiles(target);
    return rc == SQLITE_OK;
}

bool KeyValueStore::OpenConnection(const std::string& target, bool mustHoldStore, std::string& problem) {
    CloseConnection();
    lastFailure = OpenFailure::None;
    int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Extended codes tell a read-only folder or an unfinished write from a read-only file.
    if (db) sqlite3_extended_result_codes(db, 1);
    if (rc != SQLITE_OK) {
        if (db) rc = sqlite3_extended_errcode(db);
        Fail(ClassifyOpenError(rc), Explain(rc), problem);
        CloseConnection();
        return false;
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (!CheckAndPrepare(mustHoldStore, problem)) {
        CloseConnection();
        return false;
    }
    closed = false;
    return true;
}

bool KeyValueStore::CheckAndPrepare(bool mustHoldStore, std::string& problem) {
    if (!CheckIntegrity(problem) || !CheckSchema(mustHoldStore, problem)) {
        // Someone made the file read-only, or it is not ours to change: leave it where it is, damaged or not.
        if (lastFailure == OpenFailure::Unreadable && sqlite3_db_readonly(db, "main") == 1) {
            lastFailure = OpenFailure::Unavailable;
            problem += "; the file is read-only, so it is left as it is";
        }
        return false;
    }
    if (!PrepareStatements(problem)) return false;
    ReportAccess();
    return true;
}

bool KeyValueStore::CheckIntegrity(std::string& problem) {
    // The full check: the quick one does not see keys out of order, which then read as absent.
    // The first read of a file that is not a database fails here with "file is not a database".
    std::vector<std::string> findings;
    if (int rc = Query(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) { findings.push_back(ColumnText(s, 0)); });
        rc != SQLITE_OK) {
        return Fail(Classify(rc), Explain(rc), problem);
    }
    if (findings.size() == 1 && findings[0] == "ok") return true;
    return Fail(OpenFailure::Unreadable, "integrity check failed: " + Summary(findings), problem);
}

bool KeyValueStore::CheckSchema(bool mustHoldStore, std::string& problem) {
    std::vector<std::array<std::string, 4>> objects;  // type, name, table, SQL of each schema entry
    int version = 0;
    int rc = Query(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", [&](sqlite3_stmt* s) {
        objects.push_back({ColumnText(s, 0), ColumnText(s, 1), ColumnText(s, 2), ColumnText(s, 3)});
    });
    if (rc == SQLITE_OK) rc = Query(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_OK) return Fail(Classify(rc), Explain(rc), problem);

    if (objects.empty() && version == 0) {
        // A first start cut short before its table was committed leaves an empty file: a new player, not damage.
        std::error_code ec;
        const bool emptyFile = !path.empty() && std::filesystem::file_size(path, ec) == 0 && !ec;
        if (mustHoldStore && !emptyFile) return Fail(OpenFailure::Unreadable, "it holds no key-value data", problem);
        return CreateSchema(problem);
    }
    // Exactly the one table we create and nothing else: an extra index would answer reads from its own copy.
    const std::array<std::string, 4> expected = {"table", "kv", "kv", TABLE_SQL};
    if (objects.size() != 1 || objects[0] != expected || version != SCHEMA_VERSION)
        return Fail(OpenFailure::Unreadable, "unexpected schema", problem);
    return true;
}

bool KeyValueStore::CreateSchema(std::string& problem) {
    static_assert(SCHEMA_VERSION == 1, "the create statement writes the schema version");
    const std::string createSql = std::string("BEGIN;") + TABLE_SQL + ";PRAGMA user_version = 1;COMMIT;";
    if (int rc = sqlite3_exec(db, createSql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        std::string why = Explain(rc);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return Fail(Classify(rc), "could not create the table: " + why, problem);
    }
    return true;
}

bool KeyValueStore::PrepareStatements(std::string& problem) {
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
        {&keysStatement, "SELECT key FROM kv ORDER BY key"},
        {&beginStatement, "BEGIN IMMEDIATE"},
        {&commitStatement, "COMMIT"},
        {&rollbackStatement, "ROLLBACK"},
    };
    for (const Entry& e : statements) {
        int rc = sqlite3_prepare_v3(db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.slot, nullptr);
        if (rc != SQLITE_OK) return Fail(Classify(rc), Explain(rc), problem);
    }
    return true;
}

void KeyValueStore::ReportAccess() const {
    if (path.empty()) return;
    if (sqlite3_db_readonly(db, "main") == 1) {
        Report("KeyValueStore: '" + path + "' " + (Writable(path) ? "is marked read-only in its header" : "is read-only") +
               "; flushes will fail");
    } else if (!Writable(Folder())) {
        Report("KeyValueStore: the folder '" + Folder() + "' of '" + path + "' is read-only; flushes will fail");
    }
}

bool KeyValueStore::Fail(OpenFailure kind, std::string why, std::string& problem) {
    lastFailure = kind;
    problem = std::move(why);
    return false;
}

KeyValueStore::OpenFailure KeyValueStore::ClassifyOpenError(int rc) const {
    // A folder where the file should be is as good as unreadable; any other refusal is left for a later run.
    if ((rc & 0xff) == SQLITE_CANTOPEN && db && sqlite3_system_errno(db) == EISDIR) return OpenFailure::Unreadable;
    return Classify(rc);
}

std::string KeyValueStore::Explain(int rc) const {
    // SQLite says "attempt to write a readonly database" for all of these; the player needs to know which.
    switch (rc) {
    case SQLITE_READONLY_DIRECTORY:
        return "its folder '" + Folder() + "' is read-only";
    case SQLITE_READONLY_ROLLBACK:
        return "the file is read-only and its journal holds an unfinished write that cannot be rolled back";
    default:
        break;
    }
    switch (rc & 0xff) {
    case SQLITE_READONLY:
        // A writable file SQLite will not write to says so in its header: damaged, or not a file of ours.
        return !path.empty() && Writable(path) ? "the file is marked read-only in its header" : "the file is read-only";
    case SQLITE_PERM:
        return "permission denied";
    case SQLITE_CANTOPEN: {
        const int error = db ? sqlite3_system_errno(db) : 0;
        if (error == EACCES || error == EPERM) return "permission denied";
        if (error == EROFS) return "the file system is read-only";
        if (!path.empty() && !PathExists(path) && !Writable(Folder())) return "its folder '" + Folder() + "' is read-only";
        break;
    }
    default:
        break;
    }
    return ErrorText(db, rc);
}

std::string KeyValueStore::Folder() const {
    auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool KeyValueStore::Writable(const std::string& file) {
    // Asked through SQLite's file layer, which is what writes the file and creates the journal beside it.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    int writable = 1;
    if (!vfs || vfs->xAccess(vfs, file.c_str(), SQLITE_ACCESS_READWRITE, &writable) != SQLITE_OK) return true;
    return writable != 0;
}

bool KeyValueStore::MoveAside(bool keptAsFound, bool repaired, std::string& movedTo, std::string& problem) {
    for (int n = 1; n <= MAX_CORRUPT_COPIES; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        bool taken = PathExists(candidate);
        for (const char* suffix : SIDE_FILE_SUFFIXES) taken = taken || PathExists(candidate + suffix);
        if (taken) continue;

        // The copy is the file as found: with a journal, the one kept before SQLite played it back.
        const std::string source = keptAsFound ? AsFoundPath() : path;
        std::error_code ec;
        for (const char* suffix : SIDE_FILE_SUFFIXES) {
            if (!PathExists(source + suffix)) continue;
            std::filesystem::rename(source + suffix, candidate + suffix, ec);
            if (ec) {
                problem = "could not move its '" + std::string(suffix) + "' file to '" + candidate + suffix + "': " + ec.message();
                return false;
            }
        }
        std::filesystem::rename(source, candidate, ec);
        if (ec) {
            problem = ec.message();
            return false;
        }
        movedTo = candidate;
        // What SQLite made of the file is no one's data: the copy holds it. A leftover journal would
        // otherwise be played back into the fresh file.
        if (keptAsFound) {
            for (const char* suffix : SIDE_FILE_SUFFIXES) std::filesystem::remove(path + suffix, ec);
            if (!repaired) std::filesystem::remove(path, ec);
        }
        if (!repaired) return true;
        std::filesystem::rename(RepairedPath(), path, ec);
        if (ec) {
            // Put in place by the next open (see SettleInterruptedRepair), unless the damaged file still stands there.
            problem = "moved the file to '" + candidate + "' but could not put the repaired store in its place: " + ec.message();
            return false;
        }
        return true;
    }
    problem = "no free name for the copy";
    return false;
}

void KeyValueStore::CloseConnection() {
    for (sqlite3_stmt** s : {&selectStatement, &upsertStatement, &deleteStatement, &deleteAllStatement,
                             &keysStatement, &beginStatement, &commitStatement, &rollbackStatement}) {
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
        Report("KeyValueStore: could not read '" + std::string(key) + "': " + Explain(rc));
    }
    sqlite3_reset(selectStatement);  // releases the read lock between calls
    sqlite3_clear_bindings(selectStatement);
    return type;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    if (!clearAllPending && keysStatement) {
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(keysStatement)) == SQLITE_ROW) {
            std::string key = ColumnText(keysStatement, 0);
            if (!pending.contains(key)) keys.push_back(std::move(key));
        }
        if (rc != SQLITE_DONE) Report("KeyValueStore: could not list the keys: " + Explain(rc));
        sqlite3_reset(keysStatement);
    }
    for (const auto& [key, value] : pending) {
        if (value) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// --- flushing ----------------------------------------------------------------------

bool KeyValueStore::Run(sqlite3_stmt* statement, std::string& problem) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) problem = Explain(rc);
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
