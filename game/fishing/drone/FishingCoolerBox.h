#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

class CameraRayReactor;
class FishingMaterialColorChanger;

class FishingPlayer;

/// The cooler box of one seat, into which the player's drone drops each
/// caught fish. It opens and closes with the catch, wears the seat player's
/// colour, shows its flag only in competitions and, for the local player
/// alone, answers the gaze with how many fish it holds and how many fit.
class FishingCoolerBox : public Engine::Component {
public:
    static inline const int HASH_PARAM_OPEN_TRIGGER = Engine::Animator::StringToHash("TriggerOpen");
    static inline const int HASH_PARAM_CLOSE_TRIGGER = Engine::Animator::StringToHash("TriggerClose");

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::Animator> animator;
    /// Its object is activated only for the local player's box.
    Engine::Ref<CameraRayReactor> cameraRayReactor;
    Engine::Ref<Engine::UI::Text> capacityText;
    Engine::Ref<Engine::UI::Text> caughtCountText;
    /// The gaze highlight with the two texts; active only while gazed at.
    Engine::Ref<Engine::SceneObject> selectObject;
    /// Hidden outside competitions.
    Engine::Ref<Engine::SceneObject> flagObject;
    Engine::Ref<FishingMaterialColorChanger> materialColorChanger;

    FishingPlayer* Player() const { return player.Get(); }
    void SetPlayer(FishingPlayer& player);
    void EnableCameraRayReactor();
    void HideFlag();
    void PlayOpenAnimation();
    void PlayCloseAnimation();

    /// The gaze handlers (reached by message through the reactor).
    void OnCameraRayEnter();
    void OnCameraRayExit();

    /// The player's box is set up when the player is ready: the seat's box takes its
    /// player, hides its flag outside competitions and, for the local player, wakes its gaze target.
    static void SetUpSeat(FishingPlayer& player);

    /// Builds the box prop under the parent (a seat's cooler-box place): lid animator,
    /// gaze target (inactive), highlight with its two texts (inactive), flag and tint.
    static FishingCoolerBox* Build(Engine::World& world, Engine::SceneObject& parent);

protected:
    void OnCreate() override;

private:
    Engine::Ref<FishingPlayer> player;
};

} // namespace ZUNT::VR::Morv
