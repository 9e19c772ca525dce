// Avatar settings: the room property other players send, read as the record it names.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/foundation/records/AvatarSettingsData.h"

using ZUNT::VR::Morv::AvatarSettingsData;

MORV_FUZZ_TARGET(avatar_settings) {
    MorvFuzz::QuietWorld q;
    const auto avatar = AvatarSettingsData::FromJSON(MorvFuzz::Text(data, size));
    // Text that yields no record is an ordinary outcome, not a failure.
    if (!avatar) return 0;
    MorvFuzz::Require(avatar->coverTintColors.size() <= AvatarSettingsData::MAX_TINT_COLORS, "tints stay within the slots");
    // The comparison is between records, not texts, since the input may spell the same settings
    // differently.
    const auto back = AvatarSettingsData::FromJSON(avatar->ToJSON());
    MorvFuzz::Require(back && *back == *avatar, "avatar settings read back as they were written");
    // The results are dropped: the calls only have to survive whatever ids the input carried.
    for (int id : avatar->ItemIds()) {
        ZUNT::VR::Morv::AvatarItemIds::CategoryFromId(id);
        ZUNT::VR::Morv::AvatarItemIds::FaceSkinToneFromId(id);
    }
    return 0;
}
