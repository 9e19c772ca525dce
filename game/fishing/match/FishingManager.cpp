/*
 * Runs one match on each client, from start-up to the hand-over to the lobby. Initialize waits for
 * the players, stocks the fish, sets seats and scores and starts play; Tick then advances the
 * clock. The room's master decides on cues, rankings, new fish and the ceremony's start and sends
 * the match events; OnEventReceived applies them. A competition ends in a chain of callbacks:
 * time-up, ceremony preparation, the master's go, the ceremony, Finish. The state variable guards
 * that chain against repeats, and ChangeState also restarts the elapsed time.
 */
#include "game/fishing/match/FishingManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/Debug.h"
#include "game/fishing/match/FishingCompetitionClock.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/fishing/match/FishingScene.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/foundation/masterdata/MasterFishSizeTableCollection.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/guidance/ceremony/FishingCeremonyManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "game/lobby/LobbyManager.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"
#include "platform/vr/VrService.h"

namespace ZUNT::VR::Morv {

namespace {

using Cmd = FishingManagerNetwork::Command;

// A format that cannot be filled in is used as it stands, so the caller still has a path to try
// and to log.
std::string TemplatePath(std::string_view format, std::string_view root) {
    return Engine::TryFormat(format, root).value_or(std::string(format));
}

// A player whose destruction has been requested can still be reachable through its Ref, but it no
// longer counts as in the match.
bool Alive(const Engine::Ref<FishingPlayer>& player) { return player && !player->IsDestroyRequested(); }

} // namespace

// The switch has no default; a value outside the enum falls through to "Unknown".
const char* FishingManager::ToString(FishingState s) {
    switch (s) {
    case FishingState::Tutorial: return "Tutorial";
    case FishingState::FishingStartCountDown: return "FishingStartCountDown";
    case FishingState::Fishing: return "Fishing";
    case FishingState::FishingEndCountDown: return "FishingEndCountDown";
    case FishingState::Ceremony: return "Ceremony";
    case FishingState::End: return "End";
    }
    return "Unknown";
}

// Ascending room id. Both pointers are dereferenced unchecked, so dead entries must be pruned
// before a sort.
bool FishingManager::PlayerIdComparer::operator()(const FishingPlayer* a, const FishingPlayer* b) const {
    return a->Id() < b->Id();
}

// True when a ranks above b: the higher score first, then the later time, then the higher seat.
// Players in different seats therefore never tie, and the order does not depend on the list's.
bool FishingManager::PlayerScoreComparer::operator()(const FishingPlayer* a, const FishingPlayer* b) const {
    if (a->GetScore() != b->GetScore()) return a->GetScore() > b->GetScore();
    // Who reached the score later ranks higher.
    if (a->GetScoreLastUpdateTime() != b->GetScoreLastUpdateTime())
        return a->GetScoreLastUpdateTime() > b->GetScoreLastUpdateTime();
    return a->Index() > b->Index();
}

// --- area counts --------------------------------------------------------------------------------

void FishingManager::AreaCounts::Reset(const std::vector<std::shared_ptr<MasterEventArea>>& areas) {
    // Starts each distinct area at 0. Null areas and repeated ids are passed over, so one id has
    // one entry, which Get and Add rely on when they stop at the first match.
    entries.clear();
    for (const auto& area : areas)
        if (area && std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == area->id; }))
            entries.emplace_back(area->id, 0);
}

int FishingManager::AreaCounts::Get(int id) const {
    for (const auto& [key, count] : entries)
        if (key == id) return count;
    // An unknown id reads as 0, the same as an area without fish.
    return 0;
}

void FishingManager::AreaCounts::Add(int id, int delta) {
    for (auto& [key, count] : entries)
        if (key == id) {
            count += delta;
            return;
        }
    // An id that Reset did not list gets its own entry, starting at delta.
    entries.emplace_back(id, delta);
}

int FishingManager::TotalFishCount(int eventAreaId) const { return totalFishCount.Get(eventAreaId); }
int FishingManager::ActiveFishCount(int eventAreaId) const { return activeFishCount.Get(eventAreaId); }

// --- the match ----------------------------------------------------------------------------------

FishingManager* FishingManager::Find() {
    // Instance() is asked only once a manager is known to exist, so callers outside a match get
    // null.
    if (HasInstance()) return Instance();
    Engine::World* world = Engine::World::Current();
    return world && world->FindObjectOfType<FishingManager>(true) ? Instance() : nullptr;
}

// Null while no resource loader exists or its event is not set, so callers have to check it.
// IsTutorial and IsCompetition then both answer false.
std::shared_ptr<const MasterEvent> FishingManager::Event() const {
    return FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance()->masterEvent : nullptr;
}

bool FishingManager::IsTutorial() const {
    auto event = Event();
    return event && event->tutorialId == 1;
}

bool FishingManager::IsCompetition() const {
    auto event = Event();
    return event && event->type == EventType::Competition;
}

