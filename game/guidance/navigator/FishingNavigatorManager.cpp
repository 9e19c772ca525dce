/*
 * Chooses the speech for each situation of a fishing match and passes its id to the base class's
 * Play. Lines that carry a player's name, a ranker's name or the event's message are filled in
 * first, text and voice, on the speech that GetSpeech returns, so the replacing has to come before
 * the Play. Facts about the match come through the hooks in match, and each hook is tested before
 * use because it may be empty. Remarks on fish also move aimTarget, which AimTarget reads to turn
 * the character.
 */
#include "game/guidance/navigator/FishingNavigatorManager.h"

#include <cmath>
#include <utility>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/ResourceLoader.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/userdata/PlayerData.h"
#include "platform/engine/Format.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR::Morv {

namespace {

// A format that TryFormat cannot fill comes back unchanged, so a bad master text is still shown,
// only without the name.
std::string FillName(const std::string& format, const std::string& name) {
    return Engine::TryFormat(format, name).value_or(format);
}

} // namespace

// Speeches outside the two id ranges are listed by hand, so a new id there has to be added here as
// well.
std::vector<int> FishingNavigatorManager::GetSpeechIdList() {
    std::vector<int> ids = {TUTORIAL_GREETING_SPEECH_ID};
    ids.insert(ids.end(), COUNT_SPEECH_ID_LIST.begin(), COUNT_SPEECH_ID_LIST.end());
    ids.insert(ids.end(), {REMAIN_TEN_SPEECH_ID, REMAIN_SIXTY_SPEECH_ID, REMAIN_HALF_TIME_SPEECH_ID,
                           TUTORIAL_CAUGHT_FISH_LAST_ONE_SPEECH_ID, TUTORIAL_CAUGHT_FISH_LAST_TWO_SPEECH_ID,
                           TUTORIAL_GO_TO_FISHING_RESULT_SPEECH_ID, TELL_CAST_TECHNIQUE_STEP1_SPEECH_ID,
                           TELL_CAST_TECHNIQUE_STEP2_SPEECH_ID, TUTORIAL_SUCCESS_CAST_SPEECH_ID,
                           TELL_HOOK_FISH_SPEECH_ID, TELL_BATTLE_TECHNIQUE_SPEECH_ID,
                           TELL_PULL_FISH_TECHNIQUE_SPEECH_ID, TIME_UP_SPEECH_ID, COMPETITION_START_SPEECH_ID,
                           AWARDING_CEREMONY_SPEECH_ID});
    // Runs from 10066 to 10074, nine ids that cover moving, the lobby question, rod and bait
    // selection and the successful cast. It relies on these constants staying consecutive.
    for (int id = MOVE_MODE_SPEECH_ID; id <= SUCCESS_CAST_SPEECH_ID; ++id) ids.push_back(id);
    ids.insert(ids.end(), {FISHING_SPOT_CAST_MISS_SPEECH_ID, FISHING_SPOT_RIGTING_MISS_SPEECH_ID,
                           FISHING_SPOT_FISHING_HOOK_WAIT_SPEECH_ID, FISHING_SPOT_COOLERBOX_FULL_SPEECH_ID});
    // Runs from 10093 to 10110: the teleport and rotation lessons, the remarks on fish and the two
    // closing ceremony lines. A new id inside this span is picked up without a change here.
    for (int id = TUTORIAL_TELEPORT_START_SPEECH_ID; id <= COMPETITION_CEREMONY_FINISH_SPEACH_ID; ++id) ids.push_back(id);
    return ids;
}

