#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {
class World;
}

namespace Platform {

/// The analytics service: a user id and named events with named parameters.
/// Headless: every posted event is kept in order, readable by tests and logs.
class AnalyticsService {
public:
    using Value = std::variant<std::int64_t, double, bool, std::string>;
    /// Parameters in the order they were given.
    using Parameters = std::vector<std::pair<std::string, Value>>;

    struct Event {
        std::string name;
        Parameters parameters;
        std::string userId;  ///< the user id set when the event was posted
    };

    explicit AnalyticsService(Engine::World& world);
    AnalyticsService() = default;

    void SetUserId(std::string userId) { this->userId = std::move(userId); }
    const std::string& UserId() const { return userId; }

    /// Posts one event; false (nothing kept) for an empty name.
    bool PostEvent(std::string_view name, Parameters parameters);

    const std::vector<Event>& Events() const { return events; }
    void ClearEvents() { events.clear(); }

    /// "Name key=value key=value", texts quoted: FishGet playerRank=3 fishId=4 fishGrade=2.
    static std::string Describe(const Event& event);
    /// One line per posted event.
    std::string Log() const;

    /// The service of the current world (made on first use); null without a world.
    static AnalyticsService* Current();

private:
    std::string userId;
    std::vector<Event> events;
};

} // namespace Platform