// Asked of the room on each call and not stored, because another member can become master during
// the match.
bool FishingManager::IsMaster() const { return MatchingManager::Instance()->IsMaster(); }

void FishingManager::ChangeState(FishingState next) {
    DEBUG_LOG_INFO("change state {0} => {1}", ToString(state), ToString(next));
    state = next;
    // The elapsed time belongs to the state, so a competition's clock starts from 0 on entering
    // Fishing, however long the start took.
    eventElapsedTime = 0.0f;
}

void FishingManager::GiveNavigatorItsMatch() {
    FishingNavigatorManager* navigator = FishingNavigatorManager::Instance();
    // The guide's callbacks hold a Ref, not a bare pointer: once this manager is gone they answer
    // null, false or no player instead of reaching into a dead object.
    const Engine::Ref<FishingManager> me(this);
    navigator->match.selfHead = [me]() -> Engine::Transform* {
        FishingPlayer* player = me ? me->Self() : nullptr;
        return player ? player->HeadTransform() : nullptr;
    };
    navigator->match.isTutorial = [me] { return me && me->IsTutorial(); };
    navigator->match.rankerPlayer = [me](int rank) -> std::optional<FishingNavigatorPlayer> {
        FishingPlayer* player = me ? me->GetRankerPlayer(rank) : nullptr;
        if (!player) return std::nullopt;
        // The head is a plain pointer into the player's objects, so the answer is meant for use at
        // once, not for keeping.
        return FishingNavigatorPlayer{player->Index(), player->GetEventName(), player->HeadTransform()};
    };
    // These last two capture nothing and look up the stage and the loader each time they are
    // called.
    navigator->match.navigatorAnchor = []() -> Engine::Transform* { return FishingEnvironment::Instance()->GetNavigatorAnchor(); };
    navigator->match.audioClip = [](const std::string& clipName) -> std::shared_ptr<Platform::AudioClip> {
        return FishingResourceLoader::Instance()->GetAudioClip(clipName);
    };
}

Engine::Routine FishingManager::Initialize() {
    // 1. The guide, the room's events, the local player; then every member's player.
    GiveNavigatorItsMatch();
    // Comes after the callbacks are handed over, so the guide starts up with them in place.
    FishingNavigatorManager::Instance()->Initialize();
    MatchingManager* matching = MatchingManager::Instance();
    matching->RegisterOnNotifyMatchingEvent({this, &FishingManager::OnNotifyMatchingEvent});
    // Remembers that there is something to unregister, since the manager can be torn down before
    // it gets this far.
    registeredWithMatching = true;
    // Other members' players may already be listed through AddOtherPlayer; only the dead ones are
    // dropped.
    PrunePlayers();
    CreatePlayer();
    // A member who leaves lowers the room's count, so these waits never wait for it.
    while (GetPlayerCount() < matching->GetPlayerCount()) co_await Engine::NextFrame();

    // 2. The local player's parts; then every player ready.
    CreatePlayerParts();
    while (!AllPlayersReady()) co_await Engine::NextFrame();

    // 3. The guide to its place; the master stocks the stage.
    FishingNavigatorManager::Instance()->ResetNavigator();
    // Without an event or an area group the list stays empty, and the stage gets no fish.
    eventAreaList.clear();
    if (auto event = Event())
        if (auto areas = MasterEventAreaCollection::Instance())
            if (const auto* group = areas->GetAreaByGroupId(event->eventAreaGroupId)) eventAreaList = *group;
    // Done on each client, not just the master, and before CreateFishes, whose loop runs against
    // these counts.
    totalFishCount.Reset(eventAreaList);
    activeFishCount.Reset(eventAreaList);
    CreateFishes();
    co_await Engine::NextFrame();

    // 4. Seats, ranks and start scores.
    auto event = Event();
    // In a BigLength match the start score of -1 lies below a score of 0, so a player yet to score
    // ranks under one who has 0.
    const int startScore = event && event->fishingMatchType == FishingMatchType::BigLength ? -1 : 0;
    for (FishingPlayer* player : GetPlayerList()) {
        const int seat = GetPlayerIndex(player->Id());
        // Undoes SetInactivePlayerAnchors for occupied seats; the empty ones are not touched.
        if (Engine::Transform* anchor = FishingEnvironment::Instance()->GetPlayerAnchor(seat)) anchor->Owner().SetActive(true);
        // The master's first ranking can arrive before this client's start-up gets here: it stands.
        if (rankedByMaster.count(player->Id())) continue;
        // A provisional rank from the seat, so seat 0 starts as first. It holds until a ranking
        // from the master replaces it.
        player->SetRank(seat + 1);
        player->SetScore(startScore, 0.0f);
    }

    // 5. The clock; a competition's ranking board and first ranking.
    startedTimeCount = true;
    if (IsCompetition()) {
        FishingUIManager* ui = FishingUIManager::Instance();
        if (const Engine::Transform* anchor = FishingEnvironment::Instance()->GetCompetitionRankingBoardAnchor())
            ui->SetupRankingBoardPosition(*anchor, true);
        ui->ShowRankingBoard();
        isShowRankingBoard = true;
        // The places appear when fishing starts.
        ui->HideRankingInRankingBoard();
        // Returns at once on clients that are not the master.
        SyncRankingAndScore();
    }

    // 6. Play.
    StartNavigation();
}