// The clip comes from the match's hook or from the resource folder, never from both. The result
// may be null, and callers pass it on as it is.
std::shared_ptr<Platform::AudioClip> FishingNavigatorManager::FindAudioClip(const std::string& clipName) {
    if (clipName.empty() || clipName == "0") return nullptr;
    std::shared_ptr<Platform::AudioClip> clip;
    // Once the hook is set it is the sole source: a null from it is not followed by a look in the
    // folder.
    if (match.audioClip) {
        clip = match.audioClip(clipName);
    } else if (const std::string path = AUDIO_CLIP_FOLDER + clipName; Engine::Resources::FileExists(path)) {
        // Asked first, so that a missing clip is reported by the one warning below alone.
        if (ResourceLoader* loader = ResourceLoader::Instance())
            clip = loader->Load<Platform::AudioClip>(path, ResourceLoader::ResourceLoadType::Temporary)
                       ->GetAsset<Platform::AudioClip>();
    }
    // insert reports true only for a name not yet in the set, so each missing clip is logged once
    // per manager. Clips that were found never enter the set, because the test on clip comes
    // first.
    if (!clip && reportedMissingClips.insert(clipName).second)
        DEBUG_LOG_WARNING("Voice clip {0} is missing; its lines play without voice", clipName);
    return clip;
}

void FishingNavigatorManager::AttachAudioClip(NavigatorSpeechAction& speechAction) {
    // A line without a clip gets null here, which also clears a clip it held before.
    speechAction.voiceAudioClip = FindAudioClip(speechAction.GetMasterAudioClipName());
}

// --- tutorial -----------------------------------------------------------------------

void FishingNavigatorManager::PlayTutorialGreeting(Callback onFinished) {
    Play(TUTORIAL_GREETING_SPEECH_ID, std::move(onFinished), false);
}
void FishingNavigatorManager::PlayTutorialTeleportStart() { Play(TUTORIAL_TELEPORT_START_SPEECH_ID, {}, true); }
void FishingNavigatorManager::PlayTutorialTeleportPointing() { Play(TUTORIAL_TELEPORT_POINTING_SPEECH_ID, {}, true); }
void FishingNavigatorManager::PlayTutorialTeleportEnd() { Play(TUTORIAL_TELEPORT_END_SPEECH_ID, {}, true); }
void FishingNavigatorManager::PlayTutorialTeleportComplete() { Play(TUTORIAL_TELEPORT_COMPLETE_SPEECH_ID, {}, true); }
void FishingNavigatorManager::PlayTutorialRotationComplete() { Play(TUTORIAL_ROTATION_COMPLETE_SPEECH_ID, {}, true); }
void FishingNavigatorManager::PlayTutorialSecondTeleportComplete() {
    Play(TUTORIAL_SECOND_TELEPORT_COMPLETE_SPEECH_ID, {}, true);
}
void FishingNavigatorManager::PlayTellCastTechniqueStep1(Callback onFinished) {
    Play(TELL_CAST_TECHNIQUE_STEP1_SPEECH_ID, std::move(onFinished), true);
}
void FishingNavigatorManager::PlayTellCastTechniqueStep2(Callback onFinished) {
    Play(TELL_CAST_TECHNIQUE_STEP2_SPEECH_ID, std::move(onFinished), true);
}
void FishingNavigatorManager::PlayTutorialSuccessCast() { Play(TUTORIAL_SUCCESS_CAST_SPEECH_ID, {}, true); }
void FishingNavigatorManager::PlayHookFish() { Play(TELL_HOOK_FISH_SPEECH_ID, {}, false); }
void FishingNavigatorManager::PlayTellBattleTechnique() { Play(TELL_BATTLE_TECHNIQUE_SPEECH_ID, {}, true); }
void FishingNavigatorManager::PlayTellPullFishTechnique() { Play(TELL_PULL_FISH_TECHNIQUE_SPEECH_ID, {}, true); }
void FishingNavigatorManager::PlayTutorialCaughtFishLastTwo(Callback onFinished) {
    Play(TUTORIAL_CAUGHT_FISH_LAST_TWO_SPEECH_ID, std::move(onFinished), true);
}
void FishingNavigatorManager::PlayTutorialCaughtFishLastOne(Callback onFinished) {
    Play(TUTORIAL_CAUGHT_FISH_LAST_ONE_SPEECH_ID, std::move(onFinished), true);
}
void FishingNavigatorManager::PlayTutorialGoToFishingResult(Callback onFinished) {
    Play(TUTORIAL_GO_TO_FISHING_RESULT_SPEECH_ID, std::move(onFinished), true);
}

