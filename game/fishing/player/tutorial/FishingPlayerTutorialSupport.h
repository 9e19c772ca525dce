#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Transform;
}

namespace ZUNT::VR::Morv {

class FishingPlayer;

class ControllerGuideManager;
class FishingBattleProcessor;
class FishingFish;
class FishingNavigatorManager;
class FishingPlayerState;
class TutorialManager;

/// What the tutorial states share: the scene's guide, controller guide and
/// tutorial stage (each null when the scene lacks it, so a lesson goes on
/// without it), the white fade between lessons, and the buttons they read.
namespace FishingPlayerTutorialSupport {

using Callback = std::function<void()>;

/// The white fade between lessons: 0.5 s out, atWhite, no wait, 0.5 s in, after.
/// Without a fader both run at once, so the lesson still goes on.
void WhiteFade(Callback atWhite, Callback after);

FishingNavigatorManager* Guide();
ControllerGuideManager* ControllerGuide();
TutorialManager* Tutorial();

/// The guide character to the tutorial stage's place of that index.
void MoveNavigator(int anchorIndex);
/// The controller guide of the event at the anchor; nothing without the guide or the anchor.
void ShowControllerGuide(std::string_view eventName, Engine::Transform* anchor);
/// Hides the controller guide, then onHidden; without a guide onHidden runs at once.
void HideControllerGuide(Callback onHidden = {});

/// The local player's hands: holding the tackle, or showing the controller's pointer.
void FishingHands();
void ControllerHands();

/// The confirm button has been held for the long-press time.
bool ConfirmHeld();
/// The rig root's forward and the direction from the camera to the point, both flat, in degrees.
float CameraRigAngleTo(const Engine::Vector3& point);
/// The rig root's world position; the origin without a camera rig.
Engine::Vector3 CameraPosition();

/// A tutorial fight: neither recovery nor healing, and the fish's patience starts afresh. The master
/// keeps the fish's clock, so only its reset counts.
void StartTutorialFight(FishingPlayer& player, FishingBattleProcessor& processor, FishingFish* fish);
/// Hides the tutorial stage's window; nothing without the stage.
void HideTutorialWindow();

/// The player's drone part's transform; null before it has come.
Engine::Transform* DroneTransform(const FishingPlayer& player);
/// A yaw-only rotation that faces from one point to another; the identity when they stand one above the other.
Engine::Quaternion FacingFlat(const Engine::Vector3& from, const Engine::Vector3& to);

/// Keeps the delayed steps of one entry of a state (a speech's end, a fade, a window callback)
/// from acting once the state has been left or entered again, or the player is gone.
class EntryGuard {
public:
    /// A new entry: the steps of earlier ones fall silent.
    void Begin() { ++entry; }
    /// The action, run only while the player lives and the state is still in this entry.
    Callback Guard(FishingPlayerState& state, FishingPlayer& player, Callback action);
    /// The action, run only while the player lives (for steps that outlast the state, such as a drone's flight).
    static Callback WhilePlayerLives(FishingPlayer& player, Callback action);

private:
    int entry = 0;
};

} // namespace FishingPlayerTutorialSupport

} // namespace ZUNT::VR::Morv
