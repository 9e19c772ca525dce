#pragma once

#include <string_view>

#include "framework/core/statemachine/State.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

class FishingDrone;
class FishingDroneStateMachine;

/// One state of a drone's machine.
class FishingDroneState : public ZUNT::VR::State<FishingDroneStateMachine> {
public:
    FishingDroneState(FishingDroneStateMachine& machine, FishingDrone& drone) : State(machine), drone(drone) {}
    void Enter() override;
    void Exit() override;
    virtual void Tick() {}
    /// A received "RPC_DroneEvent": the whole array, the command at 0.
    virtual void OnDroneEventReceived(int /*command*/, const Platform::RoomValue& /*parameters*/) {}
    virtual void OnTeardown() {}
    virtual std::string_view Name() const = 0;

protected:
    FishingDrone& drone;
};

} // namespace ZUNT::VR::Morv
