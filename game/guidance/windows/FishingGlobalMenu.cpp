/*
 * Fills the figures of the in-match menu and passes its button presses on to stored callbacks. The
 * setters write each text and picture together with its shadow twin, and look up rod and bait data
 * by id in the master collections. The submit methods and the cancel handler all go through Run,
 * so a press with no callback stored does nothing.
 */
#include "game/guidance/windows/FishingGlobalMenu.h"

#include <string>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/guidance/windows/FishingTackleViews.h"

namespace ZUNT::VR::Morv {

namespace Views = FishingTackleViews;

namespace {
/// Copies the callback first: it may close the menu, which stores new ones.
void Run(const FishingGlobalMenu::Callback& callback) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!callback) return;
    FishingGlobalMenu::Callback call = callback;
    call();
}
} // namespace

void FishingGlobalMenu::SetFishCount(int fishCount, int capacity) {
    Views::SetText(fishCountText, fishCountShadowText, std::to_string(fishCount) + "/" + std::to_string(capacity));
}

void FishingGlobalMenu::SetFishCount(int fishCount) {
    Views::SetText(fishCountText, fishCountShadowText, std::to_string(fishCount));
}

void FishingGlobalMenu::SetRodImage(int rodId) {
    Views::SetSprite(rodImage, rodShadowImage, Views::RodSprite(rodId));
    std::shared_ptr<const MasterRod> rod = MasterRodCollection::Get(rodId);
    // An id without a master entry gives a null rod; None then stands in for its service type.
    Views::ShowServiceTypeBadge(rod ? rod->serviceType : FishServiceType::None, riverTypeImage, seaTypeImage,
                                riverAndSeaTypeImage);
}

void FishingGlobalMenu::SetBaitData(int baitId) {
    Views::SetSprite(baitImage, baitShadowImage, Views::BaitSprite(baitId));
    Views::SetText(baitCountText, baitCountShadowText, Views::BaitCountText(baitId));
    std::shared_ptr<const MasterBait> bait = MasterBaitCollection::Get(baitId);
    // An unknown bait id is treated as natural bait.
    Views::ShowBaitTypeBadge(bait ? bait->baitType : BaitType::Natural, naturalTypeImage, artificialTypeImage);
}

void FishingGlobalMenu::SetActiveBackToLobbyButton(bool isActive) {
    if (Engine::SceneObject* button = backToLobbyButton.Get()) button->SetActive(isActive);
}

void FishingGlobalMenu::SubmitMovementMode() { Run(onSubmitMovementMode); }
void FishingGlobalMenu::SubmitSelectRod() { Run(onSubmitSelectRod); }
void FishingGlobalMenu::SubmitSelectBait() { Run(onSubmitSelectBait); }
void FishingGlobalMenu::SubmitBackToLobby() { Run(onSubmitBackToLobby); }
void FishingGlobalMenu::SubmitCoolerBox() { Run(onSubmitCoolerBox); }

void FishingGlobalMenu::OnCancelPressed() {
    // The base handling comes first, so onCancel runs on a group that has already dealt with the
    // press.
    UI3DGroup::OnCancelPressed();
    Run(onCancel);
}

} // namespace ZUNT::VR::Morv
