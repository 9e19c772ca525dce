#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Platform::KeyValueStore;

namespace {

// Reads to the end in binary mode, so NUL and newline bytes come through unchanged. A file that
// cannot be opened yields an empty string rather than an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter content leaves no tail of the old one. It touches this one file
// only: a journal lying beside it stays as it is.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds a database with raw SQL, to stand for files the game did not write.
void MakeSqliteFile(const fs::path& file, const char* sql) {
    // sqlite3_open creates a missing file and opens an existing one, so the same helper builds
    // foreign databases and alters a store that was already written. A failed ASSERT returns from
    // this helper alone, and the calling test runs on with the failure recorded.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Holds what a test shares between its stores: the directory, the path they open and the lines
// they report. Nothing is opened in SetUp, so a test can first prepare the file that its store
// will find.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names of parameterised tests contain slashes, which would turn into nested folders.
        // "Files/KeyValueStoreBadFileTest" with a test ending in "/Text" becomes one flat name
        // with dashes in their place.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        // The process id keeps test processes running side by side apart, the test name keeps the
        // tests of one process apart. Removing the folder first clears what an earlier process
        // with the same id may have left.
        dir = fs::temp_directory_path() / ("morv-kv-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Reads path at the time of the call, so a test may change it beforehand. The callback holds a
    // pointer to the fixture and appends to errors, which keeps growing over several opens until a
    // test clears it.
    std::unique_ptr<KeyValueStore> Open() {
        return std::make_unique<KeyValueStore>(path, [this](std::string_view line) { errors.emplace_back(line); });
    }

    fs::path dir;
    std::string path;
    std::vector<std::string> errors;
};

// --- durability ------------------------------------------------------------------

TEST_F(KeyValueStoreTest, FlushedValuesSurviveReopening) {
    // Zero, a negative number and both ends of the int range. None of them is 7, the default used
    // when reading back, so a lost key cannot pass for a stored number.
    const int numbers[] = {0, -1, 42, INT_MAX, INT_MIN};
    {
        auto store = Open();
        store->SetString("UserData", R"({"version":"1.0","player":{"level":3}})");
        store->SetString("empty", "");
        for (int n : numbers) store->SetInt("n" + std::to_string(n), n);
        ASSERT_TRUE(store->Flush());
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("UserData"), R"({"version":"1.0","player":{"level":3}})");
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty text is a stored value, not an absence: the default must not replace it.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    for (int n : numbers) EXPECT_EQ(store->GetInt("n" + std::to_string(n), 7), n) << n;
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, UnflushedWritesAreGoneAfterReopening) {
    // Destruction and Close both stand for a crash: nothing since the last flush is kept.
    const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<KeyValueStore>&)>>> endings = {
        {"destroyed", [](std::unique_ptr<KeyValueStore>& s) { s.reset(); }},
        {"closed", [](std::unique_ptr<KeyValueStore>& s) { s->Close(); }},
    };
    // Both endings run through the same steps. Removing the file at the top gives the second one a
    // fresh start instead of the first one's leftovers.
    for (const auto& [how, end] : endings) {
        SCOPED_TRACE(how);
        fs::remove(path);
        {
            auto store = Open();
            store->SetString("kept", "old");
            store->SetInt("deleted", 1);
            ASSERT_TRUE(store->Flush());

            // One unflushed change of each kind, an overwrite, an insertion and a deletion, so
            // that the reopened store must have undone all three.
            store->SetString("kept", "new");
            store->SetString("added", "x");
            store->DeleteKey("deleted");
            EXPECT_EQ(store->GetString("kept"), "new");  // reads see pending writes
            end(store);
        }
        auto store = Open();
        EXPECT_EQ(store->GetString("kept"), "old");
        EXPECT_FALSE(store->HasKey("added"));
        EXPECT_EQ(store->GetInt("deleted"), 1);

        // DeleteAll is pending like any other change: it hides the keys at once, but without a
        // flush the next open finds "old" again.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("kept"));
        end(store);
        store = Open();
        EXPECT_EQ(store->GetString("kept"), "old");
    }
    EXPECT_TRUE(errors.empty());
}

// --- deletion in pending and flushed states -------------------------------------------

struct DeleteCase {
    // Becomes the last part of the test's name, so it must be unique within the list and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(KeyValueStore&)> steps;  // run on a store holding flushed "other" = "o"
    bool hasKey;                                // of "k"
    std::string value;                          // of "k" when present
    bool hasOther;
};

// Joins the directory fixture with a parameter, so that a case runs as a test of its own with its
// own folder.
class KeyValueStoreDeleteTest : public KeyValueStoreTest, public ::testing::WithParamInterface<DeleteCase> {};

// Asks the same three questions while the changes are pending, after the flush and in a new store.
// The answers must not depend on whether a change is still held back or already in the file.
TEST_P(KeyValueStoreDeleteTest, HasKeyAndValueAgreeBeforeAndAfterFlushAndReopen) {
    const DeleteCase& c = GetParam();
    // The default "absent" is not the value of any case, so HasKey and GetString are checked
    // against each other: a key reported missing must also read as the default.
    auto check = [&](KeyValueStore& store, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(store.HasKey("k"), c.hasKey);
        EXPECT_EQ(store.GetString("k", "absent"), c.hasKey ? c.value : "absent");
        EXPECT_EQ(store.HasKey("other"), c.hasOther);
    };
    {
        auto store = Open();
        // Flushed before the steps run, so "other" lies in the file and only a DeleteAll among the
        // steps can take it away.
        store->SetString("other", "o");
        ASSERT_TRUE(store->Flush());
        c.steps(*store);
        check(*store, "pending");
        ASSERT_TRUE(store->Flush());
        EXPECT_FALSE(store->HasPendingChanges());
        check(*store, "flushed");
    }
    auto store = Open();
    check(*store, "reopened");
    EXPECT_TRUE(errors.empty());
}

// Keeps the pointer, not a copy of the text, and runs long after this call returned. Pass string
// literals, which live as long as the program.
auto SetK(const char* v) {
    return [v](KeyValueStore& s) { s.SetString("k", v); };
}
// ASSERT_TRUE needs a function that returns void, which this lambda is. On failure it leaves the
// lambda only, so later steps of a Then still run.
auto FlushStore() {
    return [](KeyValueStore& s) { ASSERT_TRUE(s.Flush()); };
}
// Runs the steps in the order given. The list is captured by value because the cases are stored at
// start-up and run after this function has returned.
auto Then(std::vector<std::function<void(KeyValueStore&)>> steps) {
    return [steps](KeyValueStore& s) {
        for (const auto& step : steps) step(s);
    };
}
auto DeleteK() {
    return [](KeyValueStore& s) { s.DeleteKey("k"); };
}
auto DeleteEverything() {
    return [](KeyValueStore& s) { s.DeleteAll(); };
}

// The final lambda turns the case name into the test name. In DeleteAllThenDeleteThenSet,
// DeleteAll takes "other" away, "k" is set to "w", deleted and set to "x". So "k" must read "x"
// and "other" must be missing, in all three states.
INSTANTIATE_TEST_SUITE_P(
    States, KeyValueStoreDeleteTest,
    ::testing::Values(
        DeleteCase{"SetPending", SetK("v"), true, "v", true},
        DeleteCase{"DeleteAbsent", DeleteK(), false, "", true},
        DeleteCase{"SetThenDeletePending", Then({SetK("v"), DeleteK()}), false, "", true},
        DeleteCase{"DeleteFlushedPending", Then({SetK("v"), FlushStore(), DeleteK()}), false, "", true},
        DeleteCase{"DeleteFlushedThenSetAgain", Then({SetK("v"), FlushStore(), DeleteK(), SetK("w")}), true, "w", true},
        DeleteCase{"DeleteFlushedAndFlush", Then({SetK("v"), FlushStore(), DeleteK(), FlushStore()}), false, "", true},
        DeleteCase{"DeleteAllPending", Then({SetK("v"), DeleteEverything()}), false, "", false},
        DeleteCase{"DeleteAllAfterFlush", Then({SetK("v"), FlushStore(), DeleteEverything()}), false, "", false},
        DeleteCase{"DeleteAllThenSet", Then({SetK("v"), FlushStore(), DeleteEverything(), SetK("w")}), true, "w", false},
        DeleteCase{"DeleteAllThenDeleteThenSet",
                   Then({DeleteEverything(), DeleteK(), SetK("w"), DeleteK(), SetK("x")}), true, "x", false}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// --- types and keys -----------------------------------------------------------------------

TEST_F(KeyValueStoreTest, ReadingTheOtherTypeAnswersTheDefault) {
    auto store = Open();
    // One store is carried through the three rounds, so their order matters: "flushed" writes what
    // "pending" set, and "reopened" reads what "flushed" wrote.
    for (const char* state : {"pending", "flushed", "reopened"}) {
        SCOPED_TRACE(state);
        if (std::string(state) == "pending") {
            // The text looks like a number on purpose. GetInt must answer its default 7 and not
            // convert "12".
            store->SetString("text", "12");
            store->SetInt("number", 5);
            // Written as text, then as a number under the same key: the last write decides the
            // type as well as the value, so GetString answers the default afterwards.
            store->SetString("retyped", "was text");
            store->SetInt("retyped", 9);
        } else if (std::string(state) == "flushed") {
            ASSERT_TRUE(store->Flush());
        } else {
            // Open runs before the assignment destroys the old store, so for a moment two stores
            // have the same file open.
            store = Open();
        }
        EXPECT_EQ(store->GetInt("text", 7), 7);
        EXPECT_EQ(store->GetString("text"), "12");
        EXPECT_EQ(store->GetString("number", "d"), "d");
        EXPECT_EQ(store->GetInt("number"), 5);
        EXPECT_EQ(store->GetString("retyped", "d"), "d");
        EXPECT_EQ(store->GetInt("retyped"), 9);
        EXPECT_TRUE(store->HasKey("text"));
        EXPECT_TRUE(store->HasKey("number"));
        EXPECT_EQ(store->GetInt("missing", -3), -3);
        EXPECT_EQ(store->GetString("missing", "m"), "m");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, KeysAndValuesWithSqlMetacharactersRoundTrip) {
    // Quotes, wildcards and placeholder syntax would break or widen a statement built by pasting
    // keys into SQL. "Key" beside "key" shows up case folding. The key with a NUL needs its length
    // spelled out, 3 + 1 + 6 = 10 bytes, since a plain literal would end at the NUL.
    const std::vector<std::string> keys = {
        "'",
        "\"",
        "it's",
        "x'); DROP TABLE kv; --",
        "%",
        "_",
        "\\",
        "?1",
        "Key",
        "key",
        "",
        " spaced ",
        std::string("nul\0inside", 10),
        "\xe9\x87\xa3\xe3\x82\x8a",  // UTF-8 text
    };
    // Puts the key inside its value, so two keys that were taken for one another show up as a
    // wrong value. The tail adds quotes and a comment mark to the value side too.
    auto valueOf = [](const std::string& key) { return "v[" + key + "]'\";--"; };
    {
        auto store = Open();
        for (const std::string& key : keys) store->SetString(key, valueOf(key));
        // Far larger than one 4096-byte page, so the value has to be spread over many pages and
        // put together again.
        store->SetString("big", std::string(200000, 'x'));
        ASSERT_TRUE(store->Flush());
    }
    auto store = Open();
    for (const std::string& key : keys) EXPECT_EQ(store->GetString(key), valueOf(key)) << key;
    EXPECT_EQ(store->GetString("big"), std::string(200000, 'x'));
    // Exact matching only: no wildcard, case folding or truncation at the NUL.
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("KEY"));
    EXPECT_FALSE(store->HasKey("nul"));

    // Deletion must match exactly as well. If "%" worked as a wildcard, "_" and "'" would vanish
    // with it, and the checks after reopening would fail.
    store->DeleteKey("x'); DROP TABLE kv; --");
    store->DeleteKey("%");
    ASSERT_TRUE(store->Flush());
    store = Open();
    EXPECT_FALSE(store->HasKey("%"));
    EXPECT_TRUE(store->HasKey("_"));
    EXPECT_EQ(store->GetString("'"), valueOf("'"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, KeysListsStoredAndPendingValuesInByteOrder) {
    auto store = Open();
    store->SetString("b", "1");
    store->SetInt("a", 2);
    store->SetString("gone", "3");
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("gone");
    store->SetInt("C", 4);
    // Byte order puts capitals first: 'C' is 0x43, 'a' 0x61 and 'b' 0x62. The list merges the
    // pending "C" with the stored keys and leaves out "gone", which is still in the file at this
    // point.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"C", "a", "b"}));
    // The stored "a" and "b" must disappear from the list before any flush, while a key set after
    // the deletion counts.
    store->DeleteAll();
    store->SetInt("z", 1);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"z"}));
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Open()->Keys(), (std::vector<std::string>{"z"}));
}

// --- damaged files -----------------------------------------------------------------------------

struct BadFileCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and a valid
    // identifier part.
    const char* name;
    // Receives the store's path before any store is opened and must leave a file there, which the
    // test asserts.
    std::function<void(const fs::path&)> make;
};

class KeyValueStoreBadFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

// Opens a store on each bad file and expects one report, the old bytes kept under a new name and a
// file-backed store in their place. The second open proves that the replacement is itself well
// formed, since it must report nothing.
TEST_P(KeyValueStoreBadFileTest, IsMovedAsideAndTheStoreStartsEmptyAndDurable) {
    GetParam().make(path);
    ASSERT_TRUE(fs::exists(path));
    // Taken before the open, which moves the file away; afterwards the copy must equal these bytes
    // exactly.
    const std::string original = ReadBytes(path);
    const std::string aside = path + ".corrupt-1";
    {
        auto store = Open();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside), std::string::npos) << errors[0];
        EXPECT_FALSE(store->IsInMemory());
        EXPECT_EQ(ReadBytes(aside), original);
        // No case writes this exact key. DamagedPages uses "UserData0" to "UserData299", so the
        // check holds even when readable keys are carried over.
        EXPECT_FALSE(store->HasKey("UserData"));

        store->SetString("UserData", "fresh");
        EXPECT_TRUE(store->Flush());
    }
    errors.clear();
    auto store = Open();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(store->GetString("UserData"), "fresh");
    EXPECT_EQ(ReadBytes(aside), original);
}

// A store of many keys, flushed, whose file bytes the case then changes.
void MakeStoreOfManyKeys(const fs::path& p) {
    // Local to the function, so the store is gone by the time the caller changes the file.
    KeyValueStore store(p.string());
    for (int i = 0; i < 300; ++i) {
        // Zero padding makes byte order agree with number order, and six characters with the
        // closing NUL fit well into 16 bytes.
        char key[16];
        std::snprintf(key, sizeof key, "key%03d", i);
        if (i % 2) store.SetString(key, std::string(200, 'v'));
        else store.SetInt(key, 42);
    }
    ASSERT_TRUE(store.Flush());
}

