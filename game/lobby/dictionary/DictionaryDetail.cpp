/*
 * Runs the fish encyclopedia as a book with three states: the list, one fish's detail and its 3D
 * model. Input handlers do nothing while an animation runs; otherwise they change the page or fish
 * and call Animate, which starts a trigger on the book's animator. The animator's messages come
 * back through the relay to AnimationEvent, which fills the next pages and ends the animation. The
 * handlers, the page set-ups and the events all work on the same state, page index, selected fish
 * id and animation type. SetData must run before input, as it chooses the first state.
 */
#include "game/lobby/dictionary/DictionaryDetail.h"

#include <string>
#include <utility>

#include "framework/core/Utils.h"
#include "game/foundation/ui/TouchpadInput.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/results/LobbyResultParts.h"
#include "platform/engine/Format.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

// Multiplied by the number of species, this is the top of the grade counter.
constexpr int STARS_PER_SPECIES = 4;
// The child of a fish model whose local pose the model itself takes over when it is put on the
// page.
constexpr std::string_view MODEL_ANCHOR_NAME = "DictionaryAnchor";

// Null when there is no navigator; callers then skip the narration and go on.
LobbyNavigatorManager* Guide() { return LobbyNavigatorManager::HasInstance() ? LobbyNavigatorManager::Instance() : nullptr; }

void SetShown(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
    if (Engine::SceneObject* object = ref.Get()) object->SetActive(shown);
}

void SetNumber(const Engine::Ref<Engine::UI::Text>& ref, int value) {
    if (Engine::UI::Text* text = ref.Get()) text->text = std::to_string(value);
}

// Puts a joint under its home with a neutral local pose. Without a home it keeps its parent and
// only the pose is reset.
void Home(const Engine::Ref<Engine::Transform>& joint, const Engine::Ref<Engine::Transform>& home) {
    Engine::Transform* j = joint.Get();
    if (!j) return;
    if (Engine::Transform* h = home.Get()) j->SetParent(h, false);
    j->SetLocalPosition(Engine::Vector3(0.0f));
    j->SetLocalRotation(Engine::IdentityRotation());
    j->SetLocalScale(Engine::Vector3(1.0f));
}

} // namespace

// --- set-up ------------------------------------------------------------------------------

std::vector<std::shared_ptr<const MasterFish>> DictionaryDetail::Species() const {
    std::vector<std::shared_ptr<const MasterFish>> species;
    if (const auto all = MasterFishCollection::GetAllList())
        for (const auto& fish : *all)
            if (fish) species.push_back(fish);
    return species;
}

int DictionaryDetail::LastPageIndex() const {
    const int n = static_cast<int>(Species().size());
    const int perSpread = DictionaryListPage::CELL_MAX * ListPagesPerSpread();
    // Subtracting one keeps a full spread from adding an empty one: with 8 cells per spread, 8
    // species give index 0 and 9 give 1.
    return n <= 0 ? 0 : (n - 1) / perSpread;
}

void DictionaryDetail::SetData(Callback cancel) {
    // Hidden while the book is in use; the end of the closing animation shows it again.
    SetShown(counterDictionary, false);
    onCancel = std::move(cancel);
    // Must precede ChangeState, which fills the list from this index.
    currentPageIndex = 0;
    Home(jointLeftPageTransform, jointBaseLeftPageTransform);
    Home(jointRightPageTransform, jointBaseRightPageTransform);
    Home(jointModelTransform, jointBaseModelTransform);
    ChangeState(DetailState::ShowList);
}

void DictionaryDetail::Show() {
    UI3DGroup::Show();
    Animate("Dictionary_Open", DictionaryAnimationType::Open);
    // The arrows stay hidden while the book opens and return with the finish message.
    SetShown(arrowsObject, false);
    const int n = static_cast<int>(Species().size());
    SetNumber(currentFishCountText, static_cast<int>(UserDataManager::Instance()->Player().FishList().size()));
    SetNumber(maxFishCountText, n);
    SetNumber(currentFishGradeCountText, UserDataManager::Instance()->Player().GetTotalGradePoint());
    // For 50 species the maximum is 200.
    SetNumber(maxFishGradeCountText, STARS_PER_SPECIES * n);
}

