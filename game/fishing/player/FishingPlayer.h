#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/room/NetworkedObject.h"
#include "game/foundation/records/FishingCompetitionData.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/rooms/RoomValue.h"

namespace Engine {
class Transform;
class World;
} // namespace Engine

namespace ZUNT::VR {
class EffectContainer;
class SoundEventContainer;
}

namespace ZUNT::VR::Morv {

class FishingPlayerStateMachine;
class FishingPlayerHead;
class FishingPlayerRodHand;
class FishingPlayerEmptyHand;
class FishingLine;
class FishingPlayer;
class FishingFish;
class FishingRod;
class FishingHookRig;
class FishingDrone;

/// One of the six networked parts a player's client creates for its player,
/// each from its template under "Prefabs/Player/" with its creation data. On
/// every client the part finds its player (by owner) and registers with it;
/// a part that arrives before its player keeps looking each frame. The head,
/// hands, rod, hook rig and drone are subclasses of this.
class FishingPlayerPart : public NetworkedObject {
public:
    /// In the order the parts are created.
    enum class Kind : int { Head = 0, RodHand = 1, EmptyHand = 2, Rod = 3, HookRig = 4, Drone = 5 };
    static constexpr int KIND_COUNT = 6;

    // --- template data ----------------------------------------------------------
    Kind kind = Kind::Head;

    // --- read from the creation data ---------------------------------------------
    /// Head: the owner's avatar record as a peer sent it; whatever that held, a wearable avatar.
    AvatarSettingsData avatarSettings;
    /// Rod and hook rig: the owner's active rod; hook rig: its active bait. 0 when not given.
    int rodId = 0;
    int baitId = 0;

    /// The player this part registered with; null until then.
    FishingPlayer* Player() const { return player.Get(); }

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

    static const char* ToString(Kind kind);

protected:
    /// Subclasses that tick call this first: a part without its player keeps looking for it.
    void Tick() override;

private:
    /// Reads the creation data this kind carries; a malformed one is reported and left at the defaults.
    void ReadCreationData(const Platform::RoomValue& data);
    bool TryAttach();

    Engine::Ref<FishingPlayer> player;
    bool instantiated = false;
};

/// The networked object of one player of a match. Every client holds a copy of
/// every player; the owner's copy tells the others what the player does through
/// "RPC_FishingEvent", and every copy replays it in its own state machine, so
/// all clients show the same player.
class FishingPlayer : public NetworkedObject {
public:
    /// The commands of "RPC_FishingEvent", element 0 of its parameter array.
    enum class Command : std::int32_t {
        Cast = 0,
        CastSuccess = 1,
        CastFailed = 2,
        CastCancel = 3,
        Hit = 4,
        HitCancel = 5,
        HookRequestSuccess = 6,
        HookRequestFailed = 7,
        BattleFailed = 8,
        BattleSuccess = 9,
        StashFish = 10,
        PrepareAwardingCeremony = 11,
        EnterAwardingCeremony = 12,
        FireCeremonyObject = 13,
        ChangeRod = 14,
        ChangeBait = 15,
        UpdatePosition = 16,
        UpdateHookRigPosition = 17,
    };
    static constexpr int COMMAND_COUNT = 18;
    static const char* ToString(Command command);

    static constexpr std::string_view RPC_FISHING_EVENT = "RPC_FishingEvent";
    static constexpr int COMPETITION_COOLER_BOX_CAPACITY = 999;
    /// Seconds the drone takes to follow its player to a new place.
    static constexpr float DRONE_FOLLOW_SECS = 1.0f;

    FishingPlayer();
    ~FishingPlayer() override;

