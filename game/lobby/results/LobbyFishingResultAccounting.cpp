/*
 * Plays the tally of the catches as a chain of routines. SetData comes first and prepares the
 * lists, the counter and the hidden models; Show then starts the cooler box, whose state behaviour
 * calls OnOpendCoolerBox when the opening state is left. That starts ShowFishRoutine, which awaits
 * AnimationRoutine for one catch after another and finally calls the callback given to Show.
 * Meanwhile Tick turns confirm presses into isSkipAnimation and drives the hold, the two things
 * the routines wait on.
 */
#include "game/lobby/results/LobbyFishingResultAccounting.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

namespace Parts = LobbyResultParts;

std::string Numbered(std::string_view format, int number) { return LobbyResourceLoader::NameOf(format, number); }

} // namespace

void LobbyFishingResultAccounting::Initialize() { Hide(); }

void LobbyFishingResultAccounting::SetData(int fishingPoint, const std::vector<FishInfo>& fishInfos,
                                           const std::vector<FishingResultNewFishInfo>& resultInfos) {
    fishInfoList = fishInfos;
    fishingResultNewFishInfoList = resultInfos;
    currentPoint = fishingPoint;
    ShowCurrentPoint();
    if (Engine::SceneObject* label = addPointObject.Get()) label->SetActive(false);
    LobbyResourceLoader* loader = LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance() : nullptr;
    for (const FishInfo& fish : fishInfoList) {
        // Catches of one species share a model, which works because they are shown one after
        // another: ids 7, 7, 9 make two models.
        if (fishModelDictionary.contains(fish.fishId)) continue;
        Engine::SceneObject* model = loader ? loader->InstantiateFishTemplate(fish.fishId) : nullptr;
        if (model) model->SetActive(false);
        // Stored even when missing, so the species is asked for once.
        fishModelDictionary[fish.fishId] = model;
    }
}

void LobbyFishingResultAccounting::Show(Callback finish) {
    Owner().SetActive(true);
    onFinish = std::move(finish);
    Engine::Animator* box = coolerBoxAnimator.Get();
    if (!box) {
        // Without a box there is nothing to wait for.
        OnOpendCoolerBox();
        return;
    }
    // Registered before the bool is set, so the behaviour already knows this screen when the
    // opening state ends.
    for (auto* behaviour : box->GetBehaviours<LobbyFishingResultCoolerBoxStateMachineBehaviour>()) behaviour->Register(this);
    box->SetBool(OPEN_TRIGGER_HASH, true);
}

void LobbyFishingResultAccounting::Hide() { Owner().SetActive(false); }

void LobbyFishingResultAccounting::OnOpendCoolerBox() {
    isSkipAnimation = false;
    StartRoutine(ShowFishRoutine());
}

void LobbyFishingResultAccounting::Tick() {
    const bool confirm = Parts::ConfirmPressedThisFrame();
    // Stays set until the next fish resets it, so a single press skips all the waits that fish has
    // yet to begin.
    if (confirm) isSkipAnimation = true;
    hold.Tick(GetWorld().time.deltaTime, confirm, showFishFinishWaitSeconds);
}

void LobbyFishingResultAccounting::ShowCurrentPoint() {
    if (Engine::UI::Text* counter = currentPointText.Get()) counter->text = std::to_string(currentPoint);
}

// The flag is read once, as the wait begins: a press during a running wait does not cut that one
// short but drops the following ones.
Engine::Routine LobbyFishingResultAccounting::WaitUnlessSkipped(float seconds) {
    if (!isSkipAnimation) co_await Engine::WaitForSeconds{seconds};
}