void DictionaryDetail::ChangeState(DetailState state) {
    currentState = state;
    // All pages are hidden first, so each set-up below only has to show what its own state needs.
    HideAllPages();
    switch (state) {
        case DetailState::ShowList:
            if (LobbyNavigatorManager* guide = Guide()) guide->PlayLibraryFishListNavigate();
            SetUpFishList();
            break;
        case DetailState::ShowFishDetail:
            SetUpFishDetail();
            break;
        case DetailState::ShowFish3DModel:
            if (LobbyNavigatorManager* guide = Guide()) guide->PlayLibraryFishModelNavigate();
            SetUpFish3DDetail();
            break;
    }
}

// Leaves the arrows and the parameter object alone; the handlers and events that need them switch
// those.
void DictionaryDetail::HideAllPages() {
    SetListPagesShown(false);
    SetDetailPagesShown(false);
    if (Engine::Transform* parent = modelParentTransform.Get()) parent->Owner().SetActive(false);
}

void DictionaryDetail::SetListPagesShown(bool shown) {
    for (const auto& ref : fishTableList)
        if (DictionaryListPage* page = ref.Get()) page->Owner().SetActive(shown);
}

void DictionaryDetail::SetDetailPagesShown(bool shown) {
    if (DictionaryFishDetailLeftPage* page = dictionaryFishDetailLeftPage.Get()) page->Owner().SetActive(shown);
    if (DictionaryFishDetailRightPage* page = dictionaryFishDetailRightPage.Get()) page->Owner().SetActive(shown);
}

void DictionaryDetail::SetUpFishList() {
    SetListPagesShown(true);
    const auto species = Species();
    const int n = static_cast<int>(species.size());
    const int perSpread = DictionaryListPage::CELL_MAX * ListPagesPerSpread();
    Engine::Ref<DictionaryDetail> self(this);
    // The cells keep this callback, so it holds a Ref and looks the book up again on each submit.
    const DictionaryFish::SubmitFish onSubmit = [self](int id) {
        if (DictionaryDetail* book = self.Get()) book->OnSubmitListFish(id);
    };
    for (size_t i = 0; i < fishTableList.size(); ++i) {
        DictionaryListPage* page = fishTableList[i].Get();
        if (!page) continue;
        // With 4 cells a page and 2 pages a spread, spread 1 starts its pages at species 8 and 12.
        const int first = currentPageIndex * perSpread + static_cast<int>(i) * DictionaryListPage::CELL_MAX;
        // Cut off at the end of the list: of 10 species, the page starting at 8 gets 2 and the one
        // starting at 12 gets none, as -2 is raised to 0.
        const int count = std::min(DictionaryListPage::CELL_MAX, std::max(n - first, 0));
        std::vector<std::shared_ptr<const MasterFish>> onPage;
        for (int k = 0; k < count; ++k) onPage.push_back(species[static_cast<size_t>(first + k)]);
        // Empty pages are set too, so that they do not keep the fish of an earlier spread.
        page->SetData(onSubmit, onPage);
    }
    SetShown(nextButtonObject, currentPageIndex < LastPageIndex());
    SetShown(previousButtonObject, currentPageIndex != 0);
}

// Finds the nearest species before or after the selected one that the player has data for, in
// collection order; 0 means none. With data for 3, 7 and 9 and 7 selected, it returns 3 before and
// 9 after.
int DictionaryDetail::NeighbourCaught(bool after) const {
    const PlayerData& player = UserDataManager::Instance()->Player();
    const auto species = Species();
    int found = 0;
    bool passed = false;
    for (const auto& fish : species) {
        if (fish->id == selectFishId) {
            // Searching backwards, the last caught fish seen so far is the nearest one, so the
            // walk can stop here.
            if (!after && found) return found;
            passed = true;
            if (!after) return 0;
            continue;
        }
        if (!player.HasFishData(fish->id)) continue;
        if (after && passed) return fish->id;
        // Overwritten on each hit, so it holds the closest earlier fish when the selected one is
        // reached.
        if (!after) found = fish->id;
    }
    return 0;
}

