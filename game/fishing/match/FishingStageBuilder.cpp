/*
 * Registers one scene per row of the stage list and, when a scene's callback runs, builds its
 * object tree from the row's layout. Build creates the root and the environment component, then
 * passes both the root and a StageParts record through the helpers for scenery, seats, ceremony
 * and competition. The helpers hang objects under the root and store references to them in the
 * environment, or add renderers to the colour modifier's list. The root stays inactive until the
 * whole tree stands, so a new piece has to be added before the final activation.
 */
#include "game/fishing/match/FishingStageBuilder.h"

#include <memory>
#include <string>

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "game/fishing/drone/FishingCoolerBox.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/graph/FishingStageGraph.h"
#include "game/fishing/match/FishingStageData.h"
#include "game/fishing/match/FishingStageSound.h"
#include "game/fishing/match/FishingTimeOfDayColorModifier.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

namespace {

constexpr std::string_view STAGE_SHADER = "Morv/Stage";
/// The boats' authored colour; every boat shares one material.
const Engine::Color BOAT_COLOR{0.86f, 0.80f, 0.70f, 1.0f};
const Engine::Color WATER_COLOR{0.25f, 0.45f, 0.55f, 0.85f};
const Engine::Color SHORE_COLOR{0.62f, 0.56f, 0.42f, 1.0f};
// Used for the boats' renderer bounds only; BuildSeats gives a boat no collider of its own.
const Engine::Vector3 BOAT_SIZE{1.2f, 0.4f, 2.6f};

// The position and yaw are in the parent's space, and the scale is left alone. Under a parent at
// the stage's origin, such as "PlayerAnchors", they are therefore stage coordinates.
Engine::SceneObject* Child(Engine::World& world, Engine::SceneObject* parent, std::string name,
                           const Engine::Vector3& localPosition, float yaw = 0.0f) {
    Engine::SceneObject* object = world.CreateObject(std::move(name), parent);
    object->GetTransform().SetLocalPosition(localPosition);
    object->GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, yaw, 0.0f));
    return object;
}

// Adds the layout's uniform scale to what Child does. Objects hung under a place inherit that
// scale: in a seat of scale 2, an offset of 0.35 becomes 0.7 in the stage.
Engine::SceneObject* Place(Engine::World& world, Engine::SceneObject* parent, std::string name,
                           const FishingStagePlace& place) {
    Engine::SceneObject* object = Child(world, parent, std::move(name), place.Position(), place.yaw);
    object->GetTransform().SetLocalScale(Engine::Vector3(place.scale));
    return object;
}

// Each call makes a new material. Objects share one only when the caller keeps the pointer and
// passes it again, as BuildSeats does for the boats.
std::shared_ptr<Engine::Material> StageMaterial(std::string name, const Engine::Color& color) {
    std::shared_ptr<Engine::Material> material = Engine::Material::Create(STAGE_SHADER);
    material->name = std::move(name);
    material->SetMainColor(color);
    return material;
}

