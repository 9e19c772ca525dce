#pragma once

#include <cstdint>
#include <optional>

namespace Engine {

class World;

/// The device's calendar clock: the current instant and the local time zone,
/// as opposed to the frame clock of Time. Either may be pinned so that dates
/// come out the same on every machine.
class DeviceClock {
public:
    explicit DeviceClock(World&) {}
    DeviceClock() = default;

    static DeviceClock& Of(World& world);

    /// Seconds since 1970-01-01 00:00 UTC, truncated.
    std::int64_t UtcSeconds() const;
    /// How far the local wall clock is ahead of UTC at that instant, in seconds
    /// (east of Greenwich positive; daylight saving included).
    std::int64_t UtcOffsetSeconds(std::int64_t utcSeconds) const;
    /// The local wall-clock reading counted as seconds since 1970-01-01 00:00,
    /// that is UTC seconds plus the zone's offset.
    std::int64_t LocalSeconds() const;

    /// When set, the instant the clock reads instead of the system's.
    std::optional<std::int64_t> pinnedUtcSeconds;
    /// When set, the zone offset used instead of the system's time zone.
    std::optional<std::int64_t> pinnedUtcOffsetSeconds;
};

} // namespace Engine
