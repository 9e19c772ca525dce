#pragma once

#include <string>
#include <string_view>

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "game/foundation/userdata/UserData.h"

namespace Platform {
class KeyValueStore;
}

namespace ZUNT::VR::Morv {

/// Owns the saved document for the whole run: reads it when first used, hands out
/// the current player, and stores the document when a caller asks it to save.
///
/// A stored document that cannot be read faithfully is never silently lost: its
/// text is kept under the first free backup key ("UserDataBackup1", ...; an
/// existing backup is never overwritten) and an error is logged. A store that
/// has lost the document (the key holds no text, or only a copy of it one byte
/// off survives, as a damaged file leaves it) is reported too.
class UserDataManager : public ZUNT::VR::PersistentSingletonComponent<UserDataManager> {
public:
    static constexpr std::string_view USER_DATA_KEY = "UserData";
    static constexpr std::string_view INITIAL_USER_DATA = "UserData/InitialValue";
    static constexpr std::string_view BACKUP_KEY_PREFIX = "UserDataBackup";

    PlayerData& Player() { return userData.Player(); }
    UserData& Data() { return userData; }

    /// Stamps the document with the application version and stores it (not flushed).
    void Save() { Save(userData); }
    static void Save(UserData& data);

    /// Replaces the document by the one read from the store (or the initial value).
    void Load();
    /// Replaces the document by the one read from the text; unreadable text keeps the current one.
    void Load(std::string_view json);

    /// The stored text, or the initial value when nothing (or an empty text) is stored.
    static std::string GetUserDataJson();
    /// The packaged new-player document with every CR LF pair, then every space, removed.
    static std::string GetInitialValueJson();
    /// The key the next backup goes to: the first free one.
    static std::string NextBackupKey();

protected:
    void OnCreate() override { Load(); }

private:
    /// Reads the initial value; a broken package gives a new document.
    static UserData ReadInitialValue();
    static void BackUp(std::string_view text);
    /// Nothing readable is stored: says so unless the store holds no trace of a document.
    static void ReportLostDocument(Platform::KeyValueStore& store);

    UserData userData;
};

} // namespace ZUNT::VR::Morv
