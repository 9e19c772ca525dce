/*
 * Defines a help page row and its table. A page is a title and a content text, both
 * LocalizedString, found by an int id that carries no page order of its own here.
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

/// One help page.
struct MasterHelp : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterHelp";

    int id = 0;
    LocalizedString title;
    LocalizedString content;

    int GetKey() const override { return id; }

    // Static and built from member pointers, so the column list can be read without creating a
    // row.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterHelp::id),
            Zunt::Field("title", &MasterHelp::title),
            Zunt::Field("content", &MasterHelp::content));
    }
};

class MasterHelpCollection : public Zunt::Master::MasterCollectionBase<MasterHelpCollection, MasterHelp, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterHelpCollection";
};

} // namespace ZUNT::VR::Morv
