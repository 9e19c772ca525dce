#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

/// What still reads out of a damaged key-value store file: every entry of its
/// table that SQLite can read whole, found by scanning the table from both ends
/// and by looking up every key that the table's intact pages name. Reads the
/// file only (opened read-only); knows nothing of what the store does with it.
class StoreSalvage {
public:
    using Value = std::variant<std::string, std::int64_t>;
    struct Row {
        std::string key;
        Value value;
    };

    /// Reads the table "kv" of the file, when the file's schema holds exactly that
    /// table as created by tableSql (with no index of its own); otherwise nothing.
    static StoreSalvage Read(const std::string& path, std::string_view tableSql);

    /// The entries that read, in key order.
    const std::vector<Row>& Rows() const { return rows; }
    /// Entries the table's intact pages hold that did not read (or hold a value of no store type).
    size_t Lost() const { return lost; }
    /// Pages of the table too damaged to say how many entries they held.
    size_t UnreadablePages() const { return unreadablePages; }

private:
    std::vector<Row> rows;
    size_t lost = 0;
    size_t unreadablePages = 0;
};

} // namespace Platform
