/*
 * Turns a marker's event ids into what the globe shows and what its button does. Activate comes
 * first: it looks up the regions and the afternoon event that ChangeRegion picks from and hands
 * the button its globe. ChangeRegion then hides or dresses the marker for one time of day and
 * copies that time's two ids to the button. From there the button works alone: selecting checks
 * the single event, submitting passes both ids to the window, and leaving or putting away unlocks
 * the globe again.
 */
#include "game/lobby/menu/LobbyMapRegion.h"

#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/menu/LobbyLocationSelect.h"
#include "game/lobby/menu/LobbyLock.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "platform/render/Material.h"

namespace ZUNT::VR::Morv {

namespace {

// An event that was not found gives no region, which ChangeRegion takes as no fishing ground at
// that time of day.
std::shared_ptr<const MasterRegion> RegionOf(const std::shared_ptr<const MasterEvent>& masterEvent) {
    return masterEvent ? MasterRegionCollection::Get(masterEvent->regionId) : nullptr;
}

} // namespace

// Id 0 is not looked up, and an id without master data counts as locked.
bool LobbyMapRegion::IsUnlockEvent(int eventId) {
    const auto masterEvent = eventId != 0 ? MasterEventCollection::Get(eventId) : nullptr;
    return masterEvent && LobbyMenuParts::IsUnlocked(*masterEvent);
}

// The first event that exists decides alone. If 103 exists but is locked, the answer is false even
// when 104 is open; ChangeRegion is looser and takes either one.
bool LobbyMapRegion::IsUnlockTimeZone(int singleEventId, int multiEventId) {
    if (singleEventId != 0 && MasterEventCollection::Get(singleEventId)) return IsUnlockEvent(singleEventId);
    if (multiEventId != 0 && MasterEventCollection::Get(multiEventId)) return IsUnlockEvent(multiEventId);
    return false;
}

void LobbyMapRegion::Activate(LobbyMap* lobbyMap) {
    // The region comes from the single event alone, so a time of day with just a multi event has
    // no region and its marker hides.
    morningMasterRegion = RegionOf(MasterEventCollection::Get(morningSingleEventId));
    afternoonMasterEvent = MasterEventCollection::Get(afternoonSingleEventId);
    afternoonMasterRegion = RegionOf(afternoonMasterEvent);
    if (LobbyLocationSelectRegionButton* button = regionButton.Get()) button->lobbyMap = lobbyMap;
}

void LobbyMapRegion::ChangeRegion(LobbyMapTimeZone timeZone) {
    const bool morning = timeZone == LobbyMapTimeZone::Morning;
    const auto& masterRegion = morning ? morningMasterRegion : afternoonMasterRegion;
    const int singleId = morning ? morningSingleEventId : afternoonSingleEventId;
    const int multiId = morning ? morningMultiEventId : afternoonMultiEventId;
    const bool anyEvent = morningSingleEventId != 0 || morningMultiEventId != 0 || afternoonSingleEventId != 0 ||
                          afternoonMultiEventId != 0;
    // A region without a fishing ground at this time of day is not on the globe then.
    if (!masterRegion && anyEvent) {
        Owner().SetActive(false);
        return;
    }
    Engine::Material* marker = markerRenderer ? markerRenderer->GetMaterial().get() : nullptr;
    // The locked look is set first and overwritten below, so nothing of the other time of day
    // remains on the marker.
    if (Engine::UI::Text* name = regionNameText.Get()) {
        name->text = std::string(SECURET_REGION_NAME);
        name->color = lockTextColor;
    }
    if (marker) marker->SetTexture(MARKER_TEXTURE_PROPERTY, disableTexture);
    if (LobbyLocationSelectRegionButton* button = regionButton.Get()) {
        button->singleEventId = singleId;
        button->multiEventId = multiId;
    }
    Owner().SetActive(true);
    if (!masterRegion) return;
    if (Engine::UI::Text* name = regionNameText.Get()) name->text = masterRegion->name.ToString();
    if (IsUnlockEvent(singleId) || IsUnlockEvent(multiId)) {
        if (marker) marker->SetTexture(MARKER_TEXTURE_PROPERTY, enableTexture);
        if (Engine::UI::Text* name = regionNameText.Get()) name->color = unlockTextColor;
    }
}

void LobbyMapRegion::Deactive() {
    if (LobbyLocationSelectRegionButton* button = regionButton.Get()) button->Deactive();
}

// --- the marker's button ------------------------------------------------------------------------

void LobbyLocationSelectRegionButton::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSelect(eventData);
    LobbyMap* map = lobbyMap.Get();
    // Leaving before isSelected is set means that neither name, pulse nor guide starts while the
    // control state is animating.
    if (map && map->IsControlStateChangeAnimate()) return;
    isSelected = true;
    if (Engine::SceneObject* name = regionNameObject.Get()) name->SetActive(true);
    if (map && map->mapType == LobbyMapType::Controller) map->isLockControl = true;
    AnimateMaker();
    const auto single = singleEventId != 0 ? MasterEventCollection::Get(singleEventId) : nullptr;
    LobbyLock* lock = lobbyLock.Get();
    if (!single) {
        if (lock) lock->Show();
        return;
    }
    if (LobbyNavigatorManager::HasInstance()) LobbyNavigatorManager::Instance()->PlaySelectRegionNavigate(*single);
    if (LobbyMenuParts::IsUnlocked(*single)) {
        if (lock) lock->Hide();
        LobbyMenuParts::PlayEffect(selectEffects, "SelectEffect");
    } else if (lock) {
        lock->Show();
    }
}

void LobbyLocationSelectRegionButton::AnimateMaker() {
    ScaleTweener* pulse = makerScaleTweener.Get();
    if (!pulse || pulse->IsPlaying()) return;
    // The pulse restarts itself from its finish callback. Clearing isSelected lets the running
    // pulse end without a successor, and the weight of the check on self is that the button may be
    // gone by then.
    pulse->PlayForward([self = Engine::Ref<LobbyLocationSelectRegionButton>(this)] {
        LobbyLocationSelectRegionButton* button = self.Get();
        if (button && button->isSelected) button->AnimateMaker();
    });
}

void LobbyLocationSelectRegionButton::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnDeselect(eventData);
    isSelected = false;
    if (Engine::SceneObject* name = regionNameObject.Get()) name->SetActive(false);
    if (LobbyMap* map = lobbyMap.Get()) map->UnlockControl();
    LobbyMenuParts::StopEffect(selectEffects, "SelectEffect");
}

void LobbyLocationSelectRegionButton::OnSubmit(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSubmit(eventData);
    if (LobbyMap* map = lobbyMap.Get()) map->UnlockControl();
    if (LobbyLocationSelect* window = lobbyLocationSelect.Get()) window->SelectEvent(singleEventId, multiEventId);
}

void LobbyLocationSelectRegionButton::Deactive() {
    // Cleared before Stop, so that a finish callback run by it would not start another pulse.
    isSelected = false;
    if (ScaleTweener* pulse = makerScaleTweener.Get()) pulse->Stop(true);
    if (Engine::SceneObject* name = regionNameObject.Get()) name->SetActive(false);
    if (LobbyMap* map = lobbyMap.Get()) map->UnlockControl();
    LobbyMenuParts::StopEffect(selectEffects, "SelectEffect");
}

} // namespace ZUNT::VR::Morv
