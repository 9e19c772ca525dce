#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace Engine {
class World;
}

namespace ZUNT::VR {

/// A controller's laser pointer. While shown it casts its own ray at the UI
/// layers every frame and puts its marker where the ray meets a canvas or a
/// 3D control, or at a remembered depth in front of the controller; the marker
/// keeps its apparent size, switches to a focused look while its controller
/// selects, and can fill a hold gauge.
class MotionControllerPointer : public Engine::Component {
public:
    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/MotionControllerHands/MotionControllerPointer";
    /// How far the pointer's own ray reaches.
    static constexpr float RAYCAST_DISTANCE = 100.0f;

    // --- set in the template ------------------------------------------------------
    Engine::Ref<Engine::SceneObject> view;
    Engine::Ref<Engine::SceneObject> pointerHit;
    Engine::Ref<Engine::SpriteRenderer> idleSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> focusedSpriteRenderer;
    Engine::Ref<Engine::SceneObject> holdingCanvas;
    Engine::Ref<Engine::UI::Image> holdingImage;
    bool showLine = true;
    Engine::Ref<Engine::LineRenderer> line;
    float lineWidth = 0.004f;
    float lineLength = 1.0f;

    // --- state ---------------------------------------------------------------------
    Engine::Vector3 originalHitPointerScale{1.0f};
    float maxDistance = 3.0f;
    float lastDistance = 0.0f;
    bool isActivePointer = false;

    bool IsShown() const;
    bool IsActivePointer() const { return isActivePointer; }

    void Show();
    void Hide();
    void SetAsActive();
    void SetAsInactive();
    void SetHoldValue(float holdValue);
    void SetMaxDistance(float maxDistance);
    /// One frame of drawing; the controller calls it while it is ready.
    void Draw();

    /// Registers the pointer's template under TEMPLATE_PATH.
    static void RegisterTemplate(Engine::World& world);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    static void SetObjectActive(Engine::SceneObject* object, bool active);
    static void SetRendererLook(const Engine::Ref<Engine::SpriteRenderer>& renderer, bool on);
    bool GaugeShown() const;
};

} // namespace ZUNT::VR
