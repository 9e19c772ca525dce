#include "platform/storage/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace Platform {

namespace {

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

struct Statement {
    sqlite3_stmt* statement = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    explicit operator bool() const { return statement != nullptr; }
};

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data && size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string();
}

/// The value of a row when it is one the store writes: a text or an integer.
std::optional<StoreSalvage::Value> StoreValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        return StoreSalvage::Value(std::in_place_type<std::string>, text ? text : "", text ? static_cast<size_t>(size) : 0);
    }
    case SQLITE_INTEGER: return StoreSalvage::Value(std::in_place_type<std::int64_t>, sqlite3_column_int64(statement, column));
    default: return std::nullopt;
    }
}

// Every entry seen, by key: its value, or none when it holds no store type.
using Found = std::map<std::string, std::optional<StoreSalvage::Value>>;

/// Reads rows in the order of the query until its end or the first damaged page.
void Scan(sqlite3* db, const char* sql, Found& found) {
    Statement scan(db, sql);
    if (!scan) return;
    while (sqlite3_step(scan.statement) == SQLITE_ROW) found.emplace(ColumnBytes(scan.statement, 0), StoreValue(scan.statement, 1));
}

/// Collects keys in the order of the query until its end or the first damaged page; a key reads
/// even where its value, spilled onto overflow pages, does not.
void ScanKeys(sqlite3* db, const char* sql, std::set<std::string>& keys) {
    Statement scan(db, sql);
    if (!scan) return;
    while (sqlite3_step(scan.statement) == SQLITE_ROW) keys.insert(ColumnBytes(scan.statement, 0));
}

/// Whether the schema holds the table as the store creates it, and nothing built on it.
bool HoldsStoreTable(sqlite3* db, std::string_view tableSql) {
    Statement schema(db, "SELECT type, name, tbl_name, sql FROM sqlite_master");
    if (!schema) return false;
    bool table = false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(schema.statement)) == SQLITE_ROW) {
        const std::string type = ColumnBytes(schema.statement, 0), name = ColumnBytes(schema.statement, 1);
        const std::string owner = ColumnBytes(schema.statement, 2), sql = ColumnBytes(schema.statement, 3);
        if (type == "table" && name == "kv") table = sql == tableSql;
        else if (owner == "kv") return false;  // an index would answer reads from its own copy
    }
    return rc == SQLITE_DONE && table;
}

// --- the table's pages, read straight from the file ---------------------------------------------

struct TablePages {
    std::vector<std::int64_t> intact;
    size_t entries = 0;         // cells of the intact pages: each one entry of the table
    size_t corrupted = 0;
};

/// The pages of the table as SQLite's own walk of it finds them.
TablePages PagesOf(sqlite3* db) {
    TablePages pages;
    Statement walk(db, "SELECT pageno, pagetype, ncell FROM dbstat WHERE name = 'kv'");
    if (!walk) return pages;
    while (sqlite3_step(walk.statement) == SQLITE_ROW) {
        const std::string type = ColumnBytes(walk.statement, 1);
        if (type == "corrupted") {
            ++pages.corrupted;
        } else if (type == "internal" || type == "leaf") {
            pages.intact.push_back(sqlite3_column_int64(walk.statement, 0));
            pages.entries += static_cast<size_t>(std::max<sqlite3_int64>(0, sqlite3_column_int64(walk.statement, 2)));
        }
    }
    return pages;  // as far as the walk got: a page it cannot pass may end it
}

/// A variable-length integer of the file format at pos, moving pos past it; none past end.
std::optional<std::uint64_t> Varint(const std::string& bytes, size_t& pos, size_t end) {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (pos >= end) return std::nullopt;
        const auto byte = static_cast<unsigned char>(bytes[pos++]);
        if (i == 8) return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return value;
    }
    return value;
}

