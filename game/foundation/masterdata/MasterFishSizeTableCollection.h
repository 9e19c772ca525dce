/*
 * Defines a row of size-band weights and its table, keyed by id. The row holds the weights alone;
 * drawing a band from them is left to its users.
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

/// Integer weights of the six size bands.
struct MasterFishSizeTable : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterFishSizeTable";

    int id = 0;
    // Despite their names, min and max are the weights of the first and last bands, not limits on
    // a size. Weights of 1, 2, 4, 2, 1 and 0 total 10, so rank2 would have 4 chances in 10 and max
    // none.
    int min = 0;
    int rank1 = 0;
    int rank2 = 0;
    int rank3 = 0;
    int rank4 = 0;
    int max = 0;

    int GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterFishSizeTable::id),
            Zunt::Field("min", &MasterFishSizeTable::min),
            Zunt::Field("rank1", &MasterFishSizeTable::rank1),
            Zunt::Field("rank2", &MasterFishSizeTable::rank2),
            Zunt::Field("rank3", &MasterFishSizeTable::rank3),
            Zunt::Field("rank4", &MasterFishSizeTable::rank4),
            Zunt::Field("max", &MasterFishSizeTable::max));
    }
};

class MasterFishSizeTableCollection : public Zunt::Master::MasterCollectionBase<MasterFishSizeTableCollection, MasterFishSizeTable, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterFishSizeTableCollection";
};

} // namespace ZUNT::VR::Morv
