#pragma once

#include <functional>
#include <string_view>

#include "framework/core/scene/SingletonComponent.h"
#include "game/fishing/player/FishingPlayerState.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The seam between the player's ceremony state and the award ceremony: what
/// the ceremony lends a player copy on the podium. Unset, the state asks the
/// scene's FishingCeremonyManager itself (GetTrophy, GetHoldObject and the hold
/// object's PlayEffect); a scene or test that stages the podium otherwise sets:
///   getTrophy(rank)      the trophy of place 1 to 3 (null for another place);
///   getHoldObject()      the next hold object not yet handed out (null when none is left);
///   fireHoldObject(obj)  plays that hold object's "Fire" effect.
/// The ceremony in turn sends EnterAwardingCeremony for its own player when the
/// podium is set and asks FishingPlayer::IsAwardingCeremonyState and
/// IsPrepareAwardingCeremonyState of every player. With neither, a player holds nothing.
class FishingCeremonyPodium : public SingletonComponent<FishingCeremonyPodium> {
public:
    std::function<Engine::SceneObject*(int rank)> getTrophy;
    std::function<Engine::SceneObject*()> getHoldObject;
    std::function<void(Engine::SceneObject& holdObject)> fireHoldObject;
};

/// The player on the podium, the last state of a competition: rod and rig put
/// away, a trophy in the rod hand for the first three places, a hold object
/// for the others, which the owner fires with the confirm button on every
/// client. Each client hands out its hold objects in the order its player
/// copies arrive, so who holds which may differ between clients.
class FishingPlayerAwardingCeremonyState : public FishingPlayerState {
public:
    /// Places that hold a trophy.
    static constexpr int TROPHY_RANKS = 3;
    /// Where the trophy and a hold object sit in the rod hand.
    static constexpr Engine::Vector3 TROPHY_LOCAL_POSITION{-0.0829f, -0.0601f, 0.1205f};
    static constexpr Engine::Vector3 HOLD_OBJECT_LOCAL_POSITION{-0.015f, 0.07f, 0.01f};

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerAwardingCeremonyState"; }

    void Enter() override;
    /// Owner: a confirm press while holding a hold object fires it on every client.
    void Tick() override;
    /// The shared commands, then FireCeremonyObject.
    void OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters) override;

    /// The hold object this player holds in the ceremony; null for a trophy holder.
    Engine::SceneObject* HoldObject() const { return holdObject.Get(); }
    /// The trophy this player holds; null below the podium.
    Engine::SceneObject* Trophy() const { return trophy.Get(); }

private:
    /// Lets the rod hand take the object into its hold anchor at the local position.
    void Hold(Engine::SceneObject& object, const Engine::Vector3& localPosition);

    Engine::Ref<Engine::SceneObject> holdObject;
    Engine::Ref<Engine::SceneObject> trophy;
};

} // namespace ZUNT::VR::Morv