    // --- read accessors --------------------------------------------------------------------
    /// The owner's actor id.
    int Id() const { return OwnerId(); }
    /// The seat, 0 for the first.
    int Index() const { return playerIndex; }
    bool IsReady() const { return ready; }
    /// Null until that part has registered (or when it is not of that class).
    FishingPlayerHead* Head() const { return head.Get(); }
    FishingPlayerRodHand* RodHand() const { return rodHand.Get(); }
    FishingPlayerEmptyHand* EmptyHand() const { return emptyHand.Get(); }
    FishingRod* Rod() const { return rod.Get(); }
    FishingHookRig* HookRig() const { return hookRig.Get(); }
    FishingDrone* Drone() const { return drone.Get(); }
    /// The main line drawn from the rod tip (a component of the player's object); null without one.
    FishingLine* Line() const;
    /// The line, for a step that cannot go without it: a missing line is reported as an error.
    FishingLine* RequireLine(std::string_view step) const;
    /// The head's transform, which the score board follows; null without a head.
    Engine::Transform* HeadTransform() const;
    /// The fish landed in this match, shared so that the lobby can keep it after the match.
    const std::shared_ptr<std::vector<FishInfo>>& CaughtFishInfoList() const { return caughtFishInfoList; }
    /// Made when the player becomes ready; null before.
    const std::shared_ptr<FishingCompetitionData>& CompetitionData() const { return competitionData; }
    FishingPlayerStateMachine& StateMachine() const { return *stateMachine; }
    /// The tackle the player's commands last chose (0 until one did).
    int ActiveRodId() const { return activeRodId; }
    int ActiveBaitId() const { return activeBaitId; }

    // --- parts, each registering when the service makes its copy here ------------------------
    FishingPlayerPart* GetPart(FishingPlayerPart::Kind kind) const { return parts[static_cast<size_t>(kind)].Get(); }
    /// Parts register in any order; a second part of the same kind replaces the first, with a warning.
    /// The head starts building its avatar.
    void SetHead(FishingPlayerHead& part);
    /// The hands are tinted from the head's avatar once it is built (WaitToTintHandRoutine).
    void SetEmptyHand(FishingPlayerEmptyHand& part);
    /// The rod hand holds the rod, whichever of the two came first.
    void SetRodHand(FishingPlayerRodHand& part);
    void SetRod(FishingRod& part);
    void SetHookRig(FishingHookRig& part);
    void SetDrone(FishingDrone& part);
    /// A part made here registers under the setter of its kind; one of another class is refused with an error.
    void AttachPart(FishingPlayerPart& part);
    /// Every part is present and dressed: the head's avatar built, the hands tinted.
    bool HasAllParts() const;

    // --- commands ----------------------------------------------------------------------------
    /// Sends [command, arguments...] to every client; this copy handles it inside the call.
    void SendFishingEvent(Command command, const Platform::RoomValue& arguments = Platform::RoomValue::array());
    void SendFishingEventOnlyMaster(Command command, const Platform::RoomValue& arguments = Platform::RoomValue::array());
    /// A received call, already checked against the commands' argument kinds: dropped
    /// with one warning unless it came from the client that sends that command.
    void RPC_FishingEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info);
    /// Hands the whole list (the command at 0) to the current state.
    virtual void OnFishingEventReceived(Command command, const Platform::RoomValue& parameters);
    /// The kinds of each command's arguments.
    static Platform::RpcSignature FishingEventSignature();
    /// Element 1 as an int / a vector; none when missing or of another kind.
    static std::optional<int> IntArgument(const Platform::RoomValue& parameters);
    static std::optional<Engine::Vector3> VectorArgument(const Platform::RoomValue& parameters);

    // --- state requests and queries ------------------------------------------------------------
    void ChangeIdleState();
    bool IsWaitHitState() const;
    bool IsAwardingCeremonyState() const;
    bool IsPrepareAwardingCeremonyState() const;

    // --- score -------------------------------------------------------------------------------
    void UpdateScore(const FishInfo& fish, float time);
    void SetScore(int score, float time);
    void SetRank(int rank);
    int GetScore() const;
    float GetScoreLastUpdateTime() const;
    int GetRank() const;
    int GetPointScore() const;
    float GetLengthScore() const;
    bool IsPointScore() const;
    int GetRewordModelCount() const;