// Picks one of three starts. Only a competition leaves startedTimeCount on; in the tutorial and in
// free fishing it is switched off, so UpdateTimeCount adds no time and finds no cues.
void FishingManager::StartNavigation() {
    if (IsTutorial()) {
        // The players entered the tutorial's first state when they became ready; it leads from here.
        ChangeState(FishingState::Tutorial);
        startedTimeCount = false;
    } else if (IsCompetition()) {
        // Set before the guide starts talking, so that a callback that came at once would still
        // leave the state at Fishing. Until the callback comes, the clock stands still.
        ChangeState(FishingState::FishingStartCountDown);
        const Engine::Ref<FishingManager> me(this);
        FishingNavigatorManager::Instance()->PlayCompetitionStart(FishingResourceLoader::Statics::Of(GetWorld()).eventId, [me] {
            if (me) me->StartFishing();
        });
    } else {
        ChangeState(FishingState::Fishing);
        StartFishing();
        startedTimeCount = false;
    }
}

// Reached directly in free fishing and through the guide's callback in a competition. The state
// change comes last and zeroes the clock, so the event's full time counts from here.
void FishingManager::StartFishing() {
    for (FishingPlayer* player : GetPlayerList()) player->ChangeIdleState();
    // Brings back the places that Initialize hid on a competition's board.
    FishingUIManager::Instance()->ShowRankingInRankingBoard();
    UpdateRankingBoard();
    ChangeState(FishingState::Fishing);
}

void FishingManager::Finish() {
    // Set first, so that a room exit arriving later makes FinishOnError keep what is stored here.
    handedOver = true;
    auto& statics = LobbyManager::Statics::Of(GetWorld());
    FishingPlayer* player = Self();
    // Without a local player the lobby gets an empty list, not a null one.
    statics.fishingResultData = player ? player->CaughtFishInfoList() : std::make_shared<std::vector<FishInfo>>();
    // Cleared before the competition check, so that a free match does not pass on the result of an
    // earlier competition.
    statics.competitionResultData = nullptr;
    if (IsCompetition() && player) statics.competitionResultData = player->CompetitionData();
    FishingScene::Instance()->MoveLobbyScene();
}

// The way out when the room goes before the match reached End. It sorts out three cases: results
// already handed over, a competition, which must have run to its end to count, and free fishing,
// where the catch so far is kept.
void FishingManager::FinishOnError() {
    // On a finished match's way out the room's leave arrives after the player went with the room: the
    // hand-over already made stands (a fresh empty list would replace the catch, a cleared record the result).
    if (handedOver && !Self()) {
        FishingScene::Instance()->MoveLobbyScene();
        return;
    }
    auto& statics = LobbyManager::Statics::Of(GetWorld());
    if (IsCompetition()) {
        FishingPlayer* player = Self();
        if (HasCompetitionFinished() && player) {
            // The clock has run out: the result stands even when the room goes during the ceremony.
            statics.fishingResultData = player->CaughtFishInfoList();
            statics.competitionResultData = player->CompetitionData();
        } else {
            // Nothing of an interrupted competition reaches the lobby.
            statics.competitionResultData = nullptr;
        }
    } else {
        FishingPlayer* player = Self();
        statics.fishingResultData = player ? player->CaughtFishInfoList() : std::make_shared<std::vector<FishInfo>>();
    }
    FishingScene::Instance()->MoveLobbyScene();
}

// --- the end of a competition ---------------------------------------------------------------------

void FishingManager::PlayFishingEndCountDown() {
    // The end comes once: a repeated or late count-down would send the players back into preparing.
    if (!IsCompetition() || state == FishingState::FishingEndCountDown || state == FishingState::Ceremony ||
        state == FishingState::End) {
        // Repeats are to be expected: while the state is Fishing and the time is up, the master
        // sends the end event on each frame.
        DEBUG_LOG_WARNING("An end count-down in state {0} is ignored", ToString(state));
        return;
    }
    // Each client prepares its own local player; the other players get the same from their own
    // clients.
    if (FishingPlayer* player = Self()) player->SendFishingEvent(FishingPlayer::Command::PrepareAwardingCeremony);
    FishingUIManager::Instance()->HideRankingBoard();
    isShowRankingBoard = false;
    const Engine::Ref<FishingManager> me(this);
    // First link of the closing chain: when the time-up call is over, PrepareCeremony runs on this
    // client.
    FishingNavigatorManager::Instance()->PlayTimeUp([me] {
        if (me) me->PrepareCeremony();
    });
    ChangeState(FishingState::FishingEndCountDown);
}

// Runs on each client. When the ceremony manager reports ready, OnReadyCeremonyEventSend decides
// whether this client is the one to send the go.
void FishingManager::PrepareCeremony() {
    const Engine::Ref<FishingManager> me(this);
    FishingCeremonyManager::Instance()->PrepareCeremony([me] {
        if (me) me->OnReadyCeremonyEventSend();
    });
}

