#pragma once

#include <optional>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/aquarium/AquariumFish.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/foundation/masterdata/MasterTypes.h"
#include "game/foundation/userdata/PlayerData.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The aquarium's manager: which caught species swim (those of the scene's
/// water), which fish shows which of them, where each fish starts (by the
/// routes, by the species' length), and the question whether to leave, which
/// the cancel button asks.
class AquariumManager : public SingletonComponent<AquariumManager> {
public:
    /// Where the fish of one size start: a start node in use is out of the list
    /// until its fish reaches its goal, and then goes back at the end.
    struct RouteInfo {
        std::vector<Engine::Ref<GraphNode>> startNodeList;
        /// The largest fish length in metres that the route takes.
        float thresholdLength = 0.0f;
    };

    /// How far in front of the camera the leave window opens, in metres.
    static constexpr float LEAVE_WINDOW_DISTANCE = 1.2f;

    // --- scene data -------------------------------------------------------------
    /// The fish placed in the scene; as many swim.
    std::vector<Engine::Ref<AquariumFish>> fishList;
    /// The routes, in order of their thresholds.
    std::vector<RouteInfo> routeInfoList;
    /// Whose species swim here: the scene's water.
    FishServiceType serviceType = FishServiceType::None;

    // --- state ------------------------------------------------------------------
    /// The caught species that may swim here.
    std::vector<FishData> targetFishDataList;
    /// From the moment the leave window is asked for until it is hidden again.
    bool isShowLeaveWindow = false;

    /// Chooses the species of this water and gives every fish one (none when the
    /// player has caught none here: the fish stay idle).
    void Initialize();
    /// A random species that no fish shows, or any species when every one is shown; none without species.
    std::optional<FishData> ChoiceFishData();
    /// A random free start node of the first route that takes the species' length, taken out of its
    /// list; null when no route takes it or its route has no free node.
    GraphNode* ChoiceStartNode(const FishData& fishData);
    /// Gives the fish the species and a start node. A fish without a free start node waits unseen
    /// (with one warning) and starts as soon as its route has a node free.
    void CreateFish(AquariumFish& fish, const FishData& fishData);
    /// The fish has reached its path's end: its start node goes back, and it comes again as another species.
    void OnArrivedGoal(AquariumFish& fish);
    /// Back to the lobby; once.
    void Leave();
    /// Hides the leave window; once it is hidden the cancel button asks again.
    void CancelLeave();

    /// The index of the first route whose threshold reaches the length; -1 when none does.
    int RouteIndexFor(float length) const;
    /// The fish waiting for a free start node.
    const std::vector<Engine::Ref<AquariumFish>>& WaitingFishList() const { return waitingFishList; }

protected:
    void Tick() override;

private:
    void OpenLeaveWindow();
    /// Starts the waiting fish whose route has a node free again.
    void StartWaitingFish();

    std::vector<Engine::Ref<AquariumFish>> waitingFishList;
    bool leaving = false;
};

} // namespace ZUNT::VR::Morv
