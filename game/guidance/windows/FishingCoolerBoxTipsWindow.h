#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The hint shown before leaving with a full cooler box: the catch goes home
/// with the player. Both of its answers lead on to leaving.
class FishingCoolerBoxTipsWindow : public UI3DGroup {
public:
    using Callback = std::function<void()>;

    Callback onSubmit;
    Callback onCancel;
    float cameraDistance = 1.5f;

    float GetCameraDistance() const { return cameraDistance; }

    // --- button actions ---------------------------------------------------------
    void Submit();
    /// The group's cancel handling, then onCancel.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
