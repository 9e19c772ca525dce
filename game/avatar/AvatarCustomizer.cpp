/*
 * Trades scene objects between the local avatar and a stock of hidden previews, so trying an item
 * on needs no loading. Two maps keyed by item id hold the instances: one for the committed base,
 * one for the previews, and the same object can be in both. A cover, hands or accessory must have
 * been through LoadPreviewableItems before SwapAvatarItem can use it, and SetCurrentAsBase must
 * run before RestoreAvatarToBaseState has anything to return to. What a swap takes off the avatar
 * goes through Stow.
 */
#include "game/avatar/AvatarCustomizer.h"

#include <array>
#include <string>
#include <utility>

#include "framework/core/Utils.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void AvatarCustomizer::OnCreate() {
    // The avatar is looked up once, here. While the reference is empty, the methods that change,
    // commit or save the avatar return without doing anything.
    if (AvatarManager* manager = AvatarManager::Instance()) avatar = manager->CurrentUserAvatar();
    if (!avatar) DEBUG_LOG_ERROR("There is no local avatar to customise");
}

void AvatarCustomizer::SetCurrentAsBase() {
    Avatar* target = avatar.Get();
    if (!target) return;
    baseParts = target->Parts();
    baseItemDic.clear();
    AvatarView* view = target->View();
    // The three ids come from different categories, so they do not share a key. With no accessory
    // worn, that key is 0.
    baseItemDic[baseParts.coverId] = view ? view->Cover() : nullptr;
    baseItemDic[baseParts.handsId] = view ? view->Hands() : nullptr;
    baseItemDic[baseParts.coverAccessoryId] = view ? view->CoverAccessory() : nullptr;
}

void AvatarCustomizer::SaveBase() {
    Avatar* target = avatar.Get();
    UserDataManager* userData = UserDataManager::Instance();
    if (!target || !userData) return;
    // Takes the worn parts, not baseParts, so a try-on that was not set as the base is saved too.
    userData->Player().SetAvatarSettings(target->Parts());
    userData->Save();
}

void AvatarCustomizer::LoadPreviewableItems(std::vector<int> itemIds, Callback onFinished) {
    // The list and the callback are moved into the routine, which must own them because it goes on
    // running over later frames.
    StartRoutine(LoadPreviewableItemsRoutine(std::move(itemIds), std::move(onFinished)));
}

void AvatarCustomizer::UnloadPreviewableItems(Callback onFinished) { StartRoutine(UnloadPreviewableItemsRoutine(std::move(onFinished))); }

Engine::Routine AvatarCustomizer::LoadPreviewableItemsRoutine(std::vector<int> itemIds, Callback onFinished) {
    AvatarResourceLoader* loader = AvatarResourceLoader::Instance();
    loader->Load(itemIds, true, ResourceLoader::ResourceLoadType::Temporary);
    co_await Engine::WaitUntil{[] {
        const AvatarResourceLoader* l = AvatarResourceLoader::Instance();
        return !l || l->LoadsFinished();
    }};
    Engine::World& world = GetWorld();
    for (const int itemId : itemIds) {
        // An id of 0 means no item. An item with a live preview keeps it, so an id listed twice,
        // or shared by two pages, gets one instance.
        if (itemId == 0 || PreviewInstance(itemId)) continue;
        const AvatarItemCategory category = Avatar::CategoryFromId(itemId);
        const auto set = AvatarResourceLoader::Instance()->GetResourceSet<Engine::TemplateAsset>(itemId);
        Engine::SceneObject* instance = nullptr;
        switch (category) {
            case AvatarItemCategory::Cover:
            case AvatarItemCategory::CoverAccessory:
                if (set && (*set)[0]) instance = world.Instantiate(*(*set)[0]);
                break;
            case AvatarItemCategory::Hands:
                // Both hands must be loaded, so half a pair is not offered. They share one parent
                // object, which lets a swap move them as a unit.
                if (set && (*set)[0] && (*set)[1]) {
                    // The hands take their anchor poses only when the group is swapped in.
                    instance = world.CreateObject(std::string(AvatarView::HAND_PARENT_NAME));
                    for (const auto& hand : *set) Utils::AttachChild(world.Instantiate(*hand)->GetTransform(), instance->GetTransform(), false);
                }
                break;
            // Face parts and flags get no instance, because SwapAvatarItem passes on just their
            // id. They still take up a frame each.
            default: co_await Engine::NextFrame(); continue;
        }
        if (!instance) {
            DEBUG_LOG_ERROR("Avatar item {0} did not load; it cannot be tried on", itemId);
            continue;
        }
        Utils::AttachChild(instance->GetTransform(), GetTransform(), false);
        previewableItemDic[itemId] = instance;
        instance->SetActive(false);
        co_await Engine::NextFrame();
    }
    if (onFinished) onFinished();
}

