/*
 * Defines the row that names a match seat, with its audio references, and the table that holds
 * these rows by id.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterCollectionBase.h"
#include "game/foundation/masterdata/MasterTypes.h"

namespace ZUNT::VR::Morv {

/// The name of one seat of a match; the id is the seat index plus 1.
struct MasterFishingPlayer : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterFishingPlayer";

    // Seat 0 is row 1 and seat 3 is row 4, so a lookup must add 1 to the seat index. The default 0
    // belongs to no seat.
    int id = 0;
    LocalizedString name;
    LocalizedString audioClipName;
    // A plain string, unlike the LocalizedString name and clip name.
    std::string voiceId;

    int GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterFishingPlayer::id),
            Zunt::Field("name", &MasterFishingPlayer::name),
            Zunt::Field("audioClipName", &MasterFishingPlayer::audioClipName),
            Zunt::Field("voiceId", &MasterFishingPlayer::voiceId));
    }
};

class MasterFishingPlayerCollection : public Zunt::Master::MasterCollectionBase<MasterFishingPlayerCollection, MasterFishingPlayer, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterFishingPlayerCollection";
};

} // namespace ZUNT::VR::Morv
