#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/scene/SingletonComponent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

class FishingCeremonyHoldObject;

class FishingPlayer;
struct MasterShopItem;

/// Stages the award ceremony that ends a competition: the screen goes dark,
/// the podium appears, the three best stand on it with trophies and the others
/// at their own places with crackers, fireworks go off, and the local player is
/// shown its score, the medals won, the new medal total and the prize those
/// medals unlock while the guide speaks. Every client runs it for its own
/// player; the clients meet only in the readiness wait before it starts and in
/// each player's entry into the ceremony state.
///
/// Every wait for other clients is bounded: a member that has not reached the
/// state after MEMBER_WAIT_LIMIT_SECONDS is dropped from the wait with one
/// warning, and the ceremony goes on for the rest.
class FishingCeremonyManager : public SingletonComponent<FishingCeremonyManager> {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view FIREWORKS_EFFECT_FORMAT = "FireWorks{0}";
    static constexpr std::string_view BALLOON_EFFECT = "Balloon";
    static constexpr std::string_view CONFETTI_EFFECT = "Confetti";
    static constexpr std::string_view PLAY_RANK_SOUND_FORMAT = "PlayRank{0}";
    static constexpr std::string_view PLAY_CLAP_SOUND = "PlayClap";
    /// The places that stand on the podium and hold trophies.
    static constexpr int PODIUM_RANKS = 3;
    static constexpr float FADE_SECONDS = 2.0f;
    /// The panels and the drone stand this far above the player's place.
    static constexpr float WINDOW_HEIGHT = 1.5f;
    static constexpr float DRONE_HEIGHT = 3.0f;
    /// How long the ceremony waits for another client's player to reach a state.
    static constexpr float MEMBER_WAIT_LIMIT_SECONDS = 30.0f;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::SceneObject> podium;
    /// The trophies of places 1 to 3 (index place − 1).
    std::vector<Engine::Ref<Engine::SceneObject>> trophies;
    /// Handed out in order, one per player ranked 4th or lower.
    std::vector<Engine::Ref<FishingCeremonyHoldObject>> holdObjects;
    Engine::Ref<EffectContainer> effectContainer;
    Engine::Ref<Engine::Transform> rankerRankingBoardAnchor;
    Engine::Ref<Engine::Transform> otherRankingBoardAnchor;
    /// Where places 1 to 3 stand on the podium (index place − 1).
    std::vector<Engine::Ref<Engine::Transform>> podiumPlayerAnchors;
    Engine::Ref<Engine::Transform> navigatorAnchor;
    float waitForShowScoreWindow = 5.0f;
    float waitForHideScoreWindow = 5.0f;
    float waitForHideCompetitionMedal = 10.0f;
    float waitForHidePossessionMedal = 5.0f;
    float waitForHidePossessionPrize = 5.0f;
    float waitForFinish = 5.0f;
    /// The pause between two volleys of fireworks.
    float fireworksEffectPlayCycle = 4.0f;
    Engine::Ref<SoundEventContainer> soundEventContainer;

    /// How many hold objects were handed out.
    int usedHoldObjectCount = 0;

    /// Waits for every player to prepare; on the room master then calls onFinished (the ready signal).
    void PrepareCeremony(Callback onFinished);
    /// Runs the ceremony; onFinished when the guide's closing speech ends.
    void StartCeremony(Callback onFinished);

    /// The trophy of place 1 to 3; null (one error) for any other rank.
    Engine::SceneObject* GetTrophy(int rank) const;
    /// The next hold object not yet handed out; null (one error) when all are out.
    FishingCeremonyHoldObject* GetHoldObject();
    /// The ranking board at the podium's ranker or other anchor, not turning to the camera, shown.
    void ShowRankingBoard(bool isRanker);
    /// The drone of the player of that rank lights it up (on every client), and when that player
    /// is the local one its rank sound plays. No rank holder: nothing. For the scene's animation.
    void PlaySpotLight(int rank);
    void PlayRankSound(int rank);
    void PlayClapSound();

    /// What the local player gains: the medals before and after, and the shop items they unlock.
    struct Rewards {
        int previousMedalCount = 0;
        int earnedMedalCount = 0;
        std::vector<std::shared_ptr<const MasterShopItem>> items;
        /// The distinct avatar item ids among items, in order.
        std::vector<int> avatarItemIds;
        int CurrentMedalCount() const { return previousMedalCount + earnedMedalCount; }
    };
    static Rewards GetRewards(const FishingPlayer& self);

    /// The ceremony has put the local player in its place.
    bool IsStaged() const { return staged; }
    /// Owner ids no longer waited for, because they did not reach a state in time.
    const std::set<int>& DroppedFromWait() const { return droppedFromWait; }

protected:
    void OnCreate() override;

private:
    Engine::Routine PrepareRoutine(Callback onFinished);
    Engine::Routine CeremonyRoutine(Callback onFinished);
    Engine::Routine FireworksRoutine();
    /// Waits, frame by frame, until every player of the match passes the test, dropping those
    /// still failing it after MEMBER_WAIT_LIMIT_SECONDS (one warning names them).
    Engine::Routine WaitForEveryPlayer(bool (*passes)(const FishingPlayer&), std::string stateName);
    /// At black: the podium, the local player's place, the rigs, drone, guide and panels.
    void StageCeremony();
    Engine::Transform* PlaceOf(const FishingPlayer& player) const;
    void PlayEffect(const std::string& name) const;
    void Post(const std::string& name) const;

    bool staged = false;
    bool fadedIn = false;
    bool possessionMedalFinished = false;
    std::set<int> droppedFromWait;
};

} // namespace ZUNT::VR::Morv
