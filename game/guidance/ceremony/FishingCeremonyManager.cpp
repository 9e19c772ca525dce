/*
 * Runs the award ceremony on the local client. PrepareCeremony waits for the players and lets the
 * room master's client give the go; StartCeremony runs a coroutine that fades out, stages the
 * scene, waits for the players again, works out medals and prizes, and shows the result windows
 * one after another. The staged flag links that coroutine to StageCeremony, which the fade calls
 * back, and possessionMedalFinished links it to the medal panel in the same way. Both waits share
 * droppedFromWait, so a player who timed out in the first does not hold up the second.
 */
#include "game/guidance/ceremony/FishingCeremonyManager.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/interaction/input/InputManager.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/ceremony/FishingCeremonyHoldObject.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/Format.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

const Engine::Vector3 WORLD_UP(0.0f, 1.0f, 0.0f);

bool IsPodiumRank(int rank) { return rank >= 1 && rank <= FishingCeremonyManager::PODIUM_RANKS; }

// A format that cannot be applied is returned unchanged, so the caller looks up a name that
// probably does not exist instead of failing here.
std::string Formatted(std::string_view format, int number) {
    return Engine::TryFormat(format, number).value_or(std::string(format));
}

// Ids 3 and 7 give "3, 7"; the separator is skipped while the text is still empty.
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
    return text;
}

} // namespace

// A missing container or effect is passed over silently.
void FishingCeremonyHoldObject::PlayEffect() {
    if (EffectContainer* effects = effectContainer.Get())
        if (EffectComponent* fire = (*effects)[FIRE_EFFECT]) fire->PlayEffect();
}

// --- scene objects ----------------------------------------------------------------------------------

void FishingCeremonyManager::OnCreate() {
    // The scene's props start hidden. StageCeremony brings the podium back, but GetTrophy and
    // GetHoldObject hand out their objects without activating them, so that is left to whoever
    // asks for one.
    if (Engine::SceneObject* stand = podium.Get()) stand->SetActive(false);
    for (const auto& trophy : trophies)
        if (Engine::SceneObject* t = trophy.Get()) t->SetActive(false);
    for (const auto& hold : holdObjects)
        if (FishingCeremonyHoldObject* h = hold.Get()) h->Owner().SetActive(false);
}

Engine::SceneObject* FishingCeremonyManager::GetTrophy(int rank) const {
    // Ranks count from 1 and the list from 0, so rank 1 is trophies[0]. An unset entry is reported
    // just like a rank out of range.
    if (rank < 1 || rank > static_cast<int>(trophies.size()) || !trophies[static_cast<size_t>(rank - 1)]) {
        DEBUG_LOG_ERROR("The ceremony has no trophy for rank {0}", rank);
        return nullptr;
    }
    return trophies[static_cast<size_t>(rank - 1)].Get();
}

FishingCeremonyHoldObject* FishingCeremonyManager::GetHoldObject() {
    if (usedHoldObjectCount < 0 || usedHoldObjectCount >= static_cast<int>(holdObjects.size())) {
        DEBUG_LOG_ERROR("All {0} hold objects of the ceremony are handed out; the player holds nothing",
                        static_cast<int>(holdObjects.size()));
        return nullptr;
    }
    // Hands the objects out in list order and moves the counter on, so two calls do not get the
    // same entry. An unset entry still uses up its turn and gives null.
    return holdObjects[static_cast<size_t>(usedHoldObjectCount++)].Get();
}

void FishingCeremonyManager::ShowRankingBoard(bool isRanker) {
    FishingUIManager* ui = FishingUIManager::Instance();
    // Without an anchor the board is still shown, wherever it was last placed.
    if (Engine::Transform* anchor = isRanker ? rankerRankingBoardAnchor.Get() : otherRankingBoardAnchor.Get())
        ui->SetupRankingBoardPosition(*anchor, false);
    ui->ShowRankingBoard();
}

void FishingCeremonyManager::PlaySpotLight(int rank) {
    FishingManager* match = FishingManager::Find();
    FishingPlayer* player = match ? match->GetRankerPlayer(rank) : nullptr;
    if (!player) return;
    // The owner's drone copy plays it and carries it to every client.
    if (auto* drone = dynamic_cast<FishingDrone*>(player->Drone())) drone->PlaySpotLightEffect();
    // The rank sound is posted just on the client whose own player holds the rank, so the others
    // see the light without this sound.
    if (player->IsMine()) PlayRankSound(rank);
}

