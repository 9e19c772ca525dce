/*
 * Shows a matching room: who is in it, on which stand, the wait for the start, and the buttons.
 * Initialize comes first, since it picks the ground whose stands SetPlayers then uses; one of the
 * two match layouts sets the buttons. Each member list goes to SetPlayers, which keeps known
 * members in place and generates avatars for new ones. An avatar is generated, then appears on its
 * stand, and once the player's own has appeared the buttons are accepted. DecideRoom or
 * SetToWaitForStart closes them again, and CleanupAvatars empties the room.
 */
#include "game/lobby/rooms/LobbyRoomDetail.h"

#include <cmath>
#include <vector>

#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/avatar/AvatarCommonAnimation.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/avatar/AvatarView.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/lobby/matching/LobbyRoomMemberProperties.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "game/lobby/rooms/LobbyRoomDetailGround.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

/// The localised name of the member's level; empty without a usable "Level".
std::string LevelName(const Platform::RoomMember& member) {
    // A missing level and one without a master record both give an empty name, so the member still
    // gets a stand.
    const std::optional<int> level = LobbyRoomMemberProperties::Level(member);
    if (!level) return {};
    const auto record = MasterPlayerLevelCollection::Get(*level);
    return record ? record->name.ToString() : std::string();
}

} // namespace

void LobbyRoomDetail::PostSound(std::string_view eventName) const {
    SoundEventContainer* sounds = soundEventContainer.Get();
    if (!sounds) return;
    if (SoundEvent* sound = (*sounds)[eventName]) sound->PostEvent();
}

LobbyRoomDetailGround* LobbyRoomDetail::UsedGround() const {
    // An index outside groundList gives null, which callers take as a room without stands. With
    // one ground in the list and useGroundIndex 1, no ground is shown and avatars skip their
    // appear animation.
    if (useGroundIndex < 0 || useGroundIndex >= static_cast<int>(groundList.size())) return nullptr;
    return groundList[static_cast<std::size_t>(useGroundIndex)].Get();
}

LobbyRoomDetailAvatar* LobbyRoomDetail::SlotOf(int actorId) const {
    for (const auto& slot : playerAvatarList)
        if (LobbyRoomDetailAvatar* s = slot.Get(); s && s->Id() == actorId && actorId >= 0) return s;
    // A negative actorId ends here too, even if a slot carries the same number.
    return nullptr;
}

// --- set-up -------------------------------------------------------------------------------------

void LobbyRoomDetail::Initialize(const MasterRegion* masterRegion) {
    useGroundIndex = 0;
    for (const auto& ground : groundList)
        if (LobbyRoomDetailGround* g = ground.Get()) {
            // All grounds are reset and hidden first, so that only the chosen one is visible
            // afterwards, whichever was used before.
            g->Initialize();
            g->Owner().SetActive(false);
        }
    // Service type 2 takes the second ground; any other type, or no region, stays with the first.
    if (masterRegion && masterRegion->serviceType == 2) useGroundIndex = 1;
    if (LobbyRoomDetailGround* used = UsedGround()) used->Owner().SetActive(true);
    for (const auto& slot : playerAvatarList)
        if (LobbyRoomDetailAvatar* s = slot.Get()) {
            // A slot may still hang under a stand's anchor from an earlier SetPlayers, so it is
            // taken back under this object.
            s->GetTransform().SetParent(&GetTransform(), true);
            s->Owner().SetActive(false);
        }
    SetActive(watchObject, false);
    SetActive(playerWaitText, true);
    SetActive(gameStartWaitText, false);
    // With isShownSelfAvatar false the buttons stay refused until the player's own avatar has
    // appeared again.
    isMatchingDone = isWaitForStart = isShownSelfAvatar = false;
    for (const auto* part : {&roomIdObject, &remainingTimeObject, &leaveButton, &masterLeaveButton, &startButton,
                             &switchRandomMatchButton})
        SetActive(*part, false);
}

void LobbyRoomDetail::WaitConnect() {
    waitConnect = true;
    SetActive(leaveButton, false);
}

