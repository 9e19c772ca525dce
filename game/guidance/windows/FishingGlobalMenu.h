#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The in-match menu opened from the idle state with the cancel button: the
/// player's fish count, rod and bait, and the buttons for movement, rod, bait,
/// cooler box and (outside competitions) back to the lobby. Each button runs
/// the callback the fishing UI manager stored for it; the manager fills the
/// figures before the show.
class FishingGlobalMenu : public UI3DGroup {
public:
    using Callback = std::function<void()>;

    Callback onSubmitMovementMode;
    Callback onSubmitSelectRod;
    Callback onSubmitSelectBait;
    Callback onSubmitBackToLobby;
    Callback onSubmitCoolerBox;
    Callback onCancel;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::SceneObject> backToLobbyButton;
    Engine::Ref<Engine::UI::Text> fishCountText;
    Engine::Ref<Engine::UI::Text> fishCountShadowText;
    Engine::Ref<Engine::UI::Image> rodImage;
    Engine::Ref<Engine::UI::Image> rodShadowImage;
    Engine::Ref<Engine::SceneObject> riverTypeImage;
    Engine::Ref<Engine::SceneObject> seaTypeImage;
    Engine::Ref<Engine::SceneObject> riverAndSeaTypeImage;
    Engine::Ref<Engine::UI::Image> baitImage;
    Engine::Ref<Engine::UI::Image> baitShadowImage;
    Engine::Ref<Engine::UI::Text> baitCountText;
    Engine::Ref<Engine::UI::Text> baitCountShadowText;
    Engine::Ref<Engine::SceneObject> artificialTypeImage;
    Engine::Ref<Engine::SceneObject> naturalTypeImage;
    float cameraDistance = 1.5f;

    /// "count/capacity" (a free match's cooler box).
    void SetFishCount(int fishCount, int capacity);
    /// The count alone (a competition, whose box has no real limit).
    void SetFishCount(int fishCount);
    void SetRodImage(int rodId);
    /// Picture, count ("∞" for a bait casting does not use up) and type badge.
    void SetBaitData(int baitId);
    void SetActiveBackToLobbyButton(bool isActive);
    float GetCameraDistance() const { return cameraDistance; }

    // --- button actions ---------------------------------------------------------
    void SubmitMovementMode();
    void SubmitSelectRod();
    void SubmitSelectBait();
    void SubmitBackToLobby();
    void SubmitCoolerBox();
    /// The group's cancel handling, then onCancel.
    void OnCancelPressed() override;
};

} // namespace ZUNT::VR::Morv
