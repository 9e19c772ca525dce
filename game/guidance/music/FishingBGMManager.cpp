/*
 * Switches the fishing scene's music by posting named sound events through a container of child
 * objects. The template builds one object per table entry, and Post looks the events up by the
 * same names. A single state decides which music is stopped and started on a change, while the
 * time-limit flag decides whether the normal state has music of its own. Results and ceremony
 * ambience are posted directly and leave the state alone.
 */
#include "game/guidance/music/FishingBGMManager.h"

#include <array>
#include <string>

#include "framework/core/Debug.h"
#include "framework/core/sound/SoundBankManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundIds.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"

namespace ZUNT::VR::Morv {

namespace {

using TimeOfDay = ZUNT::VR::SoundIds::STATES::TIME;

/// What each of the manager's sound events posts in the sound project.
struct MusicEvent {
    // The key Post looks up, also used as the name of the child object.
    std::string_view name;
    std::string_view middlewareEvent;
};
// The size is fixed: a row removed without lowering it leaves an empty entry, for which
// BuildManager would still create an object.
constexpr std::array<MusicEvent, 12> MUSIC_EVENTS{{
    {FishingBGMManager::PLAY_TIME_LIMIT, "PLAY_MV_BGM_TIMELIMIT"},
    {FishingBGMManager::STOP_TIME_LIMIT, "STOP_MV_BGM_TIMELIMIT"},
    {FishingBGMManager::PLAY_BATTLE, "PLAY_MV_BGM_BATTLE"},
    {FishingBGMManager::STOP_BATTLE, "STOP_MV_BGM_BATTLE"},
    {FishingBGMManager::PLAY_PODIUM, "PLAY_MV_BGM_PODIUM"},
    {FishingBGMManager::STOP_PODIUM, "STOP_MV_BGM_PODIUM"},
    {FishingBGMManager::SWITCH_NORMAL, "SET_SWITCH_NORMAL"},
    {FishingBGMManager::SWITCH_RARE, "SET_SWITCH_RARE"},
    // The sound project's rarity switch has two states: the rarest fights take its rare one.
    {FishingBGMManager::SWITCH_SUPER_RARE, "SET_SWITCH_RARE"},
    {FishingBGMManager::PLAY_RESULT, "PLAY_MV_ME_RESULT"},
    {FishingBGMManager::PLAY_AWARDING_CEREMONY_AMBIENCE, "PLAY_MV_SE_AMBIENCE_RESULT"},
    {FishingBGMManager::STOP_AWARDING_CEREMONY_AMBIENCE, "STOP_MV_SE_AMBIENCE_RESULT"},
}};

Engine::SceneObject* BuildManager(Engine::World& world) {
    // Built inactive so the container finds every sound event when it is created.
    Engine::SceneObject* root = world.CreateObject("FishingBGMManager");
    root->SetActive(false);
    Engine::SceneObject* sounds = world.CreateObject("Sounds", root);
    for (const MusicEvent& event : MUSIC_EVENTS) {
        Engine::SceneObject* holder = world.CreateObject(std::string(event.name), sounds);
        holder->AddComponent<Platform::SoundObject>();
        holder->AddComponent<Platform::SoundEventComponent>(event.middlewareEvent);
        holder->AddComponent<SoundEvent>()->eventName = std::string(event.name);
    }
    auto* container = sounds->AddComponent<SoundEventContainer>();
    // Set while the root is still inactive, so OnCreate finds the reference filled and skips its
    // search.
    root->AddComponent<FishingBGMManager>()->soundEventContainer = container;
    root->SetActive(true);
    return root;
}

} // namespace

void FishingBGMManager::RegisterTemplate(Engine::World& world) {
    world.resources.RegisterTemplate(std::string(TEMPLATE_PATH), BuildManager);
}

void FishingBGMManager::OnCreate() {
    if (!soundEventContainer) soundEventContainer = Owner().GetComponentInChildren<SoundEventContainer>(true);
}

void FishingBGMManager::ChangeState(State newState) {
    // Asking for the current state again posts nothing, so running music is not restarted.
    if (newState == state) return;
    // The old music is stopped before the new one starts: going from Battle to Podium posts
    // STOP_BATTLE, then PLAY_PODIUM.
    switch (state) {
    case State::Podium: Post(STOP_PODIUM); break;
    case State::Battle: Post(STOP_BATTLE); break;
    // Posted even when the time-limit music was never started, because the state does not record
    // whether it was.
    case State::Normal: Post(STOP_TIME_LIMIT); break;
    case State::None: break;
    }
    switch (newState) {
    case State::Podium: Post(PLAY_PODIUM); break;
    case State::Battle: Post(PLAY_BATTLE); break;
    // Before the last minute the normal state adds nothing to the stage's own sound.
    case State::Normal:
        if (isNearTimeLimitOver) Post(PLAY_TIME_LIMIT);
        break;
    case State::None: break;
    }
    state = newState;
}

void FishingBGMManager::ChangeBattle(int fishRarity) {
    // The switch is set first so that the battle music starts with the right variant. When a
    // battle is already on, only the switch changes.
    SetBattleFishRarity(fishRarity);
    ChangeState(State::Battle);
}

void FishingBGMManager::SetBattleFishRarity(int rarity) {
    // Rarity 1 and below is normal, 2 and 3 are rare, 4 and above super rare; no value is
    // rejected.
    if (rarity <= 1) Post(SWITCH_NORMAL);
    else if (rarity <= 3) Post(SWITCH_RARE);
    else Post(SWITCH_SUPER_RARE);
}

// Goes to the sound bank manager instead of through Post, so it does not depend on the event
// container.
void FishingBGMManager::SetTimezone(LobbyMap::TimeZone timeZone) {
    switch (timeZone) {
    case LobbyMap::TimeZone::Morning: SoundBankManager::Instance()->SetState(TimeOfDay::GROUP, TimeOfDay::STATE::DAY); break;
    case LobbyMap::TimeZone::Afternoon: SoundBankManager::Instance()->SetState(TimeOfDay::GROUP, TimeOfDay::STATE::NIGHT); break;
    }
}

void FishingBGMManager::NearTimeLimitOver() {
    // The flag is kept for later: if the last minute begins during a battle, nothing is posted
    // now, and the music starts when the state returns to Normal.
    isNearTimeLimitOver = true;
    if (state == State::Normal) Post(PLAY_TIME_LIMIT);
}

void FishingBGMManager::PlayResult() { Post(PLAY_RESULT); }

// Posts the stop event without changing the state.
void FishingBGMManager::StopBattle() { Post(STOP_BATTLE); }

void FishingBGMManager::PlayAwardingCeremonyAmbience() { Post(PLAY_AWARDING_CEREMONY_AMBIENCE); }

void FishingBGMManager::StopAwardingCeremonyAmbience() { Post(STOP_AWARDING_CEREMONY_AMBIENCE); }

void FishingBGMManager::Post(std::string_view eventName) {
    SoundEventContainer* container = soundEventContainer.Get();
    // Without a container the event is skipped with a warning, while ChangeState still records the
    // new state.
    if (!container) {
        DEBUG_LOG_WARNING("No sound event container: {0} is not played", eventName);
        return;
    }
    // The container reports an event it does not hold.
    if (SoundEvent* event = (*container)[eventName]) event->PostEvent();
}

} // namespace ZUNT::VR::Morv
