/*
 * Runs the globe of the map selection: its lift and return, its turning by touch and the change
 * between morning and afternoon. Activate chooses the region and time to show, PickUpMap tweens
 * the globe up, and OnFinishPickUp hands over control and notes new unlocks; DropOffMap brings it
 * back and resets it to its first time zone. A time change begins in SwitchTimeZone and goes on in
 * OnSetTimeZone. isControlStateChangeAnimate and isTimeZoneSwithing bar overlapping motions, while
 * mapType and isLockControl decide whether Tick reacts to the touchpad.
 */
#include "game/lobby/menu/LobbyMap.h"

#include <cmath>
#include <utility>

#include "framework/interaction/input/TouchpadBinding.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/menu/LobbyLock.h"
#include "game/lobby/menu/LobbyMapRegion.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "game/lobby/menu/LobbyTimeZone.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

constexpr std::string_view SUN_EFFECT = "MapSunEffect";
constexpr std::string_view MOON_EFFECT = "MapMoonEffect";

void Colour(const Engine::Ref<Engine::UI::Text>& text, const Engine::Color& color) {
    if (Engine::UI::Text* t = text.Get()) t->color = color;
}

/// The smallest signed difference between two angles, in degrees.
float AngleDelta(float a, float b) {
    // fmod keeps the sign of its input, so both ends need folding: 350 against 10 leaves 340 and
    // becomes -20, and 10 against 350 becomes 20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

} // namespace

bool LobbyMap::IsAnyCompetitionUnlocked() {
    for (const auto& entry : MasterEventCollection::GetCompetitionMap())
        if (entry.second && LobbyMenuParts::IsUnlocked(*entry.second)) return true;
    return false;
}

LobbyMap::TimeZone LobbyMap::CurrentTimeZone() const {
    if (currentTimeZoneIndex < 0 || currentTimeZoneIndex >= static_cast<int>(timeZoneList.size())) return TimeZone::Morning;
    const LobbyTimeZone* shown = timeZoneList[static_cast<size_t>(currentTimeZoneIndex)].Get();
    return shown ? shown->timeZone : TimeZone::Morning;
}

void LobbyMap::RefreshRegions(TimeZone timeZone) {
    for (const auto& ref : regionList)
        if (LobbyMapRegion* region = ref.Get()) region->ChangeRegion(timeZone);
}

void LobbyMap::Activate(LockedTimeZoneCallback onLockedTimeZone) {
    // Without a match for the last event, the first region in the morning is shown.
    LobbyMapRegion* target = regionList.empty() ? nullptr : regionList.front().Get();
    TimeZone timeZone = TimeZone::Morning;
    canSwitchMorning = false;
    bool morningOpen = false;
    const int lastEventId = FishingResourceLoader::Statics::Of(GetWorld()).eventId;
    for (const auto& ref : regionList) {
        LobbyMapRegion* region = ref.Get();
        if (!region) continue;
        region->Activate(this);
        // Such a region is still activated, but it neither becomes the target by its events nor
        // counts towards the unlock flags.
        if (region->isIgnoreFirstView) continue;
        if (region->IsMorningEventId(lastEventId)) {
            target = region;
            timeZone = TimeZone::Morning;
        } else if (region->IsAfternoonEventId(lastEventId)) {
            target = region;
            timeZone = TimeZone::Afternoon;
        }
        // canSwitchMorning tells whether the morning can be left, so it comes from the afternoon
        // unlocks; one open region is enough.
        if (!canSwitchMorning) canSwitchMorning = region->IsUnlockAfternoon();
        if (!morningOpen) morningOpen = region->IsUnlockMorning();
    }

    // Each switch leaves its own time of day for the other one.
    const int oldIndex = currentTimeZoneIndex;
    int newIndex = oldIndex;
    for (size_t i = 0; i < timeZoneList.size(); ++i) {
        LobbyTimeZone* zone = timeZoneList[i].Get();
        if (!zone) continue;
        zone->Activate(zone->timeZone == TimeZone::Afternoon ? morningOpen : canSwitchMorning);
        if (zone->timeZone == timeZone && newIndex == oldIndex) newIndex = static_cast<int>(i);
    }
    if (newIndex == oldIndex) {
        RefreshRegions(timeZone);
    } else if (oldIndex >= 0 && oldIndex < static_cast<int>(timeZoneList.size()) && timeZoneList[static_cast<size_t>(oldIndex)]) {
        // SwitchTimeZone takes the time being left. With morning current at index 0, afternoon at
        // 1 and an afternoon event as the last one, it is called with morning and moves the index
        // to 1.
        SwitchTimeZone(timeZoneList[static_cast<size_t>(oldIndex)]->timeZone);
    }
    targetRegion = target;
    onSubmitLockTimeZone = std::move(onLockedTimeZone);
}

