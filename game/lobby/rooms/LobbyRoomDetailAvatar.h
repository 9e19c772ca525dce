#pragma once

#include <functional>

#include "game/foundation/records/AvatarSettingsData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class Transform;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace ZUNT::VR {
class SoundEventContainer;
}

namespace ZUNT::VR::Morv {

class Avatar;

/// One member's place in the room detail: builds the member's avatar from
/// the "Avatar Settings" it published and shows its level's name.
class LobbyRoomDetailAvatar : public Engine::Component {
public:
    using Callback = std::function<void(LobbyRoomDetailAvatar&)>;

    /// The local scale of a slot on its stand.
    static constexpr float STAND_SCALE = 0.0012f;
    /// Seconds of the slot's own appearance, before its stand rises.
    static constexpr float APPEAR_SECONDS = 0.4f;

    // --- scene data ---------------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> avatarRoot;
    Engine::Ref<Engine::SceneObject> rankDisplayObj;
    Engine::Ref<Engine::UI::Text> nameText;
    Engine::Ref<Engine::UI::Image> flagImage;
    Engine::Ref<Engine::SceneObject> loadingObj;
    Engine::Ref<Engine::SceneObject> fakeShadow;
    Engine::Ref<SoundEventContainer> soundEventContainer;

    Callback onAvatarGenerated;

    int Id() const { return id; }
    int Index() const { return index; }
    int PlayerIndex() const { return playerIndex; }
    void SetPlayerIndex(int value) { playerIndex = value; }
    void SetData(int slotIndex, int actorId) {
        index = slotIndex;
        id = actorId;
    }
    bool BelongsToRoomMember(const Platform::RoomMember& member) const { return id == member.actorId; }
    bool IsEmpty() const { return id < 0; }
    /// The avatar was built and stands on the slot.
    bool IsGenerated() const { return generated; }

    /// Back to empty: no member, no stand, no name, under its first parent.
    void Clear();
    /// Loads and builds the member's avatar; onFinished gets the slot once it stands there.
    void GenerateAvatar(Callback onFinished);
    void PostSound(std::string_view eventName) const;

protected:
    void OnCreate() override;

private:
    Engine::Routine GenerateAvatarRoutine();

    int id = -1;
    int index = -1;
    int playerIndex = -1;
    bool generated = false;
    AvatarSettingsData avatarSettings;
    Callback onFinished;
    Engine::Ref<Engine::SceneObject> origParent;
};

} // namespace ZUNT::VR::Morv