// The mesh is chosen by the object's name, so renaming an object in a helper also changes the mesh
// name its renderer gets. The bounds are centred on the object's own origin.
Engine::MeshRenderer* Mesh(Engine::SceneObject* object, const Engine::Vector3& size,
                           std::shared_ptr<Engine::Material> material) {
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->meshName = object->Name();
    renderer->localBounds = Engine::Bounds(Engine::Vector3(0.0f), size);
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

/// A box the physics queries find, on the given layer.
void Solid(Engine::SceneObject* object, const Engine::Vector3& size, int layer) {
    object->SetLayer(layer);
    object->AddComponent<Engine::BoxCollider>()->SetSize(size);
}

// Non-owning pointers to the two components that the helpers fill. Build sets environment at once
// but colors only when there is a layout; the helpers use both without a null test, so they may
// run only after that.
struct StageParts {
    FishingEnvironment* environment = nullptr;
    FishingTimeOfDayColorModifier* colors = nullptr;
};

// Seats are built in layout order, so entry i of playerAnchors is the anchor of seat i.
void BuildSeats(Engine::World& world, Engine::SceneObject* root, const FishingStageLayout& layout, StageParts& parts) {
    Engine::SceneObject* anchors = Child(world, root, "PlayerAnchors", Engine::Vector3(0.0f));
    Engine::SceneObject* boats = Child(world, root, "NavigatorBoatAnchor", Engine::Vector3(0.0f));
    parts.environment->navigatorBoatAnchor = &boats->GetTransform();
    std::shared_ptr<Engine::Material> boatMaterial = StageMaterial("Boat", BOAT_COLOR);
    for (size_t seat = 0; seat < layout.seats.size(); ++seat) {
        const FishingStagePlace& place = layout.seats[seat];
        Engine::SceneObject* anchor = Place(world, anchors, "PlayerAnchor" + std::to_string(seat), place);
        parts.environment->playerAnchors.emplace_back(&anchor->GetTransform());
        // Hung under the seat's anchor, the boat takes over the seat's position, yaw and scale
        // without any sums here.
        Engine::SceneObject* boat = Child(world, anchor, "Boat", Engine::Vector3(0.0f));
        parts.colors->renderers.emplace_back(Mesh(boat, BOAT_SIZE, boatMaterial));
        // The drone, cooler box and bait box hang below this raised point, so their heights add to
        // its own: at scale 1 the drone is 0.35 + 1.7 = 2.05 above the seat's anchor.
        Engine::SceneObject* position = Child(world, anchor, "PositionAnchor", FishingStageBuilder::POSITION_ANCHOR_OFFSET);
        Child(world, position, "Drone", FishingStageBuilder::DRONE_OFFSET);
        FishingCoolerBox::Build(world, *Child(world, position, "CoolerBox", FishingStageBuilder::COOLER_BOX_OFFSET));
        Engine::SceneObject* objects = Child(world, position, "ObjectsSet", Engine::Vector3(0.0f));
        Engine::SceneObject* left = Child(world, objects, "ObjectsLeft", Engine::Vector3(0.0f));
        Child(world, left, "BaitBox", FishingStageBuilder::BAIT_BOX_OFFSET);

        // The guide's boat beside the seat, turned as the seat is.
        const Engine::Vector3 beside = place.Position() +
                                       Engine::Math::Euler(0.0f, place.yaw, 0.0f) * FishingStageBuilder::NAVIGATOR_BOAT_OFFSET;
        // This boat is no child of the seat, so it inherits nothing from it; that is why the
        // offset is turned by the seat's yaw above, and why the seat's scale plays no part. A seat
        // at (10, 0, 5) with yaw 0 gives (11.4, 0, 5.9). Names here count from one: seat 0 has
        // "PlayerAnchor0" but "Anchor_Boat_P1".
        Engine::SceneObject* guideBoat = Child(world, boats, "Anchor_Boat_P" + std::to_string(seat + 1), beside, place.yaw);
        Child(world, guideBoat, "Anchor_Navigator", FishingStageBuilder::POSITION_ANCHOR_OFFSET);
    }
}

// Podium and places hang under the ceremony anchor, so the layout moves, turns and scales them as
// one group.
void BuildCeremony(Engine::World& world, Engine::SceneObject* root, const FishingStageLayout& layout, StageParts& parts) {
    Engine::SceneObject* ceremony = Place(world, root, "CeremonyAnchor", layout.ceremony);
    parts.environment->ceremonyAnchor = &ceremony->GetTransform();
    Engine::SceneObject* awarding = Child(world, ceremony, "AwardingAnchors", Engine::Vector3(0.0f));
    Child(world, awarding, "Podium", Engine::Vector3(0.0f));
    // The first three stand on the podium's steps, the others in a row behind it.
    const Engine::Vector3 places[FishingEnvironment::SEAT_COUNT] = {
        {0.0f, 1.2f, 0.0f}, {-1.2f, 0.8f, 0.0f}, {1.2f, 0.5f, 0.0f},
        {-1.8f, 0.0f, -1.5f}, {0.0f, 0.0f, -1.5f}, {1.8f, 0.0f, -1.5f}};
    // Rank 0 becomes "Player1" on the highest step at 1.2, rank 1 "Player2" at 0.8 and rank 2
    // "Player3" at 0.5. The table holds six offsets, so a larger SEAT_COUNT needs more of them.
    for (int rank = 0; rank < FishingEnvironment::SEAT_COUNT; ++rank)
        Child(world, awarding, "Player" + std::to_string(rank + 1), places[rank]);
}

// The anchor sits at the root's origin, so board and props use stage coordinates. Only the props
// enter competitionObjectList; the ranking board is left out of it.
void BuildCompetition(Engine::World& world, Engine::SceneObject* root, const FishingStageLayout& layout,
                      StageParts& parts) {
    Engine::SceneObject* competition = Child(world, root, "CompetitionAnchor", Engine::Vector3(0.0f));
    parts.environment->competitionAnchor = &competition->GetTransform();
    Place(world, competition, "RankingBoard", layout.rankingBoard);
    for (const FishingStagePlace& prop : layout.competitionProps)
        parts.environment->competitionObjectList.emplace_back(Place(world, competition, prop.name, prop));
}

// Water, shore and ground hang directly under the root, while the layout's scenery pieces go under
// the colour modifier's own object.
void BuildScenery(Engine::World& world, Engine::SceneObject* root, const FishingStageLayout& layout, StageParts& parts) {
    Engine::SceneObject* water = Child(world, root, "Water", layout.water.Position());
    Solid(water, layout.water.Size(), Layers::WaterSurface);
    parts.colors->renderers.emplace_back(Mesh(water, layout.water.Size(), StageMaterial("Water", WATER_COLOR)));
    // The bank blocks teleports and casts (an obstacle) but is no water.
    Engine::SceneObject* shore = Child(world, root, "Shore", layout.shore.Position());
    Solid(shore, layout.shore.Size(), Layers::Obstacle);
    parts.colors->renderers.emplace_back(Mesh(shore, layout.shore.Size(), StageMaterial("Shore", SHORE_COLOR)));
    // The ground gets a collider but no renderer, so it does not appear in the colour modifier's
    // list.
    Engine::SceneObject* ground = Child(world, root, "Ground", layout.ground.Position());
    Solid(ground, layout.ground.Size(), Layers::Ground);
    Engine::SceneObject* scenery = parts.colors->GetSceneObject();
    for (const FishingStageBox& box : layout.scenery) {
        Engine::SceneObject* piece = Child(world, scenery, box.name, box.Position());
        // Each piece has its own material because its colour comes from its own box.
        parts.colors->renderers.emplace_back(Mesh(piece, box.Size(), StageMaterial(box.name, box.Color())));
    }
}

// The area objects stay at the origin, so node positions are stage coordinates. "Node<i>" keeps
// the index that the layout's links use, so the nodes must not be reordered or skipped.
void BuildFishAreas(Engine::World& world, Engine::SceneObject* root, const FishingStageLayout& layout) {
    Engine::SceneObject* areas = Child(world, root, std::string(FishingStageBuilder::FISH_AREAS_NAME), Engine::Vector3(0.0f));
    for (const FishingStageArea& area : layout.areas) {
        Engine::SceneObject* group = Child(world, areas, area.name, Engine::Vector3(0.0f));
        for (size_t i = 0; i < area.nodes.size(); ++i)
            Child(world, group, "Node" + std::to_string(i), area.nodes[i].Position());
    }
}

} // namespace

