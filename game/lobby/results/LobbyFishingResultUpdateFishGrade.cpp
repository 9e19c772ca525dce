/*
 * Shows the species whose grade rose and then counts up the grade total. SetData filters the
 * entries and stores the rows; Show hands them to the list and starts AnimationRoutine, which runs
 * the title, the scroll, the counter and Finish one after another. SetData therefore has to run
 * before Show, or the list gets whatever rows were stored last.
 */
#include "game/lobby/results/LobbyFishingResultUpdateFishGrade.h"

#include "platform/engine/World.h"
#include <map>

#include "game/foundation/masterdata/MasterFishCollection.h"

namespace ZUNT::VR::Morv {

namespace {

constexpr int STARS_PER_SPECIES = 4;

int SpeciesCount() {
    const auto all = MasterFishCollection::GetAllList();
    return all ? static_cast<int>(all->size()) : 0;
}

} // namespace

std::vector<FishingResultNewFishInfo> LobbyFishingResultUpdateFishGrade::RaisedSpecies(
    const std::vector<FishingResultNewFishInfo>& list) {
    std::vector<FishingResultNewFishInfo> raised;
    std::map<int, size_t> slotOf;
    for (const FishingResultNewFishInfo& entry : list) {
        if (!(entry.oldGrade < entry.newGrade)) continue;
        // raised.size() is the index the entry gets if it is pushed, so slotOf maps a fish to its
        // place in raised. Fish 7 rising from 1 to 2, fish 9 from 0 to 1, then fish 7 from 1 to 3
        // gives fish 7 with 1 to 3, followed by fish 9.
        auto [slot, first] = slotOf.try_emplace(entry.fishId, raised.size());
        if (first)
            raised.push_back(entry);
        else if (raised[slot->second].newGrade < entry.newGrade)
            raised[slot->second] = entry;
    }
    return raised;
}

void LobbyFishingResultUpdateFishGrade::SetData(const std::vector<FishingResultNewFishInfo>& list, int newFishGradeCount,
                                                int oldFishGradeCount, Callback finish) {
    Prepare(std::move(finish), oldFishGradeCount, newFishGradeCount, STARS_PER_SPECIES * SpeciesCount());
    // RaisedSpecies has already filtered the entries, so the predicate accepts each one.
    newFishInfoTable = RowsOfFive(RaisedSpecies(list), [](const FishingResultNewFishInfo&) { return true; });
}

void LobbyFishingResultUpdateFishGrade::Show() {
    UI3DGroup::Show();
    BeginShow();
    Initialize(newFishInfoTable);
    // The rows placed by Initialize are prepared here as well: they were not there before it.
    for (const auto& ref : activeItems)
        if (LobbyFishingResultUpdateFishGradeLineListItem* row = ref.Get()) row->PrepareAnimation();
    StartRoutine(AnimationRoutine());
}

Engine::Routine LobbyFishingResultUpdateFishGrade::AnimationRoutine() {
    LobbyResultParts::Post(soundEventContainer.Get(), "PlayShowFishingResultTitleShow");
    LobbyResultParts::PlayEffect(effectContainer.Get(), "UpdateStarLabel");
    co_await Engine::WaitForSeconds{newLabelShowSeconds};
    co_await ScrollAnimation();
    co_await Engine::WaitForSeconds{waitShowOldGradeSecounds};
    ReleaseRows();
    if (Engine::SceneObject* counter = countObject.Get()) counter->SetActive(true);
    if (ScaleTweener* grow = gradeCountScaleTweener.Get()) grow->PlayForward();
    co_await Engine::WaitForSeconds{waitCountUpSecounds};
    co_await CountUp(soundEventContainer.Get());
    co_await Finish("UpdateStarLabel");
}

} // namespace ZUNT::VR::Morv
