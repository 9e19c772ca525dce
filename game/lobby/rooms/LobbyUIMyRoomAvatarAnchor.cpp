/*
 * Lights up the current user's avatar by lending its materials a falloff shader and one float
 * tween each. OnCreate collects the tweens and shaders, PlayTweeners pairs materials with tweens
 * by index, and StopTweeners puts a shader back and releases the material. The index is the only
 * link between tween, material and saved shader, so the order of tweeners must not change while a
 * glow plays.
 */
#include "game/lobby/rooms/LobbyUIMyRoomAvatarAnchor.h"

#include "framework/core/Debug.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"

namespace ZUNT::VR::Morv {

// The tweens must already exist as children here, since later ones are not picked up. Clearing
// first keeps a repeated call from listing them twice.
void LobbyUIMyRoomAvatarAnchor::OnCreate() {
    tweeners.clear();
    for (MaterialFloatTweener* tween : Owner().GetComponentsInChildren<MaterialFloatTweener>(true)) tweeners.emplace_back(tween);
    falloffColorBlendShader = Engine::Shader::Find(FALLOFF_SHADER);
    originalShader = Engine::Shader::Find(ORIGINAL_SHADER);
}

bool LobbyUIMyRoomAvatarAnchor::Glowing() const {
    for (const auto& tween : tweeners)
        if (tween && tween->IsPlaying()) return true;
    return false;
}

// Leaves everything untouched if the manager, avatar or view is missing. The shorter list sets the
// limit: with 8 materials and 6 tweens, materials 0 to 5 glow while 6 and 7 keep their shaders.
void LobbyUIMyRoomAvatarAnchor::PlayTweeners() {
    AvatarManager* avatars = AvatarManager::HasInstance() ? AvatarManager::Instance() : nullptr;
    Avatar* avatar = avatars ? avatars->CurrentUserAvatar() : nullptr;
    AvatarView* view = avatar ? avatar->View() : nullptr;
    if (!view) return;
    const auto materials = view->GetGlowableMaterials();
    if (materials.size() > tweeners.size())
        DEBUG_LOG_WARNING("The own avatar has {0} glowable materials but the anchor only {1} glow tweens; the rest stay unlit",
                          materials.size(), tweeners.size());
    shadersBefore.assign(tweeners.size(), nullptr);
    for (size_t i = 0; i < materials.size() && i < tweeners.size(); ++i) {
        MaterialFloatTweener* tween = tweeners[i].Get();
        if (!tween || !materials[i]) continue;
        // A glow already playing keeps the shader it saved first.
        if (!tween->IsPlaying()) shadersBefore[i] = materials[i]->GetShader();
        materials[i]->SetShader(falloffColorBlendShader);
        materials[i]->SetFloat(FALLOFF_POWER, GLOW_FALLOFF_POWER);
        tween->SetTarget(materials[i]);
        tween->PlayForward();
    }
}

void LobbyUIMyRoomAvatarAnchor::StopTweeners() {
    for (size_t i = 0; i < tweeners.size(); ++i) {
        MaterialFloatTweener* tween = tweeners[i].Get();
        if (!tween || !tween->IsPlaying()) continue;
        tween->ResetToBeginning();
        tween->Stop(true);
        // Back to the material's own shader (the fixed one when it had none), and the
        // tween lets go: the material is the avatar's, not the tween's to destroy.
        if (const std::shared_ptr<Engine::Material> material = tween->material) {
            // The size check covers a stop with no earlier play, when shadersBefore is still
            // empty.
            const auto before = i < shadersBefore.size() && shadersBefore[i] ? shadersBefore[i] : originalShader;
            material->SetShader(before);
        }
        tween->SetTarget(std::shared_ptr<Engine::Material>());
    }
}

} // namespace ZUNT::VR::Morv