Engine::Routine AvatarCustomizer::UnloadPreviewableItemsRoutine(Callback onFinished) {
    // A snapshot: the map is emptied once every preview has been seen to.
    const std::map<int, Engine::Ref<Engine::SceneObject>> previews = previewableItemDic;
    for (const auto& [itemId, ref] : previews) {
        const auto committed = baseItemDic.find(itemId);
        // After a try-on is set as the base, both maps hold the same object. It is skipped here,
        // since destroying it would take the committed item away from the avatar.
        if (committed != baseItemDic.end() && committed->second.Get() == ref.Get()) continue;
        if (Engine::SceneObject* instance = ref.Get()) GetWorld().Destroy(instance);
        co_await Engine::NextFrame();
    }
    previewableItemDic.clear();
    if (Avatar* target = avatar.Get()) {
        // The worn ids are handed over as the exception, so the avatar keeps its resources while
        // the rest of the loaded items can go.
        const std::array<int, 7> worn = target->AvatarItemIds();
        AvatarResourceLoader::Instance()->UnloadExcept(worn);
    }
    GetWorld().resources.UnloadUnused();
    co_await Engine::NextFrame();
    if (onFinished) onFinished();
}

Engine::SceneObject* AvatarCustomizer::PreviewInstance(int itemId) const {
    const auto it = previewableItemDic.find(itemId);
    return it == previewableItemDic.end() ? nullptr : it->second.Get();
}

Engine::SceneObject* AvatarCustomizer::TakePreview(int itemId) {
    Engine::SceneObject* instance = PreviewInstance(itemId);
    if (!instance) {
        DEBUG_LOG_ERROR("Avatar item {0} has no preview loaded; it cannot be tried on", itemId);
        return nullptr;
    }
    // Previews are stored inactive, so the instance has to be switched on before the avatar
    // receives it.
    instance->SetActive(true);
    return instance;
}

void AvatarCustomizer::Stow(Engine::SceneObject* instance) {
    // A swap may hand back nothing, for example when no accessory was worn.
    if (!instance) return;
    instance->SetActive(false);
    Utils::AttachChild(instance->GetTransform(), GetTransform(), false);
}

void AvatarCustomizer::SwapAvatarItem(int itemId, AvatarItemCategory category) {
    Avatar* target = avatar.Get();
    if (!target) return;
    switch (category) {
        case AvatarItemCategory::Cover:
            // Without a preview the swap is not made at all, so the avatar keeps both its old id
            // and its old object.
            if (Engine::SceneObject* preview = TakePreview(itemId)) Stow(target->SwapCover(itemId, preview));
            break;
        case AvatarItemCategory::Hands:
            if (Engine::SceneObject* preview = TakePreview(itemId)) Stow(target->SwapHands(itemId, preview));
            break;
        case AvatarItemCategory::CoverAccessory:
            // Taking the accessory off needs no preview. The category must be passed in for this:
            // 0 belongs to no category, so the overload that derives it from the id would end in
            // the default case.
            if (itemId == 0) {
                Stow(target->SwapCoverAccessory(0, nullptr));
            } else if (Engine::SceneObject* preview = TakePreview(itemId)) {
                Stow(target->SwapCoverAccessory(itemId, preview));
            }
            break;
        // The face is rebuilt from ids, so no preview is looked up and nothing comes back to stow.
        case AvatarItemCategory::FaceBase:
        case AvatarItemCategory::FaceHair:
        case AvatarItemCategory::FaceAccessory: target->SwapFacePart(itemId, category); break;
        case AvatarItemCategory::Flag: target->SwapFlag(itemId); break;
        default: break;
    }
}

void AvatarCustomizer::ChangeTint(const Color32& tintColor, int index) {
    if (Avatar* target = avatar.Get()) target->TintCover(tintColor, index);
}

void AvatarCustomizer::ChangeTint(const std::vector<Color32>& tintColors) {
    if (Avatar* target = avatar.Get()) target->TintCover(tintColors);
}

void AvatarCustomizer::RestoreAvatarToBaseState() {
    Avatar* target = avatar.Get();
    if (!target) return;
    // An id that was not committed yields null instead of adding an empty entry to the map.
    auto committed = [this](int itemId) -> Engine::SceneObject* {
        const auto it = baseItemDic.find(itemId);
        return it == baseItemDic.end() ? nullptr : it->second.Get();
    };
    const AvatarView::Swapped replaced = target->RestoreTo(baseParts, committed(baseParts.coverId), committed(baseParts.handsId),
                                                           committed(baseParts.coverAccessoryId));
    Stow(replaced.oldCover);
    Stow(replaced.oldHands);
    Stow(replaced.oldCoverAccessory);
}

void AvatarCustomizer::ClearAll() {
    // The parts in baseParts stay, so a restore after this passes their ids with null instances
    // until SetCurrentAsBase runs again.
    baseItemDic.clear();
    previewableItemDic.clear();
}

} // namespace ZUNT::VR::Morv
