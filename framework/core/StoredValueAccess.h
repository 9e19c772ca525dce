#pragma once

#include <string_view>

namespace Platform {
class KeyValueStore;
}

namespace ZUNT::VR {

/// Integer and truth values in the current world's key-value store. Writes are
/// not flushed here.
class StoredValueAccess {
public:
    /// The stored integer, or 0 when absent.
    static int GetIntVal(std::string_view key);
    static void SetIntVal(std::string_view key, int value);
    /// True only when the key exists and holds exactly 1.
    static bool GetBoolVal(std::string_view key);
    static void SetBoolVal(std::string_view key, bool value);

    /// The current world's store; null (with an error) when no world runs.
    static Platform::KeyValueStore* Store();
};

} // namespace ZUNT::VR
