/*
 * Defines the rod table, keyed by id. A row carries the rod's texts, its stats and five ability
 * slots that refer to other rows by id. Fields() exposes each column separately, while
 * AbilityIds() gathers the slots into one array for code that walks them.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterCollectionBase.h"
#include "game/foundation/masterdata/MasterTypes.h"

namespace ZUNT::VR::Morv {

/// One rod.
struct MasterRod : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterRod";

    int id = 0;
    LocalizedString name;
    LocalizedString description;
    int level = 0;
    int power = 0;
    int drag = 0;
    int control = 0;
    // Value-initialised to 0, which is None, so an unset rod belongs to neither river nor sea.
    FishServiceType serviceType{};
    int rodRank = 0;
    int softness = 0;
    // The slots are separate members because each has its own entry in Fields(). A sixth slot
    // would need a member, an entry there and a longer array in AbilityIds().
    int ability_1 = 0;
    int ability_2 = 0;
    int ability_3 = 0;
    int ability_4 = 0;
    int ability_5 = 0;
    LocalizedString nameAudioClipName;
    // RodType has no None: the zero value is Balance, so an unset type cannot be told from a real
    // Balance rod.
    RodType rodType{};
    std::string nameVoiceId;

    int GetKey() const override { return id; }
    /// The five ability ids in order (0 or less: none).
    std::array<int, 5> AbilityIds() const { return {ability_1, ability_2, ability_3, ability_4, ability_5}; }

    // The return type is deduced, so the body has to stay in the header where users of the list
    // can see it.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterRod::id),
            Zunt::Field("name", &MasterRod::name),
            Zunt::Field("description", &MasterRod::description),
            Zunt::Field("level", &MasterRod::level),
            Zunt::Field("power", &MasterRod::power),
            Zunt::Field("drag", &MasterRod::drag),
            Zunt::Field("control", &MasterRod::control),
            Zunt::Field("serviceType", &MasterRod::serviceType),
            Zunt::Field("rodRank", &MasterRod::rodRank),
            Zunt::Field("softness", &MasterRod::softness),
            Zunt::Field("ability_1", &MasterRod::ability_1),
            Zunt::Field("ability_2", &MasterRod::ability_2),
            Zunt::Field("ability_3", &MasterRod::ability_3),
            Zunt::Field("ability_4", &MasterRod::ability_4),
            Zunt::Field("ability_5", &MasterRod::ability_5),
            Zunt::Field("nameAudioClipName", &MasterRod::nameAudioClipName),
            Zunt::Field("rodType", &MasterRod::rodType),
            Zunt::Field("nameVoiceId", &MasterRod::nameVoiceId));
    }
};

class MasterRodCollection : public Zunt::Master::MasterCollectionBase<MasterRodCollection, MasterRod, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterRodCollection";
};

} // namespace ZUNT::VR::Morv
