/*
 * Defines the table of interface texts, which maps a numeric id to one localized text.
 * SystemStringsUtils names the ids and does the lookup.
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

/// One interface string, read by id.
struct MasterSystemStrings : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterSystemStrings";

    int id = 0;
    // Holds the text as stored: line break marks are replaced in SystemStringsUtils::GetString, so
    // code reading this member directly still sees them.
    LocalizedString text;

    int GetKey() const override { return id; }

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterSystemStrings::id),
            Zunt::Field("text", &MasterSystemStrings::text));
    }
};

class MasterSystemStringsCollection : public Zunt::Master::MasterCollectionBase<MasterSystemStringsCollection, MasterSystemStrings, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterSystemStringsCollection";
};

} // namespace ZUNT::VR::Morv
