#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/guidance/navigator/NavigatorManagerBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

class FishInfo;

/// What the fishing guide needs to know of a player it names or turns to.
struct FishingNavigatorPlayer {
    /// The seat, from 0; seat + 1 is the player's MasterFishingPlayer record.
    int index = 0;
    /// The player's display name (FishingPlayer::GetEventName).
    std::string eventName;
    /// The player's head, which the guide turns to.
    Engine::Ref<Engine::Transform> head;
};

/// The match's answers to the fishing guide, given by the match before Initialize.
/// A hook left empty answers none (no local player yet, no ranker, no anchor),
/// false (not the tutorial) or, for voice clips, the clip under "Audio/Navigator".
struct FishingNavigatorMatch {
    /// The local player's head once the player exists (FishingManager::Self).
    std::function<Engine::Transform*()> selfHead;
    /// The match is the tutorial event (FishingManager::IsTutorial).
    std::function<bool()> isTutorial;
    /// The first player holding that competition rank (FishingManager::GetRankerPlayer).
    std::function<std::optional<FishingNavigatorPlayer>(int rank)> rankerPlayer;
    /// Where the guide stands on the stage (FishingEnvironment::navigatorAnchor).
    std::function<Engine::Transform*()> navigatorAnchor;
    /// A preloaded voice clip by name (FishingResourceLoader::GetAudioClip).
    std::function<std::shared_ptr<Platform::AudioClip>(const std::string& clipName)> audioClip;
};

