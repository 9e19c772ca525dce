#pragma once

// What a player sees of the local player's catches, looked at once a frame
// between frames: whether the line runs from the rod tip to the fish while it
// fights and once it is landed (until the drone grips it), and where the
// drone rests. The first frame after each change of state is not judged, as
// the line is redrawn late in a frame.

#include <glm/geometric.hpp>
#include <optional>
#include <string>

#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/player/FishingPlayerBattleState.h"
#include "game/fishing/player/FishingPlayerHookedFishState.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/tackle/FishingLine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace FishingMatchTest {

class CatchSight {
public:
    explicit CatchSight(Engine::World& world) : world(world) {}

    /// Frames of a fight, and those of them whose line did not end at the fish's mouth.
    int fightFrames = 0;
    int fightFramesOffTheFish = 0;
    /// Frames of a landed fish before the drone grips it, and those whose line did not end at its mouth.
    int landedFrames = 0;
    int landedFramesOffTheFish = 0;

    void Look() {
        world.MakeCurrent();
        ZUNT::VR::Morv::FishingPlayer* self = Self();
        if (!self) return;
        const auto* state = self->StateMachine().CurrentState();
        const bool judged = state == previous;
        previous = state;
        ZUNT::VR::Morv::FishingFish* fish = self->TargetFish();
        if (!judged || !fish) return;
        if (dynamic_cast<const ZUNT::VR::Morv::FishingPlayerBattleState*>(state)) {
            ++fightFrames;
            if (!EndsAt(*self, fish->ShadowMouthTransform())) ++fightFramesOffTheFish;
        } else if (dynamic_cast<const ZUNT::VR::Morv::FishingPlayerHookedFishState*>(state)) {
            auto* drone = self->Drone();
            if (drone && drone->HoldingTransform()) return;
            ++landedFrames;
            if (!EndsAt(*self, fish->MouthTransform())) ++landedFramesOffTheFish;
        }
    }

    /// Whether the local player's drone is idle (between catches); none outside a match.
    std::optional<bool> DroneIdle() const {
        world.MakeCurrent();
        ZUNT::VR::Morv::FishingPlayer* self = Self();
        if (!self || !self->Drone()) return std::nullopt;
        return self->Drone()->IsIdleState();
    }
    /// Where the drone is, its home and its seat's drone place, for failure messages.
    std::string DroneText() const {
        world.MakeCurrent();
        ZUNT::VR::Morv::FishingPlayer* self = Self();
        if (!self || !self->Drone()) return "no drone";
        auto text = [](const Engine::Vector3& v) {
            return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
        };
        std::string out = "drone at " + text(self->Drone()->GetTransform().Position()) + ", home " +
                          text(self->Drone()->DefaultPosition()) + ", state " +
                          (self->Drone()->IsIdleState() ? "idle" : self->Drone()->IsCatchFishState() ? "catching" : "other");
        if (ZUNT::VR::Morv::FishingEnvironment::HasInstance())
            if (const Engine::Transform* home = ZUNT::VR::Morv::FishingEnvironment::Instance()->GetDronePositionAnchor(self->Index()))
                out += ", seat's drone place " + text(home->Position());
        return out;
    }
    /// Metres between the local player's drone and its seat's drone place; none outside a match.
    std::optional<float> DroneFromHome() const {
        world.MakeCurrent();
        ZUNT::VR::Morv::FishingPlayer* self = Self();
        if (!self || !self->Drone() || !ZUNT::VR::Morv::FishingEnvironment::HasInstance()) return std::nullopt;
        const Engine::Transform* home = ZUNT::VR::Morv::FishingEnvironment::Instance()->GetDronePositionAnchor(self->Index());
        if (!home) return std::nullopt;
        return glm::distance(self->Drone()->GetTransform().Position(), home->Position());
    }

private:
    static ZUNT::VR::Morv::FishingPlayer* Self() {
        ZUNT::VR::Morv::FishingManager* match = ZUNT::VR::Morv::FishingManager::Find();
        return match ? match->Self() : nullptr;
    }
    static bool EndsAt(const ZUNT::VR::Morv::FishingPlayer& player, const Engine::Transform* target) {
        const ZUNT::VR::Morv::FishingLine* line = player.Line();
        if (!line || !target || line->Points().empty()) return false;
        return glm::distance(line->Points().back(), target->Position()) < 1e-2f;
    }

    Engine::World& world;
    const void* previous = nullptr;
};

} // namespace FishingMatchTest
