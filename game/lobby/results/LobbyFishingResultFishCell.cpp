/*
 * Fills one fish cell of the results with its picture, rarity background and stars, and lets it
 * grow into view. PrepareAnimation has to run before StartAnimation, as it gives the tweener its
 * target and range.
 */
#include "game/lobby/results/LobbyFishingResultFishCell.h"

#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/lobby/LobbyResourceLoader.h"

namespace ZUNT::VR::Morv {

void LobbyFishingResultFishCell::UpdateFishImage(int fishId, int oldStarCount, int newStarCount) {
    // Without a loader the sprite is null, which also clears the picture left by an earlier call.
    const auto sprite = LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance()->GetFishSprite(fishId) : nullptr;
    if (Engine::UI::Image* image = fishImage.Get()) image->sprite = sprite;
    if (Engine::UI::Image* image = fishShadowImage.Get()) image->sprite = sprite;
    const auto fish = MasterFishCollection::Get(fishId);
    const int rarity = fish ? fish->rarity : 0;
    // Background k stands for rarity k + 1: rarity 3 shows index 2 alone. A fish missing from the
    // master data counts as rarity 0 and shows none.
    for (size_t k = 0; k < backgroundImage.size(); ++k)
        if (Engine::SceneObject* background = backgroundImage[k].Get())
            background->SetActive(static_cast<int>(k) + 1 == rarity);
    if (TwinkleStarTable* stars = twinkleStarTable.Get()) stars->Show(oldStarCount, newStarCount);
}

void LobbyFishingResultFishCell::PrepareAnimation() {
    // Zero scale keeps the cell out of sight until StartAnimation plays the growth.
    GetTransform().SetLocalScale(Engine::Vector3(0.0f));
    if (ScaleTweener* grow = scaleTweener.Get()) {
        grow->SetTarget(&GetTransform());
        grow->SetFromToValues(Engine::Vector3(0.0f), Engine::Vector3(1.0f));
    }
}

void LobbyFishingResultFishCell::StartAnimation() {
    if (ScaleTweener* grow = scaleTweener.Get())
        grow->PlayForward([self = Engine::Ref(this)] {
            if (self) self->OnFinishAnimation();
        });
}

} // namespace ZUNT::VR::Morv
