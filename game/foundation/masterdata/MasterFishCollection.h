/*
 * Defines the fish species row and its table, keyed by id. The row gathers a species' texts,
 * sizes, movement and battle numbers as plain data, and computes nothing from them. Its Fields
 * tuple ties the stored names to the members, and the collection relies on MasterCollectionBase
 * for the rest.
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

/// One fish species.
struct MasterFish : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterFish";

    // Identifies the species within the table. MasterFishArea::fishId is an int as well, so the
    // compiler will not notice if one of its own ids is passed in its place.
    int id = 0;
    LocalizedString name;
    LocalizedString description;
    int level = 0;
    // Value-initialised to the enum's zero value, as is serviceType, so neither holds an
    // indeterminate value before a row is read.
    FishModelType fishModelType{};
    int rarity = 0;
    int point = 0;
    float modelBaseLength = 0.0f;
    float shadowBaseLength = 0.0f;
    // Weights are whole numbers while the lengths below are floats, so arithmetic between
    // weightMin and weightMax truncates unless it is converted first: halfway from 1 to 4 gives 2,
    // not 2.5.
    int weightMin = 0;
    int weightMax = 0;
    // The range is stored as given; the struct does not put lengthMin and lengthMax in order.
    float lengthMin = 0.0f;
    float lengthMax = 0.0f;
    float speed = 0.0f;
    float battleSpeedFactor = 0.0f;
    int health = 0;
    int resilience = 0;
    int power = 0;
    int defense = 0;
    int critical = 0;
    int intervention = 0;
    // The outer radius is declared before the inner one, so positional code must not assume
    // ascending order.
    float battleOuterRadius = 0.0f;
    float battleInnerRadius = 0.0f;
    float liftWaitTime = 0.0f;
    float hitWaitTime = 0.0f;
    FishServiceType serviceType{};
    // Has the same int type as the key of MasterFishActivity, and defaults to 0 when no value has
    // been set.
    int fishActivityId = 0;
    LocalizedString fishingResultText;
    LocalizedString fishingResultAudioClipName;
    LocalizedString nameAudioClipName;
    // The voice ids are plain std::string values, kept apart from the LocalizedString clip names
    // above.
    std::string fishingResultVoiceId;
    std::string nameVoiceId;

    int GetKey() const override { return id; }

    // The members differ in type, so the entries form a tuple rather than an array, and the return
    // type is deduced. Adding a member changes that type, so code that walks it has to be generic
    // over the entries.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterFish::id),
            Zunt::Field("name", &MasterFish::name),
            Zunt::Field("description", &MasterFish::description),
            Zunt::Field("level", &MasterFish::level),
            Zunt::Field("fishModelType", &MasterFish::fishModelType),
            Zunt::Field("rarity", &MasterFish::rarity),
            Zunt::Field("point", &MasterFish::point),
            Zunt::Field("modelBaseLength", &MasterFish::modelBaseLength),
            Zunt::Field("shadowBaseLength", &MasterFish::shadowBaseLength),
            Zunt::Field("weightMin", &MasterFish::weightMin),
            Zunt::Field("weightMax", &MasterFish::weightMax),
            Zunt::Field("lengthMin", &MasterFish::lengthMin),
            Zunt::Field("lengthMax", &MasterFish::lengthMax),
            Zunt::Field("speed", &MasterFish::speed),
            Zunt::Field("battleSpeedFactor", &MasterFish::battleSpeedFactor),
            Zunt::Field("health", &MasterFish::health),
            Zunt::Field("resilience", &MasterFish::resilience),
            Zunt::Field("power", &MasterFish::power),
            Zunt::Field("defense", &MasterFish::defense),
            Zunt::Field("critical", &MasterFish::critical),
            Zunt::Field("intervention", &MasterFish::intervention),
            Zunt::Field("battleOuterRadius", &MasterFish::battleOuterRadius),
            Zunt::Field("battleInnerRadius", &MasterFish::battleInnerRadius),
            Zunt::Field("liftWaitTime", &MasterFish::liftWaitTime),
            Zunt::Field("hitWaitTime", &MasterFish::hitWaitTime),
            Zunt::Field("serviceType", &MasterFish::serviceType),
            Zunt::Field("fishActivityId", &MasterFish::fishActivityId),
            Zunt::Field("fishingResultText", &MasterFish::fishingResultText),
            Zunt::Field("fishingResultAudioClipName", &MasterFish::fishingResultAudioClipName),
            Zunt::Field("nameAudioClipName", &MasterFish::nameAudioClipName),
            Zunt::Field("fishingResultVoiceId", &MasterFish::fishingResultVoiceId),
            Zunt::Field("nameVoiceId", &MasterFish::nameVoiceId));
    }
};

class MasterFishCollection : public Zunt::Master::MasterCollectionBase<MasterFishCollection, MasterFish, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterFishCollection";
};

} // namespace ZUNT::VR::Morv