void LobbyRoomDetail::EmptySlot(LobbyRoomDetailAvatar& slot) {
    // The sound and the avatar's removal need the slot's old id, so both come before Clear; an
    // empty slot makes no sound.
    if (!slot.IsEmpty()) {
        slot.PostSound("PlayOnLeave");
        if (AvatarManager* avatars = AvatarManager::Instance()) avatars->DestroyAvatar(slot.Id());
    }
    slot.Clear();
}

void LobbyRoomDetail::SetPlayers(const std::vector<Platform::RoomMember>& members) {
    // Works in three passes: match members to the slots they already have, give newcomers the free
    // slots, clear the rest. With slots A, B, C and one empty, the members A, C, D keep slots 0
    // and 2, D replaces B in slot 1, and slot 3 is cleared.
    std::vector<bool> used(playerAvatarList.size(), false);
    std::vector<const Platform::RoomMember*> newcomers;
    for (const Platform::RoomMember& member : members) {
        bool shown = false;
        for (std::size_t i = 0; i < playerAvatarList.size(); ++i)
            if (LobbyRoomDetailAvatar* s = playerAvatarList[i].Get(); s && !used[i] && s->BelongsToRoomMember(member)) {
                used[i] = shown = true;
                break;
            }
        // Newcomers wait until every member has been matched; placed at once, one could take the
        // slot of a member later in the list. The pointers lead into members and serve this call
        // only.
        if (!shown) newcomers.push_back(&member);
    }
    for (const Platform::RoomMember* member : newcomers) {
        std::size_t free = 0;
        while (free < used.size() && (used[free] || !playerAvatarList[free])) ++free;
        if (free == used.size()) break;  // more members than stands: the room is over its size
        used[free] = true;
        LobbyRoomDetailAvatar& slot = *playerAvatarList[free];
        // A slot left by another member still has that member's avatar, which must go before
        // SetData gives the slot its new id.
        EmptySlot(slot);
        slot.Owner().SetActive(true);
        slot.SetData(static_cast<int>(free), member->actorId);
        if (LobbyRoomDetailGround* ground = UsedGround())
            if (LobbyRoomDetailAvatarStand* stand = ground->Stand(static_cast<int>(free))) {
                // A stand without an anchor of its own carries the avatar on its own object.
                Engine::SceneObject* anchor = stand->avatarAnchor ? stand->avatarAnchor.Get() : &stand->Owner();
                Engine::Transform& t = slot.GetTransform();
                // The parent is set first because the position, rotation and scale that follow are
                // relative to it.
                t.SetParent(&anchor->GetTransform(), false);
                t.SetLocalPosition(Engine::Vector3(0.0f));
                t.SetLocalRotation(Engine::IdentityRotation());
                t.SetLocalScale(Engine::Vector3(LobbyRoomDetailAvatar::STAND_SCALE));
                // DecideRoom finds the avatar of a stand through this link when it shows the
                // flags.
                stand->avatar = &slot;
                stand->ResetHeight();
            }
        if (Engine::UI::Text* name = slot.nameText.Get()) name->text = LevelName(*member);
        // Comes last, when index and stand are set: OnAvatarGenerated looks the stand up by the
        // slot's index.
        slot.GenerateAvatar([this](LobbyRoomDetailAvatar& generated) { OnAvatarGenerated(generated); });
    }
    for (std::size_t i = 0; i < used.size(); ++i) {
        LobbyRoomDetailAvatar* slot = playerAvatarList[i].Get();
        if (used[i] || !slot) continue;
        // The stand is found through the slot's index, so it is reset before EmptySlot clears the
        // slot.
        if (slot->Index() >= 0)
            if (LobbyRoomDetailGround* ground = UsedGround())
                if (LobbyRoomDetailAvatarStand* stand = ground->Stand(slot->Index())) {
                    stand->Initialize();
                    stand->ResetHeight();
                }
        EmptySlot(*slot);
        slot->Owner().SetActive(false);
    }
}

void LobbyRoomDetail::OnAvatarGenerated(LobbyRoomDetailAvatar& slot) {
    LobbyRoomDetailGround* ground = UsedGround();
    LobbyRoomDetailAvatarStand* stand = ground ? ground->Stand(slot.Index()) : nullptr;
    if (!stand) {
        // Without a stand there is nothing to animate, but the finish step must still run, or the
        // player's own avatar would never count as shown and the buttons would stay refused.
        OnAvatarAppearFinished(slot);
        return;
    }
    stand->PlayAppear(slot, [this](LobbyRoomDetailAvatar& s) { OnAvatarAppearFinished(s); });
}

