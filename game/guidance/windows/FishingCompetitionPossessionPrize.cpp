/*
 * Writes the medal text, then stands the item's model on one of two anchors and lets it grow with
 * a scale tween. Show stops at the text when the item is not an avatar item, is not in the master
 * data or has no loaded model. Starting the tween sets shown, which Hide reads to choose between
 * shrinking first and deactivating at once.
 */
#include "game/guidance/windows/FishingCompetitionPossessionPrize.h"

#include <string>

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

/// The text with every "{0}" replaced: the string comes from the localised tables, so
/// it is not read as a format of its own.
std::string ReplaceFirstArgument(std::string text, const std::string& value) {
    constexpr std::string_view MARK = "{0}";
    // The search resumes behind the inserted value, so a value that itself contained the mark
    // would not be replaced again and the loop ends.
    for (size_t at = text.find(MARK); at != std::string::npos; at = text.find(MARK, at + value.size()))
        text.replace(at, MARK.size(), value);
    return text;
}

} // namespace

void FishingCompetitionPossessionPrize::Show(const MasterShopItem& item) {
    Owner().SetActive(true);
    if (Engine::UI::Text* text = achievementText.Get())
        text->text = ReplaceFirstArgument(SystemStringsUtils::GetString(SystemStringsUtils::FISHING_COMPETITION_ACHIEVEMENT_FORMAT),
                                          std::to_string(item.unlockCompetitionMedal));
    // The item id is looked up as an avatar item below, which only fits this type; for others the
    // panel stays active with its text.
    if (item.itemType != ShopItemType::Avatar) return;

    auto avatarItem = MasterAvatarItemCollection::Get(item.itemId);
    if (!avatarItem) {
        DEBUG_LOG_ERROR("Prize {0} names avatar item {1}, which is not in the master data", item.id, item.itemId);
        return;
    }
    auto set = AvatarResourceLoader::Instance()->GetResourceSet<Engine::TemplateAsset>(item.itemId);
    // The first entry of the set is the model; without a set it is null and handled below.
    const std::shared_ptr<Engine::TemplateAsset> model = set ? (*set)[0] : nullptr;
    const bool hasModel = avatarItem->category == AvatarItemCategory::Cover || avatarItem->category == AvatarItemCategory::CoverAccessory;
    if (!model) {
        // Nothing to stand on the display: the text alone tells the prize. Only covers and
        // their accessories are models; a missing one is worth a warning.
        if (hasModel) DEBUG_LOG_WARNING("The model of avatar item {0} is not loaded; the prize shows its text only", item.itemId);
        return;
    }
    Engine::SceneObject* instance = GetWorld().Instantiate(*model);
    if (!instance) return;
    Engine::Transform* parent = nullptr;
    if (avatarItem->category == AvatarItemCategory::Cover) parent = coverAnchor.Get();
    else if (avatarItem->category == AvatarItemCategory::CoverAccessory) parent = coverAccessoryAnchor.Get();
    if (parent) Utils::AttachChild(instance->GetTransform(), *parent, false);
    if (ScaleTweener* grow = prizeScaleTweener.Get()) {
        // Set only together with the forward tween, so Hide never plays a reverse for a display
        // that did not grow.
        shown = true;
        grow->PlayForward();
    }
}

void FishingCompetitionPossessionPrize::Hide() {
    ScaleTweener* grow = prizeScaleTweener.Get();
    // Kept before the flag is cleared: a second Hide during the shrink finds shown false and
    // deactivates at once.
    const bool grown = shown;
    shown = false;
    // Initialize also comes through here, with shown still false, so the panel starts inactive
    // without a tween.
    if (!grow || !grown || !Owner().ActiveInHierarchy()) {
        Owner().SetActive(false);
        return;
    }
    const Engine::Ref<FishingCompetitionPossessionPrize> me(this);
    // The end of the tween comes later, so the callback holds a Ref and checks it instead of using
    // this directly.
    grow->PlayReverse([me] {
        if (FishingCompetitionPossessionPrize* prize = me.Get()) prize->Owner().SetActive(false);
    });
}

void FishingCompetitionPossessionPrize::SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
}

} // namespace ZUNT::VR::Morv
