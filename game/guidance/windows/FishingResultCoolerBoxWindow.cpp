/*
 * Writes the cooler-box count as text. SetCapacity learns from the loaded event whether this is a
 * competition, and CapacityText picks the form.
 */
#include "game/guidance/windows/FishingResultCoolerBoxWindow.h"

#include <string>

#include "game/fishing/match/FishingResourceLoader.h"

namespace ZUNT::VR::Morv {

std::string FishingResultCoolerBoxWindow::CapacityText(int fishCount, int capacity, bool isCompetition) {
    if (isCompetition) return std::to_string(fishCount);
    return std::to_string(fishCount) + "/" + std::to_string(capacity);
}

void FishingResultCoolerBoxWindow::SetCapacity(int fishCount, int capacity) {
    // With no loader or no event the match counts as a non-competition, so the capacity is shown.
    auto event = FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance()->masterEvent : nullptr;
    const bool competition = event && event->type == EventType::Competition;
    if (Engine::UI::Text* text = capacityText.Get()) text->text = CapacityText(fishCount, capacity, competition);
}

} // namespace ZUNT::VR::Morv
