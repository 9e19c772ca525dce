/*
 * Runs the item panel: it picks a pager for the chosen category, loads that page's previews and
 * fills the grid, then turns pointer events into changes on the avatar. The customizer holds a
 * base look; resting on an item changes the avatar, leaving it restores the base, and a press
 * makes the current look the new base. Loading is asynchronous, so a page passes through
 * PrepareItemGrid's callbacks before the panel takes input again. Initialize has to run before a
 * category is shown, since it fills the pager maps.
 */
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"

#include <vector>

#include "framework/core/Debug.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/AvatarView.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "framework/core/Utils.h"
#include "framework/interaction/input/TouchpadBinding.h"
#include "game/lobby/avatar/LobbyUIAvatarCategoryButton.h"
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "game/lobby/shop/ShopManager.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

using Category = LobbyUIAvatarItemSelection::CustomizationCategory;

namespace {

Avatar* CurrentAvatar() {
    AvatarCustomizer* customizer = AvatarCustomizer::Instance();
    return customizer ? customizer->TargetAvatar() : nullptr;
}

std::shared_ptr<Engine::SpriteAsset> CurrentFlag() {
    Avatar* avatar = CurrentAvatar();
    AvatarView* view = avatar ? avatar->View() : nullptr;
    return view ? view->Flag() : nullptr;
}

// An unset button reference is skipped, so a scene may leave a button out.
void ShowButton(const Engine::Ref<UI3DButton>& button, bool shown) {
    if (UI3DButton* b = button.Get()) b->GetSceneObject()->SetActive(shown);
}

} // namespace

void LobbyUIAvatarItemSelection::Initialize() {
    for (LobbyUIAvatarItemGrid* grid : {itemGrid.Get(), flagGrid.Get()}) {
        if (!grid) continue;
        auto pressed = [this](int index) { OnItemButtonPressed(index); };
        // A grid with a template gets its buttons generated with the press handler; a grid without
        // one keeps its existing buttons and only receives the handler.
        if (grid->buttonTemplate) grid->GenerateButtons(this, pressed);
        else grid->onGridButtonPressed = pressed;
        grid->listener.onUnlockRequirementPressed = [this](int index) { OnItemUnlockRequirementButtonPressed(index); };
        grid->listener.onPurchasePressed = [this](int index) { OnItemPurchaseButtonPressed(index); };
        grid->listener.onSelected = [this](int index) { OnItemButtonSelected(index); };
        grid->listener.onDeselected = [this] { OnItemButtonDeselected(); };
    }
    // Clearing first keeps a repeated Initialize from listing the category buttons twice.
    categoryButtons.clear();
    for (LobbyUIAvatarCategoryButton* button : Owner().GetComponentsInChildren<LobbyUIAvatarCategoryButton>(true)) {
        button->itemSelection = this;
        categoryButtons.emplace_back(button);
    }
    const int perPage = itemGrid ? itemGrid->TotalItems() : 0;
    // Flags have their own grid, so their page size is counted separately from that of the other
    // categories.
    const int flagsPerPage = flagGrid ? flagGrid->TotalItems() : 0;
    for (AvatarItemCategory c : {AvatarItemCategory::Cover, AvatarItemCategory::CoverAccessory, AvatarItemCategory::FaceHair,
                                 AvatarItemCategory::FaceAccessory})
        itemPagers[c] = ItemPager::FromMaster(c, perPage);
    itemPagers[AvatarItemCategory::Flag] = ItemPager::FromMaster(AvatarItemCategory::Flag, flagsPerPage);
    for (AvatarSkinTone tone : {AvatarSkinTone::Tone1, AvatarSkinTone::Tone2, AvatarSkinTone::Tone3, AvatarSkinTone::Tone4})
        faceBaseItemPagers[tone] = ItemPager::FromMaster(tone, perPage);
}