// Changes the first match in the raw bytes only. SQLite finds pages and cells by offset, so both
// texts must have the same length, or whatever follows would shift.
void Replace(const fs::path& p, std::string_view from, std::string_view to) {
    std::string bytes = ReadBytes(p);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    WriteBytes(p, bytes);
}

// The cases run from plain noise, through sound databases that lack the expected table, to a real
// store changed afterwards. A sound database with another schema is moved aside just like an
// unreadable one.
INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreBadFileTest,
    ::testing::Values(
        BadFileCase{"Text", [](const fs::path& p) { WriteBytes(p, "this is not a database, it is a shopping list\n"); }},
        BadFileCase{"RandomBytes",
                    [](const fs::path& p) {
                        // A fixed seed yields the same 8192 bytes on each run, so a failure can be
                        // repeated.
                        std::mt19937 random(1234);
                        std::string bytes(8192, '\0');
                        for (char& b : bytes) b = static_cast<char>(random() & 0xff);
                        WriteBytes(p, bytes);
                    }},
        // SQLite reads a file shorter than one page as a new, empty database.
        BadFileCase{"OneByte", [](const fs::path& p) { WriteBytes(p, "S"); }},
        BadFileCase{"EmptyDatabase", [](const fs::path& p) { MakeSqliteFile(p, "PRAGMA page_size = 4096; VACUUM;"); }},
        BadFileCase{"ForeignSchema", [](const fs::path& p) { MakeSqliteFile(p, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);"); }},
        BadFileCase{"WrongColumns", [](const fs::path& p) { MakeSqliteFile(p, "CREATE TABLE kv(k, v);"); }},
        // Same columns, another kind of table.
        BadFileCase{"RowidTable",
                    [](const fs::path& p) {
                        // The user_version is 1, as in the table LeaveInterruptedCreation builds.
                        // What differs from that table is the missing WITHOUT ROWID, so column
                        // names and version number alone are not enough to accept a file.
                        MakeSqliteFile(p, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL); PRAGMA user_version = 1;");
                    }},
        // An index reads would be answered from, whatever the table holds.
        BadFileCase{"ExtraIndex",
                    [](const fs::path& p) {
                        // The store must be written first, because the index is then added to its
                        // finished table by raw SQL. The kv table itself stays intact; the
                        // additional index alone makes the file unacceptable.
                        MakeStoreOfManyKeys(p);
                        MakeSqliteFile(p, "CREATE INDEX shadow ON kv(key, value);");
                    }},
        BadFileCase{"DamagedPages",
                    [](const fs::path& p) {
                        {
                            KeyValueStore store(p.string());
                            // 300 values of 500 bytes make 150,000 bytes of text, well past the
                            // three pages asserted below, so the second page is sure to exist.
                            for (int i = 0; i < 300; ++i) store.SetString("UserData" + std::to_string(i), std::string(500, 'a' + i % 26));
                            ASSERT_TRUE(store.Flush());
                        }
                        std::string bytes = ReadBytes(p);
                        ASSERT_GT(bytes.size(), 3u * 4096u);
                        // Scribble over the start of the second page (a b-tree page header).
                        for (size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\x5a';
                        WriteBytes(p, bytes);
                    }}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// --- what a damaged file still holds --------------------------------------------------------------

/// The kv table's leaf pages of a store file, in key order, as SQLite's own walk finds them.
std::vector<int> LeafPages(const fs::path& file) {
    // Asks SQLite's dbstat table, which must be compiled into the library in use. Sorting by path
    // walks the tree from left to right, which is key order. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    std::vector<int> pages;
    sqlite3* db = nullptr;
    // Opened read-only, so that looking at the file neither changes it nor creates it when it is
    // missing.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* walk = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'kv' AND pagetype = 'leaf' ORDER BY path", -1, &walk,
                                 nullptr),
              SQLITE_OK);
    while (sqlite3_step(walk) == SQLITE_ROW) pages.push_back(sqlite3_column_int(walk, 0));
    sqlite3_finalize(walk);
    sqlite3_close(db);
    return pages;
}

constexpr size_t PAGE_SIZE = 4096;  // SQLite's default, which the store keeps

/// The keys ("key" and three digits) written in a page of the file.
std::set<std::string> KeysWrittenOnPage(const std::string& bytes, int page) {
    // Searches the raw bytes, so it also works on pages that SQLite would refuse. Pages are
    // numbered from 1: page 3 covers bytes 8192 to 12287. "key" without three digits after it, as
    // in the table definition, is skipped, and the set folds repeated finds into one.
    std::set<std::string> keys;
    const std::string text = bytes.substr((page - 1) * PAGE_SIZE, PAGE_SIZE);
    for (size_t at = text.find("key"); at != std::string::npos; at = text.find("key", at + 1))
        if (at + 6 <= text.size() && std::isdigit(text[at + 3]) && std::isdigit(text[at + 4]) && std::isdigit(text[at + 5]))
            keys.insert(text.substr(at, 6));
    return keys;
}

// Overwrites the whole page, header and cells, in the string only; the caller still has to write
// it back. Page 3 means bytes 8192 up to but not including 12288.
void ScribbleOverPage(std::string& bytes, int page) {
    for (size_t i = (page - 1) * PAGE_SIZE; i < page * PAGE_SIZE; ++i) bytes[i] = '\x5a';
}

// Number 7 gives "key007". The padding keeps byte order equal to number order, which the range
// comparisons on keys rely on.
std::string KeyNumbered(int i) {
    char key[16];
    std::snprintf(key, sizeof key, "key%03d", i);
    return key;
}

// Adds a store whose values follow from their key numbers, so what survives the damage can be
// checked key by key without remembering anything.
class KeyValueStoreSalvageTest : public KeyValueStoreTest {
protected:
    /// The store of many keys, flushed: odd keys hold texts, even ones numbers. Its pages are then
    /// rebuilt afresh, so that a page holds no stale copy of a key that moved on.
    void SaveManyKeys() {
        {
            // This store must be closed before the rebuild below, which opens the same file on a
            // connection of its own.
            auto store = Open();
            for (int i = 0; i < 300; ++i) {
                if (i % 2) store->SetString(KeyNumbered(i), std::string(200, static_cast<char>('a' + i % 26)));
                else store->SetInt(KeyNumbered(i), 1000 + i);
            }
            ASSERT_TRUE(store->Flush());
        }
        MakeSqliteFile(path, "VACUUM;");
    }
    /// Whether the key holds what SaveManyKeys wrote under it.
    static bool HoldsItsValue(const KeyValueStore& store, int i) {
        // Recomputes the expected value from the number: key007 must hold 200 times 'h', since 7 %
        // 26 is 7, and key008 the number 1008.
        const std::string key = KeyNumbered(i);
        return i % 2 ? store.GetString(key) == std::string(200, static_cast<char>('a' + i % 26)) : store.GetInt(key) == 1000 + i;
    }
    /// After the open that found the damage: the one report, the copy as it was, and the store durable.
    void ExpectReportedAndMovedAside(const std::string& damaged, const std::string& saved) {
        // ASSERT rather than EXPECT, because the lines below read errors[0]. It also fails if an
        // earlier open left a report behind, so call this right after the open that found the
        // damage.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is unreadable"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("moved it to '" + path + ".corrupt-1'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(saved), std::string::npos) << errors[0];
        EXPECT_EQ(ReadBytes(path + ".corrupt-1"), damaged);
    }
};

// Destroys two leaf pages and checks three groups of keys: those on the pages are gone, those
// outside the damaged stretch are all carried, and those between the two pages are carried with at
// most one exception.
TEST_F(KeyValueStoreSalvageTest, EveryKeyOffTheDamagedPagesIsCarriedIntoTheFreshStore) {
    SaveManyKeys();
    const std::vector<int> leaves = LeafPages(path);
    // Index 6 is used below, and a readable leaf must still follow it at index 7.
    ASSERT_GE(leaves.size(), 8u);
    std::string bytes = ReadBytes(path);
    // Two leaves apart, with readable leaves between them and on either side.
    const int first = leaves[2], second = leaves[6];
    // Read before the scribbling, which wipes the names of the lost keys from the bytes.
    std::set<std::string> gone = KeysWrittenOnPage(bytes, first);
    for (const std::string& key : KeysWrittenOnPage(bytes, second)) gone.insert(key);
    ASSERT_GE(gone.size(), 4u);
    ScribbleOverPage(bytes, first);
    ScribbleOverPage(bytes, second);
    WriteBytes(path, bytes);

    // Filled from the new store and kept outside its scope, because the checks further down need
    // it after the store is closed.
    std::set<std::string> carried;
    {
        auto store = Open();
        EXPECT_FALSE(store->IsInMemory());
        for (const std::string& key : store->Keys()) carried.insert(key);
        for (int i = 0; i < 300; ++i)
            if (store->HasKey(KeyNumbered(i))) { EXPECT_TRUE(HoldsItsValue(*store, i)) << KeyNumbered(i); }
        // The number in the report is compared with what the store really lists, so the expected
        // text is built from the count and not fixed.
        ExpectReportedAndMovedAside(bytes, "carried the " + std::to_string(carried.size()) + " keys that still read");
        EXPECT_NE(errors[0].find("whatever its 2 unreadable pages held"), std::string::npos) << errors[0];
    }
    for (const std::string& key : gone) EXPECT_FALSE(carried.contains(key)) << key << " lay on a damaged page";
    // Between the damaged leaves a key is reached through the intact pages above them; at most the one
    // that bounds the first damaged leaf is looked for in it.
    std::vector<std::string> between;
    for (int i = 0; i < 300; ++i) {
        // The set is sorted, so its first and last entries bound the damaged stretch. If the lost
        // keys ran from key040 to key130, key020 would have to be carried, while a missing key090
        // would be collected in between.
        const std::string key = KeyNumbered(i);
        if (gone.contains(key)) continue;
        if (key > *gone.begin() && key < *gone.rbegin() && !carried.contains(key)) between.push_back(key);
        else if (key < *gone.begin() || key > *gone.rbegin()) { EXPECT_TRUE(carried.contains(key)) << key; }
    }
    // The message after << is evaluated only when the check fails. The list then has at least two
    // entries, so front() has something to return.
    EXPECT_LE(between.size(), 1u) << between.front();
    // With 30 keys on the damaged pages, at least 300 - 30 - 1 = 269 must have been carried.
    EXPECT_GE(carried.size(), 300 - gone.size() - 1);

    // The carried keys were written for good: no report and no flush needed.
    errors.clear();
    auto store = Open();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(store->Keys().size(), carried.size());
}

TEST_F(KeyValueStoreSalvageTest, AFileThatFailsItsCheckButReadsWholeLosesNothing) {
    // key150 has an even number, so it holds the number 1150. The rename swaps one digit and
    // leaves length, value and position untouched; only the order of the keys is wrong afterwards.
    SaveManyKeys();
    // Out of order, the key fails the integrity check; a scan still reads it, under the name the file gives it.
    Replace(path, "key150", "key950");
    const std::string damaged = ReadBytes(path);
    auto store = Open();
    ExpectReportedAndMovedAside(damaged, "carried the 300 keys that still read into a fresh store; 0 keys lost");
    EXPECT_EQ(store->Keys().size(), 300u);
    for (int i = 0; i < 300; ++i)
        if (i != 150) { EXPECT_TRUE(HoldsItsValue(*store, i)) << i; }
    // The value belongs to the old number, 1000 + 150, because only the name was changed. The loop
    // above leaves out 150 for the same reason.
    EXPECT_EQ(store->GetInt("key950"), 1150);
}

// One value needs more than four pages while the other two keys are short, so damage to one
// overflow page costs exactly one key of three.
TEST_F(KeyValueStoreSalvageTest, AValueWhoseOverflowPageIsDamagedIsCountedLost) {
    const std::string document(20000, 'd');  // spills over several overflow pages
    {
        auto store = Open();
        store->SetString("UserData", document);
        store->SetInt("bgmVolume", 7);
        store->SetString("LanguageSetting", "ja");
        ASSERT_TRUE(store->Flush());
    }
    std::string bytes = ReadBytes(path);
    // The search starts at byte 8192, behind the first two pages. Each overflow page begins with a
    // four-byte link to the next, so a run of 4000 equal bytes lies within a single page.
    const size_t at = bytes.find(std::string(4000, 'd'), 2 * PAGE_SIZE);
    ASSERT_NE(at, std::string::npos);
    // Turns the offset into a page number counted from 1: a match at byte 8196 gives 8196 / 4096 =
    // 2, plus 1, so page 3.
    ScribbleOverPage(bytes, static_cast<int>(at / PAGE_SIZE) + 1);
    WriteBytes(path, bytes);

    auto store = Open();
    ExpectReportedAndMovedAside(bytes, "carried the 2 keys that still read into a fresh store; 1 key lost");
    EXPECT_FALSE(store->HasKey("UserData"));
    EXPECT_EQ(store->GetInt("bgmVolume"), 7);
    EXPECT_EQ(store->GetString("LanguageSetting"), "ja");
}

// Combines two troubles: a journal that still has to undo a half-written flush, and a damaged
// page. The pair must be kept as found, while the new store shows the values from before that
// flush.
TEST_F(KeyValueStoreSalvageTest, ADamagedFileWithAJournalIsMovedAsideAsItWasFound) {
    SaveManyKeys();
    {
        auto store = Open();
        store->SetInt("points", 4321);
        ASSERT_TRUE(store->Flush());
    }
    const std::vector<int> leaves = LeafPages(path);
    // A run killed in a flush: the new value of "points" already written to the file, the journal to undo it beside it.
    const std::string work = (dir / "work.db").string();
    // The unfinished transaction runs on a copy, so the file at path stays at the last finished
    // flush and can be compared with it below.
    fs::copy_file(path, work);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(work.c_str(), &raw), SQLITE_OK);
    // With a cache of one page, the scan by SELECT pushes the changed page out to the file before
    // any commit. That gives a file holding 500 and a journal holding the old page.
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA cache_size = 1; BEGIN; UPDATE kv SET value = 500 WHERE key = 'points'; SELECT count(*) FROM kv;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Both files must be read while the transaction is open. The ROLLBACK below restores the file
    // and removes the journal.
    std::string bytes = ReadBytes(work);
    const std::string journal = ReadBytes(work + "-journal");
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    ASSERT_NE(bytes, ReadBytes(path)) << "the unfinished flush reached the file";
    // The bytes that open a rollback journal. Without them SQLite would ignore the journal and the
    // test would prove nothing about undoing the flush.
    ASSERT_EQ(journal.substr(0, 8), "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7");
    // And a page the flush never touched is damaged as well.
    ScribbleOverPage(bytes, leaves.front());
    // SQLite finds a journal by name, the database path plus "-journal", so both parts must be
    // written under the store's own name.
    WriteBytes(path, bytes);
    WriteBytes(path + "-journal", journal);

    {
        auto store = Open();
        // Checks only a fragment, because how many keys share the damaged page depends on how
        // SQLite laid them out.
        ExpectReportedAndMovedAside(bytes, "keys that still read");
        EXPECT_EQ(ReadBytes(path + ".corrupt-1-journal"), journal) << "the journal stays with its file";
        // The fresh store holds the values of the last finished flush.
        EXPECT_EQ(store->GetInt("points"), 4321);
        EXPECT_TRUE(HoldsItsValue(*store, 299));
    }
    EXPECT_FALSE(fs::exists(path + "-journal"));
    // Whatever the repair used along the way must be gone: only the store, the copy moved aside
    // with its journal, and this test's own work file may remain.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "prefs.db" || name == "work.db" || name.starts_with("prefs.db.corrupt-1")) << name;
    }
    errors.clear();
    EXPECT_EQ(Open()->GetInt("points"), 4321);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreSalvageTest, ARepairCutShortBeforeItsLastStepIsFinishedAtTheNextOpen) {
    // The damaged file already moved aside, the repaired store written whole beside where it goes.
    {
        KeyValueStore repaired(path + ".repaired");
        repaired.SetInt("points", 4321);
        ASSERT_TRUE(repaired.Flush());
    }
    WriteBytes(path + ".corrupt-1", "the damaged file");
    // Nothing lies at path itself now, only the two files beside it. The open must adopt the
    // repaired one without a report, rather than start an empty store, and must leave the damaged
    // copy alone.
    auto store = Open();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(store->GetInt("points"), 4321);
    EXPECT_FALSE(fs::exists(path + ".repaired"));
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), "the damaged file");
}

