#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class Renderer;
}

namespace ZUNT::VR::Morv {

class LobbyRoomDetailAvatar;

/// One stand of a room detail ground: it rises under a member's avatar once
/// the avatar has appeared, and in a competition raises a flag in the member's seat colour.
class LobbyRoomDetailAvatarStand : public Engine::Component {
public:
    /// Seconds the stand takes to rise.
    static constexpr float RISE_SECONDS = 0.3f;

    // --- scene data --------------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> avatarAnchor;
    Engine::Ref<Engine::SceneObject> flagObject;
    std::vector<Engine::Ref<Engine::Renderer>> flagRenderers;
    /// Local heights of the stand at rest and risen.
    float restHeight = 0.0f;
    float raisedHeight = 0.15f;

    std::function<void(LobbyRoomDetailAvatar&)> onAvatarAppearFinished;
    /// The slot standing on it, or none.
    Engine::Ref<LobbyRoomDetailAvatar> avatar;

    /// Callback and avatar cleared, flag hidden.
    void Initialize();
    void ResetHeight();
    /// The slot's appearance, then the rise; onFinished gets the slot once the stand is up.
    void PlayAppear(LobbyRoomDetailAvatar& slot, std::function<void(LobbyRoomDetailAvatar&)> onFinished);
    /// The flag in the seat's colour.
    void ShowFlag(int playerIndex);
    bool IsFlagShown() const;
    bool IsRisen() const;

private:
    Engine::Routine AppearRoutine(Engine::Ref<LobbyRoomDetailAvatar> slot);
    void SetHeight(float height);
};

/// One ground of the room detail (river or sea) with its stands in slot order.
class LobbyRoomDetailGround : public Engine::Component {
public:
    std::vector<Engine::Ref<LobbyRoomDetailAvatarStand>> playerStandList;

    void Initialize();
    /// The stand of that slot number, or null.
    LobbyRoomDetailAvatarStand* Stand(int index) const;
};

} // namespace ZUNT::VR::Morv