LobbyUIAvatarItemSelection::ItemPager* LobbyUIAvatarItemSelection::PagerOf(Category category) {
    auto item = [this](AvatarItemCategory c) -> ItemPager* {
        const auto it = itemPagers.find(c);
        return it == itemPagers.end() ? nullptr : &it->second;
    };
    switch (category) {
        case Category::FaceBase: {
            const Avatar* avatar = CurrentAvatar();
            // Faces are grouped by skin tone, so the pager depends on the avatar's tone at the
            // moment of the call and not on one chosen earlier.
            const auto it = avatar ? faceBaseItemPagers.find(avatar->GetSkinTone()) : faceBaseItemPagers.end();
            if (it == faceBaseItemPagers.end()) {
                DEBUG_LOG_ERROR("The avatar's face base has no skin tone with faces to offer");
                return nullptr;
            }
            return &it->second;
        }
        case Category::FaceHair: return item(AvatarItemCategory::FaceHair);
        case Category::FaceAccessory: return item(AvatarItemCategory::FaceAccessory);
        case Category::Cover: return item(AvatarItemCategory::Cover);
        case Category::CoverAccessory: return item(AvatarItemCategory::CoverAccessory);
        case Category::Flag: return item(AvatarItemCategory::Flag);
        // Categories without a list here, such as SkinTone and Tint, keep the pager that is
        // already on show.
        default: return currentPager;
    }
}

void LobbyUIAvatarItemSelection::ChangeCustomizationCategory(Category category, bool force, bool resetPage) {
    // The highlight is set before the early return, so the category buttons are brought up to date
    // even when the page itself stays.
    MarkCategory(category);
    if (!force && category == selectedCustomizationCategory) return;
    selectedCustomizationCategory = category;
    // For Hands only the category is recorded; the pager and the page on show stay as they were.
    if (category == Category::Hands) return;
    // The pointer goes into a std::map, whose elements do not move when others are added, so it
    // stays valid between calls.
    currentPager = PagerOf(category);
    if (!currentPager) {
        HideGrids();
        return;
    }
    // Each pager remembers its own page index; without the reset the category is prepared again at
    // the page it was left on.
    if (resetPage) currentPager->currentPageIndex = 0;
    PrepareItemGrid(category == Category::Flag);
    UpdateArrows();
}

void LobbyUIAvatarItemSelection::MarkCategory(Category category) {
    for (const auto& button : categoryButtons)
        if (LobbyUIAvatarCategoryButton* b = button.Get()) b->SetSelected(category);
}

void LobbyUIAvatarItemSelection::Show() {
    UI3DGroup::Show();
    // Input stays off through the opening animation and the first load; the last callback in
    // PrepareItemGrid switches it on.
    SetNoninteractable();
    // The look worn on opening becomes the base, so leaving a tried item has something to return
    // to.
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->SetCurrentAsBase();
    SetFlag(CurrentFlag());
    HideGrids();
    // Only the highlight changes here. The page is prepared when the opening animation has
    // finished.
    MarkCategory(Category::FaceBase);
    if (Avatar* avatar = CurrentAvatar(); avatar && avatarAnchor) {
        // The old parent has to be read before AttachChild replaces it, because Hide uses it to
        // put the avatar back.
        avatarFromAnchor = avatar->GetTransform().Parent();
        Utils::AttachChild(avatar->GetTransform(), *avatarAnchor, false);
        avatar->Show();
    }
}

void LobbyUIAvatarItemSelection::OnAnimShowFinished() {
    UI3DGroup::OnAnimShowFinished();
    // Force is needed because FaceBase is also the initial category, and an unforced change to it
    // would return without preparing a page.
    ChangeCustomizationCategory(Category::FaceBase, true, true);
}

void LobbyUIAvatarItemSelection::Hide() {
    // A page still loading must not fill the grid of a closed screen.
    ++preparation;
    // The callbacks of an abandoned preparation return before they reset this flag, so it is
    // cleared here.
    preparingPage = false;
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->SaveBase();
    UI3DGroup::Hide();
    Avatar* avatar = CurrentAvatar();
    if (!avatar) return;
    // If the former parent no longer exists, the avatar goes back to its manager instead.
    if (Engine::Transform* from = avatarFromAnchor.Get())
        Utils::AttachChild(avatar->GetTransform(), *from, false);
    else
        avatar->ReattachToManager();
}