void LobbyMap::PickUpMap(const Engine::Vector3& from, const Engine::Vector3& to) {
    if (isControlStateChangeAnimate) return;
    const Engine::Ref<LobbyMap> self(this);
    if (PositionTweener* lift = positionTweener.Get()) {
        lift->SetFromToValues(from, to);
        lift->PlayForward([self] {
            if (LobbyMap* map = self.Get()) map->OnFinishPickUp();
        });
    }
    if (RotationTweener* turn = earthRotationTweener.Get()) {
        const Engine::Transform* part = rotationTransform.Get();
        const LobbyMapRegion* region = targetRegion.Get();
        const float regionYaw = region ? region->GetTransform().LocalEulerAngles().y : 0.0f;
        // The turn ends with the target region's yaw cancelled after extra rounds: for a region at
        // 90 degrees it ends at 630, which is 360 plus 270, and 270 plus 90 is a full circle.
        turn->SetFromToValues(part ? part->LocalEulerAngles() : Engine::Vector3(0.0f), Engine::Vector3(0.0f, 720.0f - regionYaw, 0.0f));
        turn->PlayForward();
    }
    if (ScaleTweener* grow = scaleTweener.Get()) {
        grow->SetFromToValues(Engine::Vector3(0.5f), Engine::Vector3(1.0f));
        grow->PlayForward();
    }
    isControlStateChangeAnimate = true;
    if (Engine::SceneObject* entry = competitionObject.Get()) entry->SetActive(true);
    for (const auto& zone : timeZoneList)
        if (zone) zone->Owner().SetActive(true);
    LobbyMenuParts::PlayEffect(effectContainer, SUN_EFFECT);
    LobbyMenuParts::PlayEffect(effectContainer, MOON_EFFECT);

    const PlayerData& player = LobbyMenuParts::Player();
    // Padlocks follow the saved flags, while the text colours below follow what is open now. A
    // newly opened padlock therefore still shows during the lift, and OnFinishPickUp springs it.
    if (LobbyLock* lock = competitionLock.Get()) player.IsUnlockCompetitionSelect() ? lock->Hide() : lock->Show();
    for (const auto& text : timeZoneNameTextList) Colour(text, canSwitchMorning ? unlockTextColor : lockTextColor);
    Colour(competitionNameText, IsAnyCompetitionUnlocked() ? unlockTextColor : lockTextColor);
    if (LobbyLock* lock = timeZoneLock.Get()) player.IsUnlockTimeZoneChange() ? lock->Hide() : lock->Show();
    // Without a tweener no callback would end the lift, so it ends here, after setting the flag
    // that OnFinishPickUp clears.
    if (!positionTweener) OnFinishPickUp();
}

void LobbyMap::OnFinishPickUp() {
    mapControlState = MapControlState::Freedom;
    mapType = MapType::Controller;
    UnlockControl();
    isControlStateChangeAnimate = false;

    // What the player's level opened since the last lift springs its padlock once.
    PlayerData& player = LobbyMenuParts::Player();
    // The switch is open now but the saved data has not recorded it. Recording it keeps the
    // animation from repeating on the next lift, and hasUpdateUserData lets the window report the
    // change.
    if (canSwitchMorning && !player.IsUnlockTimeZoneChange()) {
        if (LobbyLock* lock = timeZoneLock.Get()) lock->AnimateUnlock();
        player.IsUnlockTimeZoneChange(true);
        hasUpdateUserData = true;
    }
    if (IsAnyCompetitionUnlocked() && !player.IsUnlockCompetitionSelect()) {
        if (LobbyLock* lock = competitionLock.Get()) lock->AnimateUnlock();
        player.IsUnlockCompetitionSelect(true);
        hasUpdateUserData = true;
    }
}

