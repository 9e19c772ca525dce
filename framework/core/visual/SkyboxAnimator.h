#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Engine {
class Material;
}

namespace ZUNT::VR {

/// Turns the scene's sky slowly and tints it by a multiplier, on a private
/// copy of the scene's sky material.
class SkyboxAnimator : public Engine::Component {
public:
    /// The working copy of the sky material, made by Initialize.
    std::shared_ptr<Engine::Material> material;
    bool initializeOnAwake = true;

    bool useRotateAnimation = true;
    /// The sky material's rotation property (a float, degrees).
    std::string rotationPropertyName = "_Rotation";
    int PROPERTY_ID_ROTATION = 0;
    /// Degrees per second (scene data).
    float speedPerSecond = 0.0f;
    float currentRotation = 0.0f;

    bool useColorAnimation = true;
    /// The sky material's tint property (an RGBA colour).
    std::string tintColorPropertyName = "_Tint";
    int PROPERTY_ID_TINTCOLOR = 0;
    Engine::Color originalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color currentColor{1.0f, 1.0f, 1.0f, 1.0f};
    float colorMultiply = 1.0f;

    float ColorMultiply() const { return colorMultiply; }
    void SetColorMultiply(float value) { colorMultiply = value; }

    /// Copies the scene's sky material, makes the copy the sky and starts from
    /// its values. Does nothing when the scene has no sky.
    void Initialize();
    void AnimateRotation();
    void AnimateColor();

protected:
    void OnCreate() override;
    void Tick() override;
};

} // namespace ZUNT::VR
