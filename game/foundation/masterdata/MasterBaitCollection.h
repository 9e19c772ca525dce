/*
 * Describes the baits and the table that holds them; loading, the id index and the lookups all
 * come from the collection base. A record is default-built, then filled from its JSON object by
 * way of Fields(), and is handed out as const by the static lookups.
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

/// One bait and the fish it attracts.
struct MasterBait : Zunt::Master::IMasterElement<int> {
    // Gives the resource path "MasterData/master_Bait" once the leading "Master" is removed.
    static constexpr std::string_view CLASS_NAME = "MasterBait";

    // The table key. If two records share an id, the base warns and keyed lookup returns the later
    // one, while the record list keeps both.
    int id = 0;
    LocalizedString name;
    LocalizedString description;
    float hitWaitTime = 0.0f;
    bool consumed = false;
    int hitRate = 0;
    FishModelType fishModelType{};
    FishServiceType fishServiceType{};
    int minFishRarity = 0;
    int MaxFishRarity = 0;
    float fishLength = 0.0f;
    int fishId = 0;
    BaitType baitType{};
    // Holds a text key, so the clip name is looked up for the current language at each conversion;
    // nameVoiceId below is a plain string used as stored.
    LocalizedString nameAudioClipName;
    std::string nameVoiceId;

    int GetKey() const override { return id; }

    // A new field needs an entry here as well as a member. Spelling and case count:
    // "MaxFishRarity" has a capital where "minFishRarity" has none.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterBait::id),
            Zunt::Field("name", &MasterBait::name),
            Zunt::Field("description", &MasterBait::description),
            Zunt::Field("hitWaitTime", &MasterBait::hitWaitTime),
            Zunt::Field("consumed", &MasterBait::consumed),
            Zunt::Field("hitRate", &MasterBait::hitRate),
            Zunt::Field("fishModelType", &MasterBait::fishModelType),
            Zunt::Field("fishServiceType", &MasterBait::fishServiceType),
            Zunt::Field("minFishRarity", &MasterBait::minFishRarity),
            Zunt::Field("MaxFishRarity", &MasterBait::MaxFishRarity),
            Zunt::Field("fishLength", &MasterBait::fishLength),
            Zunt::Field("fishId", &MasterBait::fishId),
            Zunt::Field("baitType", &MasterBait::baitType),
            Zunt::Field("nameAudioClipName", &MasterBait::nameAudioClipName),
            Zunt::Field("nameVoiceId", &MasterBait::nameVoiceId));
    }
};

class MasterBaitCollection : public Zunt::Master::MasterCollectionBase<MasterBaitCollection, MasterBait, int> {
public:
    // Used in the console warning when a lookup finds no table: "MasterBaitCollection may not be
    // loaded".
    static constexpr std::string_view CLASS_NAME = "MasterBaitCollection";
};

} // namespace ZUNT::VR::Morv