void FishingManager::OnReadyCeremonyEventSend() {
    // Each client gets here after its own preparation, but one go is enough, and it is the
    // master's to give.
    if (!IsMaster()) return;
    // The final ranking goes just ahead of the go, so every client's ceremony and medals follow the master's
    // ranking even when no catch re-sent it (the start-up's first ranking can reach a client before its own
    // start-up sets the seat ranks, which then stand).
    SyncRankingAndScore();
    if (FishingManagerNetwork* net = network.Get())
        net->SendEvent(Cmd::ReadyAwardingCeremony);
    else
        DEBUG_LOG_ERROR("The fishing scene has no match network object; the ceremony's go is not sent");
}

void FishingManager::StartCeremony() {
    // The ceremony runs once: a second go would restart it, or pull a match that has ended back
    // out of End.
    if (state == FishingState::Ceremony || state == FishingState::End) {
        DEBUG_LOG_WARNING("A second ceremony start in state {0} is ignored", ToString(state));
        return;
    }
    ChangeState(FishingState::Ceremony);
    FishingBGMManager::Instance()->ChangeNormal();
    for (FishingPlayer* player : GetPlayerList()) FishingUIManager::Instance()->HidePlayerScoreBoard(player->OwnerId());
    // Redraws the board from the ranking that the master sent just ahead of the go.
    UpdateRankingBoard();
    const Engine::Ref<FishingManager> me(this);
    FishingCeremonyManager::Instance()->StartCeremony([me] {
        if (me) me->OnFinishedCeremony();
    });
}

void FishingManager::OnFinishedCeremony() {
    // End is set before the hand-over. From then on a room exit only leads to the lobby, and
    // RemoveFish destroys and replaces nothing.
    ChangeState(FishingState::End);
    Instance()->Finish();
}

// --- the room -----------------------------------------------------------------------------------

void FishingManager::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    DEBUG_LOG_INFO("OnNotifyMatchingEvent {0}", ZUNT::VR::Morv::ToString(e));
    switch (e) {
    case MatchingEvent::REMOVE_MEMBER:
        // The member who left is the first parameter; a message without one changes nothing.
        if (const Platform::RoomMember* member = MemberAt(parameters, 0)) RemovePlayer(member->actorId);
        break;
    case MatchingEvent::LEAVE_ROOM:
        // At End the results are already stored, so only the scene change remains. In an earlier
        // state FinishOnError settles them first.
        if (state == FishingState::End)
            FishingScene::Instance()->MoveLobbyScene();
        else
            FinishOnError();
        break;
    default: break;
    }
}

// The values the sender passed begin at index 1 of the parameters: the first one given to
// SendEvent is read here as parameters[1].
void FishingManager::OnEventReceived(FishingManagerNetwork::Command command, const Platform::RoomValue& parameters) {
    const bool master = IsMaster();
    auto resync = [&] {
        // The master sent its own clock, so only the others take it over. It comes in whole
        // seconds, so a master at 240.6 sets them to 240.
        if (!master) eventElapsedTime = static_cast<float>(parameters[1].get<int>());
    };
    FishingNavigatorManager* navigator = FishingNavigatorManager::Instance();
    switch (command) {
    case Cmd::UpdateRanking: UpdateRankingAndScore(parameters[1], parameters[2], parameters[3], parameters[4]); break;
    case Cmd::FishingSyncTimeHalf:
        resync();
        navigator->PlayRemainTimeHalf();
        break;
    case Cmd::FishingSyncTime60:
        resync();
        navigator->PlayRemainTimeSixty();
        break;
    case Cmd::FishingSyncTime10:
        resync();
        navigator->PlayRemainTimeTen();
        break;
    case Cmd::FishingSyncCountDown:
        resync();
        // Rounding up makes the clients say the same number. In a 300-second event with the master
        // at 295.02, 4.98 seconds remain and it says 5; the others were set to 295, have 5.0 left
        // and also say 5.
        navigator->PlayCount(static_cast<int>(std::ceil(EventRemainingTime())), {});
        // The first count takes the board away; the flag keeps the later counts from hiding it
        // again.
        if (isShowRankingBoard) {
            isShowRankingBoard = false;
            FishingUIManager::Instance()->HideRankingBoard();
        }
        break;
    case Cmd::FishingEndCountDown: PlayFishingEndCountDown(); break;
    case Cmd::ReadyAwardingCeremony: StartCeremony(); break;
    // FishingStartCountDown and ReadyOpeningCeremony are sent by no client.
    default: break;
    }
}

// --- players ------------------------------------------------------------------------------------