void FishingCeremonyManager::PlayRankSound(int rank) { Post(Formatted(PLAY_RANK_SOUND_FORMAT, rank)); }

void FishingCeremonyManager::PlayClapSound() { Post(std::string(PLAY_CLAP_SOUND)); }

void FishingCeremonyManager::PlayEffect(const std::string& name) const {
    if (EffectContainer* effects = effectContainer.Get())
        if (EffectComponent* effect = (*effects)[name]) effect->PlayEffect();
}

void FishingCeremonyManager::Post(const std::string& name) const {
    // An unset container or an unknown sound name is passed over without a log entry.
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* sound = (*sounds)[name]) sound->PostEvent();
}

// --- rewards ----------------------------------------------------------------------------------------

FishingCeremonyManager::Rewards FishingCeremonyManager::GetRewards(const FishingPlayer& self) {
    Rewards rewards;
    const auto& record = self.CompetitionData();
    if (!record) return rewards;
    const int eventId = record->EventId();
    // With no saved entry for this event, previousMedalCount keeps the value it has in a new
    // Rewards.
    if (const CompetitionData* saved = UserDataManager::Instance()->Player().GetCompetitionData(eventId))
        rewards.previousMedalCount = saved->MedalCount();
    rewards.earnedMedalCount = record->GetRewordModelCount();
    // The saved count stops at its cap, so the total shown and the prizes unlocked stop there too.
    const int current = std::min(rewards.previousMedalCount + rewards.earnedMedalCount, CompetitionData::MAX_COUNT);
    // Recomputed from the capped total so that previous plus earned matches what is shown: if the
    // cap were 10, 8 saved and 5 earned would give a total of 10 and 2 earned. The lower bound of
    // 0 covers a saved count already above the cap.
    rewards.earnedMedalCount = std::max(0, current - rewards.previousMedalCount);
    for (const auto& [id, item] : MasterShopItemCollection::GetMedalUnlockShoItemMap(eventId, rewards.previousMedalCount, current)) {
        // Null entries are dropped here because CeremonyRoutine later dereferences the items
        // without a check.
        if (!item) continue;
        rewards.items.push_back(item);
        // Avatar items are also gathered by id, without duplicates, since the loader takes ids and
        // several shop items may share one.
        if (item->itemType == ShopItemType::Avatar &&
            std::find(rewards.avatarItemIds.begin(), rewards.avatarItemIds.end(), item->itemId) == rewards.avatarItemIds.end())
            rewards.avatarItemIds.push_back(item->itemId);
    }
    return rewards;
}

// --- the waits --------------------------------------------------------------------------------------

Engine::Routine FishingCeremonyManager::WaitForEveryPlayer(bool (*passes)(const FishingPlayer&), std::string stateName) {
    // Polls once per frame and fetches the match and its players anew each time, keeping ids
    // rather than player pointers across the suspension. It ends when nobody is pending, when the
    // match is gone, or when the time limit is reached. The state name is held by value because
    // the coroutine outlives the call that made it, and it serves the log only.
    float waited = 0.0f;
    while (true) {
        FishingManager* match = FishingManager::Find();
        if (!match) co_return;
        // A member who leaves drops out of the match's list, and so out of the wait.
        std::vector<int> pending;
        for (FishingPlayer* player : match->GetPlayerList())
            if (!passes(*player) && !droppedFromWait.contains(player->Id())) pending.push_back(player->Id());
        if (pending.empty()) co_return;
        if (waited >= MEMBER_WAIT_LIMIT_SECONDS) {
            DEBUG_LOG_WARNING("Players {0} did not reach the {1} state within {2} s; the ceremony goes on without waiting for them",
                              JoinIds(pending), stateName, MEMBER_WAIT_LIMIT_SECONDS);
            // Remembered beyond this call: a player who times out in the prepare wait is skipped
            // at once in the ceremony wait, so the limit is not spent twice on the same player.
            droppedFromWait.insert(pending.begin(), pending.end());
            co_return;
        }
        co_await Engine::NextFrame();
        waited += GetWorld().time.deltaTime;
    }
}

