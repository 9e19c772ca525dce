/*
 * Builds and runs the own-room part of the lobby: the counter with its desk, avatar anchor and
 * labels, and the window of buttons in front of it. BuildCounter has to come first, because Build
 * looks the counter up through the turntable and wires the avatar button to the glow on its
 * anchor. At run time the lobby UI manager stores the callbacks with SetData and then shows the
 * group, which lays the avatar button over the anchor. Button presses go through the OnSubmit
 * methods to those callbacks.
 */
#include "game/lobby/rooms/MyRoomSelect.h"

#include <string>
#include <utility>

#include "framework/core/Utils.h"
#include "framework/core/tween/MaterialFloatTweener.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/menu/LobbyCounterButton.h"
#include "game/lobby/menu/LobbyModelObjectButton.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/rooms/LobbyMyRoomCounter.h"
#include "game/lobby/rooms/LobbyUIMyRoomAvatarAnchor.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
namespace Parts = LobbyWindowParts;

// An empty std::function throws when called, so a door without a callback is skipped instead.
void Run(const MyRoomSelect::Callback& callback) {
    if (callback) callback();
}

/// Where the avatar stands on the counter, and how many glow tweens its anchor has (one per tintable material at most).
const Vector3 AVATAR_ANCHOR_POSITION{0.0f, 1.0f, -1.2f};
constexpr int GLOW_TWEENS = 6;
constexpr float GLOW_SECS = 0.8f;
} // namespace

// Four callbacks stay on the window, while left and right go straight to the arrow component;
// without that component they are dropped.
void MyRoomSelect::SetData(Callback dictionary, Callback option, Callback userLevel, Callback avatar, Callback left,
                           Callback right) {
    onSubmitDictionary = std::move(dictionary);
    onSubmitOption = std::move(option);
    onSubmitUserLevel = std::move(userLevel);
    onSubmitAvatar = std::move(avatar);
    if (LobbyCounterButton* arrows = counterButton.Get()) arrows->SetData(std::move(left), std::move(right));
}

void MyRoomSelect::OnSubmitDictionary() { Run(onSubmitDictionary); }
void MyRoomSelect::OnSubmitOption() { Run(onSubmitOption); }
void MyRoomSelect::OnSubmitUserLevel() { Run(onSubmitUserLevel); }
void MyRoomSelect::OnSubmitAvatar() { Run(onSubmitAvatar); }

// Placed after the base class has begun showing, so the button already lies over the avatar during
// the show animation.
void MyRoomSelect::Show() {
    UI3DGroup::Show();
    PlaceAvatarButton();
}

// Placed again before the base class finishes, so whatever it does at the end finds the button in
// its final place.
void MyRoomSelect::OnAnimShowFinished() {
    PlaceAvatarButton();
    UI3DGroup::OnAnimShowFinished();
}

// Copies the anchor's transform values to the button, since the two sit under different parents:
// the anchor under the counter, the button under the window. If the counter, button or anchor is
// missing, the button stays where it was.
void MyRoomSelect::PlaceAvatarButton() {
    LobbyMyRoomCounter* counter = myRoomCounter.Get();
    LobbyModelObjectButton* button = avatarButton.Get();
    if (counter && button && counter->avatarAnchor) Utils::MatchTransformValues(button->GetTransform(), *counter->avatarAnchor, true);
}

void MyRoomSelect::Hide() { UI3DGroup::Hide(); }

// The counter stays inactive until its children and references are complete, so it is not active
// half built. The caller gets it already switched on.
LobbyMyRoomCounter* MyRoomSelect::BuildCounter(Engine::World& world, SceneObject& table) {
    SceneObject* object = world.CreateObject("MyRoomCounter", &table);
    object->SetActive(false);
    auto* counter = object->AddComponent<LobbyMyRoomCounter>();
    counter->targetState = LobbyStateMachine::LobbyState::MyRoomSelect;
    SceneObject* desk = world.CreateObject("Desk", object);
    desk->GetTransform().SetLocalPosition(Vector3(0.0f, 0.5f, -1.2f));
    auto* deskMesh = desk->AddComponent<Engine::MeshRenderer>();
    deskMesh->meshName = "Desk";
    deskMesh->localBounds = Engine::Bounds(Vector3(0.0f), Vector3(1.2f, 1.0f, 0.6f));

    SceneObject* anchor = world.CreateObject("AvatarAnchor", object);
    anchor->SetActive(false);
    anchor->GetTransform().SetLocalPosition(AVATAR_ANCHOR_POSITION);
    // These children must exist before the anchor component is added and activated, because its
    // OnCreate collects them. They are named Glow0 to Glow5, and each drives the blend from 0 to 1
    // in 0.8 seconds.
    for (int i = 0; i < GLOW_TWEENS; ++i) {
        SceneObject* glow = world.CreateObject("Glow" + std::to_string(i), anchor);
        auto* tween = glow->AddComponent<MaterialFloatTweener>();
        tween->propertyName = "_FalloffBlend";
        tween->SetFromToValues(0.0f, 1.0f);
        tween->SetDurationSecs(GLOW_SECS);
    }
    anchor->AddComponent<LobbyUIMyRoomAvatarAnchor>();
    anchor->SetActive(true);
    // Serves twice: the window aligns its avatar button to this transform, and Build finds the
    // glow component through its owner.
    counter->avatarAnchor = &anchor->GetTransform();

    // The level and the stars on a board behind the avatar.
    SceneObject* board = Parts::WindowCanvas(world, object, Vector2(0.6f, 0.2f));
    // In the counter's space this is 0.9 above the avatar anchor and 0.1 further along negative z.
    board->GetTransform().SetLocalPosition(Vector3(0.0f, 1.9f, -1.3f));
    counter->rankText = Parts::Label(world, board, "RankText", Vector2(560.0f, 90.0f), Vector2(0.0f, 50.0f), 0, 40);
    counter->starCountText = Parts::Label(world, board, "StarCountText", Vector2(560.0f, 90.0f), Vector2(0.0f, -50.0f), 0, 40);

    object->SetActive(true);
    return counter;
}

