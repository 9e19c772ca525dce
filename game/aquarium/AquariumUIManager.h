#pragma once

#include <functional>

#include "framework/core/scene/SingletonComponent.h"
#include "game/aquarium/AquariumLeaveWindow.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The aquarium's windows: the one question whether to leave.
class AquariumUIManager : public SingletonComponent<AquariumUIManager> {
public:
    using Callback = std::function<void()>;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<AquariumLeaveWindow> aquariumLeaveWindow;

    /// Places the window at position facing lookAtPosition, gives it the two
    /// callbacks and shows it as the active group (not additive).
    void ShowLeaveWindow(const Engine::Vector3& position, const Engine::Vector3& lookAtPosition,
                         Callback onSubmit, Callback onCancel);
    /// Hides the window; onFinish runs when the hide has ended.
    void HideLeaveWindow(Callback onFinish);
};

} // namespace ZUNT::VR::Morv