// What a first start killed within its first moments leaves behind.
struct FirstStartCase {
    // Becomes the last part of the test's name, so it must be unique and a valid identifier part.
    const char* name;
    // Gets the folder as well as the store's path, because building an interrupted transaction
    // takes a second database next to it.
    std::function<void(const fs::path& file, const fs::path& dir)> make;
};

class KeyValueStoreFirstStartTest : public KeyValueStoreTest, public ::testing::WithParamInterface<FirstStartCase> {};

// Leftovers of a first start hold no progress, so opening must report nothing, move nothing aside
// and give an empty store that saves to disk.
TEST_P(KeyValueStoreFirstStartTest, IsANewPlayerNotDamage) {
    GetParam().make(path, dir);
    {
        auto store = Open();
        EXPECT_TRUE(errors.empty()) << errors[0];
        EXPECT_FALSE(store->IsInMemory());
        EXPECT_TRUE(store->Keys().empty());
        store->SetString("UserData", "new player");
        EXPECT_TRUE(store->Flush());
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
    EXPECT_EQ(Open()->GetString("UserData"), "new player");
    EXPECT_TRUE(errors.empty());
}

/// The table's creation under way: its pages written to the new file, the journal that undoes them beside it.
void LeaveInterruptedCreation(const fs::path& file, const fs::path& dir, bool withJournal) {
    // Built under another name, so that the open transaction and its rollback never touch the file
    // being prepared.
    const std::string work = (dir / "work.db").string();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(work.c_str(), &raw), SQLITE_OK);
    // 100 rows of 600 bytes are about 60,000 bytes against a cache of one page, so SQLite has to
    // write pages to the file long before a commit.
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA cache_size = 1; BEGIN;"
                           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID; PRAGMA user_version = 1;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)"
                           " INSERT INTO kv SELECT 'filler' || i, zeroblob(600) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied while the transaction is open, since ROLLBACK takes both the written pages and the
    // journal away.
    fs::copy_file(work, file);
    if (withJournal) fs::copy_file(work + "-journal", file.string() + "-journal");
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    // Leaves just the prepared file, and its journal if asked for, in the folder the store will
    // find.
    fs::remove(work);
    ASSERT_GT(fs::file_size(file), 0u);
}

