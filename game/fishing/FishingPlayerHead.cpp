/*
 * Represents a networked player's head: it takes the avatar settings from the instantiation data,
 * links itself to the FishingPlayer with the same owner id, and builds the avatar under its own
 * transform. Head and player can arrive in either order, so the link is tried on instantiation and
 * again each frame until it succeeds. On the owner's client the head then follows the camera.
 * Effects and sounds go through optional containers and are skipped when these are missing.
 */
#include "game/fishing/FishingPlayerHead.h"

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarView.h"
#include "game/fishing/FishingPlayer.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

// Matches by network owner id; null means that no such player is in the world yet, which callers
// treat as a reason to try again later.
FishingPlayer* FindFishingPlayer(Engine::World& world, int ownerId) {
    for (FishingPlayer* player : world.FindObjectsOfType<FishingPlayer>(true))
        if (player->OwnerId() == ownerId) return player;
    return nullptr;
}

void FishingPlayerHead::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkedObject::OnNetworkInstantiate(info);
    const Platform::RoomValue& data = View() ? View()->InstantiationData() : Platform::RoomValue();
    // The order of the tests matters: element 0 is looked at only in a non-empty array and
    // converted only when it is a string. Without a view the value is empty, so it falls through
    // to the default avatar.
    if (data.is_array() && !data.empty() && data[0].is_string()) {
        // A peer's text: whatever it holds, the head gets a wearable avatar.
        avatarSettings = AvatarManager::ReadPeerAvatarSettings(data[0].get<std::string>());
    } else {
        DEBUG_LOG_WARNING("The head of player {0} came without avatar settings; it shows the default avatar", OwnerId());
        avatarSettings = AvatarManager::ReadPeerAvatarSettings("");
    }
    // Tick looks for the player only once this is set, so no search runs on an owner id before the
    // network data is in.
    instantiated = true;
    if (FishingPlayer* found = FindFishingPlayer(GetWorld(), OwnerId())) {
        player = found;
        found->SetHead(*this);
    }
}

// An unknown level leaves the text as it was, so a title shown earlier stays in place.
void FishingPlayerHead::SetLevel(int playerLevel) {
    if (!rankText) return;
    auto record = MasterPlayerLevelCollection::Get(playerLevel);
    if (!record) {
        DEBUG_LOG_WARNING("No level {0}; player {1} shows no level title", playerLevel, OwnerId());
        return;
    }
    rankText->text = record->name.ToString();
}

// Loads the resources first, over several frames if need be, then builds the avatar and hangs it
// on the head. On any early exit avatarGenerated stays as it was.
Engine::Routine FishingPlayerHead::GenerateAvatar(int id, bool async) {
    // Taken before the wait, because the head can be destroyed while the resources load. After the
    // wait members are reached through this reference; nothing below suspends again, so it is
    // tested once.
    Engine::Ref<FishingPlayerHead> self(this);
    co_await AvatarManager::LoadAvatarResources(avatarSettings, async, AvatarManager::ResourceLoadType::Temporary);
    if (!self) co_return;
    Avatar* avatar = AvatarManager::Instance()->GenerateAvatar(id, self->avatarSettings);
    if (!avatar) {
        DEBUG_LOG_ERROR("The avatar of player {0} could not be built", self->OwnerId());
        co_return;
    }
    avatar->TakeSnapshot();
    Engine::Transform& avatarTransform = avatar->CacheTransform();
    // Parenting and then resetting the local pose puts the avatar exactly on the head, whatever
    // pose it was built with.
    avatarTransform.SetParent(&self->GetTransform(), false);
    avatarTransform.SetLocalPosition(Engine::Vector3(0.0f));
    avatarTransform.SetLocalRotation(Engine::IdentityRotation());
    avatarTransform.SetLocalScale(Engine::Vector3(1.0f));
    // An avatar without a view skips the hands, flag picture and layer, yet still counts as
    // generated below.
    if (AvatarView* view = avatar->View()) {
        view->HideHands();
        if (self->flagImage) self->flagImage->sprite = view->Flag();
        // The local player sees neither its own flag nor its own head from inside.
        view->ChangeLayer(self->IsMine() ? Layers::PlayerSelf : Layers::PlayerOther);
    }
    if (self->flagImage) {
        // The flag image's parent is switched when there is one, so the whole canvas goes with it;
        // an image without a parent is switched itself.
        Engine::SceneObject& flagCanvas = self->flagImage->Owner().GetTransform().Parent()
                                              ? self->flagImage->Owner().GetTransform().Parent()->Owner()
                                              : self->flagImage->Owner();
        flagCanvas.SetActive(!self->IsMine());
    }
    self->avatarGenerated = true;
}

void FishingPlayerHead::Tick() {
    if (instantiated && !player) {
        // The player's copy may come after its head; look again each frame.
        if (FishingPlayer* found = FindFishingPlayer(GetWorld(), OwnerId())) {
            player = found;
            found->SetHead(*this);
        }
    }
    // The search above comes before this test because the heads of other players need their link
    // as well; only the camera following belongs to the owner.
    if (!IsMine()) return;
    CameraManager* camera = CameraManager::Instance();
    // With no camera the head keeps its last pose.
    if (!camera || !camera->cameraTransform) return;
    GetTransform().SetPositionAndRotation(camera->cameraTransform->Position(), camera->cameraTransform->Rotation());
}

void FishingPlayerHead::PlayEffect(std::string_view name) {
    if (effectContainer) effectContainer->PlayEffect(name);
}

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
