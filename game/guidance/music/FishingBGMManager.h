#pragma once

#include <string_view>

#include "framework/core/scene/SingletonComponent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/lobby/menu/LobbyMap.h"
#include "platform/engine/Ref.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The fishing scene's music state: the stage's own music, the fight music
/// (its intensity by the hooked fish's rarity), the podium music, the
/// hurry-up music of a timed event's last minute, and the day or night state
/// of the sound middleware. It plays nothing itself: every change posts a
/// named sound event of its container. Local to this client.
class FishingBGMManager : public SingletonComponent<FishingBGMManager> {
public:
    enum class State : int { None = 0, Normal = 1, Battle = 2, Podium = 3 };

    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/Singletons/FishingBGMManager";

    /// The container's sound events.
    static constexpr std::string_view PLAY_TIME_LIMIT = "PlayTimeLimit";
    static constexpr std::string_view STOP_TIME_LIMIT = "StopTimeLimit";
    static constexpr std::string_view PLAY_BATTLE = "PlayBattle";
    static constexpr std::string_view STOP_BATTLE = "StopBattle";
    static constexpr std::string_view PLAY_PODIUM = "PlayPodium";
    static constexpr std::string_view STOP_PODIUM = "StopPodium";
    static constexpr std::string_view SWITCH_NORMAL = "SwitchNormal";
    static constexpr std::string_view SWITCH_RARE = "SwitchRare";
    static constexpr std::string_view SWITCH_SUPER_RARE = "SwitchSuperRare";
    static constexpr std::string_view PLAY_RESULT = "PlayResult";
    static constexpr std::string_view PLAY_AWARDING_CEREMONY_AMBIENCE = "PlayAwardingCeremonyAmbience";
    static constexpr std::string_view STOP_AWARDING_CEREMONY_AMBIENCE = "StopAwardingCeremonyAmbience";

    // --- scene data -----------------------------------------------------------
    Engine::Ref<SoundEventContainer> soundEventContainer;

    State GetState() const { return state; }
    bool IsNearTimeLimitOver() const { return isNearTimeLimitOver; }

    /// Stops the old state's music and starts the new one's; nothing when unchanged.
    void ChangeState(State newState);
    void ChangeNormal() { ChangeState(State::Normal); }
    /// Sets the fight music's intensity for the fish's rarity, then enters Battle.
    void ChangeBattle(int fishRarity);
    void ChangeCeremony() { ChangeState(State::Podium); }
    /// 1 or less normal, 2 and 3 rare, 4 and more super rare.
    void SetBattleFishRarity(int rarity);
    /// Morning is "day", Afternoon "night"; other values change nothing.
    void SetTimezone(LobbyMap::TimeZone timeZone);
    /// The event's last minute has begun: the hurry-up music from now on in Normal.
    void NearTimeLimitOver();
    /// The catch jingle.
    void PlayResult();
    void StopBattle();
    void PlayAwardingCeremonyAmbience();
    void StopAwardingCeremonyAmbience();

    /// The manager's template under TEMPLATE_PATH: the container with every
    /// sound event above, each on the middleware event it stands for.
    static void RegisterTemplate(Engine::World& world);

protected:
    void OnCreate() override;

private:
    void Post(std::string_view eventName);

    State state = State::None;
    bool isNearTimeLimitOver = false;
};

} // namespace ZUNT::VR::Morv