// A file of zero bytes counts as a first start, while the single byte of the OneByte case above
// counts as damage. The second case prepares the file with its journal and then empties only the
// file, so the journal is left without the pages it belongs to.
INSTANTIATE_TEST_SUITE_P(
    Leftovers, KeyValueStoreFirstStartTest,
    ::testing::Values(
        // Killed right after the file was made.
        FirstStartCase{"EmptyFile", [](const fs::path& p, const fs::path&) { WriteBytes(p, ""); }},
        FirstStartCase{"EmptyFileAndItsJournal",
                       [](const fs::path& p, const fs::path& d) {
                           LeaveInterruptedCreation(p, d, true);
                           WriteBytes(p, "");
                       }},
        // Killed while the table was being created: the journal takes the file back to nothing.
        FirstStartCase{"TableHalfCreated", [](const fs::path& p, const fs::path& d) { LeaveInterruptedCreation(p, d, true); }}),
    [](const ::testing::TestParamInfo<FirstStartCase>& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, MovedAsideCopiesTakeTheFirstFreeNumber) {
    // The number 1 is taken, so the next copy must become 2 and leave the older one unchanged.
    WriteBytes(path + ".corrupt-1", "an older copy");
    WriteBytes(path, "garbage one");
    { auto store = Open(); }
    EXPECT_EQ(ReadBytes(path + ".corrupt-1"), "an older copy");
    EXPECT_EQ(ReadBytes(path + ".corrupt-2"), "garbage one");

    // Replaces the fresh store that the first open put at path, so the second open finds damage
    // again and has to go on to number 3.
    WriteBytes(path, "garbage two");
    { auto store = Open(); }
    EXPECT_EQ(ReadBytes(path + ".corrupt-3"), "garbage two");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(".corrupt-2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(".corrupt-3"), std::string::npos) << errors[1];
}

TEST_F(KeyValueStoreTest, AnUnopenablePathFallsBackToMemoryAndSaysSo) {
    // A plain file where the path needs a folder, so no process can open or create the database
    // below it, not even one running as root.
    WriteBytes(dir / "not-a-folder", "x");
    path = (dir / "not-a-folder" / "prefs.db").string();
    auto store = Open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];
    EXPECT_TRUE(store->IsInMemory());
    store->SetInt("cameraType", 2);
    // In memory a flush succeeds although nothing reaches the disk. Callers learn of the loss from
    // the report and IsInMemory, not from Flush.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("cameraType"), 2);
    EXPECT_EQ(ReadBytes(dir / "not-a-folder"), "x");
}

// --- permissions -----------------------------------------------------------------------------

// Answers as the file layer does for files and folders the process may not
// write or read. The tests run as root in CI, where file modes refuse nothing,
// so the refusals are made here, installed as SQLite's default file layer.
class PermissionVfs {
public:
    // None passes everything through. UnreadableFile refuses to open the database, ReadOnlyFile
    // opens it for reading only, and ReadOnlyFolder refuses to create or delete files in its
    // folder while existing ones still open as usual.
    enum class Rule { None, UnreadableFile, ReadOnlyFile, ReadOnlyFolder };

    // folder is computed from db, which works because db is declared first and so initialised
    // first.
    explicit PermissionVfs(std::string dbPath) : db(std::move(dbPath)), folder(fs::path(db).parent_path().string()) {
        // Must be looked up before registering, while the default is still the real layer;
        // afterwards the same call would return this object.
        base = sqlite3_vfs_find(nullptr);
        // Starts as a copy of the real layer, so what is not replaced below keeps working. The
        // replacements forward with base rather than their own argument, because pAppData here
        // points to this object.
        vfs = *base;
        vfs.zName = "morv-permissions";
        vfs.pAppData = this;
        vfs.xOpen = &PermissionVfs::OpenFile;
        vfs.xDelete = &PermissionVfs::Delete;
        vfs.xAccess = &PermissionVfs::Access;
        vfs.xGetLastError = &PermissionVfs::LastError;
        // The 1 makes it the default, so connections that name no file layer, like the store's, go
        // through it. SQLite keeps the pointer, so this object has to stay in place while
        // registered.
        sqlite3_vfs_register(&vfs, 1);
    }
    // Makes the real layer the default again. Connections opened through this one must be closed
    // before.
    ~PermissionVfs() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(base, 1);
    }

    // Looked up at each call, so a test can prepare files under None and switch afterwards. A file
    // that is already open keeps the mode it was opened with.
    Rule rule = Rule::None;

private:
    static PermissionVfs& Of(sqlite3_vfs* v) { return *static_cast<PermissionVfs*>(v->pAppData); }
    // SQLite passes no name for temporary files, and those must not be refused. Only files
    // directly in the folder match, not those in folders below it.
    bool InFolder(const char* name) const { return name && fs::path(name).parent_path() == folder; }

    static int OpenFile(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        PermissionVfs& self = Of(v);
        // Cleared at each open, so that a later failure does not report the reason of an earlier
        // one.
        self.lastError = 0;
        const bool isDb = name && self.db == name;
        switch (self.rule) {
        case Rule::UnreadableFile:
            if (isDb) {
                // LastError hands this on, which lets a caller tell a refusal from other reasons a
                // file cannot be opened.
                self.lastError = EACCES;
                return SQLITE_CANTOPEN;
            }
            break;
        case Rule::ReadOnlyFile:
            // Like the real layer: a file that cannot be opened for writing is opened for reading.
            if (isDb && (flags & SQLITE_OPEN_READWRITE))
                flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
            break;
        case Rule::ReadOnlyFolder:
            if (self.InFolder(name) && (flags & SQLITE_OPEN_CREATE) && !fs::exists(name)) {
                if (isDb) {
                    self.lastError = ENOENT;  // what the read-only retry leaves behind
                    return SQLITE_CANTOPEN;
                }
                // For the other files in the folder, above all the journal that a flush has to
                // create before it changes the database.
                return SQLITE_READONLY_DIRECTORY;
            }
            break;
        case Rule::None:
            break;
        }
        // The flags may have been lowered to read-only above. The real layer then reports that
        // mode through outFlags, which is how SQLite learns that it cannot write.
        return self.base->xOpen(self.base, name, f, flags, outFlags);
    }
    static int Delete(sqlite3_vfs* v, const char* name, int syncDir) {
        PermissionVfs& self = Of(v);
        if (self.rule == Rule::ReadOnlyFolder && self.InFolder(name)) return SQLITE_IOERR_DELETE;
        return self.base->xDelete(self.base, name, syncDir);
    }
    static int Access(sqlite3_vfs* v, const char* name, int flags, int* out) {
        PermissionVfs& self = Of(v);
        // The one path the current rule calls unwritable, or empty when no such rule is set. The
        // empty case is tested below before the names are compared.
        const std::string_view refused = self.rule == Rule::ReadOnlyFolder ? self.folder
                                         : self.rule == Rule::ReadOnlyFile ? self.db
                                                                            : std::string_view();
        if (flags == SQLITE_ACCESS_READWRITE && name && !refused.empty() && refused == name) {
            *out = 0;
            return SQLITE_OK;
        }
        return self.base->xAccess(self.base, name, flags, out);
    }
    static int LastError(sqlite3_vfs* v, int n, char* out) {
        PermissionVfs& self = Of(v);
        // Zero means no refusal was made here, so the real layer is asked for its own last error.
        return self.lastError ? self.lastError : self.base->xGetLastError(self.base, n, out);
    }

    std::string db;
    std::string folder;
    // The errno of the last refused open, or 0.
    int lastError = 0;
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
};