int FishingManager::GetPlayerIndex(int ownerId) const {
    auto value = MatchingManager::Instance()->GetPlayerCustomProperty(ownerId, MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY);
    if (!value) return 0;
    // The type is tested first, so the number is read only from a value that holds one.
    if (!Platform::Matches(*value, Platform::RoomValueType::Int) || value->get<int>() < 0 ||
        value->get<int>() >= FishingEnvironment::SEAT_COUNT) {
        DEBUG_LOG_ERROR("Member {0} has the seat {1}, which no stage has; it sits in seat 0", ownerId, value->dump());
        return 0;
    }
    return value->get<int>();
}

// A snapshot in the order of playerList, safe to loop over while that list changes. The pointers
// are bare, so they should not be kept for later frames.
std::vector<FishingPlayer*> FishingManager::GetPlayerList() const {
    std::vector<FishingPlayer*> live;
    for (const auto& player : playerList)
        if (Alive(player)) live.push_back(player.Get());
    return live;
}

// Searches by room id, where GetPlayerByIndex goes by seat. Both answer null when nobody fits.
FishingPlayer* FishingManager::GetPlayer(int ownerId) const {
    for (const auto& player : playerList)
        if (Alive(player) && player->Id() == ownerId) return player.Get();
    return nullptr;
}

FishingPlayer* FishingManager::GetPlayerByIndex(int seat) const {
    for (FishingPlayer* player : GetPlayerList())
        if (player->Index() == seat) return player;
    return nullptr;
}

void FishingManager::SortPlayers() {
    // The comparer dereferences its players, so emptied entries must go before the sort.
    PrunePlayers();
    std::stable_sort(playerList.begin(), playerList.end(),
                     [](const auto& a, const auto& b) { return PLAYER_ID_COMPARER(a.Get(), b.Get()); });
}

bool FishingManager::PrunePlayers() {
    // True when at least one entry was dropped.
    return std::erase_if(playerList, [](const auto& player) { return !Alive(player); }) > 0;
}

bool FishingManager::AllPlayersReady() {
    PrunePlayers();
    // With nobody in the list this is true, so the wait in Initialize cannot hang on an empty
    // list.
    return std::all_of(playerList.begin(), playerList.end(), [](const auto& player) { return player->IsReady(); });
}

void FishingManager::AddOtherPlayer(FishingPlayer& player) {
    // Compared by address, so a player reported twice is listed once.
    if (std::any_of(playerList.begin(), playerList.end(), [&](const auto& p) { return p.Get() == &player; })) return;
    playerList.emplace_back(&player);
    SortPlayers();
}

void FishingManager::RemovePlayer(int ownerId) {
    // Dead entries go in the same pass; they are tested first, so an emptied one is not asked for
    // its id.
    std::erase_if(playerList, [ownerId](const auto& player) { return !Alive(player) || player->Id() == ownerId; });
}

// Compares addresses without calling the player, so it does not depend on the player's state.
// Emptied entries are dropped along the way.
void FishingManager::ForgetPlayer(const FishingPlayer& player) {
    std::erase_if(playerList, [&player](const auto& p) { return !p || p.Get() == &player; });
}

Engine::Transform* FishingManager::GetPlayerPositionAnchor(int seat) const {
    return FishingEnvironment::Instance()->GetPlayerPositionAnchor(seat);
}

Engine::Transform* FishingManager::GetSelfPositionAnchor() {
    // The sort also prunes the list, which is why this getter is not const.
    SortPlayers();
    FishingPlayer* player = Self();
    return player ? GetPlayerPositionAnchor(player->Index()) : nullptr;
}

Engine::Transform* FishingManager::GetPlayerBoxItemTransform(int ownerId) const {
    const int seat = GetPlayerIndex(ownerId);
    // Two stage layouts with different numbering: under "place_holder" seat 0 has "cool_box_p1",
    // otherwise it has "boxPosition0". When the holder exists but the box does not, the answer is
    // null and the second layout is not tried.
    if (Engine::SceneObject* holder = GetWorld().FindObject("place_holder")) {
        Engine::Transform* box = holder->GetTransform().FindDeep("cool_box_p" + std::to_string(seat + 1));
        return box;
    }
    Engine::SceneObject* box = GetWorld().FindObject("boxPosition" + std::to_string(seat));
    return box ? &box->GetTransform() : nullptr;
}

Engine::Transform* FishingManager::GetPlayerAwardTransform(int rank) const {
    // The rank goes into the name unchanged: rank 1 looks for "AwardsPosition1".
    Engine::SceneObject* award = GetWorld().FindObject("AwardsPosition" + std::to_string(rank));
    return award ? &award->GetTransform() : nullptr;
}

// Makes the local player through the room service and keeps it as self. On failure self is left as
// it was, and CreatePlayerParts creates nothing without a local player.
void FishingManager::CreatePlayer() {
    const std::string path = TemplatePath(PLAYER_TEMPLATE, TEMPLATE_PATH_PLAYER_ROOT);
    Engine::SceneObject* object =
        Platform::RoomService::Of(GetWorld()).Instantiate(path, Engine::Vector3(0.0f), Engine::IdentityRotation(), 0, nullptr);
    FishingPlayer* player = object ? object->GetComponent<FishingPlayer>() : nullptr;
    if (!player) {
        DEBUG_LOG_ERROR("The local player could not be created from {0}", path);
        return;
    }
    self = player;
    // Creating the object may already have listed the player, so it is added only when missing.
    if (std::none_of(playerList.begin(), playerList.end(), [&](const auto& p) { return p.Get() == player; }))
        playerList.emplace_back(player);
    SortPlayers();
}