void DictionaryDetail::SetUpFishDetail() {
    SetDetailPagesShown(true);
    const auto fish = MasterFishCollection::Get(selectFishId);
    // For an unknown id the pages and arrow buttons are left as they were.
    if (!fish) return;
    const FishData* record = UserDataManager::Instance()->Player().GetFishData(selectFishId);
    if (DictionaryFishDetailLeftPage* page = dictionaryFishDetailLeftPage.Get()) page->SetData(*fish, record);
    if (DictionaryFishDetailRightPage* page = dictionaryFishDetailRightPage.Get()) page->SetData(*fish, record);
    if (LobbyNavigatorManager* guide = Guide()) guide->PlayFishNameNavigate(*fish);
    // The arrows use the same search as the paging, so a button is shown just when there is a fish
    // to turn to.
    SetShown(previousButtonObject, NeighbourCaught(false) != 0);
    SetShown(nextButtonObject, NeighbourCaught(true) != 0);
}

void DictionaryDetail::SetUpFish3DDetail() {
    // ChangeState has just hidden the detail pages; they stay visible around the model.
    SetDetailPagesShown(true);
    Engine::Transform* parent = modelParentTransform.Get();
    if (parent) parent->Owner().SetActive(true);
    LobbyResourceLoader* loader = LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance() : nullptr;
    Engine::SceneObject* model = loader ? loader->InstantiateFishTemplate(selectFishId) : nullptr;
    // Kept for the later steps: growing it when the book has opened, shrinking it and hiding it on
    // the way back.
    fishModel = model;
    if (model) {
        Engine::Transform& t = model->GetTransform();
        if (parent) t.SetParent(parent, false);
        if (Engine::Transform* anchor = Utils::FindChild(t, MODEL_ANCHOR_NAME)) {
            t.SetLocalPosition(anchor->LocalPosition());
            t.SetLocalRotation(anchor->LocalRotation());
            t.SetLocalScale(anchor->LocalScale());
        }
        // Stays hidden until OnFinishOpen3D, when the opening animation is over.
        model->SetActive(false);
    }
    // Started even without a model, so the state still moves on and can be left again.
    Animate("Dictionary_Open3D", DictionaryAnimationType::Open3D);
}

int DictionaryDetail::SelectedRarity() const {
    const auto fish = MasterFishCollection::Get(selectFishId);
    // An unknown fish counts as rarity 1, the one without an aura.
    return fish ? fish->rarity : 1;
}

// Starting and stopping the aura both take the name from here, so they address the same effect. If
// formatting fails the name is empty.
std::string DictionaryDetail::AuraName() const {
    return Engine::TryFormat(EFFECT_FISH_3D_AURA_KEY_FORMATTER, SelectedRarity()).value_or(std::string());
}

void DictionaryDetail::OnFinishOpen3D() {
    if (SelectedRarity() != 1) LobbyResultParts::PlayEffect(effectContainer.Get(), AuraName());
    Engine::SceneObject* model = fishModel.Get();
    if (!model) return;
    model->SetActive(true);
    if (ScaleTweener* grow = fish3dModelScaleTweener.Get()) {
        grow->SetTarget(&model->GetTransform());
        // Grows from nothing to the model's present scale, which is the anchor's if the model has
        // one.
        grow->SetFromToValues(Engine::Vector3(0.0f), model->GetTransform().LocalScale());
        grow->PlayForward();
    }
    if (auto* animator = model->GetComponent<Engine::Animator>()) animator->SetBool("Idle", true);
}

// --- input --------------------------------------------------------------------------------------

void DictionaryDetail::OnSubmitListFish(int id) {
    if (IsAnimating()) return;
    selectFishId = id;
    // The page content changes only at the centre message, when the book is shut; until then the
    // state is still the list.
    Animate("Dictionary_CloseOpen", DictionaryAnimationType::CloseOpen, "PlayBookClose");
}

void DictionaryDetail::OnSubmitNext() {
    if (IsAnimating()) return;
    // The 3D state matches neither branch, so the arrows do nothing there.
    if (currentState == DetailState::ShowList) FishListPageNext();
    else if (currentState == DetailState::ShowFishDetail) FishDetailNext();
}

void DictionaryDetail::OnSubmitPrevious() {
    if (IsAnimating()) return;
    if (currentState == DetailState::ShowList) FishListPagePrevious();
    else if (currentState == DetailState::ShowFishDetail) FishDetailPrevious();
}

void DictionaryDetail::OnSubmitGlass() {
    if (currentState != DetailState::ShowFishDetail || IsAnimating()) return;
    // Hidden here and shown again when the 3D view has closed.
    SetShown(arrowsObject, false);
    SetShown(bookParameterObject, false);
    ChangeState(DetailState::ShowFish3DModel);
}

