/*
 * Describes the hint pages and their table, which the collection base loads on first use and
 * indexes by GetKey(). Each page has its own id, while groupId is shared by the pages of one hint,
 * so a group is found by a scan instead of a keyed lookup.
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

/// One page of a first-visit hint group.
struct MasterAnnotation : Zunt::Master::IMasterElement<int> {
    // The resource path is derived from this name: without its leading "Master" it gives
    // "MasterData/master_Annotation".
    static constexpr std::string_view CLASS_NAME = "MasterAnnotation";

    int id = 0;
    int groupId = 0;
    LocalizedString imageName;
    LocalizedString message;

    int GetKey() const override { return id; }

    // The quoted names are the keys of the JSON records, so they must match the stored data.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterAnnotation::id),
            Zunt::Field("groupId", &MasterAnnotation::groupId),
            Zunt::Field("imageName", &MasterAnnotation::imageName),
            Zunt::Field("message", &MasterAnnotation::message));
    }
};

class MasterAnnotationCollection : public Zunt::Master::MasterCollectionBase<MasterAnnotationCollection, MasterAnnotation, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterAnnotationCollection";

    /// A new list of the pages of a hint group, in table order.
    static std::vector<std::shared_ptr<const MasterAnnotation>> GetList(int groupId);
};

} // namespace ZUNT::VR::Morv