// The counter is checked before anything is created, so a null result leaves no stray window under
// root. A turntable holding a counter of another type also gives null.
MyRoomSelect* MyRoomSelect::Build(Engine::World& world, SceneObject& root, LobbyRotaryCounter* table) {
    auto* counter = table ? dynamic_cast<LobbyMyRoomCounter*>(table->MyRoomCounter()) : nullptr;
    if (!counter) return nullptr;
    SceneObject* window = Parts::Window(world, &root, "MyRoomSelect", Vector3(0.0f, -0.3f, 0.0f));
    // The buttons need their handlers before the MyRoomSelect component exists, so the handlers go
    // through a target that is filled in once FinishWindow has returned it.
    Parts::Later<MyRoomSelect> later;
    Parts::Button(world, window, "DictionaryButton", Vector3(-0.45f, 0.0f, 0.0f), 0, later(&MyRoomSelect::OnSubmitDictionary));
    Parts::Button(world, window, "UserLevelButton", Vector3(-0.45f, -0.2f, 0.0f), 0, later(&MyRoomSelect::OnSubmitUserLevel));
    Parts::Button(world, window, "ToolBoxButton", Vector3(0.45f, 0.0f, 0.0f), 0, later(&MyRoomSelect::OnSubmitOption));
    // The avatar itself is the button into its customisation; pointing at it makes it glow.
    auto* avatarButton = Parts::ButtonOf<LobbyModelObjectButton>(world, window, "AvatarButton", Vector3(0.0f), 0,
                                                                  later(&MyRoomSelect::OnSubmitAvatar), Vector2(0.4f, 0.6f));
    // Without an anchor or its glow component the button still works, only without the glow. The
    // listeners hold a Ref rather than the raw pointer and check it on each event, so they do
    // nothing once it yields null.
    if (auto* glow = counter->avatarAnchor ? counter->avatarAnchor->Owner().GetComponent<LobbyUIMyRoomAvatarAnchor>() : nullptr) {
        const Engine::Ref<LobbyUIMyRoomAvatarAnchor> anchor(glow);
        avatarButton->selectEvents.AddListener([anchor] {
            if (LobbyUIMyRoomAvatarAnchor* a = anchor.Get()) a->PlayTweeners();
        });
        avatarButton->deselectEvents.AddListener([anchor] {
            if (LobbyUIMyRoomAvatarAnchor* a = anchor.Get()) a->StopTweeners();
        });
    }
    // The arrows need a holder of their own, as their handlers belong to LobbyCounterButton and
    // not to the window.
    Parts::Later<LobbyCounterButton> arrows;
    SceneObject* arrowRoot = world.CreateObject("CounterButtons", window);
    Parts::Button(world, arrowRoot, "LeftButton", Vector3(-0.8f, 0.0f, 0.0f), 0, arrows(&LobbyCounterButton::OnSubmitLeft),
                  Vector2(0.15f, 0.15f));
    Parts::Button(world, arrowRoot, "RightButton", Vector3(0.8f, 0.0f, 0.0f), 0, arrows(&LobbyCounterButton::OnSubmitRight),
                  Vector2(0.15f, 0.15f));
    auto* counterButton = arrowRoot->AddComponent<LobbyCounterButton>();
    *arrows.target = counterButton;

    auto* group = Parts::FinishWindow<MyRoomSelect>(world, window);
    *later.target = group;
    group->rotaryCounter = table;
    group->myRoomCounter = counter;
    group->avatarButton = avatarButton;
    group->counterButton = counterButton;
    group->defaultSelectedObject = &avatarButton->Owner();
    return group;
}

// --- the lobby UI manager's own-room window --------------------------------------------------

void LobbyUIManager::ShowMyRoomSelect(Callback onSubmitDictionary, Callback onSubmitOption, Callback onSubmitUserLevel,
                                      Callback onSubmitAvatar, Callback onSubmitCounterButtonLeft,
                                      Callback onSubmitCounterButtonRight, Callback onShowFinished) {
    MyRoomSelect* window = myRoomSelect.Get();
    if (!window) return;
    // All six callbacks have the same type, so the compiler will not notice two being swapped;
    // keep this order in step with SetData.
    window->SetData(std::move(onSubmitDictionary), std::move(onSubmitOption), std::move(onSubmitUserLevel),
                    std::move(onSubmitAvatar), std::move(onSubmitCounterButtonLeft), std::move(onSubmitCounterButtonRight));
    // Without a UIManager the callbacks are stored, but the window is not shown and onShowFinished
    // is not run.
    if (UIManager* ui = UIManager::Instance()) ui->ShowGroup(window, false, std::move(onShowFinished));
}

void LobbyUIManager::HideMyRoomSelect() {
    if (MyRoomSelect* window = myRoomSelect.Get())
        if (UIManager* ui = UIManager::Instance()) ui->HideGroup(window, {}, false);
}

} // namespace ZUNT::VR::Morv
