#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "game/aquarium/AquariumFishGraphAgent.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/foundation/masterdata/MasterFishActivityCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/userdata/PlayerData.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

/// One fish of the aquarium: it shows a caught species at its largest caught
/// size and alternates between staying, moving and escaping by the species'
/// activity weights and times, each at its own share of the species' speed.
/// Its graph agent swims it along one path after another; at a path's end the
/// aquarium gives it a new species and start. Idle (no species, not moving)
/// until the aquarium first gives it one.
class AquariumFish : public Engine::Component {
public:
    enum class ActivityState : int { Stay = 0, Move = 1, Escape = 2 };
    using FinishCallback = std::function<void(AquariumFish&)>;

    static constexpr float STAY_SPEED_FACTOR = 0.25f;
    static constexpr float MOVE_SPEED_FACTOR = 0.5f;
    static constexpr float ESCAPE_SPEED_FACTOR = 1.0f;
    /// The model's animator parameter set true when the model is made.
    static constexpr std::string_view PARAM_BOOL_IDLE = "Idle";
    static int HASH_PARAM_BOOL_IDLE();

    // --- scene data -------------------------------------------------------------
    /// Where the species' model is placed.
    Engine::Ref<Engine::Transform> view;
    /// Found on the fish's own object at creation when not set.
    Engine::Ref<AquariumFishGraphAgent> graphAgent;

    // --- state ------------------------------------------------------------------
    /// The current model's animator.
    Engine::Ref<Engine::Animator> animator;
    /// The caught species shown; none while the fish is idle.
    std::optional<FishData> fishData;
    std::shared_ptr<const MasterFish> masterData;
    std::shared_ptr<const MasterFishActivity> activityData;
    /// Where the current path began.
    Engine::Ref<GraphNode> startNode;
    ActivityState activityState = ActivityState::Move;
    /// Seconds left in the current activity.
    float activityTime = 0.0f;
    /// The species' swimming speed.
    float speed = 0.0f;

    /// Gives the fish a species and a start: its model replaces the previous
    /// species', its activities begin anew, and its agent starts a path at
    /// startNode; onFinish is called with the fish at the path's end. The model
    /// shows only while the fish has a path: without a usable start it waits unseen.
    void Initialize(const FishData& fishData, GraphNode* startNode, FinishCallback onFinish);
    /// Picks the next activity among those the current one may turn into, by their weights.
    void NextActivity();
    /// Enters the activity: its time, and its share of the speed for the agent and the animation.
    void ChangeActivityState(ActivityState state);

    float Speed() const { return speed; }
    AquariumFishGraphAgent* Agent() const { return graphAgent.Get(); }
    GraphNode* StartNode() const { return startNode.Get(); }
    /// The species shown; null while the fish is idle.
    const FishData* GetFishData() const { return fishData ? &*fishData : nullptr; }
    /// The model of the species shown; null while idle.
    Engine::SceneObject* Model() const;

    /// A species' length at its largest caught size, in metres (0 without its master record).
    static float LengthOf(const FishData& fishData);
    static float SpeedFactor(ActivityState state);

protected:
    void OnCreate() override;
    void Tick() override;

private:
    /// The species last reported for having no activity weights, so it is reported once.
    int reportedWeightlessSpecies = 0;
};

} // namespace ZUNT::VR::Morv
