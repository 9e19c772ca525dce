#include "game/guidance/windows/FishingResultWindow.h"

#include <string>

#include "framework/core/Debug.h"
#include "game/fishing/match/FishingResourceLoader.h"

namespace ZUNT::VR::Morv {

void FishingResultWindow::Setup(const FishInfo& fishInfo, int recordedFishGradePoint) {
    DEBUG_LOG_INFO("Setup Fishing Result Window.");
    if (FishingFishDetailCell* cell = fishDetail.Get()) cell->SetData(fishInfo, recordedFishGradePoint);
}

std::string FishingResultCoolerBoxWindow::CapacityText(int fishCount, int capacity, bool isCompetition) {
    if (isCompetition) return std::to_string(fishCount);
    return std::to_string(fishCount) + "/" + std::to_string(capacity);
}

void FishingResultCoolerBoxWindow::SetCapacity(int fishCount, int capacity) {
    auto event = FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance()->masterEvent : nullptr;
    const bool competition = event && event->type == EventType::Competition;
    if (Engine::UI::Text* text = capacityText.Get()) text->text = CapacityText(fishCount, capacity, competition);
}

} // namespace ZUNT::VR::Morv