/// The guide of the fishing scene: one operation per situation in which it
/// speaks, with player names, ranker names and the event's start message put
/// into the lines that carry them, and the character turned towards whomever
/// it talks about. Only the operations that take a callback may be waited on.
class FishingNavigatorManager : public NavigatorManagerBase<FishingNavigatorManager> {
public:
    // --- speech ids ---------------------------------------------------------------
    static constexpr int TUTORIAL_GREETING_SPEECH_ID = 10075;
    static constexpr int COUNT_ONE_SPEECH_ID = 10041;
    static constexpr int COUNT_TWO_SPEECH_ID = 10042;
    static constexpr int COUNT_THREE_SPEECH_ID = 10043;
    static constexpr int COUNT_FOUR_SPEECH_ID = 10044;
    static constexpr int COUNT_FIVE_SPEECH_ID = 10045;
    static constexpr int COUNT_SIX_SPEECH_ID = 10046;
    static constexpr int COUNT_SEVEN_SPEECH_ID = 10047;
    static constexpr int COUNT_EIGHT_SPEECH_ID = 10048;
    static constexpr int COUNT_NINE_SPEECH_ID = 10049;
    static constexpr int REMAIN_TEN_SPEECH_ID = 10051;
    static constexpr int REMAIN_SIXTY_SPEECH_ID = 10052;
    static constexpr int REMAIN_HALF_TIME_SPEECH_ID = 10053;
    static constexpr int TUTORIAL_CAUGHT_FISH_LAST_ONE_SPEECH_ID = 10054;
    static constexpr int TUTORIAL_CAUGHT_FISH_LAST_TWO_SPEECH_ID = 10055;
    static constexpr int TUTORIAL_GO_TO_FISHING_RESULT_SPEECH_ID = 10056;
    static constexpr int TELL_CAST_TECHNIQUE_STEP1_SPEECH_ID = 10059;
    static constexpr int TELL_CAST_TECHNIQUE_STEP2_SPEECH_ID = 10092;
    static constexpr int TUTORIAL_SUCCESS_CAST_SPEECH_ID = 10057;
    static constexpr int TELL_HOOK_FISH_SPEECH_ID = 10058;
    static constexpr int TELL_BATTLE_TECHNIQUE_SPEECH_ID = 10060;
    static constexpr int TELL_PULL_FISH_TECHNIQUE_SPEECH_ID = 10061;
    static constexpr int TIME_UP_SPEECH_ID = 10050;
    static constexpr int COMPETITION_START_SPEECH_ID = 10062;
    static constexpr int AWARDING_CEREMONY_SPEECH_ID = 10063;
    static constexpr int MOVE_MODE_SPEECH_ID = 10066;
    static constexpr int MOVE_EXECUTE_SPEECH_ID = 10067;
    static constexpr int MOVE_CANCEL_SPEECH_ID = 10068;
    static constexpr int GO_TO_LOBBY_QUESTION_SPEECH_ID = 10069;
    static constexpr int GO_TO_LOBBY_CANCEL_SPEECH_ID = 10070;
    static constexpr int GO_TO_LOBBY_ACCEPT_SPEECH_ID = 10071;
    static constexpr int ROD_SELECT_MODE_SPEECH_ID = 10072;
    static constexpr int BAIT_SELECT_MODE_SPEECH_ID = 10073;
    static constexpr int SUCCESS_CAST_SPEECH_ID = 10074;
    static constexpr int FISHING_SPOT_CAST_MISS_SPEECH_ID = 10077;
    static constexpr int FISHING_SPOT_RIGTING_MISS_SPEECH_ID = 10078;
    static constexpr int FISHING_SPOT_FISHING_HOOK_WAIT_SPEECH_ID = 10076;
    static constexpr int FISHING_SPOT_COOLERBOX_FULL_SPEECH_ID = 10079;
    static constexpr int TUTORIAL_TELEPORT_START_SPEECH_ID = 10093;
    static constexpr int TUTORIAL_TELEPORT_POINTING_SPEECH_ID = 10094;
    static constexpr int TUTORIAL_TELEPORT_END_SPEECH_ID = 10095;
    static constexpr int TUTORIAL_TELEPORT_COMPLETE_SPEECH_ID = 10096;
    static constexpr int TUTORIAL_ROTATION_COMPLETE_SPEECH_ID = 10097;
    static constexpr int TUTORIAL_SECOND_TELEPORT_COMPLETE_SPEECH_ID = 10098;
    static constexpr int FISH_HOOKED_HUGE_SPEECH_ID = 10099;
    static constexpr int FISH_HOOKED_RARE_SPEECH_ID = 10100;
    static constexpr int FISH_HIT_BIG_SPEECH_ID = 10101;
    static constexpr int FISH_HIT_UNKNOWN_SPEECH_ID = 10102;
    static constexpr int FISH_HOOKED_UNCOMMON_SPEECH_ID = 10103;
    static constexpr int FISH_HOOKED_MYSTERY_SPEECH_ID = 10104;
    static constexpr int FISH_HIT_SUPER_RARE_SPEECH_ID = 10105;
    static constexpr int FISH_HIT_RARE_SPEECH_ID = 10106;
    static constexpr int FISH_HOOKED_PLAIN_SPEECH_ID = 10107;
    static constexpr int FISH_HOOKED_BIG_SPEECH_ID = 10108;
    static constexpr int COMPETITION_GAIN_REWAED_SPEACH_ID = 10109;
    static constexpr int COMPETITION_CEREMONY_FINISH_SPEACH_ID = 10110;

    /// The count-down speeches of the counts 1 to 9.
    static constexpr std::array<int, 9> COUNT_SPEECH_ID_LIST = {
        COUNT_ONE_SPEECH_ID,  COUNT_TWO_SPEECH_ID,   COUNT_THREE_SPEECH_ID, COUNT_FOUR_SPEECH_ID, COUNT_FIVE_SPEECH_ID,
        COUNT_SIX_SPEECH_ID,  COUNT_SEVEN_SPEECH_ID, COUNT_EIGHT_SPEECH_ID, COUNT_NINE_SPEECH_ID};

    /// Outside the tutorial the guide looks at a player standing closer than this, measured flat.
    static constexpr float LOOK_AT_CAMERA_DISTANCE = 1.5f;
    static constexpr const char* AUDIO_CLIP_FOLDER = "Audio/Navigator/";

    /// The match's answers; set by the match before Initialize.
    FishingNavigatorMatch match;
    /// What the character turns towards; the local player's head until a remark names another.
    Engine::Ref<Engine::Transform> aimTarget;

    // --- base operations ------------------------------------------------------------
    std::vector<int> GetSpeechIdList() override;
    void AttachAudioClip(NavigatorSpeechAction& speechAction) override;
    void AimTarget() override;

