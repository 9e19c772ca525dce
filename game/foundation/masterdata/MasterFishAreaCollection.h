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

/// One species entry of a fish-area group.
struct MasterFishArea : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterFishArea";

    int id = 0;
    int groupId = 0;
    int fishId = 0;
    int weight = 0;
    int fishSizeTableId = 0;

    int GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterFishArea::id),
            Zunt::Field("groupId", &MasterFishArea::groupId),
            Zunt::Field("fishId", &MasterFishArea::fishId),
            Zunt::Field("weight", &MasterFishArea::weight),
            Zunt::Field("fishSizeTableId", &MasterFishArea::fishSizeTableId));
    }
};

class MasterFishAreaCollection : public Zunt::Master::MasterCollectionBase<MasterFishAreaCollection, MasterFishArea, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterFishAreaCollection";

    /// The group's rows in stored order, or none for a group without rows.
    const std::vector<std::shared_ptr<MasterFishArea>>* GetFishAreaByGroupId(int groupId) const;
    /// One row of the group drawn by weight with the world's random generator, or none.
    std::shared_ptr<const MasterFishArea> Choice(int groupId) const;

protected:
    void OnLoad() override;

    std::unordered_map<int, std::vector<std::shared_ptr<MasterFishArea>>> groupMap;
};

} // namespace ZUNT::VR::Morv