// --- moving, casting, fighting, menus -------------------------------------------------------

void FishingNavigatorManager::PlayMoveMode() { Play(MOVE_MODE_SPEECH_ID); }
void FishingNavigatorManager::PlayMoveExecute() { Play(MOVE_EXECUTE_SPEECH_ID); }
void FishingNavigatorManager::PlayMoveCancel() { Play(MOVE_CANCEL_SPEECH_ID); }
void FishingNavigatorManager::PlaySuccessCast() { Play(SUCCESS_CAST_SPEECH_ID); }
void FishingNavigatorManager::PlayFailureCast() { Play(FISHING_SPOT_CAST_MISS_SPEECH_ID); }
void FishingNavigatorManager::PlayHookWait() { Play(FISHING_SPOT_FISHING_HOOK_WAIT_SPEECH_ID); }
void FishingNavigatorManager::PlayFailureBattle() { Play(FISHING_SPOT_RIGTING_MISS_SPEECH_ID); }
void FishingNavigatorManager::PlayRodSelectMode() { Play(ROD_SELECT_MODE_SPEECH_ID); }
void FishingNavigatorManager::PlayBaitSelectMode() { Play(BAIT_SELECT_MODE_SPEECH_ID); }
void FishingNavigatorManager::PlayCoolerBoxFull() { Play(FISHING_SPOT_COOLERBOX_FULL_SPEECH_ID); }
void FishingNavigatorManager::PlayGoToLobbyQuestion() { Play(GO_TO_LOBBY_QUESTION_SPEECH_ID); }
void FishingNavigatorManager::PlayGoToLobbyCancel() { Play(GO_TO_LOBBY_CANCEL_SPEECH_ID); }
void FishingNavigatorManager::PlayGoToLobbyAccept(Callback onFinished) {
    Play(GO_TO_LOBBY_ACCEPT_SPEECH_ID, std::move(onFinished), false);
}

// --- competition and ceremony ------------------------------------------------------------

void FishingNavigatorManager::PlayCompetitionStart(int eventId, Callback onFinished) {
    // Both records are needed for the replacement only. If either is missing the speech is still
    // passed to Play below, so onFinished is handed over in every case.
    auto speech = GetSpeech(COMPETITION_START_SPEECH_ID);
    auto event = MasterEventCollection::Get(eventId);
    if (speech && event) {
        for (const auto& action : speech->actionList) {
            if (action->MasterAction().speechActionType != SpeechActionType::FishingStartMessage) continue;
            // The template is read from the master record and not from the action's rawText, which
            // an earlier call may have filled already and which would then have no place left for
            // the message.
            action->rawText = FillName(action->MasterAction().rawText.ToString(), event->fishingStartMessageText.ToString());
            action->ReplaceVoice(FindAudioClip(event->fishingStartMesageAudioClip.ToString()),
                                 event->fishingStartMessageVoiceId);
        }
    }
    Play(COMPETITION_START_SPEECH_ID, std::move(onFinished), false);
}

void FishingNavigatorManager::PlayRemainTimeHalf() { Play(REMAIN_HALF_TIME_SPEECH_ID); }
void FishingNavigatorManager::PlayRemainTimeSixty() { Play(REMAIN_SIXTY_SPEECH_ID); }
void FishingNavigatorManager::PlayRemainTimeTen() { Play(REMAIN_TEN_SPEECH_ID); }

