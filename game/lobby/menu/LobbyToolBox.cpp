/*
 * Fires an animator trigger to move the lid and keeps the caller's callback until the end is
 * reported. That report arrives as a message whose text AnimationEvent sorts into the open or the
 * close finish; isAnimate is true from the request until then.
 */
#include "game/lobby/menu/LobbyToolBox.h"

#include <string>
#include <utility>

#include "platform/engine/Message.h"

namespace ZUNT::VR::Morv {

// The name is hashed on the first call and the id reused afterwards.
int LobbyToolBox::HASH_PARAM_TOOL_BOX_OPEN_TRIGGER() {
    static const int id = Engine::Animator::StringToHash("openTrigger");
    return id;
}

int LobbyToolBox::HASH_PARAM_TOOL_BOX_CLOSE_TRIGGER() {
    static const int id = Engine::Animator::StringToHash("closeTrigger");
    return id;
}

void LobbyToolBox::OnCreate() {
    HandleMessage(std::string(ANIMATION_EVENT_METHOD), [this](const Engine::MessageArg& arg) { AnimationEvent(Engine::MessageText(arg)); });
}

void LobbyToolBox::AnimateOpenToolBox(Callback onFinished) {
    isAnimate = true;
    // Stored before the trigger fires; an earlier open callback still waiting is replaced and will
    // not run.
    onOpenFinished = std::move(onFinished);
    if (Engine::Animator* animator = toolBoxAnimator.Get()) animator->SetTrigger(HASH_PARAM_TOOL_BOX_OPEN_TRIGGER());
}

void LobbyToolBox::AnimateCloseToolBox(Callback onFinished) {
    isAnimate = true;
    onCloseFinished = std::move(onFinished);
    if (Engine::Animator* animator = toolBoxAnimator.Get()) animator->SetTrigger(HASH_PARAM_TOOL_BOX_CLOSE_TRIGGER());
}

void LobbyToolBox::OnOpenFinished() {
    // Cleared before the callback, which may therefore start the next animation without its flag
    // being reset.
    isAnimate = false;
    if (onOpenFinished) onOpenFinished();
}

void LobbyToolBox::OnCloseFinished() {
    isAnimate = false;
    if (onCloseFinished) onCloseFinished();
}

void LobbyToolBox::AnimationEvent(std::string_view message) {
    if (message == "OpenFinish")
        OnOpenFinished();
    else if (message == "CloseFinish")
        OnCloseFinished();
}

} // namespace ZUNT::VR::Morv
