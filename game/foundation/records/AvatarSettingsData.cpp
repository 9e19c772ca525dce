/*
 * Classifies avatar item ids, builds the starter avatar and converts avatar records to and from
 * JSON. Reading is strict about structure but does not check that the ids name existing items.
 */
#include "game/foundation/records/AvatarSettingsData.h"

namespace ZUNT::VR::Morv {

AvatarItemCategory AvatarItemIds::CategoryFromId(int id) {
    // Integer division drops the item number: 131001 gives 13, FaceBase, while 99999 gives 9 and
    // is rejected below.
    int category = id / 10000;
    // A range check is enough because the categories run from 10 to 16 without a gap.
    if (category < static_cast<int>(AvatarItemCategory::Cover) || category > static_cast<int>(AvatarItemCategory::Flag))
        return AvatarItemCategory::None;
    return static_cast<AvatarItemCategory>(category);
}

bool AvatarItemIds::IsItemId(int id) { return CategoryFromId(id) != AvatarItemCategory::None; }

AvatarSettingsData AvatarSettingsData::CreateDefault() {
    AvatarSettingsData data;
    data.coverId = 100001;
    data.coverTintColors = {{52, 101, 164, 255}, {238, 238, 236, 255}, {204, 0, 0, 255}, {136, 138, 133, 255}};
    // Derived so that the hands match the cover: 100001 becomes 110001.
    data.handsId = AvatarItemIds::GetHandsIdFromCoverId(data.coverId);
    data.coverAccessoryId = 0;
    data.faceBaseId = 131001;
    data.faceHairId = 140001;
    data.faceAccessoryId = 0;
    data.flagId = 160001;
    return data;
}

std::string AvatarSettingsData::ToJSON() const { return Zunt::RecordJson::ToJson(*this); }

std::optional<AvatarSettingsData> AvatarSettingsData::FromJSON(std::string_view json) {
    Zunt::OrderedJson parsed;
    Zunt::JsonReadReport report;
    if (!Zunt::RecordJson::Parse(json, parsed, report) || !parsed.is_object()) return std::nullopt;
    // Starts from empty fields, not from CreateDefault(), so starter items do not slip into a
    // parsed record.
    AvatarSettingsData data;
    Zunt::FromJsonValue(parsed, data, report);
    if (!report.Ok()) return std::nullopt;
    // A record from another client is trusted no further than the tint slots the avatar has.
    if (data.coverTintColors.size() > MAX_TINT_COLORS) data.coverTintColors.resize(MAX_TINT_COLORS);
    return data;
}

} // namespace ZUNT::VR::Morv
