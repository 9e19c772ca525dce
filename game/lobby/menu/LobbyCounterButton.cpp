/*
 * Passes the presses of a left and a right button on to the callbacks from SetData; a button whose
 * callback is empty does nothing.
 */
#include "game/lobby/menu/LobbyCounterButton.h"

#include <utility>

#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

void LobbyCounterButton::SetData(Callback onSubmitLeft, Callback onSubmitRight) {
    onSubmitButtonLeft = std::move(onSubmitLeft);
    onSubmitButtonRight = std::move(onSubmitRight);
    // Either label may be missing; the other is still folded away.
    for (Engine::SceneObject* label : {leftText.Get(), rightText.Get()})
        if (label) label->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
}

void LobbyCounterButton::OnSubmitLeft() {
    if (onSubmitButtonLeft) onSubmitButtonLeft();
}

void LobbyCounterButton::OnSubmitRight() {
    if (onSubmitButtonRight) onSubmitButtonRight();
}

} // namespace ZUNT::VR::Morv
