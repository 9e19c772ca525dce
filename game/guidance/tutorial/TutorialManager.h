#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

class FishingUIWindow;

/// The tutorial pond's own places and props, the scene singleton of the
/// tutorial stage: the three teleport destinations with the surface to land
/// on, the ground marker and the floating guide of each, the guide
/// character's four places, the fishing and back-to-lobby guide places, the
/// light that hangs under the drone, the root guide and the tutorial window.
/// It also keeps the player's tutorial progress.
class TutorialManager : public SingletonComponent<TutorialManager> {
public:
    using Callback = std::function<void()>;

    /// The catches the tutorial asks for.
    static constexpr int NEED_CAUGHT_FISH_COUNT = 3;
    static constexpr int TELEPORT_STEP_COUNT = 3;
    static constexpr int NAVIGATOR_ANCHOR_COUNT = 4;
    /// The stage layout whose stage gets the tutorial's places.
    static constexpr std::string_view STAGE_LAYOUT = "Tutorial";
    /// The packaged places of the tutorial stage.
    static constexpr std::string_view RESOURCE_PATH = "Stages/TutorialSteps";
    /// Where the light hangs under the drone's "Root".
    static constexpr Engine::Vector3 LIGHT_EFFECT_LOCAL_POSITION{0.0f, -0.15f, 0.0f};

    // --- scene data -----------------------------------------------------------
    /// By teleport step 0 to 2.
    std::vector<Engine::Ref<Engine::Transform>> teleportAnchorList;
    /// The surfaces to teleport onto, by step; only the current step's is active.
    std::vector<Engine::Ref<Engine::SceneObject>> teleportAreaList;
    std::vector<Engine::Ref<Engine::Transform>> teleportGroundAnchorList;
    std::vector<Engine::Ref<Engine::Transform>> teleportGuideAnchorList;
    /// The guide character's places 0 to 3.
    std::vector<Engine::Ref<Engine::Transform>> navigatorAnchorList;
    Engine::Ref<Engine::Transform> fishingTutorialAnchor;
    Engine::Ref<Engine::Transform> backToLobbyTutorialAnchor;
    Engine::Ref<Engine::SceneObject> teleportLightEffect;
    Engine::Ref<Engine::SceneObject> teleportGroundEffect;
    /// Shown once the first teleport lesson begins, never hidden.
    Engine::Ref<Engine::SceneObject> rootGuide;
    Engine::Ref<FishingUIWindow> tutorialWindow;

    // --- the stage --------------------------------------------------------------
    /// All areas off, then the one of the step on; a step out of range leaves all off.
    void EnableTeleportArea(int step);
    void DisableTeleportArea();
    /// The light under the drone's "Root" (or the drone itself without one), the ground marker at the step's place.
    void ShowMovementEffect(Engine::Transform* droneTransform, int step);
    void HideMovementEffect();
    void ShowRootGuide();
    /// Hides the tutorial window, then onFinish once; a window that is not up (or none) calls back at once.
    void HideTutorialWindow(Callback onFinish);

    /// The teleport destination of the step; the origin (with an error) for a step the stage lacks.
    Engine::Vector3 GetTeleportPosition(int step) const;
    Engine::Transform* GetTeleportGuideTransform(int step) const;
    Engine::Transform* GetNavigatorAnchor(int step) const;
    Engine::Transform* GetFishingTutorialAnchor() const { return fishingTutorialAnchor.Get(); }
    Engine::Transform* GetBackToLobbyTutorialAnchor() const { return backToLobbyTutorialAnchor.Get(); }

    /// Moves the drone to the position over moveSecs while it turns to rotation over turnSecs; then onArrived.
    /// Runs on this manager, so it ends with the stage; a new flight replaces one under way (without its callback).
    void FlyDrone(Engine::Transform* drone, Engine::Vector3 position, float moveSecs, Engine::Quaternion rotation,
                  float turnSecs, Callback onArrived);
    /// Turns the drone in place to rotation over secs; then onFinished.
    void TurnDrone(Engine::Transform* drone, Engine::Quaternion rotation, float secs, Callback onFinished);

    // --- progress -----------------------------------------------------------------
    /// Writes the tutorial step into the player record (in memory; the next save stores it) and posts
    /// the analytics event "TutorialStep", but only when the stored step is lower, so a replay never
    /// lowers the step or repeats an event. True when written.
    static bool UpdateTutorialStep(int step);

    /// Builds the tutorial's places under the stage root of the tutorial layout; other layouts get none.
    static TutorialManager* BuildStage(Engine::World& world, Engine::SceneObject& stageRoot, std::string_view layout);

protected:
    void OnCreate() override;

private:
    Engine::Routine Flight(Engine::Ref<Engine::Transform> drone, Engine::Vector3 position, float moveSecs,
                           Engine::Quaternion rotation, float turnSecs, Callback onArrived);
    Engine::RoutineHandle flight;
};

} // namespace ZUNT::VR::Morv
