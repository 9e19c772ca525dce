/*
 * Defines the row type and the table type for the guide's speeches. A row is keyed by its id, and
 * Fields() pairs a text name with each data member so that generic code can reach them. The table
 * class adds only its own name to the shared base.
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

/// One speech of the guide character.
struct MasterNavigatorSpeech : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterNavigatorSpeech";

    int id = 0;
    bool isForce = false;
    int callRate = 0;

    int GetKey() const override { return id; }

    // A new member stays out of this list until it gets its own entry. The text is a separate
    // literal, so renaming the member leaves it unchanged.
    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterNavigatorSpeech::id),
            Zunt::Field("isForce", &MasterNavigatorSpeech::isForce),
            Zunt::Field("callRate", &MasterNavigatorSpeech::callRate));
    }
};

class MasterNavigatorSpeechCollection : public Zunt::Master::MasterCollectionBase<MasterNavigatorSpeechCollection, MasterNavigatorSpeech, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterNavigatorSpeechCollection";
};

} // namespace ZUNT::VR::Morv