// Creates the head, both hands, the rod, the hook rig and the drone through the room service. A
// part that fails is logged and the rest are still made.
void FishingManager::CreatePlayerParts() {
    FishingPlayer* player = Self();
    if (!player) return;
    Platform::RoomService& service = Platform::RoomService::Of(GetWorld());
    const PlayerData& data = UserDataManager::Instance()->Player();
    // Handedness decides which hand holds the rod; the empty-hand template is then the one for the
    // other side.
    const bool leftHanded = Platform::VrService::Of(GetWorld()).GetHandedness() == Platform::Handedness::Left;
    auto create = [&](std::string_view format, Platform::RoomValue creationData, const Engine::Vector3& position,
                      const Engine::Quaternion& rotation) {
        const std::string path = TemplatePath(format, TEMPLATE_PATH_PLAYER_ROOT);
        if (!service.Instantiate(path, position, rotation, 0, std::move(creationData)))
            DEBUG_LOG_ERROR("Part {0} of the local player could not be created", path);
    };
    const Engine::Vector3 origin(0.0f);
    const Engine::Quaternion none = Engine::IdentityRotation();
    create(HEAD_TEMPLATE, Platform::RoomValue::array({data.AvatarSettings().ToJSON()}), origin, none);
    create(leftHanded ? ROD_LEFT_HAND_TEMPLATE : ROD_RIGHT_HAND_TEMPLATE, nullptr, origin, none);
    create(leftHanded ? EMPTY_RIGHT_HAND_TEMPLATE : EMPTY_LEFT_HAND_TEMPLATE, nullptr, origin, none);
    create(ROD_TEMPLATE, Platform::RoomValue::array({data.ActiveRodId()}), origin, none);
    // The order in the array matters: the bait id comes first, then the rod id, which also picks
    // the hook model.
    create(HOOK_RIG_TEMPLATE, Platform::RoomValue::array({data.ActiveBaitId(), data.ActiveRodId()}), origin, none);
    const Engine::Transform* home = FishingEnvironment::Instance()->GetDronePositionAnchor(player->Index());
    if (!home) DEBUG_LOG_WARNING("Seat {0} has no drone place; the drone starts at the origin", player->Index());
    // The drone is the one part placed at creation: it starts at its seat's home, or at the origin
    // when the stage has none.
    create(DRONE_TEMPLATE, nullptr, home ? home->Position() : origin, home ? home->Rotation() : none);
}

// --- fish ---------------------------------------------------------------------------------------

void FishingManager::CreateFishes() {
    const bool master = IsMaster();
    for (const auto& listed : eventAreaList) {
        if (!listed) continue;
        // The row is read again by id from the collection, and an area the collection does not
        // know is skipped.
        auto area = MasterEventAreaCollection::Get(listed->id);
        if (!area) continue;
        // Fills up to the smaller limit: activeCount 3 and totalCount 5 give three fish now and
        // leave two as replacements.
        while (activeFishCount.Get(area->id) < area->activeCount && totalFishCount.Get(area->id) < area->totalCount) {
            // The counts below rise even when no fish could be made, which is also what ends the
            // loop in that case.
            if (master) CreateFish(area->id, area->groupName, area->fishAreaGroupId);
            // Every client counts, so that all start alike and a new master carries on from there.
            activeFishCount.Add(area->id, 1);
            totalFishCount.Add(area->id, 1);
        }
    }
}

FishingFish* FishingManager::CreateFish(int eventAreaId, const std::string& areaName, int fishAreaGroupId) {
    // Checked here as well as by the callers, so that only the master can put a fish into the
    // room.
    if (!IsMaster()) return nullptr;
    auto fishAreas = MasterFishAreaCollection::Instance();
    // Picks one row of the area's group; the row names the fish and its size table.
    auto row = fishAreas ? fishAreas->Choice(fishAreaGroupId) : nullptr;
    if (!row) return nullptr;
    auto sizeTable = MasterFishSizeTableCollection::Get(row->fishSizeTableId);
    if (!sizeTable) {
        DEBUG_LOG_ERROR("Fish size table {0} of fish area {1} is not in the master data", row->fishSizeTableId, row->id);
        return nullptr;
    }
    // The length comes first, because the weight scale is worked out from it.
    const float lengthScale = FishUtils::ChoiceFishLengthScale(*sizeTable);
    const float weightScale = FishUtils::ChoiceFishWeightScale(lengthScale, *sizeTable);
    const FishInfo info(row->fishId, eventAreaId, lengthScale, weightScale, areaName);
    const std::string path = TemplatePath(FISH_TEMPLATE, TEMPLATE_PATH_GAME_ROOT);
    // The fish's values travel as creation data. The new fish is not added to fishList here;
    // AddFish does that.
    Engine::SceneObject* object = Platform::RoomService::Of(GetWorld())
                                      .InstantiateRoomObject(path, Engine::Vector3(0.0f), Engine::IdentityRotation(), 0,
                                                             FishingFish::CreationData(info));
    return object ? object->GetComponent<FishingFish>() : nullptr;
}

