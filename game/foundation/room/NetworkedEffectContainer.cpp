/*
 * Plays and stops named effects on the copies of a networked object. A request from the owner goes
 * out as an RPC that carries only the effect name; each receiving copy checks the effect's targets
 * and then drives its own local effect component. The effect and target tables are filled together
 * in OnCreate, so names are unknown before that. Animation events and the StopAll calls bypass the
 * network and act on this copy alone.
 */
#include "game/foundation/room/NetworkedEffectContainer.h"

#include "framework/core/Debug.h"
#include "framework/core/effect/EffectContainer.h"
#include "platform/engine/Message.h"

namespace ZUNT::VR::Morv {

namespace {
// All three effect RPCs share this signature of one string, which is why their handlers read p[0]
// as text.
const Platform::RpcSignature EFFECT_NAME = Platform::RpcSignature::Fixed({Platform::RoomValueType::String});
} // namespace

void NetworkedEffectContainer::OnCreate() {
    NetworkedObject::OnCreate();
    HandleMessage(std::string(METHOD_NAME), [this](const Engine::MessageArg& arg) { EffectAnimationEvent(Engine::MessageText(arg)); });
    RegisterRpc(std::string(RPC_PLAY_EFFECT), EFFECT_NAME,
                [this](const Platform::RoomValue& p, const Platform::RoomMessageInfo&) { RPC_PlayEffect(p[0].get<std::string>()); });
    RegisterRpc(std::string(RPC_STOP_EFFECT), EFFECT_NAME,
                [this](const Platform::RoomValue& p, const Platform::RoomMessageInfo&) { RPC_StopEffect(p[0].get<std::string>()); });
    RegisterRpc(std::string(RPC_STOP_IMMEDIATELY_EFFECT), EFFECT_NAME, [this](const Platform::RoomValue& p, const Platform::RoomMessageInfo&) {
        RPC_StopImmediatelyEffect(p[0].get<std::string>());
    });

    // The message and RPC handlers are registered before this check, so a container without a root
    // still receives calls but finds no effects.
    Engine::SceneObject* root = rootObject.Get();
    if (!root) {
        DEBUG_LOG_ERROR("Root object is not specified: {0}", Name());
        return;
    }
    for (NetworkedEffectParams& params : effectList) {
        // The first definition of a name wins; later ones are reported and no effect is created
        // for them.
        if (effectTargetDic.count(params.name)) {
            DEBUG_LOG_ERROR("Name \"{0}\" is defined multiple times! {1}", params.name, root->Name());
            continue;
        }
        effectDic.emplace_back(params.name, params.CreateEffect(root));
        effectTargetDic.emplace(params.name, params.synchronousTargets);
    }
}

// Passing false asks for the finish callbacks not to be ignored, even during teardown.
void NetworkedEffectContainer::OnTeardown() { StopAllImmediately(false); }

std::string NetworkedEffectContainer::RootName() const {
    const Engine::SceneObject* root = rootObject.Get();
    return root ? root->Name() : std::string("null");
}

// Null means either that the name is unknown or that its stored reference no longer yields a
// component; callers treat both alike.
ZUNT::VR::EffectComponent* NetworkedEffectContainer::Find(std::string_view name) const {
    for (const auto& [key, ef] : effectDic)
        if (key == name) return ef.Get();
    return nullptr;
}

// The logging form of Find, for places where a missing effect is an error. HasEffect uses Find
// directly, so a mere question logs nothing.
ZUNT::VR::EffectComponent* NetworkedEffectContainer::operator[](std::string_view name) const {
    ZUNT::VR::EffectComponent* ef = Find(name);
    if (!ef) DEBUG_LOG_ERROR("Effect {0} was not found! (Root object: {1})", name, RootName());
    return ef;
}

bool NetworkedEffectContainer::HasEffect(std::string_view name) const { return Find(name) != nullptr; }

bool NetworkedEffectContainer::HasEffect(std::string_view name, ZUNT::VR::EffectComponent*& ef) const {
    ef = Find(name);
    return ef != nullptr;
}

NetworkedEffectContainer::SynchronousTargets NetworkedEffectContainer::GetSynchronousTargets(std::string_view effectName) const {
    auto it = effectTargetDic.find(effectName);
    // An unknown name counts as Self, so only the owner's copy goes on to look it up and log the
    // error.
    return it == effectTargetDic.end() ? SynchronousTargets::Self : it->second;
}

// --- the owner's requests -------------------------------------------------------------------------

void NetworkedEffectContainer::PlayEffect(std::string_view effectName, ZUNT::VR::EffectCallback onFinished) {
    if (!IsMine()) return;
    // Stored before sending so that the owner's own play can find it. The callback never leaves
    // this client, and a new one replaces the old one under the same name. A request without a
    // callback leaves the stored one in place.
    if (onFinished) playOnFinishedDic.insert_or_assign(std::string(effectName), std::move(onFinished));
    SendEvent(RPC_PLAY_EFFECT, effectName, GetSynchronousTargets(effectName));
}

void NetworkedEffectContainer::StopEffect(std::string_view effectName) {
    if (!IsMine()) return;
    SendEvent(RPC_STOP_EFFECT, effectName, GetSynchronousTargets(effectName));
}

void NetworkedEffectContainer::StopEffectImmediately(std::string_view effectName) {
    if (!IsMine()) return;
    SendEvent(RPC_STOP_IMMEDIATELY_EFFECT, effectName, GetSynchronousTargets(effectName));
}

void NetworkedEffectContainer::SendEvent(std::string_view methodName, std::string_view effectName, SynchronousTargets targets) {
    // The public requests check ownership too; this check covers a direct call.
    if (!IsMine()) return;
    // Self is sent to All as well, and the receiving side narrows it down through ActsOn. Only
    // Others is narrowed here, which keeps the call from running on the sender's copy.
    const auto recipients = targets == SynchronousTargets::Others ? Platform::RpcRecipients::Others : Platform::RpcRecipients::All;
    RPC(methodName, recipients, Platform::RoomValue::array({effectName}));
}

// --- every copy ---------------------------------------------------------------------------------------

void NetworkedEffectContainer::RPC_PlayEffect(std::string_view effectName) {
    // A Self effect goes to every client, but only the owner's copy shows it.
    if (!ActsOn(GetSynchronousTargets(effectName))) return;
    ZUNT::VR::EffectComponent* ef = (*this)[effectName];
    if (!ef) return;
    auto stored = playOnFinishedDic.find(effectName);
    // The callback stays stored: a later play without one runs it again.
    ef->PlayEffect(stored != playOnFinishedDic.end() ? stored->second : ZUNT::VR::EffectCallback());
}

void NetworkedEffectContainer::RPC_StopEffect(std::string_view effectName) {
    // The targets come from this copy's own table, not from the message, so all clients need the
    // same effect list to agree on who acts.
    if (!ActsOn(GetSynchronousTargets(effectName))) return;
    if (ZUNT::VR::EffectComponent* ef = (*this)[effectName]) ef->StopEffect();
}

void NetworkedEffectContainer::RPC_StopImmediatelyEffect(std::string_view effectName) {
    if (!ActsOn(GetSynchronousTargets(effectName))) return;
    // Callbacks are not ignored here either, as in OnTeardown.
    if (ZUNT::VR::EffectComponent* ef = (*this)[effectName]) ef->StopEffectImmediately(false);
}

// --- local -----------------------------------------------------------------------------------------------

void NetworkedEffectContainer::StopAll() {
    // Walking by index leaves no iterator to go stale should stopping an effect run code that
    // changes the list. Entries without a live component are skipped silently.
    for (size_t i = 0; i < effectDic.size(); ++i)
        if (ZUNT::VR::EffectComponent* ef = effectDic[i].second.Get()) ef->StopEffect();
}

void NetworkedEffectContainer::StopAllImmediately(bool ignoreCallbacks) {
    for (size_t i = 0; i < effectDic.size(); ++i)
        if (ZUNT::VR::EffectComponent* ef = effectDic[i].second.Get()) ef->StopEffectImmediately(ignoreCallbacks);
}

// One event text can hold several commands, each handled on its own, so a bad piece does not stop
// the ones after it. There is no ownership or target check: the copy that receives the event acts.
void NetworkedEffectContainer::EffectAnimationEvent(std::string_view eventName) {
    for (const std::string& piece : ZUNT::VR::SplitAnimationEventText(eventName)) {
        if (piece.starts_with(ANIMATION_EVENT_PLAY_PREFIX)) {
            // The rest of the piece after the prefix is the effect name. This play passes no
            // callback, so one stored by PlayEffect is not used.
            if (auto* ef = (*this)[std::string_view(piece).substr(ANIMATION_EVENT_PLAY_PREFIX.size())]) ef->PlayEffect();
        } else if (piece.starts_with(ANIMATION_EVENT_STOP_PREFIX)) {
            if (auto* ef = (*this)[std::string_view(piece).substr(ANIMATION_EVENT_STOP_PREFIX.size())]) ef->StopEffect();
        } else if (piece.size() < 2) {
            // Checked after play and stop, so only pieces matching neither arrive here. An empty
            // piece is written out as words to stay visible in the log.
            DEBUG_LOG_WARNING("Invalid event name {0} was received! (Root object: {1})",
                              piece.empty() ? std::string("(Empty string)") : piece, RootName());
        } else if (piece.starts_with(ANIMATION_EVENT_CUSTOM_EVENT_PREFIX)) {
            // The text after the prefix is handed to the root object as an "AnimationEvent"
            // message; without a root it is dropped with no log entry.
            if (Engine::SceneObject* root = rootObject.Get())
                root->SendMessage("AnimationEvent", Engine::MessageArg(piece.substr(ANIMATION_EVENT_CUSTOM_EVENT_PREFIX.size())));
        } else {
            DEBUG_LOG_WARNING("Received event name {0} is not Play/Stop/CE! (Root object: {1})", piece, RootName());
        }
    }
}

} // namespace ZUNT::VR::Morv