void LobbyRoomDetail::OnAvatarAppearFinished(LobbyRoomDetailAvatar& slot) {
    // Avatars of other members end here without effect; only the player's own opens the buttons.
    if (slot.Id() >= 0 && slot.Id() == MatchingManager::Instance()->PlayerId()) isShownSelfAvatar = true;
}

void LobbyRoomDetail::CleanupAvatars() {
    if (LobbyRoomDetailGround* ground = UsedGround())
        for (const auto& stand : ground->playerStandList)
            if (LobbyRoomDetailAvatarStand* s = stand.Get()) s->ResetHeight();
    for (const auto& slot : playerAvatarList)
        if (LobbyRoomDetailAvatar* s = slot.Get()) {
            s->GetTransform().SetParent(&GetTransform(), true);
            // Clear is called directly instead of EmptySlot, so no leave sound plays; the avatars
            // themselves are destroyed together below.
            s->Clear();
            s->Owner().SetActive(false);
        }
    if (AvatarManager* avatars = AvatarManager::Instance()) {
        avatars->DestroyAllAvatarsExceptCurrentUser();
        // Resources are unloaded after the other avatars are gone, keeping the items the player's
        // own avatar wears. Without an own avatar nothing is unloaded here.
        if (const Avatar* self = avatars->CurrentUserAvatar()) {
            const auto keep = self->AvatarItemIds();
            AvatarResourceLoader::Instance()->UnloadExcept(keep);
        }
    }
}

void LobbyRoomDetail::DecideRoom(const std::vector<Platform::RoomMember>& members, bool isShowFlag) {
    // Set before anything else, so that AcceptsButtons refuses leaving and starting from here on.
    isMatchingDone = true;
    PostSound("PlayOnShow");
    // Must come before the loop below, which finds each member's slot by actor id. A member
    // without a fishing index gets -1, and the flag loop passes over it.
    SetPlayers(members);
    for (const Platform::RoomMember& member : members)
        if (LobbyRoomDetailAvatar* slot = SlotOf(member.actorId))
            slot->SetPlayerIndex(LobbyRoomMemberProperties::FishingIndex(member).value_or(-1));
    if (isShowFlag)
        if (LobbyRoomDetailGround* ground = UsedGround())
            for (const auto& stand : ground->playerStandList) {
                LobbyRoomDetailAvatarStand* s = stand.Get();
                LobbyRoomDetailAvatar* slot = s ? s->avatar.Get() : nullptr;
                if (slot && slot->PlayerIndex() >= 0) s->ShowFlag(slot->PlayerIndex());
            }
    AvatarsGoFish();
}

void LobbyRoomDetail::AvatarsGoFish() {
    AvatarManager* avatars = AvatarManager::Instance();
    if (!avatars) return;
    for (const auto& slot : playerAvatarList) {
        const LobbyRoomDetailAvatar* s = slot.Get();
        Avatar* avatar = s && !s->IsEmpty() ? avatars->GetAvatar(s->Id()) : nullptr;
        AvatarView* view = avatar ? avatar->View() : nullptr;
        if (AvatarCommonAnimation* animation = view ? view->CommonAnimation() : nullptr) animation->AnimGoFish();
    }
}

// --- layouts --------------------------------------------------------------------------------------

void LobbyRoomDetail::ShowTimedMatchUI(float maxWait) {
    maxWaitSeconds = maxWait;
    // The gauge and its target both start at zero, so Tick does not slide it back from an earlier
    // wait.
    currentSecondsGuageValue = 0.0f;
    if (Engine::UI::Image* gauge = timeCountImage.Get()) gauge->SetFillAmount(0.0f);
    // Needs maxWaitSeconds already set: the target is then (maxWait − maxWait) / maxWait = 0, or 1
    // when maxWait is 0.
    SetRemainStartWaitSeconds(maxWait);
    for (const auto* part : {&roomIdObject, &switchRandomMatchButton, &startButton, &masterLeaveButton}) SetActive(*part, false);
    SetActive(leaveButton, true);
    SetActive(remainingTimeObject, true);
}