void FishingManager::AddFish(FishingFish& fish) {
    // A fish that reports itself twice is listed once.
    if (std::any_of(fishList.begin(), fishList.end(), [&](const auto& f) { return f.Get() == &fish; })) return;
    fishList.emplace_back(&fish);
}

FishingFish* FishingManager::GetFish(int viewId) const {
    for (const auto& fish : fishList)
        if (fish && !fish->IsDestroyRequested() && fish->ViewId() == viewId) return fish.Get();
    // Also the answer for a fish still listed but already due for destruction.
    return nullptr;
}

bool FishingManager::IsAnyFishTargeting(int playerId) const {
    for (const auto& fish : fishList)
        if (fish && !fish->IsDestroyRequested() && fish->TargetPlayerId() == playerId) return true;
    return false;
}

std::vector<FishingFish*> FishingManager::GetFishList() const {
    std::vector<FishingFish*> live;
    for (const auto& fish : fishList)
        if (fish && !fish->IsDestroyRequested()) live.push_back(fish.Get());
    return live;
}

// Leaves out fish in a battle and fish whose wait time has not run down to 0.
std::vector<FishingFish*> FishingManager::GetTargetableFishList() const {
    std::vector<FishingFish*> list;
    for (const auto& fish : fishList)
        if (fish && !fish->IsDestroyRequested() && !fish->IsBattleState() && fish->WaitTime() <= 0.0f)
            list.push_back(fish.Get());
    return list;
}

void FishingManager::RemoveFish(FishingFish& fish) {
    auto it = std::find_if(fishList.begin(), fishList.end(), [&](const auto& f) { return f.Get() == &fish; });
    // A fish is forgotten once (the drone's stash and the fish's teardown both report it).
    if (it == fishList.end()) return;
    // Forgotten before it is destroyed, so the teardown that follows finds nothing and cannot
    // lower the count twice.
    fishList.erase(it);
    // Only the active count falls. The total counts the fish put out over the whole match and
    // never goes down.
    if (fish.Info()) activeFishCount.Add(fish.Info()->areaId, -1);
    if (state == FishingState::End) return;
    // Only the client that owns the fish destroys it, and not when its destruction is already
    // under way.
    if (fish.IsMine() && !fish.IsDestroyRequested())
        if (Platform::NetworkObjectView* view = fish.View()) Platform::RoomService::Of(GetWorld()).Destroy(*view);
    CheckFishExistance();
}

void FishingManager::CheckFishExistance() {
    if (!IsMaster()) return;
    // The ids are copied first, so the loop below is free to change the counts.
    std::vector<int> areaIds;
    for (const auto& [id, count] : activeFishCount.Entries()) areaIds.push_back(id);
    for (int id : areaIds) {
        auto area = MasterEventAreaCollection::Get(id);
        if (!area) continue;
        // At most one new fish per area and call, to make up for the one just removed. With
        // activeCount 3 and totalCount 5, the first two removals are each replaced, taking the
        // total to 4 and then 5; the third is not.
        if (activeFishCount.Get(id) < area->activeCount && totalFishCount.Get(id) < area->totalCount) {
            CreateFish(id, area->groupName, area->fishAreaGroupId);
            activeFishCount.Add(id, 1);
            totalFishCount.Add(id, 1);
        }
    }
}

void FishingManager::RemoveAllFishes() {
    if (!IsMaster()) return;
    // Forgotten first: their teardowns then find nothing to top up while the match is left.
    std::vector<FishingFish*> fishes = GetFishList();
    // With the list empty, RemoveFish returns early for each of these fish, so the active counts
    // are lowered in the loop here.
    fishList.clear();
    Platform::RoomService& service = Platform::RoomService::Of(GetWorld());
    for (FishingFish* fish : fishes) {
        if (fish->Info()) activeFishCount.Add(fish->Info()->areaId, -1);
        if (Platform::NetworkObjectView* view = fish->View()) service.Destroy(*view);
    }
}

// --- the competition clock ----------------------------------------------------------------------

float FishingManager::EventRemainingTime() const {
    auto event = Event();
    // Without an event the time is 0, and so is the remainder.
    return FishingCompetitionClock::RemainingTime(event ? event->time : 0, eventElapsedTime);
}

void FishingManager::Tick() { UpdateTimeCount(); }

