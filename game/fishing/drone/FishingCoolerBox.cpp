/*
 * Builds the cooler box prop in code and runs it for the player of one seat. Build puts the object
 * tree together, and SetUpSeat later finds the box through the environment and gives it its
 * player. From then on the gaze reactor on a child object sends enter and exit messages to the
 * root, which fills in and shows the two texts or hides them. Opening and closing fire triggers on
 * a lid animator whose controller all boxes share.
 */
#include "game/fishing/drone/FishingCoolerBox.h"

#include <memory>
#include <string>

#include "framework/core/Layers.h"
#include "game/fishing/match/CameraRayReactor.h"
#include "game/fishing/match/FishingMaterialColorChanger.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/fishing/match/FishingResourceLoader.h"

namespace ZUNT::VR::Morv {

namespace {

// Built once on first use and shared from then on. Either trigger takes effect from whatever state
// the lid is in; Open then runs on into Opened, and Close into Closed.
std::shared_ptr<const Engine::AnimatorController> LidController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "CoolerBox";
        c->AddTrigger("TriggerOpen").AddTrigger("TriggerClose");
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        base.AddState("Closed", Engine::AnimationClip("Closed", 1.0f, true));
        base.AddState("Open", Engine::AnimationClip("Open", 0.5f));
        base.AddState("Opened", Engine::AnimationClip("Opened", 1.0f, true));
        base.AddState("Close", Engine::AnimationClip("Close", 0.5f));
        base.AddAnyStateTransition("Open").When(Engine::AnimatorConditionMode::If, "TriggerOpen");
        base.AddAnyStateTransition("Close").When(Engine::AnimatorConditionMode::If, "TriggerClose");
        // The indexes follow the order of the AddState calls above: 0 Closed, 1 Open, 2 Opened, 3
        // Close. A state inserted before these would shift them and connect the wrong ones.
        base.states[1].AddTransition("Opened");
        base.states[3].AddTransition("Closed");
        return c;
    }();
    return controller;
}

Engine::UI::Text* Label(Engine::World& world, Engine::SceneObject* parent, const char* name, const Engine::Vector3& at) {
    Engine::SceneObject* object = world.CreateObject(name, parent);
    object->GetTransform().SetLocalPosition(at);
    auto* text = object->AddComponent<Engine::UI::Text>();
    text->font = world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) + "ja/" +
                                                         std::string(LocalizationUI::DEFAULT_FONT_NAME));
    return text;
}

} // namespace

void FishingCoolerBox::OnCreate() {
    // The reactor sits on a child object and Build names the root as its receiver, so its messages
    // arrive here by name.
    HandleMessage(std::string(CameraRayReactor::ON_ENTER_MESSAGE), [this](const Engine::MessageArg&) { OnCameraRayEnter(); });
    HandleMessage(std::string(CameraRayReactor::ON_EXIT_MESSAGE), [this](const Engine::MessageArg&) { OnCameraRayExit(); });
}

void FishingCoolerBox::SetPlayer(FishingPlayer& p) {
    player = &p;
    // The player's index selects the tint, so the box must be given its player before it can wear
    // the right colour.
    if (FishingMaterialColorChanger* changer = materialColorChanger.Get()) changer->SetPlayerIndex(p.Index());
}

void FishingCoolerBox::EnableCameraRayReactor() {
    if (CameraRayReactor* reactor = cameraRayReactor.Get()) reactor->Owner().SetActive(true);
}

void FishingCoolerBox::HideFlag() {
    if (Engine::SceneObject* flag = flagObject.Get()) flag->SetActive(false);
}

void FishingCoolerBox::PlayOpenAnimation() {
    // The hash is made from the same name that LidController gives its trigger; the two have to
    // change together, or the lid no longer reacts.
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(HASH_PARAM_OPEN_TRIGGER);
}

void FishingCoolerBox::PlayCloseAnimation() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(HASH_PARAM_CLOSE_TRIGGER);
}