    // --- tutorial -------------------------------------------------------------------
    void PlayTutorialGreeting(Callback onFinished);
    void PlayTutorialTeleportStart();
    void PlayTutorialTeleportPointing();
    void PlayTutorialTeleportEnd();
    void PlayTutorialTeleportComplete();
    void PlayTutorialRotationComplete();
    void PlayTutorialSecondTeleportComplete();
    void PlayTellCastTechniqueStep1(Callback onFinished);
    void PlayTellCastTechniqueStep2(Callback onFinished);
    void PlayTutorialSuccessCast();
    void PlayHookFish();
    void PlayTellBattleTechnique();
    void PlayTellPullFishTechnique();
    void PlayTutorialCaughtFishLastTwo(Callback onFinished);
    void PlayTutorialCaughtFishLastOne(Callback onFinished);
    void PlayTutorialGoToFishingResult(Callback onFinished);

    // --- moving, casting and fighting -------------------------------------------------
    void PlayMoveMode();
    void PlayMoveExecute();
    void PlayMoveCancel();
    void PlaySuccessCast();
    void PlayFailureCast();
    void PlayHookWait();
    void PlayFailureBattle();

    // --- menus ----------------------------------------------------------------------
    void PlayRodSelectMode();
    void PlayBaitSelectMode();
    void PlayCoolerBoxFull();
    void PlayGoToLobbyQuestion();
    void PlayGoToLobbyCancel();
    void PlayGoToLobbyAccept(Callback onFinished);

    // --- competition and ceremony -------------------------------------------------------
    /// Speech 10062 with the event's start message and its voice put into its start-message lines.
    void PlayCompetitionStart(int eventId, Callback onFinished);
    void PlayRemainTimeHalf();
    void PlayRemainTimeSixty();
    void PlayRemainTimeTen();
    /// The count-down speech of 1 to 9 seconds left; any other number only calls back.
    void PlayCount(int number, Callback onFinished);
    void PlayTimeUp(Callback onFinished);
    /// Speech 10063 with the ranked players' names and voices put into its ranker lines.
    void PlayAwardingCeremony(Callback onFinished);
    void PlayCompetitionRewardGain();
    void PlayCeremonyFinish(Callback onFinished);

    // --- remarks on any player's fish (every client) --------------------------------------
    /// A fight begins; unknownToPlayer: the species is new to that player (FishingPlayer::IsUnknownFish).
    void FishHit(const FishingNavigatorPlayer& player, const FishInfo& targetFish, bool unknownToPlayer);
    /// A fish is landed.
    void FishHooked(const FishingNavigatorPlayer& player, const FishInfo& targetFish);
    /// The speeches a fight-start or landing remark draws from (for the fish and the player's knowledge of it).
    static std::vector<int> FishHitCandidates(const FishInfo& targetFish, bool unknownToPlayer);
    static std::vector<int> FishHookedCandidates(const FishInfo& targetFish);

    // --- names and voices -----------------------------------------------------------------
    /// Every PlayerName line gets the player's name and the voice of the player's seat.
    void ReplaceAction(const std::vector<std::shared_ptr<NavigatorSpeechAction>>& actionList,
                       const FishingNavigatorPlayer& player);
    /// The display name of the player ranked rank, or "" when there is none.
    std::string GetRankerName(int rank) const;
    /// A voice clip by name; none for "" and "0"; a missing one is reported once.
    std::shared_ptr<Platform::AudioClip> FindAudioClip(const std::string& clipName);

    // --- the character ------------------------------------------------------------------
    void PointingAt(Engine::Transform* target) { aimTarget = target; }
    void LookAtCamera();
    void LookAt(Engine::Transform* target);
    void StopLookAt();
    void LockLookAt(bool locked);
    void SetNavigatorPosition(const Engine::Vector3& position);
    void SetNavigatorPosition(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    /// The guide's root out of its parent, unrotated, at the stage's navigator anchor.
    void ResetNavigator();

private:
    /// The guide's root: the parent of the manager's object, or that object when it has none.
    Engine::Transform& GuideRoot() const;
    bool IsTutorial() const { return match.isTutorial && match.isTutorial(); }
    /// The seat's name voice into an action.
    void ReplaceSeatVoice(NavigatorSpeechAction& action, int seatIndex);

    std::unordered_set<std::string> reportedMissingClips;
};

} // namespace ZUNT::VR::Morv
