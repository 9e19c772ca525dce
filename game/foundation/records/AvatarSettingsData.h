#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/foundation/RecordJson.h"

namespace ZUNT::VR::Morv {

/// An avatar part's category: its item id divided by 10000.
enum class AvatarItemCategory : int {
    None = 0,
    Cover = 10,
    Hands = 11,
    CoverAccessory = 12,
    FaceBase = 13,
    FaceHair = 14,
    FaceAccessory = 15,
    Flag = 16,
};

/// A face layer: category − 13.
enum class AvatarFaceCategory : int { Base = 0, Hair = 1, Accessory = 2 };

/// The thousands digit of a face-base id.
enum class AvatarSkinTone : int { Tone1 = 1, Tone2 = 2, Tone3 = 3, Tone4 = 4, Mannequin = 9 };

/// One tint colour: four bytes r, g, b, a.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("r", &Color32::r), Zunt::Field("g", &Color32::g), Zunt::Field("b", &Color32::b),
                               Zunt::Field("a", &Color32::a));
    }
};

/// The rules by which an avatar item id names its part.
struct AvatarItemIds {
    /// An id is category × 10000 + n; only categories 10 to 16 name items.
    static AvatarItemCategory CategoryFromId(int id);
    static bool IsItemId(int id);
    /// The hands of a cover share its n: cover id + 10000.
    static int GetHandsIdFromCoverId(int coverId) { return coverId + 10000; }
    static AvatarFaceCategory FaceCategoryFromId(int id) { return static_cast<AvatarFaceCategory>(id / 10000 - 13); }
    /// (id mod 10000) / 1000.
    static AvatarSkinTone FaceSkinToneFromId(int id) { return static_cast<AvatarSkinTone>((id % 10000) / 1000); }
    /// The same face in another skin tone: only the thousands digit changes.
    static int FaceBaseIdForSkinTone(int id, AvatarSkinTone skinTone) {
        return id - (id % 10000) + static_cast<int>(skinTone) * 1000 + (id % 1000);
    }
    /// The face base drawn on item buttons when a preview has none.
    static constexpr int MANNEQUIN_FACE_BASE_ID = 139001;
};

/// The player's avatar: eight parts named by item id, the same record in the saved
/// player, in the room's "Avatar Settings" property and in the head's creation data.
struct AvatarSettingsData {
    static constexpr size_t MAX_TINT_COLORS = 10;

    int coverId = 0;
    std::vector<Color32> coverTintColors;
    int handsId = 0;
    int coverAccessoryId = 0;  // 0 or less: none
    int faceBaseId = 0;
    int faceHairId = 0;        // 0 or less: none
    int faceAccessoryId = 0;   // 0 or less: none
    int flagId = 0;

    bool operator==(const AvatarSettingsData&) const = default;

    /// The starter avatar a new player wears.
    static AvatarSettingsData CreateDefault();

    /// The record's JSON text, keys in field order.
    std::string ToJSON() const;
    /// A record parsed from JSON text; none when the text is not an avatar record
    /// (not JSON, not an object, or a field of the wrong type).
    static std::optional<AvatarSettingsData> FromJSON(std::string_view json);

    /// The seven ids: cover, hands, cover accessory, face base, hair, face accessory, flag.
    std::array<int, 7> ItemIds() const {
        return {coverId, handsId, coverAccessoryId, faceBaseId, faceHairId, faceAccessoryId, flagId};
    }

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("coverId", &AvatarSettingsData::coverId),
                               Zunt::Field("coverTintColors", &AvatarSettingsData::coverTintColors),
                               Zunt::Field("handsId", &AvatarSettingsData::handsId),
                               Zunt::Field("coverAccessoryId", &AvatarSettingsData::coverAccessoryId),
                               Zunt::Field("faceBaseId", &AvatarSettingsData::faceBaseId),
                               Zunt::Field("faceHairId", &AvatarSettingsData::faceHairId),
                               Zunt::Field("faceAccessoryId", &AvatarSettingsData::faceAccessoryId),
                               Zunt::Field("flagId", &AvatarSettingsData::flagId));
    }
};

} // namespace ZUNT::VR::Morv