void DictionaryDetail::FishListPageNext() {
    if (currentPageIndex >= LastPageIndex()) return;
    // The index moves before the animation; the new spread is filled by SetUpFishList when the
    // paging message arrives.
    ++currentPageIndex;
    SetListPagesShown(false);
    Animate("Dictionary_PagingRight", DictionaryAnimationType::Paging, "PlayBookFlip");
}

void DictionaryDetail::FishListPagePrevious() {
    if (currentPageIndex == 0) return;
    --currentPageIndex;
    SetListPagesShown(false);
    Animate("Dictionary_PagingLeft", DictionaryAnimationType::Paging, "PlayBookFlip");
}

void DictionaryDetail::FishDetailNext() {
    const int next = NeighbourCaught(true);
    if (!next) return;
    // Selected now but displayed later: the hidden pages are filled with the new fish at the end
    // of the paging.
    selectFishId = next;
    SetDetailPagesShown(false);
    Animate("Dictionary_PagingRight", DictionaryAnimationType::Paging, "PlayBookFlip");
}

void DictionaryDetail::FishDetailPrevious() {
    const int previous = NeighbourCaught(false);
    if (!previous) return;
    selectFishId = previous;
    SetDetailPagesShown(false);
    Animate("Dictionary_PagingLeft", DictionaryAnimationType::Paging, "PlayBookFlip");
}

void DictionaryDetail::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (IsAnimating()) return;
    switch (currentState) {
        case DetailState::ShowFish3DModel: {
            // Set already here because Animate, which normally sets it, runs only after the model
            // has shrunk.
            dictionaryAnimationType = DictionaryAnimationType::Close3D;
            // The same rarity test as in OnFinishOpen3D, so only an aura that was started is
            // stopped.
            if (SelectedRarity() != 1) LobbyResultParts::StopEffect(effectContainer.Get(), AuraName(), false);
            ScaleTweener* grow = fish3dModelScaleTweener.Get();
            Engine::Ref<DictionaryDetail> self(this);
            // Runs when the shrinking ends, so the book is looked up again through the Ref.
            const auto close = [self] {
                if (DictionaryDetail* book = self.Get()) book->Animate("Dictionary_Close3D", DictionaryAnimationType::Close3D);
            };
            // With nothing to shrink, the book closes its 3D view at once.
            if (grow && fishModel) grow->PlayReverse(close);
            else close();
            break;
        }
        case DetailState::ShowFishDetail:
            // The same trigger that leads from list to detail; the state at the centre message
            // decides the direction.
            Animate("Dictionary_CloseOpen", DictionaryAnimationType::CloseOpen, "PlayBookClose");
            break;
        case DetailState::ShowList:
            SetShown(arrowsObject, false);
            Animate("Dictionary_Close", DictionaryAnimationType::Close, "PlayBookClose");
            break;
    }
}

void DictionaryDetail::Tick() {
    if (IsAnimating()) return;
    const TouchpadBinding* touchpad = CurrentTouchpad();
    if (!touchpad) return;
    switch (currentState) {
        case DetailState::ShowList:
        case DetailState::ShowFishDetail:
            // Swiping left turns to the next page, as when pushing a paper page over.
            if (touchpad->SwipedLeft()) OnSubmitNext();
            else if (touchpad->SwipedRight()) OnSubmitPrevious();
            break;
        case DetailState::ShowFish3DModel:
            if (touchpad->Holding())
                if (Engine::Transform* turn = modelRotationTransform.Get())
                    turn->SetLocalRotation(turn->LocalRotation() *
                                           Engine::Math::Euler(0.0f, -MODEL_TURN_DEGREES_PER_UNIT * touchpad->TouchDeltaPosition().x, 0.0f));
            break;
    }
}

// --- the book -----------------------------------------------------------------------------------