void FishingCeremonyManager::PrepareCeremony(Callback onFinished) { StartRoutine(PrepareRoutine(std::move(onFinished))); }

Engine::Routine FishingCeremonyManager::PrepareRoutine(Callback onFinished) {
    Engine::Routine everyone = WaitForEveryPlayer(
        [](const FishingPlayer& player) { return player.IsPrepareAwardingCeremonyState(); }, "prepare-ceremony");
    co_await everyone;
    // Only the room master gives the go; the others wait for it to move their match on. A client
    // that becomes master while it waits gives the go itself.
    while (true) {
        FishingManager* match = FishingManager::Find();
        if (!match) co_return;
        // Tested before the master check, so a match that has already moved on ends the routine
        // without calling onFinished, even on the master's client.
        const auto state = match->State();
        if (state == FishingManager::FishingState::Ceremony || state == FishingManager::FishingState::End) co_return;
        if (MatchingManager::Instance()->IsMaster()) {
            // The callback may be empty, and the routine ends right after calling it, so the go is
            // given at most once per run.
            Callback callback = std::move(onFinished);
            if (callback) callback();
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

// --- the ceremony -----------------------------------------------------------------------------------

void FishingCeremonyManager::StartCeremony(Callback onFinished) { StartRoutine(CeremonyRoutine(std::move(onFinished))); }

Engine::Routine FishingCeremonyManager::CeremonyRoutine(Callback onFinished) {
    // The callbacks below hold this reference and test it, rather than capturing the raw pointer,
    // because they may run after the manager is gone.
    const Engine::Ref<FishingCeremonyManager> me(this);
    // Cleared before the fade starts; clearing it afterwards could wipe out the mark set by
    // StageCeremony and leave the loop below waiting forever.
    staged = false;
    ScreenFader::Instance()->FadeOut(FADE_SECONDS, [me] {
        if (FishingCeremonyManager* manager = me.Get()) manager->StageCeremony();
    });
    while (!staged) co_await Engine::NextFrame();

    // Comes after staging because StageCeremony sends the event that takes the local player into
    // the ceremony. Waiting first would have clients wait for a step none of them had taken yet.
    Engine::Routine everyone = WaitForEveryPlayer(
        [](const FishingPlayer& player) { return player.IsAwardingCeremonyState(); }, "ceremony");
    co_await everyone;

    FishingManager* match = FishingManager::Find();
    FishingPlayer* self = match ? match->Self() : nullptr;
    const bool hasRecord = self && self->CompetitionData();
    if (!hasRecord) DEBUG_LOG_ERROR("The local player has no competition record; the ceremony shows no result");
    // A missing record gives empty rewards and rank 0. The music, the navigator and the closing
    // part still run, and just the result windows are left out.
    const Rewards rewards = hasRecord ? GetRewards(*self) : Rewards{};
    const int rank = hasRecord ? self->GetRank() : 0;

    // Loaded before the fade-in, so the avatar parts are ready by the time the prize panel needs
    // them.
    if (!rewards.avatarItemIds.empty()) {
        AvatarResourceLoader* avatars = AvatarResourceLoader::Instance();
        avatars->Load(rewards.avatarItemIds, true, AvatarResourceLoader::ResourceLoadType::Temporary);
        while (!avatars->LoadsFinished()) co_await Engine::NextFrame();
    }

    FishingBGMManager::Instance()->ChangeState(FishingBGMManager::State::Podium);
    FishingBGMManager::Instance()->PlayAwardingCeremonyAmbience();
    FishingNavigatorManager* navigator = FishingNavigatorManager::Instance();
    if (Engine::Transform* anchor = navigatorAnchor.Get()) navigator->SetNavigatorPosition(anchor->Position(), anchor->Rotation());

    // The fade is not awaited: the navigator's part hangs on its callback, while the delay before
    // the score window counts from the start of the fade. Changing FADE_SECONDS therefore shifts
    // the two against each other.
    ScreenFader::Instance()->FadeIn(FADE_SECONDS, [] { FishingNavigatorManager::Instance()->PlayAwardingCeremony({}); });
    co_await Engine::WaitForSeconds{waitForShowScoreWindow};

    FishingUIManager* ui = FishingUIManager::Instance();
    if (hasRecord) {
        const auto& record = self->CompetitionData();
        auto event = MasterEventCollection::Get(record->EventId());
        ui->ShowFishingScoreWindow(rank, record->IsPointScore(), event ? event->name.ToString() : std::string());
        // The two getters read the same score differently, so the match type must pick the one
        // that fits: a sum of points or a length.
        if (record->IsPointScore())
            ui->SetScoreInFishingScoreWindow(record->GetPointScore());
        else
            ui->SetScoreInFishingScoreWindow(record->GetLengthScore());
        co_await Engine::WaitForSeconds{waitForHideScoreWindow};
        ui->HideFishingScoreWindow();

        ui->ShowCompetitionMedalWindow(rank, rewards.earnedMedalCount);
        co_await Engine::WaitForSeconds{waitForHideCompetitionMedal};
        ui->HideCompetitionMedalWindow();

        // Reset before the panel is shown, so that a callback arriving during the call itself is
        // not lost.
        possessionMedalFinished = false;
        ui->ShowCompetitionPossessionMedal([me] {
            if (FishingCeremonyManager* manager = me.Get()) manager->possessionMedalFinished = true;
        }, rewards.previousMedalCount, rewards.CurrentMedalCount());
        // A scene without the panel never calls back.
        if (ui->competitionPossessionMedal)
            while (!possessionMedalFinished) co_await Engine::NextFrame();
        co_await Engine::WaitForSeconds{waitForHidePossessionMedal};
        ui->HideCompetitionPossessionMedal();

        if (!rewards.avatarItemIds.empty()) {
            const int firstAvatarId = rewards.avatarItemIds.front();
            // One prize is presented even when several were unlocked: the first item that carries
            // the first avatar id. Items of other types stay in the rewards but get no panel here.
            auto prize = std::find_if(rewards.items.begin(), rewards.items.end(),
                                      [firstAvatarId](const auto& item) { return item->itemId == firstAvatarId; });
            if (prize != rewards.items.end()) {
                ui->ShowCompetitionPossessionPrize(**prize);
                navigator->PlayCompetitionRewardGain();
                co_await Engine::WaitForSeconds{waitForHidePossessionPrize};
                ui->HideCompetitionPossessionPrize();
            }
        }
    }
    co_await Engine::WaitForSeconds{waitForFinish};
    // The caller's callback is handed to the navigator's closing part instead of being called
    // here, with or without a competition record.
    navigator->PlayCeremonyFinish(std::move(onFinished));
}

Engine::Transform* FishingCeremonyManager::PlaceOf(const FishingPlayer& player) const {
    const int rank = player.GetRank();
    // Podium ranks stand on anchors chosen by rank, so rank 1 takes podiumPlayerAnchors[0]; the
    // rest keep a place chosen by seat index, whatever their rank. Rank 0 also goes to a seat. A
    // missing place is logged and gives null, and StageCeremony then leaves the player where they
    // are.
    if (IsPodiumRank(rank)) {
        if (rank <= static_cast<int>(podiumPlayerAnchors.size()) && podiumPlayerAnchors[static_cast<size_t>(rank - 1)])
            return podiumPlayerAnchors[static_cast<size_t>(rank - 1)].Get();
        DEBUG_LOG_ERROR("The podium has no place for rank {0}", rank);
        return nullptr;
    }
    Engine::Transform* seat =
        FishingEnvironment::HasInstance() ? FishingEnvironment::Instance()->GetAwardingCeremonyPlayerAnchor(player.Index()) : nullptr;
    if (!seat) DEBUG_LOG_ERROR("The stage has no ceremony place for seat {0}", player.Index());
    return seat;
}

// Called back by the fade-out, so the jumps in position happen behind the fade. Missing scene
// parts are skipped one by one rather than ending the staging, because the coroutine is waiting
// for the flag set at the end.
void FishingCeremonyManager::StageCeremony() {
    FishingEnvironment* stage = FishingEnvironment::HasInstance() ? FishingEnvironment::Instance() : nullptr;
    if (Engine::SceneObject* stand = podium.Get()) {
        if (Engine::Transform* anchor = stage ? stage->GetAwardingCeremonyPodiumAnchor() : nullptr)
            stand->GetTransform().SetPositionAndRotation(anchor->Position(), anchor->Rotation());
        else
            DEBUG_LOG_ERROR("The stage has no podium place; the podium stands where it was built");
        stand->SetActive(true);
    }

    FishingManager* match = FishingManager::Find();
    FishingPlayer* self = match ? match->Self() : nullptr;
    // Without a local player the rank is 0, which counts as off the podium below.
    const int rank = self ? self->GetRank() : 0;
    if (Engine::Transform* place = self ? PlaceOf(*self) : nullptr) {
        InputManager::Instance()->SnapToAnchor(*place, true);
        CameraManager::Instance()->SnapToAnchor(*place, true);
        if (FishingPlayerPart* part = self->Drone()) {
            const Engine::Vector3 hover = place->Position() + WORLD_UP * DRONE_HEIGHT;
            part->GetTransform().SetPositionAndRotation(hover, place->Rotation());
            // Its home for the ceremony: a catch it drops on entering flies it back here, not to the seat.
            if (auto* drone = dynamic_cast<FishingDrone*>(part)) drone->SetDefaultPosition(hover, place->Rotation());
        }
        // All four windows get the same pose above the player's place; CeremonyRoutine hides one
        // before it shows the next, so they do not overlap.
        const Engine::Vector3 at = place->Position() + WORLD_UP * WINDOW_HEIGHT;
        const Engine::Quaternion turn = place->Rotation();
        FishingUIManager* ui = FishingUIManager::Instance();
        ui->SetFishingScoreWindowTransform(at, turn);
        ui->SetCompetitionMedalWindowTransform(at, turn);
        ui->SetCompetitionPossessionMedal(at, turn);
        ui->SetCompetitionPossessionPrize(at, turn);
    }

    FishingNavigatorManager* navigator = FishingNavigatorManager::Instance();
    navigator->HideRod();
    if (Engine::Transform* anchor = navigatorAnchor.Get()) navigator->SetNavigatorPosition(anchor->Position(), anchor->Rotation());
    // Someone on the podium is looked at directly, while the others see the navigator look at the
    // winner's head. The target is chosen before LockLookAt is called.
    if (IsPodiumRank(rank)) {
        navigator->LookAtCamera();
    } else if (FishingPlayer* winner = match ? match->GetRankerPlayer(1) : nullptr) {
        if (Engine::Transform* head = winner->HeadTransform()) navigator->LookAt(head);
    }
    navigator->LockLookAt(true);

    StartRoutine(FireworksRoutine());
    PlayEffect(std::string(BALLOON_EFFECT));
    PlayEffect(std::string(CONFETTI_EFFECT));
    ShowRankingBoard(IsPodiumRank(rank));
    // This is the step the other clients wait for in CeremonyRoutine, so it comes after the local
    // scene has been set up.
    if (self) self->SendFishingEvent(FishingPlayer::Command::EnterAwardingCeremony);
    // Must be reached on each path through this method; an early return above would leave
    // CeremonyRoutine waiting behind the faded screen.
    staged = true;
}

// Repeats volleys without an end of its own. The container is fetched anew for each volley, and if
// it is missing the loop just waits for the next cycle.
Engine::Routine FishingCeremonyManager::FireworksRoutine() {
    while (true) {
        EffectContainer* effects = effectContainer.Get();
        // Effects are numbered from 0 without gaps: if numbers 0, 1 and 3 exist, the volley plays
        // 0 and 1, and 3 is not reached.
        for (int i = 0; effects; ++i) {
            const std::string name = Formatted(FIREWORKS_EFFECT_FORMAT, i);
            // The first missing number ends the volley.
            if (!effects->HasEffect(name)) break;
            PlayEffect(name);
        }
        // A cycle of zero or less still yields for one frame; without that the loop would never
        // give control back to the engine.
        if (fireworksEffectPlayCycle > 0.0f)
            co_await Engine::WaitForSeconds{fireworksEffectPlayCycle};
        else
            co_await Engine::NextFrame();
    }
}

} // namespace ZUNT::VR::Morv
