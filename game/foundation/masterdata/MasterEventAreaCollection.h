/*
 * Defines the area row and its table, which is keyed by id and also indexed by groupId. Loading
 * goes through OnLoad, which fills the index, so GetAreaByGroupId finds nothing before a load has
 * run.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterCollectionBase.h"
#include "game/foundation/masterdata/MasterTypes.h"

namespace ZUNT::VR::Morv {

/// One fish area of a stage.
struct MasterEventArea : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterEventArea";

    int id = 0;
    // Shared by the rows of one group, so unlike id it does not identify a single row.
    int groupId = 0;
    std::string groupName;
    int totalCount = 0;
    int activeCount = 0;
    int fishAreaGroupId = 0;

    int GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterEventArea::id),
            Zunt::Field("groupId", &MasterEventArea::groupId),
            Zunt::Field("groupName", &MasterEventArea::groupName),
            Zunt::Field("totalCount", &MasterEventArea::totalCount),
            Zunt::Field("activeCount", &MasterEventArea::activeCount),
            Zunt::Field("fishAreaGroupId", &MasterEventArea::fishAreaGroupId));
    }
};

class MasterEventAreaCollection : public Zunt::Master::MasterCollectionBase<MasterEventAreaCollection, MasterEventArea, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterEventAreaCollection";

    /// The group's rows in stored order, or none for a group without rows.
    const std::vector<std::shared_ptr<MasterEventArea>>* GetAreaByGroupId(int groupId) const;

protected:
    void OnLoad() override;

    // Rows appear here in list order. GetAreaByGroupId hands out pointers to these vectors, and a
    // reload clears the map, so a pointer kept across a reload dangles.
    std::unordered_map<int, std::vector<std::shared_ptr<MasterEventArea>>> groupMap;
};

} // namespace ZUNT::VR::Morv
