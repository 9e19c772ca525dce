/*
 * Fills the tank with the player's caught species and runs the way back to the lobby. Initialize
 * collects the species that suit this water and hands them to the fish through CreateFish, which
 * reserves a start node from the route for the fish's length. When a fish arrives, OnArrivedGoal
 * returns that node and sends the fish off again; a fish that found no node waits in a list that
 * Tick retries. The cancel button opens the leave window, whose answers lead to Leave and
 * CancelLeave.
 */
#include "game/aquarium/AquariumManager.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/input/InputManager.h"
#include "game/aquarium/AquariumScene.h"
#include "game/aquarium/AquariumUIManager.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

bool Contains(const std::vector<Engine::Ref<AquariumFish>>& list, const AquariumFish* fish) {
    return std::any_of(list.begin(), list.end(),
                       [fish](const Engine::Ref<AquariumFish>& f) { return f.Get() == fish; });
}

} // namespace

void AquariumManager::Initialize() {
    targetFishDataList.clear();
    for (const FishData& caught : UserDataManager::Instance()->Player().FishList()) {
        const std::shared_ptr<const MasterFish> master = MasterFishCollection::Get(caught.Id());
        if (!master) {
            DEBUG_LOG_WARNING("Caught species {0} is not in the master data; it does not swim here",
                              caught.Id());
            continue;
        }
        if (master->fishModelType == FishModelType::Unknown || master->serviceType != serviceType) continue;
        targetFishDataList.push_back(caught);
    }
    // A player without a species of this water sees an empty tank: the fish stay idle.
    if (targetFishDataList.empty()) return;
    for (const Engine::Ref<AquariumFish>& ref : fishList)
        if (AquariumFish* fish = ref.Get())
            if (std::optional<FishData> species = ChoiceFishData()) CreateFish(*fish, *species);
}

// Prefers a species no fish holds yet. With species 1, 2 and 3 and fish holding 1 and 3, only 2
// can be drawn; once all three are held, each may be drawn again.
std::optional<FishData> AquariumManager::ChoiceFishData() {
    if (targetFishDataList.empty()) return std::nullopt;
    std::vector<const FishData*> candidates;
    for (const FishData& target : targetFishDataList) {
        const bool shown =
            std::any_of(fishList.begin(), fishList.end(), [&target](const Engine::Ref<AquariumFish>& ref) {
                const AquariumFish* fish = ref.Get();
                return fish && fish->GetFishData() && fish->GetFishData()->Id() == target.Id();
            });
        if (!shown) candidates.push_back(&target);
    }
    if (candidates.empty())
        for (const FishData& target : targetFishDataList)
            candidates.push_back(&target);
    return *candidates[static_cast<size_t>(GetWorld().random.Index(static_cast<int>(candidates.size())))];
}

// With thresholds 0.5 and 1.0, a length of 0.5 gives route 0, 0.75 gives route 1 and 1.5 gives -1.
// The list must rise for the first match to be the closest.
int AquariumManager::RouteIndexFor(float length) const {
    for (size_t i = 0; i < routeInfoList.size(); ++i)
        if (routeInfoList[i].thresholdLength >= length) return static_cast<int>(i);
    return -1;
}

// The chosen node leaves the route's list and stays reserved until OnArrivedGoal puts it back, so
// a list without repeats never starts two fish on one node at a time.
GraphNode* AquariumManager::ChoiceStartNode(const FishData& fishData) {
    const int index = RouteIndexFor(AquariumFish::LengthOf(fishData));
    if (index < 0) return nullptr;
    std::vector<Engine::Ref<GraphNode>>& nodes = routeInfoList[static_cast<size_t>(index)].startNodeList;
    std::erase_if(nodes, [](const Engine::Ref<GraphNode>& node) { return !node; });
    if (nodes.empty()) return nullptr;
    const auto at = nodes.begin() + GetWorld().random.Index(static_cast<int>(nodes.size()));
    GraphNode* node = at->Get();
    nodes.erase(at);
    return node;
}

