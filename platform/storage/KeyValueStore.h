#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class StoreSalvage;

/// The device's persistent key-value store: string and integer values by text
/// key, backed by one SQLite database file.
///
/// Durability: writes are held in memory until Flush(), which commits all of
/// them as one transaction. Flushed values survive a crash and a restart;
/// anything written since the last flush may be lost. Destroying the store or
/// calling Close() without Flush() deliberately drops the unflushed writes,
/// exactly as a crash would: whoever owns the store flushes it on an orderly
/// shutdown. Reads always see the pending writes.
///
/// Every way stored data is found unusable is reported through onError. A file
/// that is not an SQLite database, holds none of our data (SQLite reads a file
/// shorter than a page as a new database) or fails the full integrity check or
/// the exact schema match on open is renamed to "<path>.corrupt-<n>" (the first
/// free n; never deleted) and replaced by a fresh file holding every entry of it
/// that still reads; the report says how many were carried and lost. With an
/// unfinished flush's journal beside it, the copy is the file as found, before
/// the journal was played back, and the journal goes with it. An empty file is
/// what a first start killed before its first commit leaves: a new player, not
/// damage, so it opens without a report. A file the
/// process may not open, or may not roll back because it is read-only, is never
/// moved or written: the store runs in memory and says why. A read-only file, or
/// one in a read-only folder, opens for reading and says that flushes will fail.
///
/// Reading a key that holds the other type answers the default. Keys and values
/// are arbitrary bytes; they only ever reach SQL as bound parameters.
class KeyValueStore {
public:
    using ErrorCallback = std::function<void(std::string_view)>;

    /// An in-memory store (nothing reaches a file).
    explicit KeyValueStore(ErrorCallback onError = {});
    /// Opens or creates the database at path; an empty path keeps the store in memory.
    explicit KeyValueStore(std::string path, ErrorCallback onError = {});
    /// Drops unflushed writes (see the class comment).
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The usual database file inside a data folder: "<dataDir>/prefs.db".
    static std::string PathInDataDir(std::string_view dataDir);

    void SetString(std::string_view key, std::string_view value);
    /// The stored string, or defaultValue when absent or holding an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    /// The stored integer, or defaultValue when absent or holding a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// True when the key holds a value of either type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Every key holding a value, pending writes included, in byte order.
    std::vector<std::string> Keys() const;
    void DeleteAll();

    /// Commits every pending write as one transaction. On failure the error is
    /// reported, nothing is written and the writes stay pending for a later try.
    bool Flush();
    /// Releases the database without writing pending changes; the store reads as
    /// empty afterwards and further flushes fail.
    void Close();

    /// The file the store writes to; empty when it runs in memory.
    const std::string& Path() const { return path; }
    bool IsInMemory() const { return path.empty(); }
    bool IsOpen() const { return db != nullptr; }
    bool HasPendingChanges() const { return clearAllPending || !pending.empty(); }

private:
    using Value = std::variant<std::string, int>;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // A disengaged value marks a pending deletion.
    using PendingMap = std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>>;

    enum class StoredType { None, String, Int, Other };
    // What went wrong while opening, and so what to do with the file.
    enum class OpenFailure {
        None,
        Unreadable,   // not a database, damaged, or not our schema: move it aside
        Unavailable,  // locked, out of memory, disk trouble, no permission: leave the file alone
    };
    static OpenFailure Classify(int rc);
    OpenFailure ClassifyOpenError(int rc) const;

    void Open();
    /// mustHoldStore: the file was there before, so a database without our table is data lost.
    bool OpenConnection(const std::string& target, bool mustHoldStore, std::string& problem);
    bool CheckAndPrepare(bool mustHoldStore, std::string& problem);
    bool CheckIntegrity(std::string& problem);
    bool CheckSchema(bool mustHoldStore, std::string& problem);
    bool CreateSchema(std::string& problem);
    bool PrepareStatements(std::string& problem);
    /// Says so when the store opened but flushes cannot succeed.
    void ReportAccess() const;
    /// Notes the failure for Open and answers false.
    bool Fail(OpenFailure kind, std::string why, std::string& problem);
    /// What an SQLite result means for this file, in the player's terms.
    std::string Explain(int rc) const;
    std::string Folder() const;
    /// Whether the process may write the file or folder.
    static bool Writable(const std::string& file);
    /// Moves the damaged file (or, keptAsFound, its copy as found) with its side files to the first
    /// free "<path>.corrupt-<n>"; with repaired, the repaired store then takes its place.
    bool MoveAside(bool keptAsFound, bool repaired, std::string& movedTo, std::string& problem);
    std::string AsFoundPath() const;
    std::string RepairedPath() const;
    /// Copies the file and its journal as found when a journal waits to be played back; false when none does.
    bool KeepAsFound();
    void DropAsFound();
    /// Finishes or drops what an open that was cut short left beside the file.
    void SettleInterruptedRepair();
    /// Writes what still read into a fresh store at RepairedPath(), committed.
    bool WriteRepaired(const StoreSalvage& salvage, std::string& problem);
    static void RemoveWithSideFiles(const std::string& file);
    /// The end of the report of a damaged file: what was saved and what lost.
    static std::string SalvageSummary(const StoreSalvage& salvage);
    void CloseConnection();
    void Report(std::string_view message) const;

    /// Where a key's current value lives: pending first, then the database.
    /// Fills text/number only for the type it answers.
    StoredType Lookup(std::string_view key, std::string* text, int* number) const;
    StoredType ReadStored(std::string_view key, std::string* text, int* number) const;
    void SetPending(std::string_view key, std::optional<Value> value);
    bool Run(sqlite3_stmt* statement, std::string& problem);

    std::string path;
    ErrorCallback onError;
    sqlite3* db = nullptr;
    bool closed = false;
    OpenFailure lastFailure = OpenFailure::None;  // of the latest OpenConnection

    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    sqlite3_stmt* keysStatement = nullptr;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;

    PendingMap pending;
    bool clearAllPending = false;  // DeleteAll since the last flush
};

} // namespace Platform
