#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/fishing/FishInfo.h"
#include "game/foundation/room/NetworkedObject.h"
#include "game/guidance/FishingCompetitionData.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomValue.h"

namespace Engine {
class Transform;
}

namespace ZUNT::VR {
class EffectContainer;
}

namespace ZUNT::VR::Morv {

class FishingPlayerStateMachine;
class FishingPlayerHead;
class FishingPlayerRodHand;
class FishingPlayerEmptyHand;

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

    FishingPlayer();
    ~FishingPlayer() override;

    // --- read accessors --------------------------------------------------------------------
    /// The owner's actor id.
    int Id() const { return OwnerId(); }
    /// The seat, 0 for the first.
    int Index() const { return playerIndex; }
    bool IsReady() const { return ready; }
    FishingPlayerHead* Head() const { return head.Get(); }
    FishingPlayerRodHand* RodHand() const { return rodHand.Get(); }
    FishingPlayerEmptyHand* EmptyHand() const { return emptyHand.Get(); }
    NetworkedObject* Rod() const { return rod.Get(); }
    NetworkedObject* HookRig() const { return hookRig.Get(); }
    NetworkedObject* Drone() const { return drone.Get(); }
    const std::vector<FishInfo>& CaughtFishInfoList() const { return caughtFishInfoList; }
    /// Made when the player becomes ready; null before.
    FishingCompetitionData* CompetitionData() const { return competitionData.get(); }
    FishingPlayerStateMachine& StateMachine() const { return *stateMachine; }
    /// The tackle the player's commands last chose (0 until one did).
    int ActiveRodId() const { return activeRodId; }
    int ActiveBaitId() const { return activeBaitId; }

    // --- parts, each registering when the service makes its copy here ------------------------
    void SetHead(FishingPlayerHead& part);
    void SetRodHand(FishingPlayerRodHand& part);
    void SetEmptyHand(FishingPlayerEmptyHand& part);
    void SetRod(NetworkedObject& part);
    void SetHookRig(NetworkedObject& part);
    void SetDrone(NetworkedObject& part);
    /// Every part is present and dressed: the hands tinted, the head's avatar built.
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

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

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

    std::unique_ptr<FishingPlayerStateMachine> stateMachine;
    Engine::Ref<NetworkedObject> rod;
    Engine::Ref<NetworkedObject> hookRig;
    Engine::Ref<FishingPlayerEmptyHand> emptyHand;
    Engine::Ref<FishingPlayerRodHand> rodHand;
    Engine::Ref<FishingPlayerHead> head;
    Engine::Ref<NetworkedObject> drone;
    bool ready = false;
    Engine::Ref<EffectContainer> fishBoxEffectContainer;
    int playerIndex = 0;
    std::vector<FishInfo> caughtFishInfoList;
    std::unique_ptr<FishingCompetitionData> competitionData;
    std::map<int, int> cachedRecordedFishGradePointHash;
    int activeRodId = 0;
    int activeBaitId = 0;
};

} // namespace ZUNT::VR::Morv
