#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/tween/MaterialFloatTweener.h"
#include "framework/core/tween/PositionTweener.h"
#include "framework/core/tween/RotationTweener.h"
#include "framework/core/tween/ScaleTweener.h"
#include "game/lobby/menu/LobbyMapTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterEvent;
class LobbyLock;
class LobbyMapRegion;
class LobbyTimeZone;

/// The globe of the fishing counter. Lifted out of the counter it grows,
/// turns to the region last fished and follows the finger on the touchpad;
/// its region markers, the sun and moon switches and the competition entry
/// come out with it. The shown time of day decides which events the markers
/// offer; the player's level decides which are open.
class LobbyMap : public Engine::Component {
public:
    using TimeZone = LobbyMapTimeZone;
    using MapType = LobbyMapType;
    using MapControlState = LobbyMapControlState;
    using Callback = std::function<void()>;
    using LockedTimeZoneCallback = std::function<void(std::shared_ptr<const MasterEvent>)>;

    /// Degrees the globe turns per unit of touchpad travel.
    static constexpr float TOUCH_TURN_DEGREES = 80.0f;
    /// How fast the forced turn closes in, per second since it began.
    static constexpr float FORCE_EASE = 0.2f;
    /// The forced turn ends when every angle is this close.
    static constexpr float FORCE_DONE_DEGREES = 3.0f;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::Transform> rotationTransform;
    std::vector<Engine::Ref<LobbyMapRegion>> regionList;
    /// The morning switch first.
    std::vector<Engine::Ref<LobbyTimeZone>> timeZoneList;
    Engine::Ref<MaterialFloatTweener> earthMaterialFloatTweener;
    Engine::Ref<MaterialFloatTweener> seaMaterialFloatTweener;
    Engine::Ref<LobbyLock> timeZoneLock;
    Engine::Ref<LobbyLock> competitionLock;
    Engine::Ref<PositionTweener> positionTweener;
    Engine::Ref<ScaleTweener> scaleTweener;
    Engine::Ref<RotationTweener> earthRotationTweener;
    Engine::Ref<Engine::SceneObject> competitionObject;
    /// "MapSunEffect" and "MapMoonEffect".
    Engine::Ref<EffectContainer> effectContainer;
    Engine::Color unlockTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color lockTextColor{0.4f, 0.4f, 0.4f, 1.0f};
    Engine::Ref<Engine::UI::Text> competitionNameText;
    std::vector<Engine::Ref<Engine::UI::Text>> timeZoneNameTextList;

    // --- state ------------------------------------------------------------------
    Engine::Vector2 previousStartPosition{0.0f};
    int currentTimeZoneIndex = 0;
    MapControlState mapControlState = MapControlState::Freedom;
    float motionTime = 0.0f;
    Engine::Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isTimeZoneSwithing = false;
    bool isLockControl = true;
    MapType mapType = MapType::Decoration;
    Callback onFinishDropOff;
    bool isControlStateChangeAnimate = false;
    bool canSwitchMorning = false;
    Engine::Ref<LobbyMapRegion> targetRegion;
    LockedTimeZoneCallback onSubmitLockTimeZone;
    bool hasUpdateUserData = false;

    bool IsTimeZoneSwithing() const { return isTimeZoneSwithing; }
    bool IsControlStateChangeAnimate() const { return isControlStateChangeAnimate; }
    bool HasUpdateUserData() const { return hasUpdateUserData; }
    void ResetHasUpdateUserData() { hasUpdateUserData = false; }
    /// The time of day the globe shows.
    TimeZone CurrentTimeZone() const;

    /// Fresh from the counter: the regions, the target region and time of day of the last event, the switches.
    void Activate(LockedTimeZoneCallback onSubmitLockTimeZone);
    /// Lifts the globe from `from` to `to`, turning the target region to the front.
    void PickUpMap(const Engine::Vector3& from, const Engine::Vector3& to);
    /// Puts it back down; onFinishDropOff once it is there.
    void DropOffMap(const Engine::Vector3& from, const Engine::Vector3& to, Callback onFinishDropOff);
    /// Puts every marker, switch and the competition entry away.
    void CleanMapObject();
    /// Sets the switch of that time of day; the other one rises and the globe changes over.
    void SwitchTimeZone(TimeZone timeZone);
    void LockControl();
    void UnlockControl();
    void ChangeMapControl(MapControlState state) { mapControlState = state; }
    /// Reports the afternoon event of the lowest unlock level to the window.
    void OnSubmitLockTimeZone();
    /// A switch has set: the next one rises and the globe shows its time of day.
    void OnSetTimeZone();
    void OnRiseTimeZone() { isTimeZoneSwithing = false; }

    /// Whether some competition event is open to the player.
    static bool IsAnyCompetitionUnlocked();

protected:
    void Tick() override;

private:
    void OnFinishPickUp();
    void OnFinishDropOffTween();
    void RefreshRegions(TimeZone timeZone);
};

} // namespace ZUNT::VR::Morv