void LobbyMap::DropOffMap(const Engine::Vector3& from, const Engine::Vector3& to, Callback onFinished) {
    // A refused call does not keep onFinished, so that callback will not run.
    if (isControlStateChangeAnimate) return;
    onFinishDropOff = std::move(onFinished);
    // Tick stops turning the globe from here on, leaving its rotation to the tweener.
    mapType = MapType::Decoration;
    if (ScaleTweener* shrink = scaleTweener.Get()) {
        shrink->SetFromToValues(Engine::Vector3(1.0f), Engine::Vector3(0.5f));
        shrink->PlayForward();
    }
    if (RotationTweener* turn = earthRotationTweener.Get()) {
        const Engine::Transform* part = rotationTransform.Get();
        turn->SetFromToValues(part ? part->LocalEulerAngles() : Engine::Vector3(0.0f), Engine::Vector3(0.0f));
        turn->PlayForward();
    }
    isControlStateChangeAnimate = true;
    for (const auto& zone : timeZoneList)
        if (zone) zone->ResetRotation();
    // Zero is the morning shade: OnSetTimeZone ends there for morning and at 1 for afternoon. A
    // running tween is stopped first so it cannot overwrite the reset.
    for (MaterialFloatTweener* shade : {earthMaterialFloatTweener.Get(), seaMaterialFloatTweener.Get()}) {
        if (!shade) continue;
        shade->Stop(false);
        shade->SetFromToValues(0.0f, 0.0f);
        shade->ResetToBeginning();
    }
    currentTimeZoneIndex = 0;
    CleanMapObject();
    if (PositionTweener* lower = positionTweener.Get()) {
        lower->SetFromToValues(from, to);
        lower->PlayForward([self = Engine::Ref<LobbyMap>(this)] {
            if (LobbyMap* map = self.Get()) map->OnFinishDropOffTween();
        });
    } else {
        OnFinishDropOffTween();
    }
}

void LobbyMap::OnFinishDropOffTween() {
    isControlStateChangeAnimate = false;
    if (!onFinishDropOff) return;
    // Moved out before the call, so a callback that starts another drop can store its own. The
    // motion flag is already cleared, or that new motion would be refused.
    Callback finished = std::move(onFinishDropOff);
    onFinishDropOff = nullptr;
    finished();
}

// Called as the drop starts, so the globe goes down bare. PickUpMap turns the entry, the switches
// and the two effects on again.
void LobbyMap::CleanMapObject() {
    for (const auto& ref : regionList) {
        LobbyMapRegion* region = ref.Get();
        if (!region) continue;
        region->Deactive();
        region->Owner().SetActive(false);
    }
    if (Engine::SceneObject* entry = competitionObject.Get()) entry->SetActive(false);
    LobbyMenuParts::StopEffect(effectContainer, SUN_EFFECT, true);
    LobbyMenuParts::StopEffect(effectContainer, MOON_EFFECT, true);
    for (const auto& zone : timeZoneList)
        if (zone) zone->Owner().SetActive(false);
}

void LobbyMap::SwitchTimeZone(TimeZone timeZone) {
    if (isTimeZoneSwithing) return;
    for (size_t i = 0; i < timeZoneList.size(); ++i) {
        LobbyTimeZone* zone = timeZoneList[i].Get();
        if (!zone || zone->timeZone != timeZone) continue;
        // The index moves on before the animation, wrapping at the end: with two entries, leaving
        // index 1 gives (1 + 1) % 2 = 0. CurrentTimeZone gives the coming time from here on.
        currentTimeZoneIndex = static_cast<int>((i + 1) % timeZoneList.size());
        isTimeZoneSwithing = true;
        zone->AnimateSet();
        return;
    }
}

void LobbyMap::OnSetTimeZone() {
    // Marked first: a switch without a tween rises within this call and ends the change.
    isTimeZoneSwithing = true;
    // SwitchTimeZone has already moved the index, so this is the time that comes, not the one
    // being left.
    const TimeZone shown = CurrentTimeZone();
    const bool afternoon = shown == TimeZone::Afternoon;
    for (MaterialFloatTweener* shade : {earthMaterialFloatTweener.Get(), seaMaterialFloatTweener.Get()}) {
        if (!shade) continue;
        shade->SetFromToValues(afternoon ? 0.0f : 1.0f, afternoon ? 1.0f : 0.0f);
        shade->PlayForward();
    }
    RefreshRegions(shown);
    if (LobbyNavigatorManager::HasInstance()) {
        LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance();
        afternoon ? guide->PlayMoonRiseNavigate() : guide->PlaySunRiseNavigate();
    }
    if (currentTimeZoneIndex >= 0 && currentTimeZoneIndex < static_cast<int>(timeZoneList.size()))
        if (LobbyTimeZone* rising = timeZoneList[static_cast<size_t>(currentTimeZoneIndex)].Get()) rising->AnimateRise();
}