void FishingNavigatorManager::PlayCount(int number, Callback onFinished) {
    // Counts outside 1 to 9 have no speech. The callback runs at once, inside this call, so that a
    // caller waiting on the count does not hang.
    if (number < 1 || number > static_cast<int>(COUNT_SPEECH_ID_LIST.size())) {
        if (onFinished) onFinished();
        return;
    }
    // Counts start at 1 and the array at 0: number 1 takes index 0, speech 10041, and number 9
    // takes index 8, speech 10049.
    Play(COUNT_SPEECH_ID_LIST[static_cast<size_t>(number - 1)], std::move(onFinished), false);
}

void FishingNavigatorManager::PlayTimeUp(Callback onFinished) { Play(TIME_UP_SPEECH_ID, std::move(onFinished), false); }

// Each ranker line names its own rank in its master record, so one speech can present several
// players.
void FishingNavigatorManager::PlayAwardingCeremony(Callback onFinished) {
    if (auto speech = GetSpeech(AWARDING_CEREMONY_SPEECH_ID)) {
        for (const auto& action : speech->actionList) {
            const MasterNavigatorSpeechAction& record = action->MasterAction();
            if (record.speechActionType != SpeechActionType::RankerName || !match.rankerPlayer) continue;
            const std::optional<FishingNavigatorPlayer> ranker = match.rankerPlayer(record.playerRankVoice);
            // With no player at that rank, the line keeps the text and voice it has.
            if (!ranker) continue;
            action->rawText = FillName(record.rawText.ToString(), ranker->eventName);
            ReplaceSeatVoice(*action, ranker->index);
        }
    }
    Play(AWARDING_CEREMONY_SPEECH_ID, std::move(onFinished), false);
}

void FishingNavigatorManager::PlayCompetitionRewardGain() { Play(COMPETITION_GAIN_REWAED_SPEACH_ID); }
void FishingNavigatorManager::PlayCeremonyFinish(Callback onFinished) {
    Play(COMPETITION_CEREMONY_FINISH_SPEACH_ID, std::move(onFinished), false);
}

// --- remarks on fish -----------------------------------------------------------------------

std::vector<int> FishingNavigatorManager::FishHitCandidates(const FishInfo& targetFish, bool unknownToPlayer) {
    // Tested before the master data is touched, so a species new to the player gets this one
    // remark whatever its size or rarity, even without a record.
    if (unknownToPlayer) return {FISH_HIT_UNKNOWN_SPEECH_ID};
    const MasterFish* fish = targetFish.masterData.get();
    // An empty list means no remark at all; FishHit then stays silent.
    if (!fish || fish->fishModelType == FishModelType::Unknown) return {};
    std::vector<int> candidates;
    // Size and rarity are judged separately, so both may add a speech. A fish of length 1.2 and
    // rarity 5 gives 10101 and 10105, and FishHit draws one of them.
    if (targetFish.GetLength() >= 1.0f) candidates.push_back(FISH_HIT_BIG_SPEECH_ID);
    // Rarity 5 and up is super rare, 3 and 4 are rare, and 2 or less adds nothing.
    if (fish->rarity > 4) candidates.push_back(FISH_HIT_SUPER_RARE_SPEECH_ID);
    else if (fish->rarity > 2) candidates.push_back(FISH_HIT_RARE_SPEECH_ID);
    return candidates;
}