    // --- catch -------------------------------------------------------------------------------
    /// The fish this player is fighting or has just landed; null otherwise.
    FishingFish* TargetFish() const;
    void SetTargetFish(FishingFish* fish);
    void AddCatchedFishInfo(FishInfo info);
    int GetCoolerBoxCapacity() const;
    bool IsCoolerBoxFull() const;
    bool IsUnknownFish(int fishId) const;
    int GetRecordedFishGradePoint(int fishId);
    void PlayFishBoxFishGetEffect();

    // --- tackle and place ----------------------------------------------------------------------
    void ChangeRod(int rodId);
    void ChangeBait(int baitId);
    void UpdatePosition(const Engine::Vector3& position);
    void UpdatePositionOnlyPlayer(const Engine::Vector3& position);

    /// The seat's player name, by which the guide and the ranking board call the player.
    virtual std::string GetEventName() const;

    /// Owner's copy only: the head's turn and free-teleport sounds.
    void PlayTeleportSpinSE();
    void PlayTeleportFreeSE();
    static constexpr std::string_view SOUND_BATTLE_WIN_BIG = "BattleWinBig";
    static constexpr std::string_view SOUND_BATTLE_WIN_MEDIUM = "BattleWinMedium";
    static constexpr std::string_view SOUND_BATTLE_WIN_SMALL = "BattleWinSmall";
    /// Owner's copy only: the jingle of a landed fish, by its size ("BattleWinBig", "BattleWinMedium", "BattleWinSmall").
    void PlayBattlwWinLargeSE();
    void PlayBattlwWinMiddleSE();
    void PlayBattlwWinSmallSE();
    /// The player's own sound events (the win jingles), built with its template.
    Engine::Ref<SoundEventContainer> soundEventContainer;

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

    /// The player's template, its head's and its hands' under "Prefabs/Player/" (the tackle and the drone register their own).
    static void RegisterTemplates(Engine::World& world);

protected:
    void OnCreate() override;
    void Tick() override;
    void OnTeardown() override;
    /// Every part is there: score board, seat boxes, hands, competition record, first state.
    virtual void Ready();

private:
    /// Who may send the command, as this copy sees the room; the reason when not the sender.
    std::optional<std::string> RejectSender(Command command, const Platform::RoomValue& parameters,
                                            const Platform::RoomMessageInfo& info) const;

    /// Posts one of the player's own sound events, on the owner's copy only.
    void PostSound(std::string_view name);
    /// The path every setter shares: the part takes its kind's slot.
    void TakePart(FishingPlayerPart& part);
    /// Waits for the head's avatar (and the rod hand), then tints both hands with its cover colours.
    Engine::Routine WaitToTintHandRoutine();
    /// The rod hand holds the rod once both are here.
    void HoldRod();

    std::unique_ptr<FishingPlayerStateMachine> stateMachine;
    std::array<Engine::Ref<FishingPlayerPart>, FishingPlayerPart::KIND_COUNT> parts;
    Engine::Ref<FishingPlayerHead> head;
    Engine::Ref<FishingPlayerRodHand> rodHand;
    Engine::Ref<FishingPlayerEmptyHand> emptyHand;
    Engine::Ref<FishingRod> rod;
    Engine::Ref<FishingHookRig> hookRig;
    Engine::Ref<FishingDrone> drone;
    Engine::RoutineHandle tintRoutine;
    bool ready = false;
    Engine::Ref<EffectContainer> fishBoxEffectContainer;
    int playerIndex = 0;
    std::shared_ptr<std::vector<FishInfo>> caughtFishInfoList = std::make_shared<std::vector<FishInfo>>();
    std::shared_ptr<FishingCompetitionData> competitionData;
    std::map<int, int> cachedRecordedFishGradePointHash;
    int activeRodId = 0;
    int activeBaitId = 0;
    Engine::Ref<FishingFish> targetFish;
};

/// The copy of a player with that owner on this client; null when it has not come yet.
FishingPlayer* FindFishingPlayer(Engine::World& world, int ownerId);

} // namespace ZUNT::VR::Morv
