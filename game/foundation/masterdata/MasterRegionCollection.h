/*
 * Defines the table of fishing regions, keyed by id. A row holds its texts, its player limits, its
 * scene name and a service number, from which IsRiver() and IsSea() derive the kinds of fishing
 * offered.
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

/// A fishing region of the globe.
struct MasterRegion : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterRegion";

    int id = 0;
    LocalizedString name;
    LocalizedString description;
    // Kept as a plain int, not as FishServiceType, though 1 and 2 stand for river and sea in both.
    int serviceType = 0;
    int playerMin = 0;
    int playerMax = 0;
    std::string sceneName;

    int GetKey() const override { return id; }
    /// serviceType 1 is river only, 2 sea only, any other value both.
    bool IsRiver() const { return serviceType != 2; }
    // Both tests work by exclusion, so the default 0 makes both true and no value can make both
    // false. Callers must not treat them as opposites.
    bool IsSea() const { return serviceType != 1; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterRegion::id),
            Zunt::Field("name", &MasterRegion::name),
            Zunt::Field("description", &MasterRegion::description),
            Zunt::Field("serviceType", &MasterRegion::serviceType),
            Zunt::Field("playerMin", &MasterRegion::playerMin),
            Zunt::Field("playerMax", &MasterRegion::playerMax),
            Zunt::Field("sceneName", &MasterRegion::sceneName));
    }
};

class MasterRegionCollection : public Zunt::Master::MasterCollectionBase<MasterRegionCollection, MasterRegion, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterRegionCollection";
};

} // namespace ZUNT::VR::Morv
