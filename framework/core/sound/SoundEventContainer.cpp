/*
 * Indexes the sound events under one object by name and turns animation-event texts into plays or
 * messages. OnCreate gathers the events, settles the root object and only then sets the events up,
 * since Setup may place them at that root. SoundAnimationEvent later cuts a text into pieces and
 * either plays the event found through operator[] or messages the root object.
 */
#include "framework/core/sound/SoundEventContainer.h"

#include "framework/core/Debug.h"

namespace ZUNT::VR {

namespace {

// Returns a view into the given text, so that text must outlive the result. For " PostHit " first
// is 1 and last is 7, which gives the 7 characters "PostHit"; a blank text gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

void SoundEventContainer::OnCreate() {
    eventList.clear();
    for (SoundEvent* event : Owner().GetComponentsInChildren<SoundEvent>(true))
        eventList.emplace_back(event);
    eventDic.clear();
    if (!rootObject) rootObject = GetSceneObject();

    for (const Engine::Ref<SoundEvent>& ref : eventList) {
        SoundEvent* event = ref.Get();
        if (!event) continue;
        // The first event in hierarchy order keeps the name. A later duplicate stays in eventList
        // but is neither set up nor reachable by name.
        if (eventDic.contains(event->eventName)) {
            DEBUG_LOG_ERROR("Name \"{0}\" is defined multiple times!", event->eventName);
            continue;
        }
        event->Setup(rootObject.Get());
        eventDic.emplace(event->eventName, ref);
    }
}

std::string SoundEventContainer::RootName() const {
    const Engine::SceneObject* root = rootObject.Get();
    return root ? root->Name() : std::string("null");
}

SoundEvent* SoundEventContainer::operator[](std::string_view name) const {
    auto it = eventDic.find(std::string(name));
    if (it != eventDic.end())
        if (SoundEvent* event = it->second.Get()) return event;
    DEBUG_LOG_ERROR("SoundEvent {0} was not found! (Root object: {1})", name, RootName());
    return nullptr;
}

bool SoundEventContainer::hasEvent(std::string_view name) const {
    auto it = eventDic.find(std::string(name));
    return it != eventDic.end() && it->second.IsAlive();
}

void SoundEventContainer::SoundAnimationEvent(std::string_view eventName, int32_t eventId) {
    size_t start = 0;
    while (true) {
        const size_t comma = eventName.find(',', start);
        const std::string_view piece =
            Trim(eventName.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));

        // The comparison is case-sensitive: "PostHit" plays "Hit", but "postHit" falls through to
        // the custom branch and reaches the root object as "stHit".
        if (piece.starts_with(ANIMATION_EVENT_PLAY_PREFIX)) {
            const std::string_view name = piece.substr(ANIMATION_EVENT_PLAY_PREFIX.size());
            if (SoundEvent* event = (*this)[name]) {
                if (eventId != 0) event->SetEventID(0, static_cast<uint32_t>(eventId));
                event->PostEvent();
            }
        } else if (piece.size() < ANIMATION_EVENT_CUSTOM_EVENT_PREFIX.size()) {
            // Nothing to drop a prefix from: an empty event text or a stray comma.
            DEBUG_LOG_WARNING("Invalid event name {0} was received! (Root object: {1})",
                              piece.empty() ? std::string_view("(Empty string)") : piece, RootName());
        } else if (Engine::SceneObject* root = rootObject.Get()) {
            // Custom events: the first two characters stand for "CE" and are not compared.
            root->SendMessage("AnimationEvent",
                              Engine::MessageArg(std::string(piece.substr(ANIMATION_EVENT_CUSTOM_EVENT_PREFIX.size()))));
        }

        if (comma == std::string_view::npos) break;
        // At most the length of the text, so substr stays in range; a trailing comma yields one
        // more, empty piece and its warning.
        start = comma + 1;
    }
}

void SoundEventContainer::SoundAnimationEvent(const Engine::MessageRecord& record) {
    SoundAnimationEvent(record.text, record.intValue);
}

} // namespace ZUNT::VR
