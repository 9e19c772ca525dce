#include "game/fishing/FishingPlayer.h"

#include <utility>

#include "framework/core/Debug.h"
#include "game/fishing/FishingManager.h"
#include "game/fishing/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/guidance/FishingUIManager.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
using Kind = FishingPlayerPart::Kind;

bool IsInt(const Platform::RoomValue& value) { return Platform::Matches(value, Platform::RoomValueType::Int); }
} // namespace

// --- parts -------------------------------------------------------------------------------------

const char* FishingPlayerPart::ToString(Kind kind) {
    switch (kind) {
    case Kind::Head: return "PlayerHead";
    case Kind::RodHand: return "PlayerRodHand";
    case Kind::EmptyHand: return "PlayerEmptyHand";
    case Kind::Rod: return "PlayerRod";
    case Kind::HookRig: return "HookRig";
    case Kind::Drone: return "PlayerDrone";
    }
    return "PlayerPart";
}

void FishingPlayerPart::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    if (const Platform::NetworkObjectView* view = View()) ReadCreationData(view->InstantiationData());
    instantiated = true;
    TryAttach();
}

void FishingPlayerPart::ReadCreationData(const Platform::RoomValue& data) {
    auto malformed = [&] {
        DEBUG_LOG_ERROR("Malformed creation data of {0} from member {1}: {2}", ToString(kind), OwnerId(), data.dump());
    };
    switch (kind) {
    case Kind::Head:
        if (!data.is_array() || data.size() != 1 || !data[0].is_string()) return malformed();
        avatarSettings = AvatarSettingsData::FromJSON(data[0].get<std::string>());
        if (!avatarSettings) malformed();
        return;
    case Kind::Rod:
        if (!data.is_array() || data.size() != 1 || !IsInt(data[0])) return malformed();
        rodId = data[0].get<int>();
        return;
    case Kind::HookRig:
        if (!data.is_array() || data.size() != 2 || !IsInt(data[0]) || !IsInt(data[1])) return malformed();
        baitId = data[0].get<int>();
        rodId = data[1].get<int>();
        return;
    case Kind::RodHand:
    case Kind::EmptyHand:
    case Kind::Drone: return;
    }
}

bool FishingPlayerPart::TryAttach() {
    if (player) return true;
    FishingManager* manager = FishingManager::Find();
    FishingPlayer* owner = manager ? manager->GetPlayer(OwnerId()) : nullptr;
    if (!owner) return false;
    player = owner;
    owner->SetPart(*this);
    return true;
}

void FishingPlayerPart::Tick() {
    // A part whose player has not arrived yet keeps looking for it.
    if (instantiated && !player) TryAttach();
}

// --- the player --------------------------------------------------------------------------------

Engine::Transform* FishingPlayer::HeadTransform() const {
    FishingPlayerPart* head = Head();
    return head ? &head->GetTransform() : nullptr;
}

bool FishingPlayer::HasAllParts() const {
    for (const auto& part : parts)
        if (!part) return false;
    return true;
}

void FishingPlayer::SetPart(FishingPlayerPart& part) {
    Engine::Ref<FishingPlayerPart>& slot = parts[static_cast<size_t>(part.kind)];
    if (slot && slot.Get() != &part)
        DEBUG_LOG_WARNING("Player {0} got a second {1}; the new one replaces the first", Id(), FishingPlayerPart::ToString(part.kind));
    slot = &part;
}

void FishingPlayer::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    DEBUG_LOG_INFO("OnNetworkInstantiate playerId:{0}", OwnerId());
    FishingManager* manager = FishingManager::Find();
    if (!manager) {
        DEBUG_LOG_ERROR("Player {0} arrived outside a match", OwnerId());
        return;
    }
    playerIndex = manager->GetPlayerIndex(OwnerId());
    // The owner's copy is listed by the manager that created it.
    if (!IsMine()) manager->AddOtherPlayer(*this);
}

void FishingPlayer::Tick() {
    if (!ready) {
        if (HasAllParts()) Ready();
        if (!ready) return;
    }
    stateMachine.skipUpdate = false;
}

void FishingPlayer::Ready() {
    ready = true;
    FishingUIManager::Instance()->RegisterPlayer(OwnerId(), playerIndex, IsMine(), HeadTransform());
    competitionData = std::make_shared<FishingCompetitionData>(MatchingManager::Instance()->GetPlayerCount(),
                                                               FishingResourceLoader::Statics::Of(GetWorld()).eventId);
    const FishingManager* manager = FishingManager::Find();
    stateMachine.ChangeState(manager && manager->IsTutorial() ? FishingPlayerStateMachine::State::TutorialListenMove
                                                              : FishingPlayerStateMachine::State::Lock);
}

void FishingPlayer::OnTeardown() {
    // The match never keeps a player whose object is gone.
    if (FishingManager::HasInstance()) FishingManager::Instance()->ForgetPlayer(*this);
    NetworkedObject::OnTeardown();
}

void FishingPlayer::SetScore(int score, float time) {
    if (competitionData) competitionData->SetScore(score, time);
}
void FishingPlayer::SetRank(int rank) {
    if (competitionData) competitionData->SetRank(rank);
}
int FishingPlayer::GetScore() const { return competitionData ? competitionData->Score() : 0; }
float FishingPlayer::GetScoreLastUpdateTime() const { return competitionData ? competitionData->ScoreLastUpdateTime() : 0.0f; }
int FishingPlayer::GetRank() const { return competitionData ? competitionData->Rank() : 0; }

void FishingPlayer::RegisterTemplates(Engine::World& world) {
    auto path = [](std::string_view format) {
        return Engine::TryFormat(format, FishingManager::TEMPLATE_PATH_PLAYER_ROOT).value_or(std::string(format));
    };
    world.resources.RegisterTemplate(path(FishingManager::PLAYER_TEMPLATE), [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("FishingPlayer");
        object->AddComponent<Platform::NetworkObjectView>();
        object->AddComponent<FishingPlayer>();
        return object;
    });
    const std::pair<std::string_view, Kind> parts[] = {
        {FishingManager::HEAD_TEMPLATE, Kind::Head},
        {FishingManager::ROD_LEFT_HAND_TEMPLATE, Kind::RodHand},
        {FishingManager::ROD_RIGHT_HAND_TEMPLATE, Kind::RodHand},
        {FishingManager::EMPTY_LEFT_HAND_TEMPLATE, Kind::EmptyHand},
        {FishingManager::EMPTY_RIGHT_HAND_TEMPLATE, Kind::EmptyHand},
        {FishingManager::ROD_TEMPLATE, Kind::Rod},
        {FishingManager::HOOK_RIG_TEMPLATE, Kind::HookRig},
        {FishingManager::DRONE_TEMPLATE, Kind::Drone},
    };
    for (const auto& [format, kind] : parts) {
        world.resources.RegisterTemplate(path(format), [kind](Engine::World& w) {
            Engine::SceneObject* object = w.CreateObject(FishingPlayerPart::ToString(kind));
            // Built asleep: the kind is template data the part reads when it wakes.
            object->SetActive(false);
            object->AddComponent<Platform::NetworkObjectView>();
            object->AddComponent<FishingPlayerPart>()->kind = kind;
            object->SetActive(true);
            return object;
        });
    }
}

std::string FishingPlayer::GetEventName() const {
    auto record = MasterFishingPlayerCollection::Get(playerIndex + 1);
    return record ? record->name.ToString() : std::string();
}

} // namespace ZUNT::VR::Morv
