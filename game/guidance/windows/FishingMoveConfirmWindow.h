#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The dialog that asks whether to leave the fishing area: yes ends the match,
/// no (or the cancel button) goes back to fishing. Used by the leave state and
/// by the tutorial's last step.
class FishingMoveConfirmWindow : public UI3DGroup {
public:
    using Callback = std::function<void()>;

    Callback onSubmit;
    Callback onCancel;
    // --- scene data (no operation changes them) --------------------------------
    Engine::Ref<Engine::SceneObject> window;
    Engine::Ref<Engine::SceneObject> buttons;
    float cameraDistance = 1.5f;

    float GetCameraDistance() const { return cameraDistance; }

    // --- button actions ---------------------------------------------------------
    void Submit();
    void Cancel();
    /// The group's cancel handling, then onCancel.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