// Advances the clock while fishing and turns the step into cues. The remaining time is read before
// and after the step, since a crossing shows only in the pair.
void FishingManager::UpdateTimeCount() {
    auto event = Event();
    if (!event) return;
    const bool fishing = state == FishingState::Fishing;
    FishingManagerNetwork* net = network.Get();
    if (startedTimeCount) {
        const float before = EventRemainingTime();
        if (fishing) eventElapsedTime += GetWorld().time.deltaTime;
        const float now = EventRemainingTime();
        if (fishing) {
            if (auto cue = FishingCompetitionClock::CrossedCue(before, now, event->time)) {
                // The cue carries the elapsed time cut to whole seconds, which OnEventReceived
                // uses to set the other clients' clocks.
                if (net && IsMaster())
                    net->SendEvent(*cue, Platform::RoomValue::array({static_cast<int>(eventElapsedTime)}));
                // The music follows this client's own clock, not the cue.
                if (*cue == Cmd::FishingSyncTime60) FishingBGMManager::Instance()->NearTimeLimitOver();
            }
        }
    }
    // Only a competition ends on its clock: the free events' time is 0, which would end them on their first frame.
    if (fishing && IsCompetition() && eventElapsedTime >= static_cast<float>(event->time) && net && IsMaster())
        net->SendEvent(Cmd::FishingEndCountDown);
}

// --- ranking ------------------------------------------------------------------------------------

void FishingManager::SyncRankingAndScore() {
    // One client works out the ranking, so that all show the same one.
    if (!IsMaster()) return;
    FishingManagerNetwork* net = network.Get();
    if (!net) {
        DEBUG_LOG_ERROR("The fishing scene has no match network object; the ranking is not sent");
        return;
    }
    // Sorts a copy, so playerList keeps its order by id.
    std::vector<FishingPlayer*> ranked = GetPlayerList();
    std::stable_sort(ranked.begin(), ranked.end(), PLAYER_SCORE_COMPARER);
    // Four parallel arrays, one slot per player, best first. If player 1 has 40 and player 2 has
    // 55, they hold ids [2, 1], ranks [1, 2] and scores [55, 40].
    Platform::RoomValue ids = Platform::RoomValue::array();
    Platform::RoomValue ranks = Platform::RoomValue::array();
    Platform::RoomValue scores = Platform::RoomValue::array();
    Platform::RoomValue times = Platform::RoomValue::array();
    for (size_t i = 0; i < ranked.size(); ++i) {
        ids.push_back(ranked[i]->Id());
        // The rank is the place in the sorted list, so equal scores still get different ranks.
        ranks.push_back(static_cast<int>(i) + 1);
        scores.push_back(ranked[i]->GetScore());
        times.push_back(ranked[i]->GetScoreLastUpdateTime());
    }
    // The order must match OnEventReceived, which reads ids, ranks, scores and times from indexes
    // 1 to 4.
    net->SendEvent(Cmd::UpdateRanking, Platform::RoomValue::array({ids, ranks, scores, times}));
}

void FishingManager::UpdateRankingAndScore(const Platform::RoomValue& ownerIds, const Platform::RoomValue& ranks,
                                           const Platform::RoomValue& scores, const Platform::RoomValue& times) {
    // Only slots that all four arrays have are read, so a short array costs players at the end and
    // not a read past its bounds.
    const size_t count = std::min({ownerIds.size(), ranks.size(), scores.size(), times.size()});
    if (count != ownerIds.size() || count != ranks.size() || count != scores.size() || count != times.size())
        DEBUG_LOG_ERROR("A ranking's arrays differ in length ({0}, {1}, {2}, {3}); the first {4} players are applied",
                        static_cast<int>(ownerIds.size()), static_cast<int>(ranks.size()), static_cast<int>(scores.size()),
                        static_cast<int>(times.size()), static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
        FishingPlayer* player = GetPlayer(ownerIds[i].get<int>());
        // The player may have left between the sending and now.
        if (!player) continue;
        // Marks the player so that Initialize does not overwrite this rank and score with the
        // start values.
        rankedByMaster.insert(player->Id());
        player->SetRank(ranks[i].get<int>());
        player->SetScore(scores[i].get<int>(), times[i].get<float>());
    }
    UpdateRankingBoard();
}

void FishingManager::UpdateRankingBoard() {
    FishingUIManager* ui = FishingUIManager::Instance();
    // Rows are cleared first, so a player who has left does not stay on the board.
    ui->HideRankingBoardAllElement();
    for (FishingPlayer* player : GetPlayerList()) ui->SetRankingBoardData(*player);
}

FishingPlayer* FishingManager::GetRankerPlayer(int rank) const {
    for (FishingPlayer* player : GetPlayerList())
        if (player->GetRank() == rank) return player;
    // No player may hold the rank, for instance after its holder has left, so callers have to
    // expect null.
    return nullptr;
}

void FishingManager::OnTeardown() {
    SingletonComponent::OnTeardown();
    // The matching manager may already be gone at this point, so it is asked for only while it
    // exists. The pair of object and method is the same one Initialize registered.
    if (registeredWithMatching && MatchingManager::HasInstance())
        MatchingManager::Instance()->UnregisterOnNotifyMatchingEvent({this, &FishingManager::OnNotifyMatchingEvent});
}

} // namespace ZUNT::VR::Morv
