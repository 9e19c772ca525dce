/*
 * Puts a yes-or-no question between a door button and the choice of water, and holds the turntable
 * while it is open. A yes closes the question, frees the turntable and then calls the chosen
 * water's callback; a no stops after the first two. The arrows ask nothing and go straight to the
 * callbacks from SetCounterButton.
 */
#include "game/lobby/menu/LobbyAquariumLocationSelectUI.h"

#include <utility>

#include "framework/interaction/ui/UI3DButton.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/menu/LobbyAquariumSelectState.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

using Window = LobbyAquariumLocationSelectUI;

void LobbyAquariumLocationSelectUI::SetCounterButton(Callback left, Callback right) {
    onSubmitCounterButtonLeft = std::move(left);
    onSubmitCounterButtonRight = std::move(right);
}

void LobbyAquariumLocationSelectUI::OnSubmitCounterButtonLeft() {
    if (onSubmitCounterButtonLeft) onSubmitCounterButtonLeft();
}

void LobbyAquariumLocationSelectUI::OnSubmitCounterButtonRight() {
    if (onSubmitCounterButtonRight) onSubmitCounterButtonRight();
}

// Shared by both doors: they differ only in the text and in the member function that a yes runs.
void LobbyAquariumLocationSelectUI::Ask(int textId, void (LobbyAquariumLocationSelectUI::*onYes)()) {
    LobbyAquariumSelectState::SetTurntableControllable(false);
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    // The answer may come after this window is gone, so the handlers hold a Ref and test it
    // instead of capturing this.
    const Engine::Ref<Window> self(this);
    ui->ShowConfirmWindow(
        true, SystemStringsUtils::GetString(textId),
        [self, onYes] {
            if (Window* w = self.Get()) (w->*onYes)();
        },
        [self] {
            if (Window* w = self.Get()) w->HideConfirmWindow();
        });
}

void LobbyAquariumLocationSelectUI::ShowRiverConfirm() { Ask(RIVER_CONFIRM_TEXT_ID, &Window::SelectRiver); }

void LobbyAquariumLocationSelectUI::ShowSeaConfirm() { Ask(SEA_CONFIRM_TEXT_ID, &Window::SelectSea); }

void LobbyAquariumLocationSelectUI::HideConfirmWindow() {
    LobbyAquariumSelectState::SetTurntableControllable(true);
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideConfirmWindow();
}

void LobbyAquariumLocationSelectUI::SelectRiver() {
    // Must come before the callback. Hiding the question frees the turntable, and the aquarium
    // state's OpenDoor, reached through the callback, holds it again; in the other order the table
    // could turn while the door opens.
    HideConfirmWindow();
    if (onSelectRiver) onSelectRiver();
}

void LobbyAquariumLocationSelectUI::SelectSea() {
    HideConfirmWindow();
    if (onSelectSea) onSelectSea();
}

LobbyAquariumLocationSelectUI* LobbyAquariumLocationSelectUI::Build(Engine::World& world, Engine::SceneObject& root) {
    namespace Parts = LobbyWindowParts;
    using Engine::Vector3;
    Engine::SceneObject* window = Parts::Window(world, &root, "AquariumLocationSelect", Vector3(0.0f, -0.3f, 0.0f));
    // The buttons are made before the group that answers them exists. Their handlers go through
    // later, whose target is filled in once FinishWindow has returned the group, so that
    // assignment must stay ahead of any press.
    Parts::Later<Window> later;
    // The two doors side by side, the turntable's arrows at the sides.
    const Engine::Vector2 door(0.5f, 0.7f);
    Parts::Button(world, window, "RiverDoorButton", Vector3(-0.3f, 0.0f, 0.0f), 0, later(&Window::ShowRiverConfirm), door);
    UI3DButton* sea =
        Parts::Button(world, window, "SeaDoorButton", Vector3(0.3f, 0.0f, 0.0f), 0, later(&Window::ShowSeaConfirm), door);
    Parts::Button(world, window, "LeftButton", Vector3(-0.8f, 0.0f, 0.0f), 0, later(&Window::OnSubmitCounterButtonLeft),
                  Engine::Vector2(0.15f, 0.15f));
    Parts::Button(world, window, "RightButton", Vector3(0.8f, 0.0f, 0.0f), 0, later(&Window::OnSubmitCounterButtonRight),
                  Engine::Vector2(0.15f, 0.15f));
    auto* group = Parts::FinishWindow<Window>(world, window);
    // The sea door is the window's default selection, which is why only that button is kept in a
    // variable.
    group->defaultSelectedObject = sea->GetSceneObject();
    *later.target = group;
    return group;
}

} // namespace ZUNT::VR::Morv
