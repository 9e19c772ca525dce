#pragma once

#include <memory>
#include <vector>

#include "framework/core/tween/MaterialFloatTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR::Morv {

/// Makes the player's own avatar on the own-room counter glow: each glowable
/// material of the avatar takes the falloff blend shader and is driven by one
/// of the anchor's float tweens, paired by position.
class LobbyUIMyRoomAvatarAnchor : public Engine::Component {
public:
    static constexpr const char* FALLOFF_SHADER = "ZUNT/Unlit/Falloff color blend";
    static constexpr const char* ORIGINAL_SHADER = "ZUNT/Unlit Texture Color";
    static constexpr const char* FALLOFF_POWER = "_FalloffPower";
    static constexpr float GLOW_FALLOFF_POWER = 0.25f;

    std::vector<Engine::Ref<MaterialFloatTweener>> tweeners;
    std::shared_ptr<const Engine::Shader> falloffColorBlendShader;
    std::shared_ptr<const Engine::Shader> originalShader;

    void PlayTweeners();
    void StopTweeners();
    /// Whether any glow plays now.
    bool Glowing() const;

protected:
    /// Finds the float tweens below, inactive ones too, and the two shaders.
    void OnCreate() override;

private:
    /// The shader each glowing material had before, restored when the glow stops.
    std::vector<std::shared_ptr<const Engine::Shader>> shadersBefore;
};

} // namespace ZUNT::VR::Morv