// Unlike FishHitCandidates this never returns an empty list, and FishHooked relies on that when it
// indexes without a check.
std::vector<int> FishingNavigatorManager::FishHookedCandidates(const FishInfo& targetFish) {
    std::vector<int> candidates;
    if (const MasterFish* fish = targetFish.masterData.get()) {
        if (fish->fishModelType == FishModelType::Unknown) {
            // Other rarities of the Unknown model add nothing here and end at the plain remark;
            // their length is not looked at.
            if (fish->rarity == 1) candidates.push_back(FISH_HOOKED_MYSTERY_SPEECH_ID);
        } else {
            const float length = targetFish.GetLength();
            // The larger bound is tested first, so a fish gets one size remark at most. Length 2.3
            // with rarity 4 gives 10099 and 10100; length 1.4 with rarity 3 gives 10108 and 10103.
            if (length >= 2.0f) candidates.push_back(FISH_HOOKED_HUGE_SPEECH_ID);
            else if (length >= 1.0f) candidates.push_back(FISH_HOOKED_BIG_SPEECH_ID);
            if (fish->rarity > 3) candidates.push_back(FISH_HOOKED_RARE_SPEECH_ID);
            else if (fish->rarity == 3) candidates.push_back(FISH_HOOKED_UNCOMMON_SPEECH_ID);
        }
    }
    // Covers a missing record as well as a small, common fish.
    if (candidates.empty()) candidates.push_back(FISH_HOOKED_PLAIN_SPEECH_ID);
    return candidates;
}

void FishingNavigatorManager::FishHit(const FishingNavigatorPlayer& player, const FishInfo& targetFish,
                                      bool unknownToPlayer) {
    const std::vector<int> candidates = FishHitCandidates(targetFish, unknownToPlayer);
    // Leaves before aimTarget changes, so the guide does not turn to a player it has nothing to
    // say about. It also keeps the draw below from an empty list.
    if (candidates.empty()) return;
    aimTarget = player.head;
    const int speechId = candidates[static_cast<size_t>(GetWorld().random.Index(static_cast<int>(candidates.size())))];
    // The name has to be in the lines before Play starts them.
    if (auto speech = GetSpeech(speechId)) ReplaceAction(speech->actionList, player);
    Play(speechId);
}

// A landing is remarked on every time, since the candidates always hold at least the plain speech.
void FishingNavigatorManager::FishHooked(const FishingNavigatorPlayer& player, const FishInfo& targetFish) {
    const std::vector<int> candidates = FishHookedCandidates(targetFish);
    const int speechId = candidates[static_cast<size_t>(GetWorld().random.Index(static_cast<int>(candidates.size())))];
    if (auto speech = GetSpeech(speechId)) ReplaceAction(speech->actionList, player);
    aimTarget = player.head;
    Play(speechId);
}

// --- names and voices ------------------------------------------------------------------------

void FishingNavigatorManager::ReplaceSeatVoice(NavigatorSpeechAction& action, int seatIndex) {
    // Seats count from 0 and the records from 1, so seat 0 reads record 1.
    auto seat = MasterFishingPlayerCollection::Get(seatIndex + 1);
    if (!seat) {
        DEBUG_LOG_ERROR("No fishing player record for seat {0}; the line keeps its voice", seatIndex);
        return;
    }
    action.ReplaceVoice(FindAudioClip(seat->audioClipName.ToString()), seat->voiceId);
}

void FishingNavigatorManager::ReplaceAction(const std::vector<std::shared_ptr<NavigatorSpeechAction>>& actionList,
                                            const FishingNavigatorPlayer& player) {
    for (const auto& action : actionList) {
        const MasterNavigatorSpeechAction& record = action->MasterAction();
        if (record.speechActionType != SpeechActionType::PlayerName) continue;
        // Filled from the record's template, so the name of the player remarked on before is
        // replaced and not kept.
        action->rawText = FillName(record.rawText.ToString(), player.eventName);
        ReplaceSeatVoice(*action, player.index);
    }
}

std::string FishingNavigatorManager::GetRankerName(int rank) const {
    // Calling an empty std::function would throw, hence the test first.
    if (!match.rankerPlayer) return {};
    const std::optional<FishingNavigatorPlayer> ranker = match.rankerPlayer(rank);
    return ranker ? ranker->eventName : std::string();
}

// --- the character ---------------------------------------------------------------------------

