// The room detail's grounds, stands and avatar slots.

#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarView.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/lobby/matching/LobbyRoomMemberProperties.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "game/lobby/rooms/LobbyRoomDetailGround.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

namespace {
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}
} // namespace

// --- stand ------------------------------------------------------------------------------------

void LobbyRoomDetailAvatarStand::Initialize() {
    // Forgetting the callback also silences a rise that is still running: AppearRoutine then finds
    // nothing to call at its end. The height is not touched here; ResetHeight does that.
    onAvatarAppearFinished = nullptr;
    avatar = nullptr;
    SetActive(flagObject, false);
}

// Only y is written. The x and z read back from the transform keep the stand at its place in the
// row.
void LobbyRoomDetailAvatarStand::SetHeight(float height) {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.LocalPosition();
    position.y = height;
    transform.SetLocalPosition(position);
}

void LobbyRoomDetailAvatarStand::ResetHeight() { SetHeight(restHeight); }

// Read from the height itself, not from a flag. With the default heights a stand halfway up is at
// 0.075 and does not count; the last step of AppearRoutine sets exactly raisedHeight, which does.
bool LobbyRoomDetailAvatarStand::IsRisen() const { return GetTransform().LocalPosition().y >= raisedHeight; }

// The callback and the slot are stored before the routine starts, because AppearRoutine takes the
// callback from the member when the stand is up.
void LobbyRoomDetailAvatarStand::PlayAppear(LobbyRoomDetailAvatar& slot, std::function<void(LobbyRoomDetailAvatar&)> onFinished) {
    onAvatarAppearFinished = std::move(onFinished);
    avatar = &slot;
    StartRoutine(AppearRoutine(&slot));
}

// The slot comes as a Ref by value, so the suspended routine holds its own handle and no reference
// into the caller. Stand and slot can both go away during a wait, so both are tested after each
// one before anything is touched.
Engine::Routine LobbyRoomDetailAvatarStand::AppearRoutine(Engine::Ref<LobbyRoomDetailAvatar> slot) {
    Engine::Ref<LobbyRoomDetailAvatarStand> self(this);
    if (LobbyRoomDetailAvatar* s = slot.Get()) {
        SetActive(s->fakeShadow, true);
        s->PostSound("PlayOnJoin");
    }
    // The slot's own 0.4 seconds pass first, then the 0.3 of the rise, so the callback comes after
    // about 0.7 seconds.
    co_await Engine::WaitForSeconds{LobbyRoomDetailAvatar::APPEAR_SECONDS};
    if (!self || !slot) co_return;
    slot->PostSound("PlayOnStand");
    // The first pass sets restHeight, and the frame time is added only after the wait. With the
    // defaults, t = 0.15 gives 0 + 0.15 * 0.5 = 0.075. The loop ends without having reached full
    // height, so the line after it sets the end value.
    for (float t = 0.0f; t < RISE_SECONDS; t += GetWorld().time.deltaTime) {
        self->SetHeight(restHeight + (raisedHeight - restHeight) * (t / RISE_SECONDS));
        co_await Engine::NextFrame();
        if (!self || !slot) co_return;
    }
    self->SetHeight(raisedHeight);
    // The member is emptied before the call, so the callback runs once and may itself start
    // another PlayAppear without its new callback being wiped afterwards.
    if (auto done = std::exchange(self->onAvatarAppearFinished, nullptr)) done(*slot);
}

// The flag object is switched on even if no renderer is listed; renderers without a material are
// passed over.
void LobbyRoomDetailAvatarStand::ShowFlag(int playerIndex) {
    SetActive(flagObject, true);
    for (const Engine::Ref<Engine::Renderer>& renderer : flagRenderers)
        if (Engine::Renderer* r = renderer.Get())
            if (auto material = r->GetMaterial()) material->SetColor("_Color", MorvConstants::PlayerColor(playerIndex));
}

bool LobbyRoomDetailAvatarStand::IsFlagShown() const {
    const Engine::SceneObject* flag = flagObject.Get();
    return flag && flag->ActiveSelf();
}

void LobbyRoomDetailGround::Initialize() {
    for (const auto& stand : playerStandList)
        if (LobbyRoomDetailAvatarStand* s = stand.Get()) s->Initialize();
}

LobbyRoomDetailAvatarStand* LobbyRoomDetailGround::Stand(int index) const {
    // An empty slot has index -1, so its number can be passed as it is and gives null. An unset
    // entry within the range gives null too.
    if (index < 0 || index >= static_cast<int>(playerStandList.size())) return nullptr;
    return playerStandList[static_cast<std::size_t>(index)].Get();
}

