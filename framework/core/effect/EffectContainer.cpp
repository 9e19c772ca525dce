/*
 * Builds a set of named effects under a root object and plays or stops them by name, directly or
 * from animation event texts. OnCreate fills the table that the lookups and the stop calls work
 * on, so before it has run no name is found. An event text is split at its commas, and the prefix
 * of each piece decides what is done with it.
 */
#include "framework/core/effect/EffectContainer.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "platform/engine/Message.h"

namespace ZUNT::VR {

namespace {
// Strips blanks at both ends: for "  ab " first is 2 and last is 3, giving the two characters
// "ab". Text of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
} // namespace

// Empty pieces are kept, so "a, b," gives "a", "b" and "", and an empty text gives one empty
// piece.
std::vector<std::string> SplitAnimationEventText(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        pieces.emplace_back(Trim(piece));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

void EffectContainer::OnCreate() {
    HandleMessage(std::string(METHOD_NAME), [this](const Engine::MessageArg& arg) { EffectAnimationEvent(Engine::MessageText(arg)); });

    Engine::SceneObject* root = rootObject.Get();
    if (!root) {
        DEBUG_LOG_ERROR("Root object is not specified: {0}", Name());
        return;
    }
    // Reached only with a live root; without one the table is left unfilled.
    setUp = true;
    effectDic.clear();
    for (EffectParams& params : effectList) {
        // The first entry with a name wins; a later duplicate is logged and its effect is never
        // created.
        const bool known = std::any_of(effectDic.begin(), effectDic.end(),
                                       [&params](const auto& entry) { return entry.first == params.name; });
        if (known) {
            DEBUG_LOG_ERROR("Name \"{0}\" is defined multiple times! {1}", params.name, root->Name());
            continue;
        }
        effectDic.emplace_back(params.name, params.CreateEffect(root));
    }
}

std::string EffectContainer::RootName() const {
    const Engine::SceneObject* root = rootObject.Get();
    return root ? root->Name() : std::string("null");
}

// A name whose instance is gone gives null, just like an unknown name.
EffectComponent* EffectContainer::Find(std::string_view name) const {
    for (const auto& [key, ef] : effectDic)
        if (key == name) return ef.Get();
    return nullptr;
}

// Unlike HasEffect, a failed lookup is logged here.
EffectComponent* EffectContainer::operator[](std::string_view name) const {
    EffectComponent* ef = Find(name);
    if (!ef) DEBUG_LOG_ERROR("Effect {0} was not found! (Root object: {1})", name, RootName());
    return ef;
}

bool EffectContainer::HasEffect(std::string_view name) const { return Find(name) != nullptr; }

bool EffectContainer::HasEffect(std::string_view name, EffectComponent*& ef) const {
    ef = Find(name);
    return ef != nullptr;
}

void EffectContainer::StopAll() {
    for (size_t i = 0; i < effectDic.size(); ++i)
        if (EffectComponent* ef = effectDic[i].second.Get()) ef->StopEffect();
}

void EffectContainer::StopAllImmediately(bool ignoreCallbacks) {
    // Finish callbacks may run inside this loop; going by index with the size read anew stays
    // valid if one of them alters the table.
    for (size_t i = 0; i < effectDic.size(); ++i)
        if (EffectComponent* ef = effectDic[i].second.Get()) ef->StopEffectImmediately(ignoreCallbacks);
}

void EffectContainer::EffectAnimationEvent(std::string_view eventName) {
    // The pieces are copies, so the loop does not depend on the caller's text while events run.
    for (const std::string& piece : SplitAnimationEventText(eventName)) {
        if (piece.starts_with(ANIMATION_EVENT_PLAY_PREFIX)) {
            // The rest of the piece after the prefix is the effect's name; an unknown one is
            // logged by the lookup and skipped.
            if (EffectComponent* ef = (*this)[std::string_view(piece).substr(ANIMATION_EVENT_PLAY_PREFIX.size())]) ef->PlayEffect();
        } else if (piece.starts_with(ANIMATION_EVENT_STOP_PREFIX)) {
            if (EffectComponent* ef = (*this)[std::string_view(piece).substr(ANIMATION_EVENT_STOP_PREFIX.size())]) ef->StopEffect();
        } else if (piece.size() < 2) {
            // An empty piece, as left by a trailing comma, ends up here.
            DEBUG_LOG_WARNING("Invalid event name {0} was received! (Root object: {1})", piece.empty() ? std::string("(Empty string)") : piece,
                              RootName());
        } else if (piece.starts_with(ANIMATION_EVENT_CUSTOM_EVENT_PREFIX)) {
            // The root's own components get the text after the prefix; with the root gone the
            // event is dropped without a log.
            if (Engine::SceneObject* root = rootObject.Get())
                root->SendMessage("AnimationEvent", Engine::MessageArg(piece.substr(ANIMATION_EVENT_CUSTOM_EVENT_PREFIX.size())));
        } else {
            DEBUG_LOG_WARNING("Received event name {0} is not Play/Stop/CE! (Root object: {1})", piece, RootName());
        }
    }
}

} // namespace ZUNT::VR