void FishingNavigatorManager::LookAtCamera() {
    // This and the three calls below do nothing while no character is set.
    if (Navigator* n = navigator.Get()) n->LookAtCamera();
}
void FishingNavigatorManager::LookAt(Engine::Transform* target) {
    if (Navigator* n = navigator.Get()) n->LookAt(target);
}
void FishingNavigatorManager::StopLookAt() {
    if (Navigator* n = navigator.Get()) n->StopLookAt();
}
void FishingNavigatorManager::LockLookAt(bool locked) {
    if (Navigator* n = navigator.Get()) n->LockLookAt(locked);
}

Engine::Transform& FishingNavigatorManager::GuideRoot() const {
    Engine::Transform* parent = GetTransform().Parent();
    return parent ? *parent : GetTransform();
}

// Moves the root and not the character, so whatever hangs below the root goes along.
void FishingNavigatorManager::SetNavigatorPosition(const Engine::Vector3& position) { GuideRoot().SetPosition(position); }

void FishingNavigatorManager::SetNavigatorPosition(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    GuideRoot().SetPositionAndRotation(position, rotation);
}

void FishingNavigatorManager::ResetNavigator() {
    Engine::Transform& root = GuideRoot();
    // Detached first, so that the local rotation set next is also the world rotation and no former
    // parent can tilt the guide.
    root.SetParent(nullptr, true);
    root.SetLocalRotation(Engine::IdentityRotation());
    Engine::Transform* anchor = match.navigatorAnchor ? match.navigatorAnchor() : nullptr;
    // Only the anchor's position is used; its rotation is ignored.
    if (anchor) root.SetPosition(anchor->Position());
    else DEBUG_LOG_ERROR("The stage has no navigator anchor; the guide stays where it is");
}

// Settles whom to face, then where the eyes look, then turns the body. The gaze and the body are
// separate: the character can face one player while its eyes follow the camera.
void FishingNavigatorManager::AimTarget() {
    Engine::Transform* selfHead = match.selfHead ? match.selfHead() : nullptr;
    if (!aimTarget) {
        // Until the local player has a head there is nobody to face, and the guide is left as it
        // stands.
        if (!selfHead) return;
        aimTarget = selfHead;
    }
    Navigator* character = navigator.Get();
    if (!character) return;
    Engine::Transform& body = character->GetTransform();

    // In the tutorial the gaze is not touched here, so a look set by LookAt or an animation event
    // stays in force.
    if (!IsTutorial()) {
        Engine::Vector3 toCamera = CameraManager::Instance()->CameraPosition() - body.Position();
        // Height is dropped before measuring: a camera 1.2 away on the ground and 1.6 higher
        // counts as 1.2, within the 1.5 limit, though the straight distance is 2.0.
        toCamera.y = 0.0f;
        if (Engine::Math::Magnitude(toCamera) < LOOK_AT_CAMERA_DISTANCE) {
            // Talking about another player's fish, it keeps its eyes on that player.
            if (aimTarget.Get() != selfHead && character->IsSpeaking()) character->StopLookAt();
            else character->LookAtCamera();
        } else {
            character->StopLookAt();
        }
    }

    // Done before the body's position is read, because turning the parent moves a body that stands
    // off the parent's origin.
    if (Engine::Transform* parent = body.Parent()) parent->SetLocalRotation(Engine::IdentityRotation());
    const Engine::Vector3 toTarget = aimTarget->Position() - body.Position();
    // Straight above or below there is no direction to turn to; atan2 would give 0 and swing the
    // body to yaw 0, so it keeps its heading instead.
    if (toTarget.x != 0.0f || toTarget.z != 0.0f) {
        // With x first and z second the angle is measured from +z towards +x: a target along +z
        // gives 0, along +x 90 and along -x -90.
        const float yaw = std::atan2(toTarget.x, toTarget.z) * Engine::Math::Rad2Deg;
        // Pitch and roll stay 0, so the body remains upright even when the target's head is higher
        // or lower.
        body.SetRotation(Engine::Math::Euler(0.0f, yaw, 0.0f));
    }
}

} // namespace ZUNT::VR::Morv