// --- avatar slot --------------------------------------------------------------------------------

void LobbyRoomDetailAvatar::OnCreate() {
    SetActive(loadingObj, false);
    SetActive(rankDisplayObj, false);
    SetActive(fakeShadow, false);
    // Taken once at creation, before the slot is moved onto a stand, because Clear needs it to
    // bring the slot back. It stays empty for a slot without a parent.
    Engine::Transform* parent = GetTransform().Parent();
    origParent = parent ? &parent->Owner() : nullptr;
}

// A missing container or an event name it does not know makes no sound and no error.
void LobbyRoomDetailAvatar::PostSound(std::string_view eventName) const {
    SoundEventContainer* sounds = soundEventContainer.Get();
    if (!sounds) return;
    if (SoundEvent* sound = (*sounds)[eventName]) sound->PostEvent();
}

// Resets the slot's own data and pose only; an avatar already standing under avatarRoot is not
// removed here.
void LobbyRoomDetailAvatar::Clear() {
    id = -1;
    index = -1;
    generated = false;
    if (Engine::UI::Text* text = nameText.Get()) text->text.clear();
    // Ends a GenerateAvatarRoutine that is still loading, which would otherwise put an avatar on
    // the emptied slot and call its callback.
    StopAllRoutines();
    avatarSettings = AvatarSettingsData{};
    onFinished = nullptr;
    Engine::Transform& transform = GetTransform();
    // The parent changes first, so that the position, rotation and scale below are relative to
    // origParent and replace those the slot had on its stand.
    transform.SetParent(origParent ? &origParent->GetTransform() : nullptr, false);
    transform.SetLocalPosition(Engine::Vector3(0.0f));
    transform.SetLocalRotation(Engine::IdentityRotation());
    transform.SetLocalScale(Engine::Vector3(1.0f));
}

// SetData must have set the id before this call, since the routine looks the member up by it. The
// loading sign stays until the routine ends, when the shadow and the name plate replace it.
void LobbyRoomDetailAvatar::GenerateAvatar(Callback onGenerated) {
    SetActive(fakeShadow, false);
    SetActive(rankDisplayObj, false);
    SetActive(loadingObj, true);
    onFinished = std::move(onGenerated);
    StartRoutine(GenerateAvatarRoutine());
}

Engine::Routine LobbyRoomDetailAvatar::GenerateAvatarRoutine() {
    Engine::Ref<LobbyRoomDetailAvatar> self(this);
    // The member pointer is used only before the wait. The settings are copied into
    // avatarSettings, so the member may leave the room during loading.
    const Platform::RoomMember* member = MatchingManager::Instance()->GetRoomMember(id);
    std::optional<std::string> json = member ? LobbyRoomMemberProperties::AvatarSettings(*member) : std::nullopt;
    avatarSettings = AvatarManager::ReadPeerAvatarSettings(json.value_or(""));
    co_await AvatarManager::LoadAvatarResources(avatarSettings, true, AvatarManager::ResourceLoadType::Temporary);
    if (!self) co_return;
    AvatarManager* manager = AvatarManager::Instance();
    Avatar* avatar = manager ? manager->GenerateAvatar(self->id, self->avatarSettings) : nullptr;
    // The avatar goes under avatarRoot, or directly under the slot if there is none. Its local
    // pose is reset so that it takes place and size from the slot.
    if (avatar) {
        Engine::Transform& avatarTransform = avatar->CacheTransform();
        Engine::SceneObject* root = self->avatarRoot.Get();
        avatarTransform.SetParent(root ? &root->GetTransform() : &self->GetTransform(), false);
        avatarTransform.SetLocalPosition(Engine::Vector3(0.0f));
        avatarTransform.SetLocalRotation(Engine::IdentityRotation());
        avatarTransform.SetLocalScale(Engine::Vector3(1.0f));
        avatar->Show();
        if (Engine::UI::Image* flag = self->flagImage.Get())
            if (const AvatarView* view = avatar->View()) flag->sprite = view->Flag();
    } else {
        DEBUG_LOG_ERROR("The avatar of member {0} could not be built; the room shows an empty stand", self->id);
    }
    // Set after a failed build as well: the callback still runs and the loading sign still goes,
    // so whoever waits for this slot is not held up.
    self->generated = true;
    if (auto done = std::exchange(self->onFinished, nullptr)) done(*self);
    SetActive(self->fakeShadow, true);
    SetActive(self->loadingObj, false);
    SetActive(self->rankDisplayObj, true);
}

} // namespace ZUNT::VR::Morv