// Installs the permission layer for the whole test, with no rule set at first, so that files can
// be prepared normally.
class KeyValueStorePermissionTest : public KeyValueStoreTest {
protected:
    void SetUp() override {
        KeyValueStoreTest::SetUp();
        // Comes after the base SetUp, which works out the path that the layer has to recognise.
        files = std::make_unique<PermissionVfs>(path);
    }
    void TearDown() override {
        // The stores are locals of the test body and already closed here, so the layer can go
        // before the folder does.
        files.reset();
        KeyValueStoreTest::TearDown();
    }

    // The player's progress, flushed by an earlier run.
    void SaveProgress() {
        auto store = Open();
        store->SetInt("points", 4321);
        ASSERT_TRUE(store->Flush());
    }
    // What a run killed during a flush leaves: the written pages and a journal to roll them back.
    void LeaveInterruptedFlush() {
        // Prepared under another name, because the transaction has to be rolled back at the end
        // while the copies keep its unfinished state. The 4321 is flushed first, so the journal
        // has a finished value to return to.
        const std::string work = (dir / "work.db").string();
        {
            KeyValueStore store(work);
            store.SetInt("points", 4321);
            ASSERT_TRUE(store.Flush());
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(work.c_str(), &raw), SQLITE_OK);
        // 300 rows of 600 bytes overflow the one-page cache, so the 500 and the filler rows reach
        // the file without a commit.
        ASSERT_EQ(sqlite3_exec(raw,
                               "PRAGMA cache_size = 1; BEGIN; UPDATE kv SET value = 500 WHERE key = 'points';"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                               " INSERT INTO kv SELECT 'filler' || i, zeroblob(600) FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Both copies are taken before the ROLLBACK, which would restore the file and delete the
        // journal.
        fs::copy_file(work, path);
        fs::copy_file(work + "-journal", path + "-journal");
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        // A journal is live once its header carries the magic bytes.
        ASSERT_EQ(ReadBytes(path + "-journal").substr(0, 8), "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7");
    }
    void ExpectNothingMovedAside() {
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
    }
    // Answers false for a report that does not exist instead of reading past the end. Expecting
    // false therefore proves something only after the number of reports has been asserted.
    bool Mentions(size_t line, std::string_view text) const {
        return line < errors.size() && errors[line].find(text) != std::string::npos;
    }

    std::unique_ptr<PermissionVfs> files;
};

TEST_F(KeyValueStorePermissionTest, AnUnreadableFileIsReportedAndLeftAlone) {
    SaveProgress();
    const std::string before = ReadBytes(path);
    // Set after saving, since under this rule not even the preparing store could open the file.
    files->rule = PermissionVfs::Rule::UnreadableFile;
    {
        auto store = Open();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(Mentions(0, "permission denied")) << errors[0];
        EXPECT_TRUE(Mentions(0, "in memory")) << errors[0];
        EXPECT_TRUE(store->IsInMemory());
        // A different number than the saved one, so that a write leaking into the real file would
        // show in the byte comparison and in the last read.
        store->SetInt("points", 500);
        EXPECT_TRUE(store->Flush());
    }
    ExpectNothingMovedAside();
    EXPECT_EQ(ReadBytes(path), before);

    files->rule = PermissionVfs::Rule::None;
    errors.clear();
    EXPECT_EQ(Open()->GetInt("points"), 4321);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStorePermissionTest, AReadOnlyFileWithAnUnfinishedFlushIsReportedAndLeftAlone) {
    LeaveInterruptedFlush();
    const std::string before = ReadBytes(path);
    const std::string journal = ReadBytes(path + "-journal");
    files->rule = PermissionVfs::Rule::ReadOnlyFile;
    {
        auto store = Open();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(Mentions(0, "read-only")) << errors[0];
        EXPECT_TRUE(Mentions(0, "cannot be rolled back")) << errors[0];
        // Without write access the journal cannot be applied, and the file as it lies holds the
        // unfinished 500. The store must therefore not serve values from it, unlike a read-only
        // file without a journal.
        EXPECT_TRUE(store->IsInMemory());
    }
    ExpectNothingMovedAside();
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(ReadBytes(path + "-journal"), journal);

    // Writable again, the journal rolls the unfinished flush back.
    files->rule = PermissionVfs::Rule::None;
    errors.clear();
    auto store = Open();
    EXPECT_EQ(store->GetInt("points"), 4321);
    // "filler1" was only ever written by the unfinished transaction, so its absence shows that the
    // whole transaction was undone and not just the one value.
    EXPECT_FALSE(store->HasKey("filler1"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStorePermissionTest, AReadOnlyFileReadsAndItsFlushesSayWhy) {
    SaveProgress();
    const std::string before = ReadBytes(path);
    files->rule = PermissionVfs::Rule::ReadOnlyFile;
    auto store = Open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Mentions(0, "is read-only; flushes will fail")) << errors[0];
    // Reads still come from the file, so the store is not in memory; only its flushes fail.
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("points"), 4321);

    store->SetInt("points", 4400);
    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(Mentions(1, "the file is read-only")) << errors[1];
    EXPECT_EQ(store->GetInt("points"), 4400) << "kept pending";
    // Closed before the bytes are compared, so that a write made on closing would be noticed too.
    store.reset();
    EXPECT_EQ(ReadBytes(path), before);
    ExpectNothingMovedAside();
}

TEST_F(KeyValueStorePermissionTest, AReadOnlyFolderIsNamedAsSuch) {
    SaveProgress();
    files->rule = PermissionVfs::Rule::ReadOnlyFolder;
    {
        auto store = Open();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(Mentions(0, "folder '" + dir.string() + "'")) << errors[0];
        EXPECT_TRUE(Mentions(0, "is read-only; flushes will fail")) << errors[0];
        EXPECT_EQ(store->GetInt("points"), 4321);

        store->SetInt("points", 4400);
        // The database file itself opens for writing, but the flush also needs a journal, and that
        // is a new file in the folder.
        EXPECT_FALSE(store->Flush());
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_TRUE(Mentions(1, "its folder '" + dir.string() + "' is read-only")) << errors[1];
        // The report must name the folder as the cause instead of passing on SQLite's general
        // wording.
        EXPECT_FALSE(Mentions(1, "readonly database")) << errors[1];
    }

    // With no file yet, the store cannot even be created there.
    fs::remove(path);
    // The removal above went straight to the file system and not through SQLite's file layer, so
    // the rule did not stop it.
    errors.clear();
    auto store = Open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Mentions(0, "its folder '" + dir.string() + "' is read-only")) << errors[0];
    EXPECT_TRUE(store->IsInMemory());
}

TEST_F(KeyValueStoreTest, AFileMarkedReadOnlyInItsHeaderReadsAndSaysSo) {
    {
        auto store = Open();
        store->SetInt("points", 4321);
        ASSERT_TRUE(store->Flush());
    }
    // The header's write version: above 2, SQLite reads the file but never writes it.
    std::string bytes = ReadBytes(path);
    bytes[18] = '\x2c';
    WriteBytes(path, bytes);

    // The file is intact, so it must be read where it lies and not be moved aside as damaged.
    auto store = Open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is marked read-only in its header; flushes will fail"), std::string::npos) << errors[0];
    EXPECT_EQ(store->GetInt("points"), 4321);
    store->SetInt("points", 4400);
    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("the file is marked read-only in its header"), std::string::npos) << errors[1];
    store.reset();
    // Neither the open nor the failed flush may have changed a byte, the altered header included.
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

// --- flush failures ------------------------------------------------------------------------------

// A file system that fails writes or syncs on demand, installed as SQLite's default.
class FailingVfs {
public:
    // Write makes writes, truncations and syncs fail; Sync lets the data be written and fails only
    // the syncs.
    enum class Fault { None, Write, Sync };

