#pragma once

#include <string_view>

#include "game/fishing/drone/FishingDroneState.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

class FishingFish;
class FishingPlayer;

/// The catch: flies to the landed fish, grabs and scans it (the result window
/// rides on it for the owner), and on StashFish drops it into the seat's box.
/// Every step first checks that the fish is still in the match.
class FishingDroneCatchFishState : public FishingDroneState {
public:
    using FishingDroneState::FishingDroneState;
    std::string_view Name() const override { return "FishingDroneCatchFishState"; }
    void Enter() override;
    void Exit() override;
    void OnDroneEventReceived(int command, const Platform::RoomValue& parameters) override;
    void OnTeardown() override;

    FishingFish* Fish() const { return fish.Get(); }
    bool IsStashing() const { return stashRoutine.IsRunning(); }

private:
    Engine::Routine CatchRoutine();
    Engine::Routine StashRoutine();
    /// The fish, while the match still lists it; null (and forgotten) once it has left.
    FishingFish* FishInMatch();
    void RemoveFishFromMatch();

    Engine::Ref<FishingFish> fish;
    Engine::Ref<FishingPlayer> player;
    Engine::RoutineHandle catchRoutine;
    Engine::RoutineHandle stashRoutine;
    bool finishingStash = false;
};

} // namespace ZUNT::VR::Morv
