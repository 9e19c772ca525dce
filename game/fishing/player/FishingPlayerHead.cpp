/*
 * Builds and places a player's head and plays the effects and sounds attached to it.
 * GenerateAvatar loads resources across frames, then parents the avatar under the head, sets
 * layers and flag, and raises avatarGenerated as the sign that this step is over, whether or not
 * it succeeded. On the owner's copy Tick moves the head with the camera. Scene references may be
 * unset, in which case the matching output is skipped.
 */
#include "game/fishing/player/FishingPlayerHead.h"

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarView.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

// An unknown level logs a warning and leaves the text as it stands.
void FishingPlayerHead::SetLevel(int playerLevel) {
    if (!rankText) return;
    auto record = MasterPlayerLevelCollection::Get(playerLevel);
    if (!record) {
        DEBUG_LOG_WARNING("No level {0}; player {1} shows no level title", playerLevel, OwnerId());
        return;
    }
    rankText->text = record->name.ToString();
}

Engine::Routine FishingPlayerHead::GenerateAvatar(int id, bool async) {
    // The head may be destroyed while the load is waiting, so after the wait every member is
    // reached through this reference and not through this.
    Engine::Ref<FishingPlayerHead> self(this);
    co_await AvatarManager::LoadAvatarResources(avatarSettings, async, AvatarManager::ResourceLoadType::Temporary);
    // Nothing is left to dress or to flag as finished once the head is gone.
    if (!self) co_return;
    AvatarManager* manager = AvatarManager::Instance();
    // A missing manager is treated like a failed build, so both end in the same fallback below.
    Avatar* avatar = manager ? manager->GenerateAvatar(id, self->avatarSettings) : nullptr;
    if (!avatar) {
        // The match does not wait for ever on a head it cannot dress.
        DEBUG_LOG_ERROR("The avatar of player {0} could not be built; the head stays bare", self->OwnerId());
        self->avatarGenerated = true;
        co_return;
    }
    avatar->TakeSnapshot();
    Engine::Transform& avatarTransform = avatar->CacheTransform();
    // The avatar becomes a child of the head with its local pose and scale reset, so it sits
    // exactly on the head and moves with it from then on.
    avatarTransform.SetParent(&self->GetTransform(), false);
    avatarTransform.SetLocalPosition(Engine::Vector3(0.0f));
    avatarTransform.SetLocalRotation(Engine::IdentityRotation());
    avatarTransform.SetLocalScale(Engine::Vector3(1.0f));
    if (AvatarView* view = avatar->View()) {
        // The hands are player parts of their own, so the avatar's pair would appear as a second
        // set.
        view->HideHands();
        if (self->flagImage) self->flagImage->sprite = view->Flag();
        // The local player sees neither its own flag nor its own head from inside.
        view->ChangeLayer(self->IsMine() ? Layers::PlayerSelf : Layers::PlayerOther);
    }
    if (self->flagImage) {
        // The flag image's parent is taken as its canvas, so the whole canvas is switched; an
        // image without a parent is switched itself.
        Engine::SceneObject& flagCanvas = self->flagImage->Owner().GetTransform().Parent()
                                              ? self->flagImage->Owner().GetTransform().Parent()->Owner()
                                              : self->flagImage->Owner();
        flagCanvas.SetActive(!self->IsMine());
    }
    // Raised last, so whoever waits for it finds the avatar already attached and on its layer.
    self->avatarGenerated = true;
}

void FishingPlayerHead::Tick() {
    FishingPlayerPart::Tick();
    if (!IsMine()) return;
    CameraManager* camera = CameraManager::Instance();
    if (!camera || !camera->cameraTransform) return;
    // The head copies the camera's world pose afresh each tick, so it needs no parenting to the
    // camera.
    GetTransform().SetPositionAndRotation(camera->cameraTransform->Position(), camera->cameraTransform->Rotation());
}

void FishingPlayerHead::PlayEffect(std::string_view name) {
    if (effectContainer) effectContainer->PlayEffect(name);
}

// A missing container or an unknown sound name is passed over silently.
void FishingPlayerHead::PostSound(std::string_view name) {
    if (!soundEventContainer) return;
    if (SoundEvent* sound = (*soundEventContainer)[name]) sound->PostEvent();
}

void FishingPlayerHead::PlayBattleWinSmallEffect() { PlayEffect(EFFECT_BATTLE_WIN_SMALL); }
void FishingPlayerHead::PlayBattleWinMediumEffect() { PlayEffect(EFFECT_BATTLE_WIN_MEDIUM); }
void FishingPlayerHead::PlayBattleWinBigEffect() { PlayEffect(EFFECT_BATTLE_WIN_BIG); }
void FishingPlayerHead::PlayBattleLoseEffect() { PlayEffect(EFFECT_BATTLE_LOSE); }
void FishingPlayerHead::PlayTeleportSpinSE() { PostSound("TeleportSpin"); }
void FishingPlayerHead::PlayTeleportFreeSE() { PostSound("TeleportFree"); }

} // namespace ZUNT::VR::Morv
