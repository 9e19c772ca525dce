#pragma once

#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/fishing/match/FishingManagerNetwork.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/room/MatchingEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/rooms/RoomValue.h"

namespace Engine {
class Transform;
}

namespace ZUNT::VR::Morv {

struct MasterEventArea;

class FishingFish;
class FishingPlayer;

/// Runs one match of the fishing scene for the one to six players of a room.
/// On every client it creates the local player and its parts, waits for the
/// players of every room member to exist and be ready, lets the master client
/// stock the stage with fish, seats and ranks the players and starts play in
/// the event's mode; at the end it hands the local player's catch to the lobby
/// and leaves. It keeps the match's players (by owner id) and fish, and tops
/// the fish up as they go, on the master client.
///
/// Modes, by the event: the tutorial (tutorialId 1) ends in its last step, a
/// competition (type Competition) when its clock runs out, a free match when
/// the player leaves.
class FishingManager : public SingletonComponent<FishingManager> {
public:
    enum class FishingState : int {
        Tutorial = 0,  ///< also the value before play starts
        FishingStartCountDown = 1,
        Fishing = 2,
        FishingEndCountDown = 3,
        Ceremony = 4,
        End = 5,
    };
    static const char* ToString(FishingState state);

    static constexpr std::string_view TEMPLATE_PATH_PLAYER_ROOT = "Prefabs/Player/";
    static constexpr std::string_view TEMPLATE_PATH_GAME_ROOT = "Prefabs/Fish/";
    /// The part templates, in creation order ({0} is the player folder).
    static constexpr std::string_view PLAYER_TEMPLATE = "{0}FishingPlayer";
    static constexpr std::string_view HEAD_TEMPLATE = "{0}PlayerHead";
    static constexpr std::string_view ROD_LEFT_HAND_TEMPLATE = "{0}PlayerRodLeftHand";
    static constexpr std::string_view ROD_RIGHT_HAND_TEMPLATE = "{0}PlayerRodRightHand";
    static constexpr std::string_view EMPTY_LEFT_HAND_TEMPLATE = "{0}PlayerEmptyLeftHand";
    static constexpr std::string_view EMPTY_RIGHT_HAND_TEMPLATE = "{0}PlayerEmptyRightHand";
    static constexpr std::string_view ROD_TEMPLATE = "{0}PlayerRod";
    static constexpr std::string_view HOOK_RIG_TEMPLATE = "{0}HookRig";
    static constexpr std::string_view DRONE_TEMPLATE = "{0}PlayerDrone";
    static constexpr std::string_view FISH_TEMPLATE = "{0}Fish";

    /// Players by owner id, ascending.
    struct PlayerIdComparer {
        bool operator()(const FishingPlayer* a, const FishingPlayer* b) const;
    };
    /// The ranking: higher score, then the later score time, then the higher seat first.
    struct PlayerScoreComparer {
        bool operator()(const FishingPlayer* a, const FishingPlayer* b) const;
    };
    static inline const PlayerIdComparer PLAYER_ID_COMPARER{};
    static inline const PlayerScoreComparer PLAYER_SCORE_COMPARER{};

    // --- scene data -----------------------------------------------------------------
    /// The scene's networked match object.
    Engine::Ref<FishingManagerNetwork> network;

    /// The fishing scene's manager; null outside the fishing scene (never makes one).
    static FishingManager* Find();

    // --- the match ------------------------------------------------------------------
    /// The start-up; the fishing scene's opening pass runs it to its end.
    Engine::Routine Initialize();
    FishingState State() const { return state; }
    /// Logs the change and zeroes the event's elapsed time, also when the state stays.
    void ChangeState(FishingState next);
    /// The event being played (the fishing resource loader's); null without one.
    std::shared_ptr<const MasterEvent> Event() const;
    bool IsTutorial() const;
    bool IsCompetition() const;
    /// A competition whose clock has run out: its end count-down, ceremony or end.
    bool HasCompetitionFinished() const {
        return state == FishingState::FishingEndCountDown || state == FishingState::Ceremony || state == FishingState::End;
    }
    bool IsStartTimeCount() const { return startedTimeCount; }
    void StartTimeCount() { startedTimeCount = true; }
    float EventElapsedTime() const { return eventElapsedTime; }
    /// The event's time less the elapsed time, never below 0.
    float EventRemainingTime() const;
    /// One step of the competition clock: counts state Fishing and, on the master
    /// client, sends the timer cues and the end of the match.
    void UpdateTimeCount();
    bool IsShowRankingBoard() const { return isShowRankingBoard; }
    void StartNavigation();
    void StartFishing();
    /// Hands the local player's catch (and a competition's record) to the lobby and leaves the match.
    void Finish();
    /// The room was lost: hands over what the mode allows and leaves the match.
    void FinishOnError();

    // --- the end of a competition ----------------------------------------------------
    /// The master's end count-down: the local player prepares for the ceremony, the board goes, time-up speech.
    void PlayFishingEndCountDown();
    /// The time-up speech is over: waits for every player to prepare; the master then gives the go.
    void PrepareCeremony();
    /// Master client only: the ceremony's go (ReadyAwardingCeremony) to every client.
    void OnReadyCeremonyEventSend();
    /// The go arrived: the match enters its ceremony, the board is refilled and the ceremony runs.
    void StartCeremony();
    /// The ceremony is over: the match ends and hands its results to the lobby.
    void OnFinishedCeremony();

