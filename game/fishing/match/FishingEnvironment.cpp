/*
 * Answers where things are on a stage by searching the scene's transforms by name below a few root
 * anchors set in the scene data. The lookups chain: a seat index gives the seat anchor, that gives
 * the position anchor, and that gives the drone or cooler box, with a null at one step passing
 * through to the result. OnCreate must run before the award lookups, since it finds the root they
 * start from, and it also shows or hides the competition props. OnFirstFrame then sets the music's
 * time of day, the sound and the active scene.
 */
#include "game/fishing/match/FishingEnvironment.h"

#include <string>

#include "framework/core/Layers.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"

namespace ZUNT::VR::Morv {

namespace {
/// How far above the point the water test starts, so a point under the surface still finds it.
constexpr float WATER_RAY_HEIGHT = 1000.0f;

// Seats count from 0 but the stage's names from 1: seat 0 with "Player" gives "Player1".
std::string Numbered(std::string_view name, int seat) { return std::string(name) + std::to_string(seat + 1); }
} // namespace

// --- life cycle -------------------------------------------------------------------

void FishingEnvironment::OnCreate() {
    // Stays null when the stage has no ceremony root or no such descendant; the player and podium
    // lookups then answer null as well.
    awardingCeremonyAnchor = FindDeep(ceremonyAnchor.Get(), "AwardingAnchors");
    SetCompetitionObjectsActive(IsCompetitionMatch());
}

void FishingEnvironment::OnFirstFrame() {
    FishingBGMManager::Instance()->SetTimezone(timeZone);
    if (Engine::SceneObject* holder = sound.Get()) holder->SetActive(true);
    // The stage's own scene (the second loaded, after the fishing scene) takes new objects from now on.
    if (Engine::Scene* stage = Owner().GetScene()) GetWorld().SetActiveScene(stage);
}

void FishingEnvironment::SetCompetitionObjectsActive(bool isCompetition) {
    for (const Engine::Ref<Engine::SceneObject>& object : competitionObjectList)
        if (Engine::SceneObject* o = object.Get()) o->SetActive(isCompetition);
}

// Tries the loader's event first, then the master record of the event id kept in the world's
// statics. With neither, the answer is false and the props stay hidden.
bool FishingEnvironment::IsCompetitionMatch() const {
    Engine::World& world = GetWorld();
    std::shared_ptr<const MasterEvent> event;
    if (const FishingResourceLoader* loader = world.FindObjectOfType<FishingResourceLoader>()) event = loader->masterEvent;
    // A stage opened before the resources (or without them) reads the same event from its id.
    if (!event) event = MasterEventCollection::Get(FishingResourceLoader::Statics::Of(world).eventId);
    return event && event->type == EventType::Competition;
}

// --- places -----------------------------------------------------------------------

Engine::Transform* FishingEnvironment::FindDeep(const Engine::Transform* root, std::string_view name) {
    // The null check here is what lets the lookups below nest without checks of their own.
    return root ? root->FindDeep(name) : nullptr;
}

// Follows an exact path from the root, where FindDeep searches by name at any depth.
Engine::Transform* FishingEnvironment::FindPath(const Engine::Transform* root, std::string_view path) {
    return root ? root->Find(path) : nullptr;
}

// The seat is checked against the list's real length, not SEAT_COUNT, so a stage with four anchors
// answers null for seat 4.
Engine::Transform* FishingEnvironment::GetPlayerAnchor(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(playerAnchors.size())) return nullptr;
    return playerAnchors[static_cast<size_t>(seat)].Get();
}

Engine::Transform* FishingEnvironment::GetPlayerPositionAnchor(int seat) const {
    return FindDeep(GetPlayerAnchor(seat), "PositionAnchor");
}

Engine::Transform* FishingEnvironment::GetDronePositionAnchor(int seat) const {
    return FindDeep(GetPlayerPositionAnchor(seat), "Drone");
}

Engine::Transform* FishingEnvironment::GetFishBoxTransform(int seat) const {
    return FindDeep(GetPlayerPositionAnchor(seat), "CoolerBox");
}

Engine::Transform* FishingEnvironment::GetCoolerBoxTransform(int seat) const {
    return FindPath(GetPlayerAnchor(seat), "PositionAnchor/CoolerBox");
}

Engine::Transform* FishingEnvironment::GetBaitBoxTransform(int seat) const {
    return FindPath(GetPlayerAnchor(seat), "PositionAnchor/ObjectsSet/ObjectsLeft/BaitBox");
}

Engine::Transform* FishingEnvironment::GetBoatAnchor(int seat) const {
    return FindDeep(navigatorBoatAnchor.Get(), Numbered("Anchor_Boat_P", seat));
}

// Seat 0 looks for "Anchor_Boat_P1/Anchor_Navigator".
Engine::Transform* FishingEnvironment::GetNavigatorBoatAnchor(int seat) const {
    return FindPath(navigatorBoatAnchor.Get(), Numbered("Anchor_Boat_P", seat) + "/Anchor_Navigator");
}

Engine::Transform* FishingEnvironment::GetAwardingCeremonyPlayerAnchor(int seat) const {
    return FindDeep(awardingCeremonyAnchor.Get(), Numbered("Player", seat));
}

Engine::Transform* FishingEnvironment::GetAwardingCeremonyPodiumAnchor() const {
    return FindDeep(awardingCeremonyAnchor.Get(), "Podium");
}

Engine::Transform* FishingEnvironment::GetCompetitionRankingBoardAnchor() const {
    return FindDeep(competitionAnchor.Get(), "RankingBoard");
}

// --- stage state --------------------------------------------------------------------

void FishingEnvironment::SetInactivePlayerAnchors() {
    // The anchor's whole object is switched off, and with it what hangs below.
    // FishingManager::Initialize switches the occupied seats on again.
    for (const Engine::Ref<Engine::Transform>& anchor : playerAnchors)
        if (Engine::Transform* t = anchor.Get()) t->Owner().SetActive(false);
}

bool FishingEnvironment::IsOnWater(const Engine::Vector3& point) const {
    const Engine::Vector3 from = point + Engine::Vector3(0.0f, WATER_RAY_HEIGHT, 0.0f);
    // The mask holds the water layer alone, so ground or props between the start and the water do
    // not stop the ray. A point at height -2 is tested from 998 downwards.
    return Engine::Physics::Raycast(from, Engine::Vector3(0.0f, -1.0f, 0.0f), Engine::Physics::INFINITE_DISTANCE,
                                    Layers::GenerateLayerMask({Layers::WaterSurface}));
}

} // namespace ZUNT::VR::Morv
