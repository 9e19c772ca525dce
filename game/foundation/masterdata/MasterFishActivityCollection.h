/*
 * Defines a row of fish behaviour settings and its table, keyed by id. The row is plain data:
 * three weights and three times, one of each for staying, moving and escaping, with no choice or
 * timing done here.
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

/// How a fish alternates between staying, moving and escaping.
struct MasterFishActivity : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterFishActivity";

    int id = 0;
    // The weights are separate integers with no fixed total enforced here, so a share depends on
    // the sum: 2, 1 and 1 would make staying 2 of 4.
    int stayWeight = 0;
    int moveWeight = 0;
    int escapeWeight = 0;
    // The times pair with the weights by name, so a further state would need a weight, a time and
    // two Fields entries.
    int stayTime = 0;
    int moveTime = 0;
    int escapeTime = 0;

    int GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterFishActivity::id),
            Zunt::Field("stayWeight", &MasterFishActivity::stayWeight),
            Zunt::Field("moveWeight", &MasterFishActivity::moveWeight),
            Zunt::Field("escapeWeight", &MasterFishActivity::escapeWeight),
            Zunt::Field("stayTime", &MasterFishActivity::stayTime),
            Zunt::Field("moveTime", &MasterFishActivity::moveTime),
            Zunt::Field("escapeTime", &MasterFishActivity::escapeTime));
    }
};

class MasterFishActivityCollection : public Zunt::Master::MasterCollectionBase<MasterFishActivityCollection, MasterFishActivity, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterFishActivityCollection";
};

} // namespace ZUNT::VR::Morv
