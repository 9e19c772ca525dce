/*
 * Defines one competition row and the table that holds such rows under their int id. The row
 * states its own key and the name of each stored column, and the collection adds just its class
 * name to what MasterCollectionBase provides.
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

/// A competition (no game code reads the table).
struct MasterCompetition : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterCompetition";

    int id = 0;
    std::string name;
    std::string stageId;

    int GetKey() const override { return id; }

    // The quoted names are separate from the member identifiers, so renaming a member leaves its
    // string as it was.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterCompetition::id),
            Zunt::Field("name", &MasterCompetition::name),
            Zunt::Field("stageId", &MasterCompetition::stageId));
    }
};

class MasterCompetitionCollection : public Zunt::Master::MasterCollectionBase<MasterCompetitionCollection, MasterCompetition, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterCompetitionCollection";
};

} // namespace ZUNT::VR::Morv