void LobbyRoomDetail::ShowMasterJudgementMatchUI(bool isMaster, const std::string& roomId) {
    SetActive(roomIdObject, true);
    if (Engine::UI::Text* text = roomIdText.Get()) text->text = roomId;
    SetActive(remainingTimeObject, false);
    // The master gets the start, switch and own leave buttons; the others get the plain leave
    // button alone.
    SetActive(switchRandomMatchButton, isMaster);
    SetActive(startButton, isMaster);
    SetActive(masterLeaveButton, isMaster);
    SetActive(leaveButton, !isMaster);
    // The start button begins in its disabled look, for the master too, until SetStartEnable(true)
    // is called.
    SetStartEnable(false);
}

void LobbyRoomDetail::SetStartEnable(bool enable) {
    // The flag is kept beside the two looks because OnSubmitStart tests it, not the visible
    // object.
    canStart = enable;
    SetActive(enableStartButtonObject, enable);
    SetActive(disableStartButtonObject, !enable);
}

void LobbyRoomDetail::SetRemainStartWaitSeconds(float seconds) {
    // Rounded up, so 9.2 seconds reads 10 and the counter shows 0 only when no time is left.
    if (Engine::UI::Text* text = counterText.Get()) text->text = std::to_string(static_cast<int>(std::ceil(seconds)));
    // The share of the wait that has passed: 12 of 30 seconds left gives (30 − 12) / 30 = 0.6. A
    // wait of zero counts as full, which avoids dividing by zero.
    currentSecondsGuageValue = maxWaitSeconds > 0.0f ? (maxWaitSeconds - seconds) / maxWaitSeconds : 1.0f;
}

void LobbyRoomDetail::Tick() {
    // Each tick closes nine tenths of the gap to the target: from 0 towards 0.6 the fill goes to
    // 0.54, then 0.594. The step depends on the number of ticks, not on the time between them.
    if (Engine::UI::Image* gauge = timeCountImage.Get())
        gauge->SetFillAmount(gauge->FillAmount() + (currentSecondsGuageValue - gauge->FillAmount()) * 0.9f);
}

void LobbyRoomDetail::ShowRemainingTime() { SetActive(watchObject, true); }
void LobbyRoomDetail::HideRemainingTime() { SetActive(watchObject, false); }

void LobbyRoomDetail::SetToWaitForStart() {
    SetActive(gameStartWaitText, true);
    SetActive(playerWaitText, false);
    HideRemainingTime();
    SetActive(leaveButton, false);
    // Hiding the leave button is not enough, since cancel also leads to LeaveRoom; this flag makes
    // AcceptsButtons refuse that as well.
    isWaitForStart = true;
}

void LobbyRoomDetail::PlayCountSE() { PostSound("PlayTimeCount"); }
void LobbyRoomDetail::StopCountSE() { PostSound("StopTimeCount"); }

// --- buttons --------------------------------------------------------------------------------------

bool LobbyRoomDetail::AcceptsButtons() const { return !waitConnect && !isMatchingDone && !isWaitForStart && isShownSelfAvatar; }

void LobbyRoomDetail::LeaveRoom() {
    if (!AcceptsButtons()) return;
    if (Engine::UI::Text* text = counterText.Get()) text->text.clear();
    if (onLeaveRoom) onLeaveRoom();
}

void LobbyRoomDetail::OnSubmitStart() {
    // canStart is tested apart from AcceptsButtons because it concerns the start alone; leaving
    // and switching stay possible while it is false.
    if (!canStart || !AcceptsButtons()) return;
    if (onSubmitStart) onSubmitStart();
}

void LobbyRoomDetail::OnSubmitSwitchRandomMatch() {
    if (!AcceptsButtons()) return;
    if (onSubmitSwitchRandomMatch) onSubmitSwitchRandomMatch();
}

void LobbyRoomDetail::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    // Cancel takes the same way as the leave button, so it is refused in the same states.
    LeaveRoom();
}

} // namespace ZUNT::VR::Morv
