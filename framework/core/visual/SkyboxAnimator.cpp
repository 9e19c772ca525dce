#include "framework/core/visual/SkyboxAnimator.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR {

void SkyboxAnimator::OnCreate() {
    if (initializeOnAwake) Initialize();
}

void SkyboxAnimator::Initialize() {
    Engine::RenderSettings& settings = Engine::RenderSettings::Of(GetWorld());
    if (!settings.skybox) return;

    PROPERTY_ID_ROTATION = Engine::Shader::PropertyToID(rotationPropertyName);
    PROPERTY_ID_TINTCOLOR = Engine::Shader::PropertyToID(tintColorPropertyName);

    // Our own copy, so the shared sky asset is never changed.
    material = Engine::Material::Copy(*settings.skybox);
    settings.skybox = material;

    currentRotation = material->GetFloat(PROPERTY_ID_ROTATION);
    originalColor = material->GetColor(PROPERTY_ID_TINTCOLOR);
    currentColor = originalColor;
}

void SkyboxAnimator::Tick() {
    if (!material) return;
    if (useRotateAnimation) AnimateRotation();
    if (useColorAnimation) AnimateColor();
}

void SkyboxAnimator::AnimateRotation() {
    // fmod keeps the sign of the sum, so a negative speed stays in (-360, 0].
    currentRotation = std::fmod(currentRotation + speedPerSecond * GetWorld().time.deltaTime, 360.0f);
    material->SetFloat(PROPERTY_ID_ROTATION, currentRotation);
}

void SkyboxAnimator::AnimateColor() {
    // From the original every frame, so the multiplier never accumulates.
    currentColor = originalColor * colorMultiply;
    material->SetColor(PROPERTY_ID_TINTCOLOR, currentColor);
}

} // namespace ZUNT::VR
