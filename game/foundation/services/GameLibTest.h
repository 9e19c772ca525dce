#pragma once

#include "platform/engine/Component.h"

namespace ZUNT::VR::Morv {

/// Diagnostic component (no game scene uses it): on its first frame it
/// initialises the game-services plug-in and pushes the save data once,
/// logging "Success" or "Failed" at information level.
class GameLibTest : public Engine::Component {
protected:
    void OnFirstFrame() override;
};

} // namespace ZUNT::VR::Morv
