/*
 * Moves the player's document between the key-value store and memory. Loading parses the stored
 * text and acts on the outcome: it adopts what was read or falls back to the packaged initial
 * value, and copies a damaged text to a backup key before a later save can overwrite it. Saving
 * stamps the version and writes the whole document under one key. The store belongs to the current
 * world, so without a world loading uses the initial value and saving only logs an error.
 */
#include "game/foundation/userdata/UserDataManager.h"

#include <algorithm>

#include "platform/engine/Resources.h"
#include "platform/storage/KeyValueStore.h"

namespace ZUNT::VR::Morv {

namespace {
Platform::KeyValueStore* Store() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->Store() : nullptr;
}

/// What a damaged file makes of a key: the same length, one byte changed.
bool IsOneByteOff(std::string_view key, std::string_view intended) {
    // "UserDatb" against "UserData" gives one difference and passes; the key itself gives none and
    // fails, as does a key of another length.
    if (key.size() != intended.size()) return false;
    size_t differences = 0;
    for (size_t i = 0; i < key.size(); ++i) differences += key[i] != intended[i];
    return differences == 1;
}

/// A key for the log, with bytes that would not print shown as \xNN.
std::string Printable(std::string_view key) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a \x in the log always stands for an escaped byte;
        // byte 7 comes out as \x07.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xf];
        }
    }
    return out;
}
} // namespace

void UserDataManager::Save(UserData& data) {
    Engine::World* world = Engine::World::Current();
    // Without a world the document is left as it was, version included.
    if (!world) {
        DEBUG_LOG_ERROR("No running world to save the user data to");
        return;
    }
    data.SetVersion(world->application.versionName);
    world->Store().SetString(USER_DATA_KEY, data.ToJson());
}

std::string UserDataManager::GetUserDataJson() {
    Platform::KeyValueStore* store = Store();
    std::string stored = store ? store->GetString(USER_DATA_KEY) : std::string();
    return stored.empty() ? GetInitialValueJson() : stored;
}

std::string UserDataManager::GetInitialValueJson() {
    auto text = Engine::Resources::LoadText(INITIAL_USER_DATA);
    if (!text) {
        DEBUG_LOG_ERROR("The initial user data {0} is missing", INITIAL_USER_DATA);
        return {};
    }
    std::string compact;
    compact.reserve(text->size());
    // Lay-out only: CR LF pairs, then spaces (a lone line feed or a tab stays).
    for (size_t i = 0; i < text->size(); ++i) {
        if ((*text)[i] == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') {
            ++i;
            continue;
        }
        compact += (*text)[i];
    }
    std::erase(compact, ' ');
    return compact;
}

std::string UserDataManager::NextBackupKey() {
    Platform::KeyValueStore* store = Store();
    // Counts up from 1 and takes the first gap: with backups 1 and 3 stored, the answer is 2. With
    // no store there is nothing to collide with, so the first key is returned.
    for (long long n = 1;; ++n) {
        std::string key = std::string(BACKUP_KEY_PREFIX) + std::to_string(n);
        if (!store || !store->HasKey(key)) return key;
    }
}

void UserDataManager::BackUp(std::string_view text) {
    if (Platform::KeyValueStore* store = Store()) {
        std::string key = NextBackupKey();
        store->SetString(key, text);
        DEBUG_LOG_ERROR("The stored user data was kept under \"{0}\"", key);
    }
}

UserData UserDataManager::ReadInitialValue() {
    UserData::ReadResult result;
    UserData data = UserData::CreateFromJson(GetInitialValueJson(), &result);
    // An Empty outcome is not logged here, since GetInitialValueJson has already reported a
    // missing resource.
    if (result.outcome == UserData::ReadResult::Outcome::Unparseable || result.outcome == UserData::ReadResult::Outcome::ReadWithProblems)
        DEBUG_LOG_ERROR("The initial user data is malformed: {0}", result.problems);
    return data;
}

void UserDataManager::Load() {
    Platform::KeyValueStore* store = Store();
    std::string stored = store ? store->GetString(USER_DATA_KEY) : std::string();
    if (stored.empty()) {
        // A new player, unless the store shows that a document was lost. Nothing is written until the first save.
        if (store) ReportLostDocument(*store);
        userData = ReadInitialValue();
        return;
    }
    UserData::ReadResult result;
    UserData data = UserData::CreateFromJson(stored, &result);
    switch (result.outcome) {
    case UserData::ReadResult::Outcome::Unparseable:
        DEBUG_LOG_ERROR("The stored user data cannot be read ({0}); starting from the initial value", result.problems);
        BackUp(stored);
        userData = ReadInitialValue();
        return;
    case UserData::ReadResult::Outcome::ReadWithProblems:
        DEBUG_LOG_ERROR("Parts of the stored user data cannot be read and keep their defaults: {0}", result.problems);
        // The partly read document becomes the current one, so the next save replaces the stored
        // text; the backup keeps the values that were dropped.
        BackUp(stored);
        userData = std::move(data);
        return;
    // Stored text of nothing but white space gets here: it passed the empty() test above but holds
    // no document.
    case UserData::ReadResult::Outcome::Empty:
        userData = ReadInitialValue();
        return;
    case UserData::ReadResult::Outcome::Read:
        userData = std::move(data);
        return;
    }
}

void UserDataManager::ReportLostDocument(Platform::KeyValueStore& store) {
    // Load calls this after reading an empty text, so a key that exists here is one without
    // content.
    if (store.HasKey(USER_DATA_KEY)) {
        DEBUG_LOG_ERROR("The stored user data holds no document; starting from the initial value");
        return;
    }
    for (const std::string& key : store.Keys()) {
        if (!IsOneByteOff(key, USER_DATA_KEY)) continue;
        DEBUG_LOG_ERROR("The stored user data is missing, but the store holds \"{0}\", one byte off its key: the store "
                        "is damaged; starting from the initial value",
                        Printable(key));
        if (std::string text = store.GetString(key); !text.empty()) BackUp(text);
    }
}

void UserDataManager::Load(std::string_view json) {
    UserData::ReadResult result;
    UserData data = UserData::CreateFromJson(json, &result);
    if (result.outcome == UserData::ReadResult::Outcome::Unparseable) {
        DEBUG_LOG_ERROR("User data text cannot be read ({0}); the current document is kept", result.problems);
        return;
    }
    if (result.outcome == UserData::ReadResult::Outcome::ReadWithProblems)
        DEBUG_LOG_ERROR("Parts of the user data text cannot be read and keep their defaults: {0}", result.problems);
    // Blank text gets here too: its outcome is Empty, and the document becomes a
    // default-constructed one, not the packaged initial value.
    userData = std::move(data);
}

} // namespace ZUNT::VR::Morv
