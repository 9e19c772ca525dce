/*
 * Feeds the shared fish list with the new species and times the steps of its show. SetData has to
 * run before Show, as it sets both the rows and the counter's figures. The routine then plays the
 * title, the rows, the counter and the hold, one after the other.
 */
#include "game/lobby/results/LobbyFishingResultNewFish.h"

#include "game/foundation/masterdata/MasterFishCollection.h"

namespace ZUNT::VR::Morv {

namespace {

int SpeciesCount() {
    // Without a fish list the total reads 0.
    const auto all = MasterFishCollection::GetAllList();
    return all ? static_cast<int>(all->size()) : 0;
}

} // namespace

void LobbyFishingResultNewFish::SetData(const std::vector<FishingResultNewFishInfo>& list, int newFishBookCount,
                                        int oldFishBookCount, Callback finish) {
    fishingResultNewFishInfoList = list;
    // Prepare comes before Initialize because it clears isAnimationFinished, which OnAddedLast
    // reads to decide whether an added row waits to grow in.
    Prepare(std::move(finish), oldFishBookCount, newFishBookCount, SpeciesCount());
    // Seven new species make two rows, of five and two.
    Initialize(RowsOfFive(list, [](const FishingResultNewFishInfo& entry) { return entry.isNew; }));
}

void LobbyFishingResultNewFish::Show() {
    Owner().SetActive(true);
    BeginShow();
    StartRoutine(AnimationRoutine());
}

Engine::Routine LobbyFishingResultNewFish::AnimationRoutine() {
    LobbyResultParts::Post(soundEventContainer.Get(), "PlayShowFishingResultTitleShow");
    LobbyResultParts::PlayEffect(effectContainer.Get(), "LabelNew");
    co_await Engine::WaitForSeconds{newLabelShowSeconds};
    co_await ScrollAnimation();
    if (Engine::SceneObject* counter = countObject.Get()) counter->SetActive(true);
    co_await Engine::WaitForSeconds{bookCountShowSeconds};
    ReleaseRows();
    co_await Engine::WaitForSeconds{waitCountUpSecounds};
    // From 10 to 12 the counter takes four frames and shows 10, 11, 11, 12.
    co_await CountUp(soundEventContainer.Get());
    co_await Finish("LabelNew");
}

} // namespace ZUNT::VR::Morv