    FailingVfs() {
        base = sqlite3_vfs_find(nullptr);
        vfs = *base;
        vfs.zName = "morv-failing";
        // SQLite reserves this many bytes per open file. They must hold this wrapper's File
        // followed directly by whatever the real layer keeps for its own.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        vfs.pAppData = this;
        vfs.xOpen = &FailingVfs::OpenFile;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FailingVfs() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(base, 1);
    }

    // Checked at each operation, so switching it also affects files that are already open. The
    // flush tests depend on this.
    Fault fault = Fault::None;

private:
    // The header must stay the first member: SQLite sees only a sqlite3_file pointer, and Of turns
    // it back into a File. The real layer's file begins right behind this struct, in the extra
    // room asked for through szOsFile.
    struct File {
        sqlite3_file header;
        FailingVfs* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int OpenFile(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<FailingVfs*>(v->pAppData);
        File* file = Of(f);
        file->owner = self;
        int rc = self->base->xOpen(self->base, name, file->real(), flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, so it must be null after a failed open,
        // when there is nothing to close.
        file->header.pMethods = rc == SQLITE_OK ? &methods : nullptr;
        return rc;
    }
    static int Close(sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); }
    static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return Of(f)->real()->pMethods->xRead(Of(f)->real(), out, n, at);
    }
    static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        if (Of(f)->owner->fault == Fault::Write) return SQLITE_IOERR_WRITE;
        return Of(f)->real()->pMethods->xWrite(Of(f)->real(), in, n, at);
    }
    // Fails along with writes, since truncating changes the file as well.
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Of(f)->owner->fault == Fault::Write) return SQLITE_IOERR_TRUNCATE;
        return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
    }
    // Fails under either fault, so a commit cannot be completed while a fault is set.
    static int Sync(sqlite3_file* f, int flags) {
        if (Of(f)->owner->fault != Fault::None) return SQLITE_IOERR_FSYNC;
        return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
    }
    // Locks go to the real layer unchanged, so that two connections to the same file still see
    // each other.
    static int Lock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xLock(Of(f)->real(), level); }
    static int Unlock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
    }

    // Version 1 tells SQLite that the methods for shared memory and memory mapping are not
    // offered, which is why the last six entries can be null.
    static inline const sqlite3_io_methods methods = {
        1, &Close, &Read, &Write, &Truncate, &Sync, &FileSize, &Lock, &Unlock,
        &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };

    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
};

