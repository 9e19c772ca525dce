/*
 * Gives menus and tackle cells one shared way to look up and draw a rod or bait. The sprite
 * lookups read the match's resource loader, the count joins master data with the player's own
 * data, and the setters write to references that may be unset. The functions hold no state, so
 * callers can use them in any order.
 */
#include "game/guidance/windows/FishingTackleViews.h"

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/userdata/UserDataManager.h"

namespace ZUNT::VR::Morv::FishingTackleViews {

namespace {
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}
} // namespace

std::shared_ptr<Engine::SpriteAsset> RodSprite(int rodId) {
    return FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance()->GetRodSprite(rodId) : nullptr;
}

std::shared_ptr<Engine::SpriteAsset> BaitSprite(int baitId) {
    return FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance()->GetBaitSprite(baitId) : nullptr;
}

// A bait without a master record is treated like one that is not consumed and shows the infinite
// sign. For a consumed bait the player's record is looked up, and a missing record counts as 0.
std::string BaitCountText(int baitId) {
    std::shared_ptr<const MasterBait> bait = MasterBaitCollection::Get(baitId);
    if (!bait || !bait->consumed) return INFINITE_COUNT;
    const BaitData* owned = UserDataManager::Instance()->Player().GetBaitData(baitId);
    return std::to_string(owned ? owned->Count() : 0);
}

void SetSprite(const Engine::Ref<Engine::UI::Image>& image, const Engine::Ref<Engine::UI::Image>& shadow,
               const std::shared_ptr<Engine::SpriteAsset>& sprite) {
    // A null sprite is assigned too, so a reused cell does not keep the picture of an earlier rod
    // or bait.
    if (Engine::UI::Image* i = image.Get()) i->sprite = sprite;
    if (Engine::UI::Image* i = shadow.Get()) i->sprite = sprite;
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, const Engine::Ref<Engine::UI::Text>& shadow,
             const std::string& value) {
    if (Engine::UI::Text* t = text.Get()) t->text = value;
    if (Engine::UI::Text* t = shadow.Get()) t->text = value;
}

void ShowServiceTypeBadge(FishServiceType serviceType, const Engine::Ref<Engine::SceneObject>& river,
                          const Engine::Ref<Engine::SceneObject>& sea, const Engine::Ref<Engine::SceneObject>& riverAndSea) {
    // Clearing all three first means a reused cell cannot show two badges, and a value outside the
    // cases below leaves none lit.
    SetActive(river, false);
    SetActive(sea, false);
    SetActive(riverAndSea, false);
    switch (serviceType) {
        case FishServiceType::None: SetActive(riverAndSea, true); break;
        case FishServiceType::River: SetActive(river, true); break;
        case FishServiceType::Sea: SetActive(sea, true); break;
    }
}

void ShowBaitTypeBadge(BaitType baitType, const Engine::Ref<Engine::SceneObject>& natural,
                       const Engine::Ref<Engine::SceneObject>& artificial) {
    SetActive(natural, false);
    SetActive(artificial, false);
    // There is no separate case for other values: whatever is not Natural lights the artificial
    // badge.
    SetActive(baitType == BaitType::Natural ? natural : artificial, true);
}

} // namespace ZUNT::VR::Morv::FishingTackleViews
