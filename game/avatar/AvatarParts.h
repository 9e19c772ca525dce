#pragma once

#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"

namespace ZUNT::VR::Morv {

/// The eight parts an avatar is built from, as worn right now (`Avatar::AvatarParts`).
/// Converted field by field from and to the saved record; the tint colours are
/// copied both ways, so a preview never reaches the saved record by accident:
/// whoever changes tints writes them back through PlayerData::SetAvatarSettings.
struct AvatarParts {
    int coverId = 0;
    std::vector<Color32> coverTintColors;
    int handsId = 0;
    int coverAccessoryId = 0;  // 0 or less: none
    int faceBaseId = 0;
    int faceHairId = 0;        // 0 or less: none
    int faceAccessoryId = 0;   // 0 or less: none
    int flagId = 0;

    bool operator==(const AvatarParts&) const = default;

    static AvatarParts FromSettings(const AvatarSettingsData& settings) {
        return {settings.coverId,         settings.coverTintColors, settings.handsId,         settings.coverAccessoryId,
                settings.faceBaseId,      settings.faceHairId,      settings.faceAccessoryId, settings.flagId};
    }
    AvatarSettingsData ToSettings() const {
        AvatarSettingsData settings;
        settings.coverId = coverId;
        settings.coverTintColors = coverTintColors;
        settings.handsId = handsId;
        settings.coverAccessoryId = coverAccessoryId;
        settings.faceBaseId = faceBaseId;
        settings.faceHairId = faceHairId;
        settings.faceAccessoryId = faceAccessoryId;
        settings.flagId = flagId;
        return settings;
    }
};

} // namespace ZUNT::VR::Morv