// Three points at which a flush can be stopped: writing the pages, syncing them, and gaining sole
// use of the file.
enum class FlushTrouble { WriteFails, SyncFails, ReaderHoldsFile };

class KeyValueStoreFlushFailureTest : public KeyValueStoreTest, public ::testing::WithParamInterface<FlushTrouble> {
protected:
    void BeginTrouble() {
        switch (GetParam()) {
        case FlushTrouble::WriteFails: disk.fault = FailingVfs::Fault::Write; break;
        case FlushTrouble::SyncFails: disk.fault = FailingVfs::Fault::Sync; break;
        case FlushTrouble::ReaderHoldsFile:
            // An open read transaction elsewhere keeps the commit from taking the file.
            ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
            // BEGIN alone takes no lock. The SELECT does, and the open transaction then holds it
            // until the connection is closed.
            ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM kv;", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        }
    }
    // Can be called more than once. Closing the reader ends its transaction and frees the lock.
    void EndTrouble() {
        disk.fault = FailingVfs::Fault::None;
        if (reader) sqlite3_close(reader);
        reader = nullptr;
    }
    // A test that stops at a failed ASSERT may skip its own EndTrouble, so the fault and the
    // reader are cleared here before the folder is removed.
    void TearDown() override {
        EndTrouble();
        KeyValueStoreTest::TearDown();
    }

    FailingVfs disk;  // outlives every store the test opens
    sqlite3* reader = nullptr;
};

// Flushes a first state, makes the second flush fail, and checks both sides: the store still
// answers with its changes, the file still holds the first state. Once the trouble has passed, the
// same store must be able to write everything it held back.
TEST_P(KeyValueStoreFlushFailureTest, KeepsChangesPendingAndReportsIt) {
    auto store = Open();
    store->SetString("a", "flushed");
    store->SetInt("gone", 1);
    ASSERT_TRUE(store->Flush());

    // An overwrite, an insertion and a deletion, so each kind of change has to survive the failed
    // flush.
    store->SetString("a", "pending");
    store->SetInt("b", 2);
    store->DeleteKey("gone");
    BeginTrouble();
    EXPECT_FALSE(store->Flush());
    EndTrouble();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("flush"), std::string::npos) << errors[0];
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetString("a"), "pending");
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_FALSE(store->HasKey("gone"));

    {
        // Nothing of the failed transaction reached the file.
        KeyValueStore other(path);
        EXPECT_EQ(other.GetString("a"), "flushed");
        EXPECT_FALSE(other.HasKey("b"));
        EXPECT_TRUE(other.HasKey("gone"));
    }

    // No value is set again before this flush, so what it writes can only come from the changes
    // kept since the failure.
    EXPECT_TRUE(store->Flush());
    store = Open();
    EXPECT_EQ(store->GetString("a"), "pending");
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_FALSE(store->HasKey("gone"));
    // Still the one report of the failed flush: neither the retry nor the reopening added another.
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Troubles, KeyValueStoreFlushFailureTest,
                         ::testing::Values(FlushTrouble::WriteFails, FlushTrouble::SyncFails,
                                           FlushTrouble::ReaderHoldsFile),
                         [](const ::testing::TestParamInfo<FlushTrouble>& info) {
                             switch (info.param) {
                             case FlushTrouble::WriteFails: return "WriteFails";
                             case FlushTrouble::SyncFails: return "SyncFails";
                             case FlushTrouble::ReaderHoldsFile: return "ReaderHoldsFile";
                             }
                             // Reached only by a value outside the enum; the lambda needs a return
                             // on this path too.
                             return "";
                         });

TEST_F(KeyValueStoreTest, FlushAfterCloseFailsAndKeepsTheFileAsItWas) {
    auto store = Open();
    store->SetString("a", "1");
    ASSERT_TRUE(store->Flush());
    store->SetString("b", "2");
    // Drops the unflushed "b" and cuts the store off from its file, so even the flushed "a" is no
    // longer found through it.
    store->Close();
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(store->HasKey("a"));

    // Setting a value after Close is accepted, but the flush must fail and report it rather than
    // lose the value silently.
    store->SetString("c", "3");
    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Close"), std::string::npos) << errors[0];

    store = Open();
    EXPECT_EQ(store->GetString("a"), "1");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
}

// --- in memory ----------------------------------------------------------------------------------

TEST(KeyValueStoreInMemoryTest, KeepsValuesApartFromOtherStores) {
    std::vector<std::string> errors;
    auto onError = [&](std::string_view line) { errors.emplace_back(line); };
    KeyValueStore first(onError);
    KeyValueStore second{std::string(), onError};
    EXPECT_TRUE(first.IsInMemory());
    EXPECT_TRUE(second.IsInMemory());

    first.SetString("k", "v");
    first.SetInt("n", 3);
    EXPECT_TRUE(first.Flush());
    // Deletes a key that was already flushed and leaves the deletion pending, so the read has to
    // combine both states in memory as it does with a file.
    first.DeleteKey("n");
    EXPECT_EQ(first.GetString("k"), "v");
    EXPECT_FALSE(first.HasKey("n"));
    EXPECT_FALSE(second.HasKey("k"));
    EXPECT_TRUE(errors.empty());
}

} // namespace
