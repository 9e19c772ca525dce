#pragma once

// The base of every master-data table: loads its packaged resource on the first
// lookup, indexes the records by key and answers keyed and whole-table reads.
// The loaded table lives in the current world, so every world (and every test)
// starts with nothing loaded.
//
// Resource form: "MasterData/master_<Record>" is a JSON array of records, each
// an object whose keys are the record's field names (see RecordJson.h).
// The two warnings go straight to the engine console, without a class prefix.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/foundation/RecordJson.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace Zunt::Master {

/// The interface of every master record.
template <class K>
class IMasterElement {
public:
    virtual ~IMasterElement() = default;
    virtual K GetKey() const = 0;
};

/// Key index that enumerates in the order keys were first stored.
template <class K, class E>
class MasterMap {
public:
    using Entry = std::pair<K, std::shared_ptr<E>>;

    std::shared_ptr<E> Find(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : entries[it->second].second;
    }
    bool Contains(const K& key) const { return index.count(key) != 0; }
    /// Stores the record; a key already present keeps its position.
    void Set(const K& key, std::shared_ptr<E> record) {
        auto it = index.find(key);
        if (it != index.end()) {
            entries[it->second].second = std::move(record);
            return;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(record));
    }
    void Clear() {
        entries.clear();
        index.clear();
    }
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<K, size_t> index;
};

namespace Detail {
inline std::string KeyText(int key) { return std::to_string(key); }
inline std::string KeyText(const std::string& key) { return key; }

/// Reads a table resource into records; false (with the reason) when it is absent or malformed.
enum class ListReadResult { Ok, Missing, Malformed };
} // namespace Detail

/// T: the concrete table (derives from this with itself as T); E: its record; K: the key type.
/// E names itself in `static constexpr std::string_view CLASS_NAME` ("MasterFish"), T likewise.
template <class T, class E, class K>
class MasterCollectionBase {
public:
    using Record = E;
    using Key = K;
    using RecordList = std::vector<std::shared_ptr<E>>;
    using RecordMap = MasterMap<K, E>;

    static constexpr std::string_view ASSET_PATH = "MasterData/";

    virtual ~MasterCollectionBase() = default;

    /// The loaded table; loads it first when none is loaded. None when the resource is absent or malformed.
    static std::shared_ptr<T> Instance() {
        Slot* slot = CurrentSlot();
        if (!slot) return nullptr;
        if (slot->instance) return slot->instance;
        auto data = std::make_shared<T>();
        switch (ReadList(Path(), data->list, !slot->reportedMalformed)) {
        case Detail::ListReadResult::Ok:
            slot->reportedMalformed = false;
            return Load(std::move(data));
        case Detail::ListReadResult::Malformed:
            slot->reportedMalformed = true;
            return nullptr;
        case Detail::ListReadResult::Missing:
            return nullptr;
        }
        return nullptr;
    }

    /// Whether a table of this class is loaded, without loading it.
    static bool IsLoaded() {
        Slot* slot = CurrentSlot();
        return slot && slot->instance;
    }

    /// Makes `data` the loaded table of this class, runs its OnLoad and returns it.
    static std::shared_ptr<T> Load(std::shared_ptr<T> data) {
        Slot* slot = CurrentSlot();
        if (!slot || !data) return nullptr;
        slot->instance = data;
        static_cast<MasterCollectionBase&>(*data).OnLoad();
        return slot->instance;
    }

    /// A table holding these records, not yet loaded (for Load, and for fixtures in tests).
    static std::shared_ptr<T> Create(std::vector<E> records) {
        auto data = std::make_shared<T>();
        for (E& record : records) data->list.push_back(std::make_shared<E>(std::move(record)));
        return data;
    }

    /// The record of that key, or none.
    static std::shared_ptr<const E> Get(const K& key) {
        auto table = LookupInstance();
        return table ? table->dictionary.Find(key) : nullptr;
    }
    /// The table's own key index (shares the table's lifetime), or none.
    static std::shared_ptr<const RecordMap> GetAll() {
        auto table = LookupInstance();
        return table ? std::shared_ptr<const RecordMap>(table, &table->dictionary) : nullptr;
    }
    /// The table's own record list in stored order, or none.
    static std::shared_ptr<const RecordList> GetAllList() {
        auto table = LookupInstance();
        return table ? std::shared_ptr<const RecordList>(table, &table->list) : nullptr;
    }

    /// Forgets the loaded table of this class, so that the next access loads the resource again.
    void Destroy() {
        Slot* slot = CurrentSlot();
        if (slot && slot->instance.get() == static_cast<T*>(this)) slot->instance.reset();
    }

    /// The records in stored order.
    typename RecordList::const_iterator begin() const { return list.begin(); }
    typename RecordList::const_iterator end() const { return list.end(); }

    /// "MasterData/master_" and the record's class name without its leading "Master".
    static std::string Path() {
        std::string_view name = E::CLASS_NAME;
        constexpr std::string_view PREFIX = "Master";
        if (name.substr(0, PREFIX.size()) == PREFIX) name.remove_prefix(PREFIX.size());
        return std::string(ASSET_PATH) + "master_" + std::string(name);
    }

protected:
    /// Rebuilds the key index from the list; overrides call this first, then build their own indexes.
    virtual void OnLoad() {
        dictionary.Clear();
        for (const auto& record : list) {
            K key = record->GetKey();
            if (dictionary.Contains(key)) Engine::Console::Current().LogWarning("duplicated key: " + Detail::KeyText(key));
            dictionary.Set(key, record);
        }
    }

    /// Reads the records of a table resource; reports a malformed one when asked.
    static Detail::ListReadResult ReadList(const std::string& path, RecordList& out, bool reportMalformed) {
        auto text = Engine::Resources::LoadText(path);
        if (!text) return Detail::ListReadResult::Missing;
        JsonReadReport report;
        OrderedJson json;
        if (RecordJson::Parse(*text, json, report) && !json.is_array()) report.Problem("expected a list of records");
        if (report.Ok()) {
            out.clear();
            out.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                report.path = {"[" + std::to_string(i) + "]"};
                auto record = std::make_shared<E>();
                FromJsonValue(json[i], *record, report);
                out.push_back(std::move(record));
            }
        }
        if (report.Ok()) return Detail::ListReadResult::Ok;
        out.clear();
        if (reportMalformed) Engine::Console::Current().LogError("Master data " + path + " is malformed: " + report.Summary());
        return Detail::ListReadResult::Malformed;
    }

    RecordList list;
    RecordMap dictionary;

private:
    struct Slot {
        std::shared_ptr<T> instance;
        bool reportedMalformed = false;  // one error line per world, not one per lookup
    };

    static Slot* CurrentSlot() {
        Engine::World* world = Engine::World::Current();
        return world ? &world->Value<Slot>() : nullptr;
    }

    static std::shared_ptr<T> LookupInstance() {
        auto table = Instance();
        if (!table) Engine::Console::Current().LogWarning(std::string(T::CLASS_NAME) + " may not be loaded");
        return table;
    }
};

} // namespace Zunt::Master