    // --- the room -------------------------------------------------------------------
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters);
    /// A match command of the master client (FishingManagerNetwork); parameters hold the command at 0.
    void OnEventReceived(FishingManagerNetwork::Command command, const Platform::RoomValue& parameters);

    // --- players --------------------------------------------------------------------
    FishingPlayer* Self() const { return self.Get(); }
    /// The seat (the owner's "FishingIndex"; 0 when absent).
    int GetPlayerIndex(int ownerId) const;
    FishingPlayer* GetPlayer(int ownerId) const;
    bool ExistsPlayer(int ownerId) const { return GetPlayer(ownerId) != nullptr; }
    FishingPlayer* GetPlayerByIndex(int seat) const;
    /// Every live player of the match, by owner id.
    std::vector<FishingPlayer*> GetPlayerList() const;
    int GetPlayerCount() const { return static_cast<int>(GetPlayerList().size()); }
    /// Another client's player arrived here.
    void AddOtherPlayer(FishingPlayer& player);
    /// A member left: drops its player, and any entry whose object is gone.
    void RemovePlayer(int ownerId);
    /// A player's object is going away: it leaves the list at once.
    void ForgetPlayer(const FishingPlayer& player);
    /// Where the local player's seat stands the player; null before there is a local player.
    Engine::Transform* GetSelfPositionAnchor();
    Engine::Transform* GetPlayerPositionAnchor(int seat) const;
    Engine::Transform* GetPlayerBoxItemTransform(int ownerId) const;
    Engine::Transform* GetPlayerAwardTransform(int rank) const;
    void CreatePlayer();
    void CreatePlayerParts();

    // --- fish -----------------------------------------------------------------------
    void CreateFishes();
    /// Master client only: one fish of the area's group; null when the group has no fish or not master.
    FishingFish* CreateFish(int eventAreaId, const std::string& areaName, int fishAreaGroupId);
    void AddFish(FishingFish& fish);
    FishingFish* GetFish(int viewId) const;
    std::vector<FishingFish*> GetFishList() const;
    /// Some live fish has that player as its target (asked by every fish every frame: no list is built).
    bool AnyFishTargets(int playerId) const;
    /// The fish that may go for a bait now: not fighting and not held in a wait.
    std::vector<FishingFish*> GetTargetableFishList() const;
    void RemoveFish(FishingFish& fish);
    /// Master client only: at most one new fish per area below its active count and within its total.
    void CheckFishExistance();
    /// Master client only: destroys every fish for all clients (the match is being left).
    void RemoveAllFishes();
    /// Fish created so far and alive now, by event area, in the event's area order.
    int TotalFishCount(int eventAreaId) const;
    int ActiveFishCount(int eventAreaId) const;
    const std::vector<std::shared_ptr<MasterEventArea>>& EventAreaList() const { return eventAreaList; }

    // --- ranking --------------------------------------------------------------------
    /// Master client only: ranks every player and sends the ranking to all.
    void SyncRankingAndScore();
    /// Applies an UpdateRanking's arrays: ids, ranks, scores, score times.
    void UpdateRankingAndScore(const Platform::RoomValue& ownerIds, const Platform::RoomValue& ranks,
                               const Platform::RoomValue& scores, const Platform::RoomValue& times);
    FishingPlayer* GetRankerPlayer(int rank) const;
    /// Every column of the ranking board hidden, then one filled per player by its rank.
    void UpdateRankingBoard();

protected:
    void Tick() override;
    void OnTeardown() override;

private:
    /// Counts per event area, kept in the order the areas were added.
    class AreaCounts {
    public:
        void Reset(const std::vector<std::shared_ptr<MasterEventArea>>& areas);
        int Get(int id) const;
        void Add(int id, int delta);
        const std::vector<std::pair<int, int>>& Entries() const { return entries; }

    private:
        std::vector<std::pair<int, int>> entries;
    };

    bool IsMaster() const;
    /// Drops entries whose object is gone or going; true when any was dropped.
    bool PrunePlayers();
    bool AllPlayersReady();
    void SortPlayers();
    void GiveNavigatorItsMatch();

    Engine::Ref<FishingPlayer> self;
    std::vector<Engine::Ref<FishingPlayer>> playerList;
    std::vector<Engine::Ref<FishingFish>> fishList;
    std::vector<std::shared_ptr<MasterEventArea>> eventAreaList;
    AreaCounts totalFishCount;
    AreaCounts activeFishCount;
    bool startedTimeCount = false;
    float eventElapsedTime = 0.0f;
    bool isShowRankingBoard = false;
    FishingState state = FishingState::Tutorial;
    bool registeredWithMatching = false;
    /// The result has been handed to the lobby; the room's going away after it is no error.
    bool handedOver = false;
    /// Players the master's ranking has reached on this client: their start-up seat rank no longer applies.
    std::set<int> rankedByMaster;
};

} // namespace ZUNT::VR::Morv
