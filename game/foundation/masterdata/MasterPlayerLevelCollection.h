/*
 * Defines the player level table, in which the level number itself is the key. Rows are described
 * to generic code through Fields(), and the table class adds one query over all rows to what its
 * base offers.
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

/// One player level.
struct MasterPlayerLevel : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterPlayerLevel";

    int level = 0;
    int gradePoint = 0;
    int coldBoxCapacity = 0;
    LocalizedString name;
    LocalizedString description;

    // There is no separate id: looking up key 5 means looking up level 5, so two rows cannot share
    // a level and still have distinct keys.
    int GetKey() const override { return level; }

    // Each entry ties a text name to a member pointer, which also carries the member's type.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("level", &MasterPlayerLevel::level),
            Zunt::Field("gradePoint", &MasterPlayerLevel::gradePoint),
            Zunt::Field("coldBoxCapacity", &MasterPlayerLevel::coldBoxCapacity),
            Zunt::Field("name", &MasterPlayerLevel::name),
            Zunt::Field("description", &MasterPlayerLevel::description));
    }
};

class MasterPlayerLevelCollection : public Zunt::Master::MasterCollectionBase<MasterPlayerLevelCollection, MasterPlayerLevel, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterPlayerLevelCollection";

    /// The largest level of the table, 0 for an empty (or missing) table.
    static int GetMaxLevel();
};

} // namespace ZUNT::VR::Morv