void AquariumManager::CreateFish(AquariumFish& fish, const FishData& fishData) {
    GraphNode* start = ChoiceStartNode(fishData);
    // The callback holds a Ref and asks it again on arrival, so it does nothing once the manager
    // is gone.
    const Engine::Ref<AquariumManager> self(this);
    fish.Initialize(fishData, start, [self](AquariumFish& arrived) {
        if (AquariumManager* manager = self.Get()) manager->OnArrivedGoal(arrived);
    });
    if (start) return;
    if (Contains(waitingFishList, &fish)) return;
    waitingFishList.emplace_back(&fish);
    const float length = AquariumFish::LengthOf(fishData);
    const int route = RouteIndexFor(length);
    if (route < 0)
        DEBUG_LOG_WARNING("No route of the aquarium takes a fish of {0} m (species {1}); it waits", length,
                          fishData.Id());
    else
        DEBUG_LOG_WARNING("Every start node of route {0} is in use; a fish of species {1} waits for one",
                          route, fishData.Id());
}

void AquariumManager::OnArrivedGoal(AquariumFish& fish) {
    // The agent calls back on every frame past the path's end while it plays, so it is paused in
    // case no new path can begin.
    if (AquariumFishGraphAgent* agent = fish.Agent()) agent->Pause();
    // The node must go back before CreateFish gives the fish new data: the old length leads to the
    // list it was taken from.
    if (GraphNode* start = fish.StartNode(); start && fish.GetFishData()) {
        const int route = RouteIndexFor(AquariumFish::LengthOf(*fish.GetFishData()));
        if (route >= 0) routeInfoList[static_cast<size_t>(route)].startNodeList.emplace_back(start);
    }
    if (std::optional<FishData> species = ChoiceFishData()) CreateFish(fish, *species);
}

void AquariumManager::StartWaitingFish() {
    std::erase_if(waitingFishList, [](const Engine::Ref<AquariumFish>& fish) { return !fish; });
    for (size_t i = 0; i < waitingFishList.size();) {
        AquariumFish* fish = waitingFishList[i].Get();
        const int route =
            fish->GetFishData() ? RouteIndexFor(AquariumFish::LengthOf(*fish->GetFishData())) : -1;
        const bool free = route >= 0 && !routeInfoList[static_cast<size_t>(route)].startNodeList.empty();
        if (!free) {
            ++i;
            continue;
        }
        // Erased before CreateFish, which may put the fish back at the end if the route held only
        // dead nodes. The next fish moves into place i, so i stays.
        waitingFishList.erase(waitingFishList.begin() + static_cast<std::ptrdiff_t>(i));
        // A copy, as CreateFish passes the data to the very fish it comes from.
        const FishData species = *fish->GetFishData();
        CreateFish(*fish, species);
    }
}

void AquariumManager::Leave() {
    if (leaving) return;
    // Set before the scene change and not reset here, so further calls, CancelLeave and the cancel
    // button do nothing from now on.
    leaving = true;
    if (AquariumScene::HasInstance() || GetWorld().FindObjectOfType<AquariumScene>())
        AquariumScene::Instance()->GoToLobbyScene();
}

void AquariumManager::CancelLeave() {
    // Once the way back is taken the window stays up until the scene changes.
    if (leaving) return;
    const Engine::Ref<AquariumManager> self(this);
    AquariumUIManager::Instance()->HideLeaveWindow([self] {
        if (AquariumManager* manager = self.Get()) manager->isShowLeaveWindow = false;
    });
}

void AquariumManager::OpenLeaveWindow() {
    isShowLeaveWindow = true;
    CameraManager* camera = CameraManager::Instance();
    const Engine::Vector3 eye = camera->CameraPosition();
    // Only the height is taken out of the offset: looking down brings the window close.
    Engine::Vector3 offset = camera->CameraForward() * LEAVE_WINDOW_DISTANCE;
    // A forward of (0, -0.6, 0.8) puts the window 0.8 of LEAVE_WINDOW_DISTANCE away, at eye
    // height.
    offset.y = 0.0f;
    const Engine::Ref<AquariumManager> self(this);
    AquariumUIManager::Instance()->ShowLeaveWindow(
        eye + offset, eye,
        [self] {
            if (AquariumManager* manager = self.Get()) manager->Leave();
        },
        [self] {
            if (AquariumManager* manager = self.Get()) manager->CancelLeave();
        });
}

void AquariumManager::Tick() {
    // Waiting fish are served even while the leave window is open, so this stands before the early
    // return.
    if (!waitingFishList.empty()) StartWaitingFish();
    if (isShowLeaveWindow || leaving || !InputManager::HasInstance()) return;
    const std::shared_ptr<InputBindings>& bindings = InputManager::Instance()->inputBindings;
    if (bindings && bindings->cancelButton.Pressed()) OpenLeaveWindow();
}

} // namespace ZUNT::VR::Morv