void LobbyMap::OnSubmitLockTimeZone() {
    std::shared_ptr<const MasterEvent> lowest;
    for (const auto& ref : regionList) {
        const LobbyMapRegion* region = ref.Get();
        const auto afternoonEvent = region ? region->AfternoonMasterEvent() : nullptr;
        // The strict comparison keeps the first region on a tie: levels 12, 8 and 8 give the
        // second region's event. With no afternoon event the callback receives null.
        if (afternoonEvent && (!lowest || afternoonEvent->unlockLevel < lowest->unlockLevel)) lowest = afternoonEvent;
    }
    if (onSubmitLockTimeZone) onSubmitLockTimeZone(lowest);
}

void LobbyMap::LockControl() {
    if (mapType == MapType::Controller) isLockControl = true;
}

void LobbyMap::UnlockControl() {
    if (mapType != MapType::Controller) return;
    isLockControl = false;
    // Touch movement made during the lock is forgotten, so the globe does not jump on release.
    if (const TouchpadBinding* touchpad = LobbyMenuParts::Touchpad()) previousStartPosition = touchpad->TouchPosition();
}

void LobbyMap::Tick() {
    if (mapType != MapType::Controller || isLockControl) return;
    Engine::Transform* part = rotationTransform.Get();
    const TouchpadBinding* touchpad = LobbyMenuParts::Touchpad();
    if (!part || !touchpad) return;
    if (mapControlState == MapControlState::Freedom) {
        // A new press sets a new origin, so the distance from the last touch is not taken as a
        // swipe.
        if (touchpad->Pressed()) previousStartPosition = touchpad->TouchPosition();
        if (!touchpad->Holding() && !touchpad->SwipeLimbo()) return;
        const Engine::Vector2 position = touchpad->TouchPosition();
        const Engine::Vector2 d = position - previousStartPosition;
        // The cross product comes to (-d.y, -d.x, 0): a move of (0.1, 0) turns the globe about the
        // y axis, and one of (0, 0.1) about the x axis.
        const Engine::Vector3 axis = Engine::Math::Cross(Engine::Vector3(0.0f, 0.0f, 1.0f), Engine::Vector3(-d.x, d.y, 0.0f));
        const float degrees = glm::length(d) * TOUCH_TURN_DEGREES;
        // A zero axis cannot be normalised. The new turn is multiplied on the left, so it acts
        // about fixed axes, not the globe's own turned ones.
        if (glm::length(axis) > 0.0f && degrees != 0.0f)
            part->SetRotation(Engine::Math::AngleAxis(degrees, glm::normalize(axis)) * part->Rotation());
        previousStartPosition = position;
        return;
    }
    const float since = static_cast<float>(GetWorld().time.time) - motionTime;
    // The factor grows with the time since motionTime and is applied to the present rotation, so
    // the remaining way shrinks by a growing share.
    const Engine::Quaternion now = Engine::Math::Lerp(part->Rotation(), targetRotation, since * FORCE_EASE);
    part->SetRotation(now);
    const Engine::Vector3 target = Engine::Math::EulerAngles(targetRotation);
    const Engine::Vector3 reached = Engine::Math::EulerAngles(now);
    // AngleDelta lets angles on both sides of the wrap compare as near: 359.9 and 0.1 differ by
    // 0.2 degrees, not 359.8.
    if (std::abs(AngleDelta(target.x, reached.x)) < FORCE_DONE_DEGREES && std::abs(AngleDelta(target.y, reached.y)) < FORCE_DONE_DEGREES &&
        std::abs(AngleDelta(target.z, reached.z)) < FORCE_DONE_DEGREES) {
        mapControlState = MapControlState::Freedom;
        // Finger movement made during the forced turn is discarded before touch takes over again.
        previousStartPosition = touchpad->TouchPosition();
    }
}

} // namespace ZUNT::VR::Morv
