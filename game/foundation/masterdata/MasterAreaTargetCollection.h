/*
 * Describes points that are keyed singly by id and also grouped by groupId. The base supplies
 * loading and the id index, and this table adds a second index for whole groups.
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

/// A target point of a group (no game code reads the table).
struct MasterAreaTarget : Zunt::Master::IMasterElement<int> {
    // Names the resource as well as the record: the base turns it into
    // "MasterData/master_AreaTarget".
    static constexpr std::string_view CLASS_NAME = "MasterAreaTarget";

    int id = 0;
    int groupId = 0;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;

    int GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterAreaTarget::id),
            Zunt::Field("groupId", &MasterAreaTarget::groupId),
            Zunt::Field("positionX", &MasterAreaTarget::positionX),
            Zunt::Field("positionY", &MasterAreaTarget::positionY),
            Zunt::Field("positionZ", &MasterAreaTarget::positionZ));
    }
};

class MasterAreaTargetCollection : public Zunt::Master::MasterCollectionBase<MasterAreaTargetCollection, MasterAreaTarget, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterAreaTargetCollection";

    /// The group's rows in stored order, or none for a group without rows.
    const std::vector<std::shared_ptr<MasterAreaTarget>>* GetAreaTargetByGroupId(int groupId) const;

protected:
    // Runs when Load has already made this table the current one, so a call to Instance() from
    // inside it returns this table instead of loading again.
    void OnLoad() override;

    // Several rows may share a groupId, hence a vector per key. The shared pointers let it refer
    // to the records of the base's list without copying them.
    std::unordered_map<int, std::vector<std::shared_ptr<MasterAreaTarget>>> groupMap;
};

} // namespace ZUNT::VR::Morv