void DictionaryDetail::Animate(const char* trigger, DictionaryAnimationType type, const char* sound) {
    if (sound) PlaySE(sound);
    // Set before anything is triggered, since the messages sent directly below clear it again
    // within this call.
    dictionaryAnimationType = type;
    Engine::Animator* book = dictioanryAnimator.Get();
    if (!book) {
        DEBUG_LOG_ERROR("The encyclopedia has no book animator; {0} ends at once", trigger);
        // Stands in for the animator by sending the messages each trigger would end in. The order
        // counts: the centre message changes the pages before the finish message ends the
        // movement.
        static const std::map<std::string_view, std::vector<std::string_view>> ENDS = {
            {"Dictionary_Open", {ANIMATION_OPEN_FINISH_MESSAGE}},
            {"Dictionary_Close", {ANIMATION_CLOSE_FINISH_MESSAGE}},
            {"Dictionary_CloseOpen", {ANIMATION_CLOSE_OPEN_CENTER_MESSAGE, ANIMATION_CLOSE_OPEN_FINISH_MESSAGE}},
            {"Dictionary_Open3D", {ANIMATION_OPEN_3D_FINISH_MESSAGE}},
            {"Dictionary_Close3D", {ANIMATION_CLOSE_3D_FINISH_MESSAGE}},
            {"Dictionary_PagingLeft", {ANIMATION_PAGING_LEFT_FINISH_MESSAGE}},
            {"Dictionary_PagingRight", {ANIMATION_PAGING_RIGHT_FINISH_MESSAGE}}};
        if (auto found = ENDS.find(trigger); found != ENDS.end())
            for (std::string_view message : found->second) AnimationEvent(message);
        return;
    }
    book->SetTrigger(trigger);
}

// Known finish messages fall through to the end, where the animation type is cleared. The close
// and centre messages return early, and an unknown message changes nothing.
void DictionaryDetail::AnimationEvent(std::string_view message) {
    using T = DictionaryAnimationType;
    if (message == ANIMATION_OPEN_FINISH_MESSAGE) {
        SetShown(arrowsObject, true);
    } else if (message == ANIMATION_CLOSE_FINISH_MESSAGE) {
        SetShown(counterDictionary, true);
        UserDataManager::Instance()->Save();
        // Cleared before the callback, so the book is already idle if the callback opens it again.
        dictionaryAnimationType = T::None;
        // Taken out of the member first, so it runs once and may itself set a new one.
        if (Callback cancel = std::exchange(onCancel, nullptr)) cancel();
        return;
    } else if (message == ANIMATION_OPEN_3D_FINISH_MESSAGE) {
        OnFinishOpen3D();
    } else if (message == ANIMATION_CLOSE_3D_FINISH_MESSAGE) {
        if (Engine::SceneObject* model = fishModel.Get()) model->SetActive(false);
        SetShown(arrowsObject, true);
        SetShown(bookParameterObject, true);
        // Sets the detail pages up again, which also brings the arrow buttons up to date.
        ChangeState(DetailState::ShowFishDetail);
    } else if (message == ANIMATION_CLOSE_OPEN_CENTER_MESSAGE) {
        PlaySE(playOnShow);
        if (currentState == DetailState::ShowFishDetail) {
            const auto species = Species();
            // Returning to the list opens the spread of the fish last viewed, which may differ
            // from the one first picked: position 13 with 8 cells per spread gives index 1. A fish
            // not found gives the first spread.
            int position = 0;
            for (size_t i = 0; i < species.size(); ++i)
                if (species[i]->id == selectFishId) position = static_cast<int>(i);
            currentPageIndex = position / (DictionaryListPage::CELL_MAX * ListPagesPerSpread());
            ChangeState(DetailState::ShowList);
        } else {
            ChangeState(DetailState::ShowFishDetail);
        }
        return;  // the book is still turning
    } else if (message == ANIMATION_CLOSE_OPEN_FINISH_MESSAGE) {
    } else if (message == ANIMATION_PAGING_LEFT_FINISH_MESSAGE || message == ANIMATION_PAGING_RIGHT_FINISH_MESSAGE) {
        // Paging keeps the state, so the same set-up runs again with the index or fish chosen
        // before the animation.
        if (currentState == DetailState::ShowList) SetUpFishList();
        else if (currentState == DetailState::ShowFishDetail) SetUpFishDetail();
    } else {
        return;
    }
    dictionaryAnimationType = T::None;
}

// Passes the messages that arrive under METHOD_NAME on to the book, which is looked up each time
// and may be absent.
void DictionaryAnimationEventRelay::OnCreate() {
    HandleMessage(std::string(METHOD_NAME), [this](const Engine::MessageArg& arg) {
        if (DictionaryDetail* book = dictionaryDetail.Get()) book->AnimationEvent(Engine::MessageText(arg));
    });
}

} // namespace ZUNT::VR::Morv