void LobbyUIAvatarItemSelection::Tick() {
    // Swipes are ignored while a page is being prepared, so one page finishes before the next is
    // requested by touch.
    if (!Interactable() || preparingPage || !currentPager) return;
    const TouchpadBinding* touchpad = LobbyMenuParts::Touchpad();
    if (!touchpad) return;
    // A left swipe moves on to the next page and a right swipe goes back, and neither wraps around
    // at the ends.
    if (touchpad->SwipedLeft() && currentPager->currentPageIndex < currentPager->numPages - 1)
        OnRightArrowButtonPressed();
    else if (touchpad->SwipedRight() && currentPager->currentPageIndex > 0)
        OnLeftArrowButtonPressed();
}

void LobbyUIAvatarItemSelection::UpdateArrows() {
    const int page = currentPager ? currentPager->currentPageIndex : 0;
    const int pages = currentPager ? currentPager->numPages : 0;
    ShowButton(leftArrowButton, page > 0);
    // On page 2 of 3 pages the test is 2 < 2, so the right arrow is hidden; with no pager it is 0
    // < -1 and both arrows are hidden.
    ShowButton(rightArrowButton, page < pages - 1);
}

LobbyUIAvatarItemGrid* LobbyUIAvatarItemSelection::GridOnShow() const {
    return selectedCustomizationCategory == Category::Flag ? flagGrid.Get() : itemGrid.Get();
}

void LobbyUIAvatarItemSelection::HideGrids() {
    ShowButton(skinToneButton, false);
    ShowButton(tintButton, false);
    for (LobbyUIAvatarItemGrid* grid : {itemGrid.Get(), flagGrid.Get()}) {
        if (!grid) continue;
        // Frames, locks and prices are cleared together with the buttons, so a reused cell does
        // not start with the marks of its previous item.
        grid->HideAllAddendums();
        grid->Hide();
    }
}

void LobbyUIAvatarItemSelection::PrepareItemGrid(bool flags) {
    LobbyUIAvatarItemGrid* grid = flags ? flagGrid.Get() : itemGrid.Get();
    AvatarCustomizer* customizer = AvatarCustomizer::Instance();
    if (!grid || !customizer || !currentPager) return;
    // Each preparation takes a new number and its callbacks compare it with the current one. If
    // run 4 is still loading when run 5 starts, run 4 finds 4 != 5 and stops, and only run 5 fills
    // the grid.
    const int run = ++preparation;
    preparingPage = true;
    SetNoninteractable();
    HideGrids();
    const AvatarItemCategory category = currentPager->category;
    // The ids are copied into the callbacks, so the grid is filled with the page that was loaded
    // even if the pager has changed since.
    const std::vector<int> ids = currentPager->GetItemIdsByPage(currentPager->currentPageIndex);
    grid->ShowLoading(ids, category);
    std::vector<int> toLoad = currentPager->GetPreviewIdsByPage(currentPager->currentPageIndex);
    Engine::Ref<LobbyUIAvatarItemGrid> gridRef = grid;
    // The old previews are released first, and loading starts only from the callback of that step.
    // The lambda is mutable so that it can move its list of ids onward.
    customizer->UnloadPreviewableItems([this, run, ids, category, gridRef, toLoad = std::move(toLoad), flags]() mutable {
        if (run != preparation) return;
        AvatarCustomizer::Instance()->LoadPreviewableItems(std::move(toLoad), [this, run, ids, category, gridRef, flags] {
            LobbyUIAvatarItemGrid* g = gridRef.Get();
            // The grid is held through a Ref because it may be gone by the time loading ends.
            if (run != preparation || !g) return;
            g->HideLoading();
            g->SetItems(ids, category);
            // The worn item's frame comes in with a tween, while the other cells drop theirs at
            // once.
            if (const Avatar* avatar = CurrentAvatar()) g->SelectGridItem(avatar->GetItemIdFromCategory(category), true, false);
            // HideGrids took both buttons away; they return only here, the skin tone with face
            // bases and the tint with covers.
            if (!flags) {
                ShowButton(skinToneButton, category == AvatarItemCategory::FaceBase);
                ShowButton(tintButton, category == AvatarItemCategory::Cover);
            }
            preparingPage = false;
            SetInteractable();
        });
    });
}

void LobbyUIAvatarItemSelection::ReloadCustomizationCategory() {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->RestoreAvatarToBaseState();
    SetFlag(CurrentFlag());
    // Forced because the category is unchanged, and without a page reset so the player returns to
    // the same page. PagerOf runs again, so a new skin tone brings up that tone's faces.
    ChangeCustomizationCategory(selectedCustomizationCategory, true, false);
}

