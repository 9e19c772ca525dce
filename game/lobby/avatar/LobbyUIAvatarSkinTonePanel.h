#pragma once

#include <array>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/lobby/avatar/LobbyUIAvatarSkinToneSelection.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

class LobbyUIAvatarCustomization;

/// The skin-tone window over the item panel: the avatar's face in the four
/// tones, behind a loading marker until the four faces are loaded.
class LobbyUIAvatarSkinTonePanel : public UI3DGroup {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<LobbyUIAvatarCustomization> avatarCustomization;
    Engine::Ref<LobbyUIAvatarSkinToneSelection> skinToneSelection;
    Engine::Ref<Engine::SceneObject> dispRoot;
    Engine::Ref<Engine::SceneObject> loading;
    /// The selection frame of each tone, Tone1 to Tone4.
    std::array<Engine::Ref<Engine::SceneObject>, 4> frames;

    void Show() override;
    void OnAnimShowFinished() override;
    void OnCancelPressed() override;

    void OnToneSelected(int toneIndex);
    void OnToneDeselected();
    void OnTonePressed(int toneIndex);

private:
    void MarkSelected();
};

} // namespace ZUNT::VR::Morv
