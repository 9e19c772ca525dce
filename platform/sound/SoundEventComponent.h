#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/sound/SoundId.h"

namespace Platform {

/// Holds one middleware event id in scene data, for the game's sound events to post.
class SoundEventComponent : public Engine::Component {
public:
    SoundEventComponent() = default;
    explicit SoundEventComponent(uint32_t id) : eventId(id) {}
    explicit SoundEventComponent(std::string_view eventName) : eventId(SoundNameToId(eventName)) {}
    uint32_t eventId = 0;
};

} // namespace Platform
