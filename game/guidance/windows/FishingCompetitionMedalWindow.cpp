/*
 * Plays the medal ceremony as a chain of callbacks. Show activates the panel and registers with
 * the box animator's loop behaviours; their callback leads to OnFinishPresentBoxOpen, which builds
 * the digits, starts sounds and effects and grows the medals. The end of that tween leads to
 * OnFinishShowMedal, whose routine waits, then triggers the box to close and shrinks the medals
 * again. Rank and medal count are stored by Show because the later steps read them.
 */
#include "game/guidance/windows/FishingCompetitionMedalWindow.h"

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "framework/core/sound/SoundEvent.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/guidance/windows/FishingMedalPresentBoxLoopStateMachineBehaviour.h"
#include "platform/engine/Format.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

namespace ZUNT::VR::Morv {

namespace {

// A missing object, renderer or material leaves the appearance unchanged.
void SetMainTexture(Engine::SceneObject* object, const std::shared_ptr<Engine::Texture>& texture) {
    if (!object) return;
    if (Engine::Renderer* renderer = object->GetComponent<Engine::Renderer>())
        if (auto material = renderer->GetMaterial()) material->SetMainTexture(texture);
}

} // namespace

// The hash is computed on the first call and kept for later ones.
int FishingCompetitionMedalWindow::CanCloseHash() {
    static const int hash = Engine::Animator::StringToHash(CAN_CLOSE_TRIGGER);
    return hash;
}

void FishingCompetitionMedalWindow::Show(int shownRank, int shownMedalCount) {
    Owner().SetActive(true);
    rank = shownRank;
    medalCount = shownMedalCount;
    if (Engine::Animator* animator = presentBoxAnimator.Get()) {
        // The callback holds a Ref instead of a bare this and resolves it when called, so a window
        // that has gone by then is skipped.
        const Engine::Ref<FishingCompetitionMedalWindow> me(this);
        for (auto* loop : animator->GetBehaviours<FishingMedalPresentBoxLoopStateMachineBehaviour>())
            loop->Register([me] {
                if (FishingCompetitionMedalWindow* window = me.Get()) window->OnFinishPresentBoxOpen();
            });
    }
    // Ranks 1 to 3 put one shared texture on base and lid; other ranks, or a failed load or cast,
    // leave the box's materials alone.
    if (rank >= 1 && rank <= TEXTURED_BOX_RANKS && FishingResourceLoader::HasInstance()) {
        if (auto texture = std::dynamic_pointer_cast<Engine::Texture>(FishingResourceLoader::Instance()->GetMedalPresentBoxTexture(rank))) {
            SetMainTexture(presentBoxBaseObject.Get(), texture);
            SetMainTexture(presentBoxLidObject.Get(), texture);
        }
    }
    // At scale zero the count cannot be seen while the box is still closed.
    if (Engine::SceneObject* count = medalCountObject.Get()) count->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
}

void FishingCompetitionMedalWindow::OnFinishPresentBoxOpen() {
    Post(BOX_OPEN_SOUND);
    FishingResourceLoader* loader = FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance() : nullptr;
    int rest = medalCount < 0 ? 0 : medalCount;
    for (const Engine::Ref<Engine::Transform>& slotRef : medalCountDigitList) {
        const int digit = rest % 10;
        // Digits are taken from the ones upward: 27 in three slots gives 7, 2 and 0, so leading
        // zeros are shown. The division comes before the null check, so an empty slot loses its
        // own digit without shifting the others.
        rest /= 10;
        Engine::Transform* slot = slotRef.Get();
        if (!slot || !loader) continue;
        if (Engine::SceneObject* figure = loader->InstantiateFigureTemplate(digit))
            Utils::AttachChild(figure->GetTransform(), *slot, false);
    }
    // Anything left over did not fit: 1234 in three slots shows 234 and leaves 1.
    if (rest > 0)
        DEBUG_LOG_ERROR("{0} medals have more digits than the window's {1} slots; the lower digits are shown", medalCount,
                        static_cast<int>(medalCountDigitList.size()));
    // Rank 2 gives "MedalSplash02"; if formatting fails, the unformatted pattern is used as the
    // name.
    PlayEffect(Engine::TryFormat(MEDAL_SPLASH_EFFECT_FORMAT, rank).value_or(std::string(MEDAL_SPLASH_EFFECT_FORMAT)));
    PlayEffect(std::string(GET_LABEL_EFFECT));
    Post(COIN_SHOW_SOUND);
    const Engine::Ref<FishingCompetitionMedalWindow> me(this);
    if (ScaleTweener* grow = caughtMedalScaleTweener.Get())
        grow->PlayForward([me] {
            // Without a tweener the next step is called directly, so the box still gets to close.
            if (FishingCompetitionMedalWindow* window = me.Get()) window->OnFinishShowMedal();
        });
    else
        OnFinishShowMedal();
}

void FishingCompetitionMedalWindow::OnFinishShowMedal() {
    // The grow tween may finish after Hide, and no closing routine should start on an inactive
    // panel.
    if (!Owner().ActiveInHierarchy()) return;
    StartRoutine(CloseRoutine());
}

Engine::Routine FishingCompetitionMedalWindow::CloseRoutine() {
    co_await Engine::WaitForSeconds{showMedalSeconds};
    // The animator and tweener are looked up after the wait, so a reference lost in the meantime
    // is skipped. Closing the box and shrinking the medals start together.
    if (Engine::Animator* animator = presentBoxAnimator.Get()) animator->SetTrigger(CanCloseHash());
    if (ScaleTweener* grow = caughtMedalScaleTweener.Get()) grow->PlayReverse();
}

void FishingCompetitionMedalWindow::Hide() { Owner().SetActive(false); }

void FishingCompetitionMedalWindow::SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
}

// An absent container or an unknown name stays silent, so a missing sound never holds up the
// ceremony.
void FishingCompetitionMedalWindow::Post(std::string_view name) const {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* sound = (*sounds)[name]) sound->PostEvent();
}

void FishingCompetitionMedalWindow::PlayEffect(const std::string& name) const {
    if (EffectContainer* effects = effectContainer.Get())
        if (EffectComponent* effect = (*effects)[name]) effect->PlayEffect();
}

} // namespace ZUNT::VR::Morv
