#pragma once

#include <string_view>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/lobby/menu/LobbyMap.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

/// The map of one fishing stage, the stage scene's singleton: the six seats
/// with their drone, cooler-box and fish-box places, the guide's anchors, the
/// ceremony and ranking-board anchors, the water height and the time of day.
/// Every lookup answers null when the stage lacks the place; callers use the
/// places the stage is built with.
class FishingEnvironment : public SingletonComponent<FishingEnvironment> {
public:
    static constexpr int SEAT_COUNT = 6;

    // --- scene data -----------------------------------------------------------
    /// World height of the water surface.
    float waterSurfaceY = 0.0f;
    /// One seat anchor per seat index 0 to 5.
    std::vector<Engine::Ref<Engine::Transform>> playerAnchors;
    Engine::Ref<Engine::Transform> navigatorAnchor;
    /// Root of the award-ceremony places.
    Engine::Ref<Engine::Transform> ceremonyAnchor;
    /// Root of the guide's places on the players' boats.
    Engine::Ref<Engine::Transform> navigatorBoatAnchor;
    /// The stage's ambient sound holder; a stage may have none.
    Engine::Ref<Engine::SceneObject> sound;
    /// Root of the competition props.
    Engine::Ref<Engine::Transform> competitionAnchor;
    /// Shown only in competitions.
    std::vector<Engine::Ref<Engine::SceneObject>> competitionObjectList;
    LobbyMap::TimeZone timeZone = LobbyMap::TimeZone::Morning;
    /// Found at creation: the descendant "AwardingAnchors" of ceremonyAnchor.
    Engine::Ref<Engine::Transform> awardingCeremonyAnchor;

    // --- places ---------------------------------------------------------------
    Engine::Transform* GetPlayerAnchor(int seat) const;
    /// Where the player of the seat stands: its anchor's descendant "PositionAnchor".
    Engine::Transform* GetPlayerPositionAnchor(int seat) const;
    /// The drone's home: the position anchor's descendant "Drone".
    Engine::Transform* GetDronePositionAnchor(int seat) const;
    /// The fish box (fish-list and fish-detail windows, drone stash): the position anchor's descendant "CoolerBox".
    Engine::Transform* GetFishBoxTransform(int seat) const;
    /// The seat's cooler box: "PositionAnchor/CoolerBox" under the seat anchor.
    Engine::Transform* GetCoolerBoxTransform(int seat) const;
    /// "PositionAnchor/ObjectsSet/ObjectsLeft/BaitBox" under the seat anchor.
    Engine::Transform* GetBaitBoxTransform(int seat) const;
    Engine::Transform* GetNavigatorAnchor() const { return navigatorAnchor.Get(); }
    /// The descendant "Anchor_Boat_P<seat + 1>" of navigatorBoatAnchor.
    Engine::Transform* GetBoatAnchor(int seat) const;
    /// "Anchor_Boat_P<seat + 1>/Anchor_Navigator" under navigatorBoatAnchor.
    Engine::Transform* GetNavigatorBoatAnchor(int seat) const;
    /// Where the player of the seat stands during the award ceremony: "Player<seat + 1>".
    Engine::Transform* GetAwardingCeremonyPlayerAnchor(int seat) const;
    Engine::Transform* GetCeremonyAnchor() const { return ceremonyAnchor.Get(); }
    Engine::Transform* GetAwardingCeremonyPodiumAnchor() const;
    Engine::Transform* GetCompetitionRankingBoardAnchor() const;

    // --- stage state ----------------------------------------------------------
    /// The water's world height (read by the hook rig, the line and the fish).
    float WarterSurfaceY() const { return waterSurfaceY; }
    LobbyMap::TimeZone TimeZone() const { return timeZone; }
    /// Deactivates every seat anchor; the match start reactivates the seats in use.
    void SetInactivePlayerAnchors();
    /// Whether the water surface lies below the point (a ray from 1000 above it, straight down).
    bool IsOnWater(const Engine::Vector3& point) const;

    /// Shows the competition props for a competition, hides them otherwise.
    void SetCompetitionObjectsActive(bool isCompetition);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    /// Whether the match being set up is a competition (its event's type).
    bool IsCompetitionMatch() const;
    /// The first descendant of that name, inactive ones included; null from a null root.
    static Engine::Transform* FindDeep(const Engine::Transform* root, std::string_view name);
    static Engine::Transform* FindPath(const Engine::Transform* root, std::string_view path);
};

} // namespace ZUNT::VR::Morv
