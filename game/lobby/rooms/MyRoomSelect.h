#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyCounterButton;
class LobbyModelObjectButton;
class LobbyMyRoomCounter;
class LobbyRotaryCounter;

/// The own-room counter's window: the doors to the fish encyclopedia, the
/// options (the tool box), the level list and the avatar customisation (the
/// player's own avatar, pressable where it stands), and the turntable's arrows.
class MyRoomSelect : public UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<LobbyRotaryCounter> rotaryCounter;
    Engine::Ref<LobbyMyRoomCounter> myRoomCounter;
    Engine::Ref<LobbyModelObjectButton> avatarButton;
    Engine::Ref<LobbyCounterButton> counterButton;

    Callback onSubmitDictionary;
    Callback onSubmitOption;
    Callback onSubmitUserLevel;
    Callback onSubmitAvatar;

    void SetData(Callback onSubmitDictionary, Callback onSubmitOption, Callback onSubmitUserLevel, Callback onSubmitAvatar,
                 Callback onSubmitCounterButtonLeft, Callback onSubmitCounterButtonRight);
    void OnSubmitDictionary();
    void OnSubmitOption();
    void OnSubmitUserLevel();
    void OnSubmitAvatar();

    /// Shows the window with the avatar's button laid over the avatar on the counter.
    void Show() override;
    /// Lays the avatar's button over the avatar again once the window stands at full size.
    void OnAnimShowFinished() override;
    void Hide() override;

    /// The counter in place of the turntable's plain own-room counter: desk, avatar anchor (which glows the avatar),
    /// level and star labels (the turntable adds the tool box).
    static LobbyMyRoomCounter* BuildCounter(Engine::World& world, Engine::SceneObject& table);
    /// The window under root, hidden; null without the turntable's own-room counter.
    static MyRoomSelect* Build(Engine::World& world, Engine::SceneObject& root, LobbyRotaryCounter* table);

private:
    void PlaceAvatarButton();
};

} // namespace ZUNT::VR::Morv
