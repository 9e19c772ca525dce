#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterCollectionBase.h"
#include "game/foundation/masterdata/MasterTypes.h"

namespace ZUNT::VR::Morv {

class FishInfo;

/// One rod ability.
struct MasterRodAbility : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterRodAbility";

    int id = 0;
    LocalizedString name;
    LocalizedString description;
    AbilityType abilityType{};
    FishModelType targetFishModelType{};
    float targetLength = 0.0f;
    float param1 = 0.0f;

    int GetKey() const override { return id; }
    /// Whether the ability applies to that fish: the body shape matches (or the ability targets
    /// every shape) and the fish is at least targetLength long. False for a fish without species.
    bool IsSatisfiedCondition(const FishInfo& fishInfo) const;

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterRodAbility::id),
            Zunt::Field("name", &MasterRodAbility::name),
            Zunt::Field("description", &MasterRodAbility::description),
            Zunt::Field("abilityType", &MasterRodAbility::abilityType),
            Zunt::Field("targetFishModelType", &MasterRodAbility::targetFishModelType),
            Zunt::Field("targetLength", &MasterRodAbility::targetLength),
            Zunt::Field("param1", &MasterRodAbility::param1));
    }
};

class MasterRodAbilityCollection : public Zunt::Master::MasterCollectionBase<MasterRodAbilityCollection, MasterRodAbility, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterRodAbilityCollection";
};

} // namespace ZUNT::VR::Morv