void LobbyUIAvatarItemSelection::SetFlag(const std::shared_ptr<Engine::SpriteAsset>& sprite) {
    Engine::UI::Image* image = avatarFlagImage.Get();
    // A null sprite is assigned like any other, which empties the image.
    if (image && image->sprite != sprite) image->sprite = sprite;
}

std::shared_ptr<const MasterAvatarItem> LobbyUIAvatarItemSelection::PageItem(int index) const {
    return currentPager ? currentPager->ItemOnCurrentPage(index) : nullptr;
}

void LobbyUIAvatarItemSelection::OnItemButtonSelected(int index) {
    const auto item = PageItem(index);
    AvatarCustomizer* customizer = AvatarCustomizer::Instance();
    // A non-null item also proves that currentPager is set, which the lines below rely on.
    if (!item || !customizer) return;
    customizer->SwapAvatarItem(item->id, currentPager->category);
    // A cover is worn with its own hands, loaded with the page: otherwise the saved look pairs it with the old cover's hands.
    if (currentPager->category == AvatarItemCategory::Cover)
        customizer->SwapAvatarItem(AvatarItemIds::GetHandsIdFromCoverId(item->id), AvatarItemCategory::Hands);
    // The panel's own flag picture is read back from the avatar after the swap, so it follows the
    // try as well.
    if (selectedCustomizationCategory == Category::Flag) SetFlag(CurrentFlag());
}

void LobbyUIAvatarItemSelection::OnItemButtonDeselected() {
    const LobbyUIAvatarCustomization* root = avatarCustomization.Get();
    // Opening a pop-up can take the pointer off the item; the tried look stays on meanwhile, and
    // ReloadCustomizationCategory takes it off afterwards.
    if (root && root->showingPopupWindow) return;
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->RestoreAvatarToBaseState();
    SetFlag(CurrentFlag());
}

// The index is not needed: the avatar already wears the item from the selection that came before
// the press.
void LobbyUIAvatarItemSelection::OnItemButtonPressed(int) {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->SetCurrentAsBase();
}

void LobbyUIAvatarItemSelection::OnItemUnlockRequirementButtonPressed(int index) {
    const auto item = PageItem(index);
    const auto shopItem = item ? item->GetShopItem() : nullptr;
    if (LobbyUIAvatarCustomization* root = avatarCustomization.Get(); root && shopItem) root->ShowUnlockRequirement(*shopItem);
}

void LobbyUIAvatarItemSelection::OnItemPurchaseButtonPressed(int index) {
    const auto item = PageItem(index);
    const auto shopItem = item ? item->GetShopItem() : nullptr;
    ShopManager* shop = ShopManager::Instance();
    if (!shopItem || !shop) return;
    // The shop's selection is set before the purchase window opens, so the window starts with this
    // item chosen.
    shop->ChangeSelectShopItem(shopItem);
    if (LobbyUIAvatarCustomization* root = avatarCustomization.Get()) root->ShowPurchaseWindow();
}

void LobbyUIAvatarItemSelection::OnRightArrowButtonPressed() {
    if (!currentPager || currentPager->currentPageIndex >= currentPager->numPages - 1) return;
    // The index moves first because PrepareItemGrid reads the page's ids from it.
    ++currentPager->currentPageIndex;
    PrepareItemGrid(false);
    UpdateArrows();
}

void LobbyUIAvatarItemSelection::OnLeftArrowButtonPressed() {
    if (!currentPager || currentPager->currentPageIndex <= 0) return;
    --currentPager->currentPageIndex;
    PrepareItemGrid(false);
    UpdateArrows();
}

void LobbyUIAvatarItemSelection::OnOpenSkinToneButtonPressed() {
    if (LobbyUIAvatarCustomization* root = avatarCustomization.Get()) root->ShowSkinToneSelection();
}

void LobbyUIAvatarItemSelection::OnOpenTintButtonPressed() {
    if (LobbyUIAvatarCustomization* root = avatarCustomization.Get()) root->ShowTintSelection();
}

void LobbyUIAvatarItemSelection::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (onCancel) onCancel();
}

} // namespace ZUNT::VR::Morv