Engine::Routine LobbyFishingResultAccounting::ShowFishRoutine() {
    for (size_t i = 0; i < fishInfoList.size(); ++i) {
        const FishInfo fish = fishInfoList[i];
        // The two lists are matched by position; a catch past the end of the second list gets a
        // default entry.
        const FishingResultNewFishInfo info =
            i < fishingResultNewFishInfoList.size() ? fishingResultNewFishInfoList[i] : FishingResultNewFishInfo{};
        co_await AnimationRoutine(fish, fishModelDictionary[fish.fishId], info);
    }
    // With no catches nothing above has waited, and the screen would finish at once without this
    // press.
    if (fishInfoList.empty()) co_await Engine::WaitUntil{[] { return Parts::ConfirmPressedThisFrame(); }};
    // onFinish is emptied before the call, so the callback runs once and may itself set a new one
    // through Show.
    if (Callback finish = std::exchange(onFinish, nullptr)) finish();
}

// Shows a single catch from its appearance to its removal. The arguments are taken by value
// because the routine is suspended many times and needs its own copies to last until the end.
Engine::Routine LobbyFishingResultAccounting::AnimationRoutine(FishInfo fishInfo, Engine::Ref<Engine::SceneObject> model,
                                                               FishingResultNewFishInfo info) {
    EffectContainer* effects = effectContainer.Get();
    SoundEventContainer* sounds = soundEventContainer.Get();
    const float s = fishInfo.GetModelScale();

    // 1-4: the model comes out at its anchor's pose, turning and growing.
    if (Engine::SceneObject* m = model.Get()) {
        Engine::Transform& t = m->GetTransform();
        if (Engine::Transform* point = fishAppearancePoint.Get()) t.SetParent(point, false);
        if (Engine::Transform* anchor = Utils::FindChild(t, ANCHOR_NAME)) {
            // The anchor's local pose becomes the pose of the whole model under the appearance
            // point.
            t.SetLocalPosition(anchor->LocalPosition());
            t.SetLocalRotation(anchor->LocalRotation());
        } else {
            DEBUG_LOG_ERROR("Fish model {0} has no {1}; it is shown at the appearance point", m->Name(), ANCHOR_NAME);
            t.SetLocalPosition(Engine::Vector3(0.0f));
            t.SetLocalRotation(Engine::IdentityRotation());
        }
        t.SetLocalScale(Engine::Vector3(1.0f));
        if (RotationTweener* turn = fishModelRotationTweener.Get()) {
            turn->SetTarget(&t);
            // One full turn: 540 - 180 = 360 degrees, so the fish ends facing the way it started.
            turn->SetFromToValues(Engine::Vector3(0.0f, 180.0f, 0.0f), Engine::Vector3(0.0f, 540.0f, 0.0f));
            turn->PlayForward([self = Engine::Ref(this)] {
                if (self) self->OnFinishedFishModelRotateAnimation();
            });
        }
        if (ScaleTweener* grow = fishModelScaleTweener.Get()) {
            grow->SetTarget(&t);
            // Grows to the catch's own scale s, which the shrinking further down starts from
            // again.
            grow->SetFromToValues(Engine::Vector3(0.0f), Engine::Vector3(s));
            grow->PlayForward([self = Engine::Ref(this)] {
                if (self) self->OnFinishedFishModelShowScaleAnimation();
            });
        }
        m->SetActive(true);
        if (auto* animator = m->GetComponent<Engine::Animator>()) animator->SetBool(IDLE_HASH, true);
    }

    // 5-6: the grade, the guide's word on the fish, the aura of a fine one.
    const int rank = fishInfo.GetGradePoint();
    // Tick also records presses made during the last fish's hold or the box's opening; without
    // this reset they would skip this fish's waits.
    isSkipAnimation = false;
    if (fishInfo.masterData && LobbyNavigatorManager::HasInstance())
        LobbyNavigatorManager::Instance()->PlayCaughtFishNavigate(*fishInfo.masterData);
    // Grades below 2 get no aura. The clean-up tests the same condition and builds the same
    // numbered names, so the two places must change together.
    if (rank >= 2) {
        Parts::Post(sounds, Numbered("PlayAuraEffect{0}", rank));
        Parts::PlayEffect(effects, Numbered("FishEffectFlash{0}", rank));
    }
    co_await WaitUnlessSkipped(fishShowSeconds);

    // 8-10: the new label, the stars one by one, the points.
    if (info.isNew) {
        Parts::Post(sounds, "PlayNewEffect");
        Parts::PlayEffect(effects, "NewLabel");
        co_await WaitUnlessSkipped(newLabelShowSeconds);
    }
    // Grade 3 plays Rare1, Rare2 and Rare3, each with its own sound and wait; grade 0 plays none.
    for (int k = 1; k <= rank; ++k) {
        Parts::PlayEffect(effects, Numbered("Rare{0}", k));
        Parts::Post(sounds, "PlayStarEffect");
        co_await WaitUnlessSkipped(starShowSeconds);
    }
    const int points = fishInfo.GetFishingPoint();
    Parts::Post(sounds, "PlayShowAdditionalPointEffect");
    if (Engine::UI::Text* label = addPointText.Get()) label->text = "+" + std::to_string(points);
    if (Engine::SceneObject* label = addPointObject.Get()) label->SetActive(true);
    co_await WaitUnlessSkipped(pointShowSeconds);

    // 11: the counter; each step is capped, so it ends on the accounting's total.
    Parts::Post(sounds, "PlayUpdateTotalPointEffect");
    // Added as long long so that the sum cannot overflow before the cap: 9999990 + 25 gives
    // 10000015 and is stored as 9999999.
    currentPoint = static_cast<int>(std::min<long long>(static_cast<long long>(currentPoint) + points, MAX_FISHING_POINT));
    ShowCurrentPoint();

    // 12: held for its seconds or until the next confirm press.
    hold.Start();
    // Tick runs the hold and thereby ends this wait, so the component has to keep ticking.
    co_await Engine::WaitWhile{[this] { return hold.isWaitFnishShow; }};

    // 13-14: the fish shrinks away and goes back, inactive, to the scene root.
    if (Engine::SceneObject* label = addPointObject.Get()) label->SetActive(false);
    // The tweener still has the growing values from the start, so target and range are set anew
    // for the way back.
    if (ScaleTweener* grow = fishModelScaleTweener.Get(); grow && model) {
        grow->SetTarget(&model->GetTransform());
        grow->SetFromToValues(Engine::Vector3(s), Engine::Vector3(0.0f));
        grow->PlayForward([self = Engine::Ref(this)] {
            if (self) self->OnFinishedFishModelHideScaleAnimation();
        });
    }
    Parts::StopEffect(effects, "NewLabel", true);
    if (rank >= 2) {
        Parts::Post(sounds, Numbered("StopAuraEffect{0}", rank));
        Parts::StopEffect(effects, Numbered("FishEffectFlash{0}", rank), true);
    }
    for (int k = 1; k <= rank; ++k) Parts::StopEffect(effects, Numbered("Rare{0}", k), true);
    // Not skippable: the shrinking needs this time before the model is switched off below.
    co_await Engine::WaitForSeconds{fishHideSeconds};
    if (Engine::SceneObject* m = model.Get()) {
        // The model is put back rather than destroyed, since fishModelDictionary hands the same
        // one to the next catch of this species.
        m->GetTransform().SetParent(nullptr, false);
        m->SetActive(false);
    }
}

void LobbyFishingResultCoolerBoxStateMachineBehaviour::OnStateExit(Engine::Animator& /*animator*/,
                                                                   const Engine::AnimatorStateInfo& /*stateInfo*/,
                                                                   int /*layerIndex*/) {
    // The reference is empty until Show has registered the screen, and leaving the state does
    // nothing before that.
    if (LobbyFishingResultAccounting* accounting = lobbyFishingResultAccounting.Get()) accounting->OnOpendCoolerBox();
}

} // namespace ZUNT::VR::Morv