void FishingStageBuilder::RegisterStages(Engine::World& world) {
    const std::optional<FishingStageList> list = FishingStageList::Load();
    // LoadRecord has already logged the reason; no stage is registered then.
    if (!list) return;
    for (const FishingStageEntry& entry : list->stages) {
        // The entry is captured by copy, because the list is gone when this method returns and the
        // callback runs later.
        world.RegisterScene(entry.sceneName, [entry](Engine::World& w) {
            // The layout is read when the scene is built, not at registration. A failed load
            // becomes a null pointer, which Build handles; otherwise the pointer is good for the
            // length of that call.
            const std::optional<FishingStageLayout> layout = FishingStageLayout::Load(entry.layout);
            Build(w, entry, layout ? &*layout : nullptr);
        });
    }
}

FishingEnvironment* FishingStageBuilder::Build(Engine::World& world, const FishingStageEntry& entry,
                                               const FishingStageLayout* layout) {
    // Built inactive, so the environment finds its places when it is created.
    Engine::SceneObject* root = world.CreateObject("FishingEnvironment");
    root->SetActive(false);
    StageParts parts;
    parts.environment = root->AddComponent<FishingEnvironment>();
    parts.environment->timeZone = entry.timeZone;
    if (!layout) {
        Debug::LogError(Debug::From{"FishingStageBuilder"}, "Stage {0} opens without its layout {1}", entry.sceneName,
                        entry.layout);
        // No helper has run at this point, so the scene holds only the root with its environment
        // and time zone.
        root->SetActive(true);
        return parts.environment;
    }
    // The height is a field of its own in the layout, not worked out from the water box, so moving
    // the box does not change it.
    parts.environment->waterSurfaceY = layout->waterSurfaceY;
    // The modifier has to exist before BuildScenery and BuildSeats, which both append to its
    // renderers.
    parts.colors = Child(world, root, "Scenery", Engine::Vector3(0.0f))->AddComponent<FishingTimeOfDayColorModifier>();

    BuildScenery(world, root, *layout, parts);
    BuildSeats(world, root, *layout, parts);
    parts.environment->navigatorAnchor = &Place(world, root, "NavigatorAnchor", layout->navigator)->GetTransform();
    BuildCeremony(world, root, *layout, parts);
    BuildCompetition(world, root, *layout, parts);
    BuildFishAreas(world, root, *layout);
    // The graph is looked up by the same name as the layout. Its absence does not stop the stage:
    // the graph builder is called with null instead.
    const std::optional<FishingStageGraph> graph = FishingStageGraph::Load(entry.layout);
    FishingStageGraph::Build(world, *root, *layout, graph ? &*graph : nullptr);
    TutorialManager::BuildStage(world, *root, entry.layout);

    Engine::SceneObject* sound = Child(world, root, "Sound", Engine::Vector3(0.0f));
    sound->AddComponent<FishingStageSound>()->events = layout->ambience;
    // Switched off by itself, so activating the root below does not start it. The environment
    // keeps the reference through which it can be switched on.
    sound->SetActive(false);
    parts.environment->sound = sound;

    root->SetActive(true);
    return parts.environment;
}

} // namespace ZUNT::VR::Morv
