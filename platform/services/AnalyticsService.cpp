/*
 * Keeps posted events in memory in posting order and renders them as text, one line each, with Log
 * joining what Describe makes of every event.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/engine/Format.h"
#include "platform/engine/World.h"

namespace Platform {

AnalyticsService::AnalyticsService(Engine::World&) {}

bool AnalyticsService::PostEvent(std::string_view name, Parameters parameters) {
    if (name.empty()) return false;
    // The user id is copied into the event, so a later SetUserId changes only events posted after
    // it.
    events.push_back({std::string(name), std::move(parameters), userId});
    return true;
}

std::string AnalyticsService::Describe(const Event& event) {
    std::string out = event.name;
    for (const auto& [key, value] : event.parameters) {
        out += ' ';
        out += key;
        out += '=';
        // The types are tested in turn and what remains is text, the only kind put in quotes: a
        // number gives rank=3, a text rank="3".
        if (const auto* n = std::get_if<std::int64_t>(&value)) out += std::to_string(*n);
        else if (const auto* d = std::get_if<double>(&value)) out += Engine::ToText(*d);
        else if (const auto* b = std::get_if<bool>(&value)) out += *b ? "true" : "false";
        else out += '"' + std::get<std::string>(value) + '"';
    }
    return out;
}

std::string AnalyticsService::Log() const {
    std::string out;
    for (const Event& event : events) out += Describe(event) + '\n';
    return out;
}

AnalyticsService* AnalyticsService::Current() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->Service<AnalyticsService>() : nullptr;
}

} // namespace Platform
