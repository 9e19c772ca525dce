/*
 * Draws a controller's laser: Draw casts a ray from the pointer's transform, places the marker at
 * the hit or at a fallback depth, scales it by its distance to the camera and stretches the line.
 * Show and Hide switch the view, and Draw does nothing while it is hidden. The active state and
 * the hold gauge share the idle and focused sprites, so SetHoldValue reads isActivePointer to
 * restore the right one when the gauge closes. BuildPointer makes the template with its references
 * in place before OnCreate reads them.
 */
#include "framework/interaction/controller/MotionControllerPointer.h"

#include <string>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Layers.h"
#include "framework/interaction/ui/UIManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"

namespace ZUNT::VR {

namespace M = Engine::Math;

namespace {

/// The scene's UI manager without making one: a pointer drawn in a scene
/// without menus has nothing to be interactable.
const UIManager* SceneUIManager() {
    if (UIManager::HasInstance()) return UIManager::Instance();
    Engine::World* world = Engine::World::Current();
    return world ? world->FindObjectOfType<UIManager>() : nullptr;
}

} // namespace

// Accepts null, and calls SetActive only on a real change, so the per-frame callers do not switch
// an object that is already right.
void MotionControllerPointer::SetObjectActive(Engine::SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Switches the sprite's whole object rather than the renderer alone, so anything below that object
// goes with it.
void MotionControllerPointer::SetRendererLook(const Engine::Ref<Engine::SpriteRenderer>& renderer, bool on) {
    if (Engine::SpriteRenderer* r = renderer.Get()) SetObjectActive(r->GetSceneObject(), on);
}

bool MotionControllerPointer::GaugeShown() const {
    const Engine::SceneObject* gauge = holdingCanvas.Get();
    return gauge && gauge->ActiveSelf();
}

bool MotionControllerPointer::IsShown() const {
    const Engine::SceneObject* v = view.Get();
    return v && v->ActiveSelf();
}

void MotionControllerPointer::OnCreate() {
    // Saved before Draw first overwrites the scale. Draw multiplies this base each frame; using
    // the current scale instead would make the marker grow or shrink without end.
    if (Engine::SceneObject* marker = pointerHit.Get()) originalHitPointerScale = marker->GetTransform().LocalScale();
    SetRendererLook(focusedSpriteRenderer, false);
    SetObjectActive(holdingCanvas.Get(), false);
    if (Engine::UI::Image* image = holdingImage.Get()) image->SetFillAmount(0.0f);
    // Creation resets the depth to 3, so another value has to be set after it, through
    // SetMaxDistance.
    maxDistance = 3.0f;
    if (!showLine)
        if (Engine::LineRenderer* l = line.Get()) l->SetEnabled(false);
}

// The pointer starts out hidden, and Draw returns early until Show is called.
void MotionControllerPointer::OnFirstFrame() { Hide(); }

void MotionControllerPointer::Show() {
    Engine::SceneObject* v = view.Get();
    if (v && !v->ActiveSelf()) v->SetActive(true);
}

void MotionControllerPointer::Hide() {
    Engine::SceneObject* v = view.Get();
    if (v && v->ActiveSelf()) v->SetActive(false);
}

// The early return lets this be called repeatedly without closing a gauge that is filling. Only
// the change to active empties the gauge and swaps the sprites.
void MotionControllerPointer::SetAsActive() {
    if (isActivePointer) return;
    isActivePointer = true;
    SetObjectActive(holdingCanvas.Get(), false);
    if (Engine::UI::Image* image = holdingImage.Get()) image->SetFillAmount(0.0f);
    SetRendererLook(idleSpriteRenderer, false);
    SetRendererLook(focusedSpriteRenderer, true);
}

// Closes the gauge but leaves its fill amount, which SetHoldValue writes anew on its next call.
void MotionControllerPointer::SetAsInactive() {
    if (!isActivePointer) return;
    isActivePointer = false;
    SetObjectActive(holdingCanvas.Get(), false);
    SetRendererLook(idleSpriteRenderer, true);
    SetRendererLook(focusedSpriteRenderer, false);
}

// Sprites change only as the gauge opens or closes. Going from 0 to 0.4 opens it and turns both
// sprites off, 0.4 to 0.6 changes just the fill, and a return to 0 closes it and brings back the
// focused sprite if the pointer is active, else the idle one.
void MotionControllerPointer::SetHoldValue(float holdValue) {
    const bool gaugeOn = GaugeShown();
    if (holdValue > 0.0f && !gaugeOn) {
        SetObjectActive(holdingCanvas.Get(), true);
        SetRendererLook(idleSpriteRenderer, false);
        SetRendererLook(focusedSpriteRenderer, false);
    } else if (holdValue <= 0.0f && gaugeOn) {
        SetObjectActive(holdingCanvas.Get(), false);
        SetRendererLook(idleSpriteRenderer, !isActivePointer);
        SetRendererLook(focusedSpriteRenderer, isActivePointer);
    }
    if (Engine::UI::Image* image = holdingImage.Get()) image->SetFillAmount(holdValue);
}

void MotionControllerPointer::SetMaxDistance(float newMaxDistance) {
    maxDistance = newMaxDistance;
    // A negative value marks the remembered depth as unset, so the next miss uses the new maximum
    // rather than an old hit.
    lastDistance = -1.0f;
}

void MotionControllerPointer::Draw() {
    if (!IsShown()) return;
    Engine::SceneObject* marker = pointerHit.Get();

    const Engine::Transform& self = GetTransform();
    const Engine::Vector3 origin = self.Position();
    const Engine::Vector3 forward = self.Forward();
    const Engine::Vector3 camera = CameraManager::Instance() ? CameraManager::Instance()->CameraPosition()
                                                             : Engine::Vector3(0.0f);

    Engine::RaycastHit hit;
    // The ray tests only these two layers, so scene geometry in front of a menu does not stop it.
    const int mask = Layers::GenerateLayerMask({Layers::UICanvasSelector, Layers::UI3DPointableObject});
    const bool hasHit = Engine::Physics::Raycast(origin, forward, hit, RAYCAST_DISTANCE, mask);

    Engine::Vector3 markerPosition{0.0f};
    if (hasHit) {
        SetRendererLook(idleSpriteRenderer, true);
        markerPosition = hit.point;
        // Only a hit the player can act on sets the depth the marker keeps off a window.
        if (const UIManager* ui = SceneUIManager(); ui && ui->Interactable())
            lastDistance = M::Distance(origin, hit.point);
    } else {
        SetRendererLook(idleSpriteRenderer, false);
        // After an interactable hit at 2 the marker floats 2 ahead; with nothing remembered it
        // floats at maxDistance.
        markerPosition = origin + forward * (lastDistance > 0.0f ? lastDistance : maxDistance);
    }
    if (marker) {
        marker->GetTransform().SetPosition(markerPosition);
        // Scaling with distance keeps the apparent size: a base of 0.01 becomes 0.02 at 2 units
        // from the camera and 0.05 at 5.
        marker->GetTransform().SetLocalScale(originalHitPointerScale * M::Distance(markerPosition, camera));
    }

    if (showLine) {
        if (Engine::LineRenderer* l = line.Get()) {
            // Both points are written below, so a line set up with fewer is extended first.
            if (l->PositionCount() < 2) l->SetPositionCount(2);
            l->SetPosition(0, origin);
            Engine::Vector3 end = markerPosition;
            if (!hasHit) {
                const Engine::Vector3 toMarker = markerPosition - origin;
                const float length = M::Magnitude(toMarker);
                // On a miss the line stops at lineLength, not at the marker: with a length of 1
                // and a marker 3 ahead it ends at 1. The length check avoids dividing by zero when
                // the marker sits at the origin.
                end = length > 0.0f ? origin + toMarker / length * lineLength : origin;
            }
            l->SetPosition(1, end);
            l->startWidth = lineWidth;
            l->endWidth = lineWidth;
        }
    }
}

namespace {

Engine::SceneObject* BuildPointer(Engine::World& world) {
    Engine::SceneObject* root = world.CreateObject("MotionControllerPointer");
    // Inactive while the references go in, so the creation hook sees them.
    root->SetActive(false);

    Engine::SceneObject* view = world.CreateObject("View", root);
    Engine::SceneObject* marker = world.CreateObject("PointerHit", view);
    // OnCreate takes this as the marker's size at one unit from the camera.
    marker->GetTransform().SetLocalScale(Engine::Vector3(0.01f));
    Engine::SceneObject* idle = world.CreateObject("Idle", marker);
    auto* idleRenderer = idle->AddComponent<Engine::SpriteRenderer>();
    Engine::SceneObject* focused = world.CreateObject("Focused", marker);
    auto* focusedRenderer = focused->AddComponent<Engine::SpriteRenderer>();

    Engine::SceneObject* gauge = world.CreateObject("HoldingCanvas", marker);
    gauge->AddComponent<Engine::UI::Canvas>();
    Engine::SceneObject* fill = world.CreateObject("HoldingImage", gauge);
    auto* fillImage = fill->AddComponent<Engine::UI::Image>();
    // Keeps the gauge image from being a target of UI raycasts itself.
    fillImage->raycastTarget = false;

    Engine::SceneObject* lineObject = world.CreateObject("Line", view);
    auto* lineRenderer = lineObject->AddComponent<Engine::LineRenderer>();
    // Draw writes world positions, which would be moved a second time by the object's transform in
    // local space.
    lineRenderer->useWorldSpace = true;
    lineRenderer->SetPositionCount(2);

    auto* pointer = root->AddComponent<MotionControllerPointer>();
    pointer->view = view;
    pointer->pointerHit = marker;
    pointer->idleSpriteRenderer = idleRenderer;
    pointer->focusedSpriteRenderer = focusedRenderer;
    pointer->holdingCanvas = gauge;
    pointer->holdingImage = fillImage;
    pointer->showLine = true;
    pointer->line = lineRenderer;
    pointer->lineWidth = 0.004f;
    pointer->lineLength = 1.0f;

    root->SetActive(true);
    return root;
}

} // namespace

// Stores the builder only; no pointer object is made by this call.
void MotionControllerPointer::RegisterTemplate(Engine::World& world) {
    world.resources.RegisterTemplate(std::string(TEMPLATE_PATH), BuildPointer);
}

} // namespace ZUNT::VR