void FishingCoolerBox::OnCameraRayEnter() {
    // Read once on entering: a catch while the gaze stays shows on the next look.
    if (FishingPlayer* p = player.Get()) {
        if (Engine::UI::Text* text = capacityText.Get()) text->text = std::to_string(p->GetCoolerBoxCapacity());
        if (Engine::UI::Text* text = caughtCountText.Get()) text->text = std::to_string(p->CaughtFishInfoList()->size());
    }
    // Shown even when the box has no player; the texts then keep whatever they held before.
    if (Engine::SceneObject* select = selectObject.Get()) select->SetActive(true);
}

void FishingCoolerBox::OnCameraRayExit() {
    if (Engine::SceneObject* select = selectObject.Get()) select->SetActive(false);
}

// Looks up the box by way of the seat's place in the environment. A missing environment, place or
// box ends the setup quietly and leaves the player without one.
void FishingCoolerBox::SetUpSeat(FishingPlayer& player) {
    FishingEnvironment* environment = FishingEnvironment::HasInstance() ? FishingEnvironment::Instance() : nullptr;
    Engine::Transform* place = environment ? environment->GetCoolerBoxTransform(player.Index()) : nullptr;
    FishingCoolerBox* box = place ? place->Owner().GetComponentInChildren<FishingCoolerBox>(true) : nullptr;
    if (!box) return;
    auto event = FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance()->masterEvent : nullptr;
    // An event that is not loaded is treated like one that is no competition. Nothing in this
    // class shows the flag again, so the event has to be loaded before the seat is set up.
    if (!event || event->type != EventType::Competition) box->HideFlag();
    if (player.IsMine()) box->EnableCameraRayReactor();
    box->SetPlayer(player);
}

FishingCoolerBox* FishingCoolerBox::Build(Engine::World& world, Engine::SceneObject& parent) {
    Engine::SceneObject* root = world.CreateObject("FishingCoolerBox", &parent);
    // The root sleeps until every part is attached and wired, so no component wakes while the
    // references it needs are still empty.
    root->SetActive(false);
    auto* box = root->AddComponent<FishingCoolerBox>();
    box->animator = root->AddComponent<Engine::Animator>(LidController());

    Engine::SceneObject* body = world.CreateObject("Body", root);
    auto* renderer = body->AddComponent<Engine::MeshRenderer>();
    renderer->meshName = "CoolerBox";
    renderer->SetSharedMaterial(Engine::Material::Create("Morv/Stage"));
    renderer->localBounds = Engine::Bounds(Engine::Vector3(0.0f, 0.2f, 0.0f), Engine::Vector3(0.6f, 0.4f, 0.4f));
    auto* tint = root->AddComponent<FishingMaterialColorChanger>();
    tint->targetRenderers.emplace_back(renderer);
    box->materialColorChanger = tint;

    // The gaze target: a box a little larger than the prop, woken only for the local player.
    Engine::SceneObject* gaze = world.CreateObject("CameraRayReactor", root);
    gaze->SetActive(false);
    gaze->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.2f, 0.0f));
    auto* collider = gaze->AddComponent<Engine::BoxCollider>();
    // Each side is 0.1 longer than the mesh bounds of 0.6, 0.4 and 0.4. Both are centred at height
    // 0.2, so the target reaches 0.05 past the prop on every side, in height from -0.05 to 0.45.
    collider->SetSize(Engine::Vector3(0.7f, 0.5f, 0.5f));
    collider->SetTrigger(true);
    auto* reactor = gaze->AddComponent<CameraRayReactor>();
    // The handlers registered in OnCreate live on the root, not on this child, so the messages
    // have to be directed there.
    reactor->receiver = root;
    box->cameraRayReactor = reactor;

    Engine::SceneObject* select = world.CreateObject("Select", root);
    select->SetActive(false);
    box->caughtCountText = Label(world, select, "CaughtCount", Engine::Vector3(-0.1f, 0.6f, 0.0f));
    box->capacityText = Label(world, select, "Capacity", Engine::Vector3(0.1f, 0.6f, 0.0f));
    box->selectObject = select;

    box->flagObject = world.CreateObject("Flag", root);
    // The gaze target and the highlight were switched off on their own objects, so they stay
    // asleep when the root wakes.
    root->SetActive(true);
    return box;
}

} // namespace ZUNT::VR::Morv
