#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/lobby/dictionary/DictionaryFishDetailLeftPage.h"
#include "game/lobby/dictionary/DictionaryFishDetailRightPage.h"
#include "game/lobby/dictionary/DictionaryListPage.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The fish encyclopedia: an animated book that lists every species of the
/// fish table, spread by spread, with the player's caught ones coloured in;
/// a caught species opens a two-page detail, and from there a 3D model that
/// the touchpad turns. Cancel steps back: model to detail, detail to list,
/// list to closed (saving the cleared new badges). While a book animation
/// runs every input is ignored.
class DictionaryDetail : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    enum class DetailState { ShowList = 0, ShowFishDetail = 1, ShowFish3DModel = 2 };
    enum class DictionaryAnimationType { None = 0, Open = 1, Close = 2, CloseOpen = 3, Open3D = 4, Close3D = 5, Paging = 6 };

    static constexpr std::string_view ANIMATION_OPEN_FINISH_MESSAGE = "finishOpen";
    static constexpr std::string_view ANIMATION_CLOSE_FINISH_MESSAGE = "finishClose";
    static constexpr std::string_view ANIMATION_OPEN_3D_FINISH_MESSAGE = "finishOpen3D";
    static constexpr std::string_view ANIMATION_CLOSE_3D_FINISH_MESSAGE = "finishClose3D";
    static constexpr std::string_view ANIMATION_CLOSE_OPEN_CENTER_MESSAGE = "centerOpenClose";
    static constexpr std::string_view ANIMATION_CLOSE_OPEN_FINISH_MESSAGE = "finishOpenClose";
    static constexpr std::string_view ANIMATION_PAGING_LEFT_FINISH_MESSAGE = "finishpage_L";
    static constexpr std::string_view ANIMATION_PAGING_RIGHT_FINISH_MESSAGE = "finishpage_R";
    static constexpr std::string_view EFFECT_FISH_3D_AURA_KEY_FORMATTER = "AuraRare{0:d2}";
    /// Degrees the model turns per unit of touch movement.
    static constexpr float MODEL_TURN_DEGREES_PER_UNIT = 90.0f;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::Animator> dictioanryAnimator;
    Engine::Ref<EffectContainer> effectContainer;
    std::vector<Engine::Ref<DictionaryListPage>> fishTableList;
    Engine::Ref<DictionaryFishDetailLeftPage> dictionaryFishDetailLeftPage;
    Engine::Ref<DictionaryFishDetailRightPage> dictionaryFishDetailRightPage;
    Engine::Ref<Engine::Transform> modelParentTransform;
    Engine::Ref<Engine::Transform> modelRotationTransform;
    Engine::Ref<ScaleTweener> fish3dModelScaleTweener;
    Engine::Ref<Engine::Transform> jointLeftPageTransform;
    Engine::Ref<Engine::Transform> jointRightPageTransform;
    Engine::Ref<Engine::Transform> jointModelTransform;
    Engine::Ref<Engine::Transform> jointBaseLeftPageTransform;
    Engine::Ref<Engine::Transform> jointBaseRightPageTransform;
    Engine::Ref<Engine::Transform> jointBaseModelTransform;
    Engine::Ref<Engine::SceneObject> counterDictionary;
    Engine::Ref<Engine::SceneObject> nextButtonObject;
    Engine::Ref<Engine::SceneObject> previousButtonObject;
    Engine::Ref<Engine::SceneObject> arrowsObject;
    Engine::Ref<Engine::SceneObject> bookParameterObject;
    Engine::Ref<Engine::UI::Text> currentFishCountText;
    Engine::Ref<Engine::UI::Text> maxFishCountText;
    Engine::Ref<Engine::UI::Text> currentFishGradeCountText;
    Engine::Ref<Engine::UI::Text> maxFishGradeCountText;

    // --- state ----------------------------------------------------------------
    DetailState currentState = DetailState::ShowList;
    Callback onCancel;
    int currentPageIndex = 0;
    DictionaryAnimationType dictionaryAnimationType = DictionaryAnimationType::None;
    int selectFishId = 0;
    Engine::Ref<Engine::SceneObject> fishModel;

    /// Closed book at spread 0 of the list; onCancel runs once the book has closed.
    void SetData(Callback cancel);
    /// The group's show, the book opens, the counts of caught species and stars.
    void Show() override;
    void ChangeState(DetailState state);
    /// A caught cell was clicked.
    void OnSubmitListFish(int id);
    void OnSubmitNext();
    void OnSubmitPrevious();
    /// The magnifier: the 3D model of the species in the detail.
    void OnSubmitGlass();
    /// The group's cancel sound, then one step back (nothing while an animation runs).
    void OnCancelPressed() override;
    /// The book's animation events.
    void AnimationEvent(std::string_view message);

    /// The species in book order (the fish table's order).
    std::vector<std::shared_ptr<const MasterFish>> Species() const;
    int ListPagesPerSpread() const { return fishTableList.empty() ? 1 : static_cast<int>(fishTableList.size()); }
    /// The last spread of the list.
    int LastPageIndex() const;
    bool IsAnimating() const { return dictionaryAnimationType != DictionaryAnimationType::None; }

protected:
    void Tick() override;

private:
    void SetUpFishList();
    void SetUpFishDetail();
    void SetUpFish3DDetail();
    void FishListPageNext();
    void FishListPagePrevious();
    void FishDetailNext();
    void FishDetailPrevious();
    /// The caught species after (or before) the selected one in book order; 0 when none.
    int NeighbourCaught(bool after) const;
    void HideAllPages();
    void SetListPagesShown(bool shown);
    void SetDetailPagesShown(bool shown);
    void Animate(const char* trigger, DictionaryAnimationType type, const char* sound = nullptr);
    int SelectedRarity() const;
    std::string AuraName() const;
    void OnFinishOpen3D();
};

/// On the book's animated object: hands its animation events to the encyclopedia.
class DictionaryAnimationEventRelay : public Engine::Component {
public:
    static constexpr std::string_view METHOD_NAME = "AnimationEvent";
    Engine::Ref<DictionaryDetail> dictionaryDetail;

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR::Morv
