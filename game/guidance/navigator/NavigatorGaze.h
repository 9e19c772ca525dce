#pragma once

#include "framework/interaction/objects/GazeObject.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class Navigator;

/// Makes the guide look back at the player who looks at it, unless it is speaking.
class NavigatorGaze : public GazeObject {
public:
    Engine::Ref<Navigator> navigator;

    void OnGazeEnter() override;
    void OnGazeStay() override;
    void OnGazeExit() override;
};

} // namespace ZUNT::VR::Morv
