#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/avatar/AvatarSettingsData.h"
#include "game/fishing/FishInfo.h"
#include "game/fishing/FishingPlayerStateMachine.h"
#include "game/foundation/room/NetworkedObject.h"
#include "game/guidance/FishingCompetitionData.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Transform;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class FishingPlayer;

/// One of the six networked parts a player's client creates for its player,
/// each from its template under "Prefabs/Player/" with its creation data. On
/// every client the part finds its player (by owner) and registers with it;
/// a part that arrives before its player keeps looking each frame.
class FishingPlayerPart : public NetworkedObject {
public:
    /// In the order the parts are created.
    enum class Kind : int { Head = 0, RodHand = 1, EmptyHand = 2, Rod = 3, HookRig = 4, Drone = 5 };
    static constexpr int KIND_COUNT = 6;

    // --- template data ----------------------------------------------------------
    Kind kind = Kind::Head;

    // --- read from the creation data ---------------------------------------------
    /// Head: the owner's saved avatar record.
    std::optional<AvatarSettingsData> avatarSettings;
    /// Rod and hook rig: the owner's active rod; hook rig: its active bait. 0 when not given.
    int rodId = 0;
    int baitId = 0;

    /// The player this part registered with; null until then.
    FishingPlayer* Player() const { return player.Get(); }

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

    static const char* ToString(Kind kind);

protected:
    void Tick() override;

private:
    /// Reads the creation data this kind carries; a malformed one is reported and left at the defaults.
    void ReadCreationData(const Platform::RoomValue& data);
    bool TryAttach();

    Engine::Ref<FishingPlayer> player;
    bool instantiated = false;
};

/// The networked object of one player of a match. Every client holds a copy of
/// every player; the owner's copy is created by the match manager, the others
/// by the room service, and each registers with the match. A copy becomes
/// ready once its six parts have registered; it then gets its score board and
/// competition record and enters its first state.
class FishingPlayer : public NetworkedObject {
public:
    static constexpr int COMPETITION_COOLER_BOX_CAPACITY = 999;

    /// The owner's actor id.
    int Id() const { return OwnerId(); }
    /// The seat, 0 to 5.
    int Index() const { return playerIndex; }
    bool IsReady() const { return ready; }

    FishingPlayerPart* GetPart(FishingPlayerPart::Kind kind) const { return parts[static_cast<size_t>(kind)].Get(); }
    FishingPlayerPart* Head() const { return GetPart(FishingPlayerPart::Kind::Head); }
    /// The head's transform, which the score board follows; null without a head.
    Engine::Transform* HeadTransform() const;
    /// Every part has registered.
    bool HasAllParts() const;
    /// A part registers; a second part of the same kind replaces the first, with a warning.
    void SetPart(FishingPlayerPart& part);

    /// The fish landed in this match, shared so that the lobby can keep it after the match.
    const std::shared_ptr<std::vector<FishInfo>>& CaughtFishInfoList() const { return caughtFishInfoList; }
    /// Made when the player becomes ready; null before.
    const std::shared_ptr<FishingCompetitionData>& CompetitionData() const { return competitionData; }

    // --- score and rank (the start of the match, the ranking) ---------------------------
    void SetScore(int score, float time);
    void SetRank(int rank);
    int GetScore() const;
    float GetScoreLastUpdateTime() const;
    int GetRank() const;

    // --- states -------------------------------------------------------------------------
    FishingPlayerStateMachine& StateMachine() { return stateMachine; }
    const FishingPlayerStateMachine& StateMachine() const { return stateMachine; }
    void ChangeIdleState() { stateMachine.ChangeState(FishingPlayerStateMachine::State::Idle); }
    bool IsWaitHitState() const { return stateMachine.IsWaitHitState(); }
    bool IsAwardingCeremonyState() const { return stateMachine.IsAwardingCeremonyState(); }
    bool IsPrepareAwardingCeremonyState() const { return stateMachine.IsPrepareAwardingCeremonyState(); }

    /// The seat's player name (the guide's speeches and the ranking board call players by it).
    std::string GetEventName() const;

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

    /// The player's template and its parts' under "Prefabs/Player/".
    static void RegisterTemplates(Engine::World& world);

protected:
    void Tick() override;
    void OnTeardown() override;
    /// Every part is there: the score board, the competition record, the first state.
    virtual void Ready();

private:
    FishingPlayerStateMachine stateMachine;
    std::array<Engine::Ref<FishingPlayerPart>, FishingPlayerPart::KIND_COUNT> parts;
    bool ready = false;
    int playerIndex = 0;
    std::shared_ptr<std::vector<FishInfo>> caughtFishInfoList = std::make_shared<std::vector<FishInfo>>();
    std::shared_ptr<FishingCompetitionData> competitionData;
};

} // namespace ZUNT::VR::Morv