unsigned Read16(const std::string& bytes, size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

/// How much of a payload of that size an index page keeps in the cell itself.
std::uint64_t LocalPayload(std::uint64_t payload, std::uint64_t usable) {
    const std::uint64_t maxLocal = (usable - 12) * 64 / 255 - 23;
    const std::uint64_t minLocal = (usable - 12) * 32 / 255 - 23;
    if (payload <= maxLocal) return payload;
    const std::uint64_t kept = minLocal + (payload - minLocal) % (usable - 4);
    return kept <= maxLocal ? kept : minLocal;
}

/// The text keys of the cells of one index page, where the cell holds the whole key.
void KeysOnPage(const std::string& page, size_t header, size_t usable, std::set<std::string>& keys) {
    if (header + 12 > usable) return;
    const auto type = static_cast<unsigned char>(page[header]);
    if (type != 0x02 && type != 0x0a) return;
    const bool interior = type == 0x02;
    const size_t pointers = header + (interior ? 12 : 8);
    const unsigned cells = Read16(page, header + 3);
    for (unsigned i = 0; i < cells && pointers + 2 * i + 2 <= usable; ++i) {
        size_t pos = Read16(page, pointers + 2 * i) + (interior ? 4 : 0);
        const auto payload = Varint(page, pos, usable);
        if (!payload) continue;
        const std::uint64_t local = std::min(*payload, LocalPayload(*payload, usable));
        if (local > usable - pos) continue;
        const size_t end = pos + static_cast<size_t>(local);
        const size_t start = pos;
        const auto headerSize = Varint(page, pos, end);
        const auto keyType = Varint(page, pos, end);
        if (!headerSize || !keyType || *keyType < 13 || *keyType % 2 == 0) continue;  // a text key only
        const std::uint64_t length = (*keyType - 13) / 2;
        if (*headerSize > end - start || length > end - start - *headerSize) continue;
        keys.insert(page.substr(start + static_cast<size_t>(*headerSize), static_cast<size_t>(length)));
    }
}

/// The keys the intact pages of the table name.
std::set<std::string> KeysOf(const std::string& path, sqlite3* db, const TablePages& pages) {
    std::set<std::string> keys;
    sqlite3_int64 pageSize = 0;
    if (Statement size(db, "PRAGMA page_size"); size && sqlite3_step(size.statement) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(size.statement, 0);
    std::ifstream file(path, std::ios::binary);
    char reserved = 0;
    if (pageSize < 512 || pageSize > 65536 || !file.seekg(20) || !file.get(reserved)) return keys;
    const size_t usable = static_cast<size_t>(pageSize) - static_cast<unsigned char>(reserved);
    if (usable < 480) return keys;
    std::string page(static_cast<size_t>(pageSize), '\0');
    for (const std::int64_t number : pages.intact) {
        if (number < 1) continue;
        file.clear();
        if (!file.seekg((number - 1) * pageSize) || !file.read(page.data(), pageSize)) continue;
        KeysOnPage(page, number == 1 ? 100 : 0, usable, keys);
    }
    return keys;
}

} // namespace

StoreSalvage StoreSalvage::Read(const std::string& path, std::string_view tableSql) {
    StoreSalvage salvage;
    Connection connection;
    if (sqlite3_open_v2(path.c_str(), &connection.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return salvage;
    sqlite3* db = connection.db;
    if (!HoldsStoreTable(db, tableSql)) return salvage;

    // A scan stops at the first page it cannot read; from the other end it reaches the entries past it.
    Found found;
    Scan(db, "SELECT key, value FROM kv", found);
    Scan(db, "SELECT key, value FROM kv ORDER BY key DESC", found);

    // Between two damaged pages a scan sees nothing, yet a key named on an intact page may still be looked up.
    const TablePages pages = PagesOf(db);
    std::set<std::string> named = KeysOf(path, db, pages);
    ScanKeys(db, "SELECT key FROM kv", named);
    ScanKeys(db, "SELECT key FROM kv ORDER BY key DESC", named);
    size_t unread = 0;  // keys the file names that no lookup could read
    if (Statement lookup(db, "SELECT value FROM kv WHERE key = ?1"); lookup) {
        for (const std::string& key : named) {
            if (found.contains(key)) continue;
            sqlite3_bind_text64(lookup.statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (sqlite3_step(lookup.statement) == SQLITE_ROW) found.emplace(key, StoreValue(lookup.statement, 0));
            else ++unread;
            sqlite3_reset(lookup.statement);
            sqlite3_clear_bindings(lookup.statement);
        }
    }

    size_t unusable = 0;
    for (auto& [key, value] : found) {
        if (value) salvage.rows.push_back({key, std::move(*value)});
        else ++unusable;
    }
    // The intact pages' cells count the entries, where the walk got through; each named key that did not read counts too.
    const size_t uncounted = pages.entries > salvage.rows.size() ? pages.entries - salvage.rows.size() : 0;
    salvage.lost = std::max(uncounted, unusable + unread);
    salvage.unreadablePages = pages.corrupted;
    return salvage;
}

} // namespace Platform
