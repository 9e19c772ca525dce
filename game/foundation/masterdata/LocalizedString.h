#pragma once

#include <string>
#include <utility>

#include "game/foundation/RecordJson.h"

namespace ZUNT::VR::Morv {

/// The base of the localised fields of master records: the key of a text in the
/// current language's text table.
class LocalizedField {
public:
    LocalizedField() = default;
    explicit LocalizedField(std::string id) : id(std::move(id)) {}

    std::string id;
};

/// A localised field; converting it to text looks the key up again every time,
/// so a language change shows at the next conversion. Some fields name a voice
/// clip per language; they read the same way.
class LocalizedString : public LocalizedField {
public:
    LocalizedString() = default;
    explicit LocalizedString(std::string id) : LocalizedField(std::move(id)) {}

    /// The current language's text with "<br>" turned into line breaks; empty
    /// (with one warning per key) when the key is not in the table.
    std::string ToString() const;
    operator std::string() const { return ToString(); }  // NOLINT(google-explicit-constructor)

    bool operator==(const LocalizedString& other) const { return id == other.id; }
};

} // namespace ZUNT::VR::Morv

/// A localised field is stored as its key text.
template <>
struct Zunt::JsonValue<ZUNT::VR::Morv::LocalizedString> {
    static OrderedJson Write(const ZUNT::VR::Morv::LocalizedString& v) { return v.id; }
    static void Read(const OrderedJson& j, ZUNT::VR::Morv::LocalizedString& v, JsonReadReport& r) {
        JsonValue<std::string>::Read(j, v.id, r);
    }
};
