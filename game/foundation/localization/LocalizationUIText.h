#pragma once

#include "game/foundation/localization/LocalizationUI.h"

namespace ZUNT::VR::Morv {

/// Sets the label on its object to an interface string (MasterSystemStrings) of the current language.
class LocalizationUIText : public LocalizationUI {
public:
    /// The interface string's id (scene data).
    int id = 0;

    /// Never waits: every text of a root is filled in the same frame.
    Engine::Routine ReplaceRoutine() override;

private:
    void Replace();
};

} // namespace ZUNT::VR::Morv
