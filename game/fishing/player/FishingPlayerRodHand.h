#pragma once

#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "game/fishing/player/FishingPlayer.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Animator;
class Renderer;
class Transform;
}

namespace ZUNT::VR::Morv {

class FishingPlayer;
class TransformFollower;

/// The hand that holds the rod (or a trophy). The owner's copy rides on the
/// right motion controller and hides its own model; the other copies take the
/// owner's streamed pose.
class FishingPlayerRodHand : public FishingPlayerPart {
public:
    const int HASH_PARAM_HOLD_ROD_BOOL;
    const int HASH_PARAM_HOLD_TROPHY_BOOL;

    // --- scene data -------------------------------------------------------------------
    Engine::Ref<Engine::Transform> view;
    Engine::Ref<Engine::Animator> animator;
    /// Where held objects are attached.
    Engine::Ref<Engine::Transform> holdAnchor;
    Engine::Ref<Engine::Renderer> handRenderer;

    // --- state ------------------------------------------------------------------------
    /// The tracked transform; the owner's copy only.
    Engine::Ref<Engine::Transform> followTransform;
    Engine::Ref<Engine::Transform> holdTransform;
    bool tinted = false;

    FishingPlayerRodHand();

    void HoldRod();
    void ReleaseRod();
    void HoldTrophy();
    void ReleaseTrophy();
    /// Attaches the object under the hold anchor with its local pose reset.
    void HoldObject(Engine::Transform& transform);
    void ShowHand();
    void HideHand();
    void Tint(const std::vector<Color32>& tintColors);

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

protected:
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
