/*
 * Reads the system time and the zone offset, letting a pinned value replace either one on its own.
 */
#include "platform/engine/DeviceClock.h"

#include <chrono>
#include <ctime>

#include "platform/engine/World.h"

namespace Engine {

DeviceClock& DeviceClock::Of(World& world) { return world.Service<DeviceClock>(); }

std::int64_t DeviceClock::UtcSeconds() const {
    if (pinnedUtcSeconds) return *pinnedUtcSeconds;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

std::int64_t DeviceClock::UtcOffsetSeconds(std::int64_t utcSeconds) const {
    if (pinnedUtcOffsetSeconds) return *pinnedUtcOffsetSeconds;
    const std::time_t instant = static_cast<std::time_t>(utcSeconds);
    // Re-read the zone each time: the device may have moved to another one.
    tzset();
    std::tm local{};
    // A failed conversion counts as no offset, so local time then equals UTC.
    if (!localtime_r(&instant, &local)) return 0;
    return local.tm_gmtoff;
}

std::int64_t DeviceClock::LocalSeconds() const {
    // Read once, so that the offset belongs to the same instant it is added to.
    const std::int64_t utc = UtcSeconds();
    return utc + UtcOffsetSeconds(utc);
}

} // namespace Engine
