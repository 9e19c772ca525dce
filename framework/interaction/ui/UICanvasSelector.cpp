/*
 * Turns a bare object into the laser target of a canvas, with the box measured from the canvas's
 * rectangle at the moment Setup runs.
 */
#include "framework/interaction/ui/UICanvasSelector.h"

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR {

void UICanvasSelector::Setup(Engine::UI::Canvas* rootCanvas) {
    // Leaving before anything is added keeps the object without a box and on its old layer.
    if (!rootCanvas) {
        DEBUG_LOG_ERROR("Canvas selector {0} set up without a canvas", GetSceneObject()->Name());
        return;
    }
    auto* box = GetSceneObject()->AddComponent<Engine::BoxCollider>();
    box->SetTrigger(true);
    const Engine::UI::RectTransform& rect = rootCanvas->GetRectTransform();
    box->SetSize(Engine::Vector3(rect.Width(), rect.Height(), 1.0f));
    box->SetCenter(Engine::Vector3(0.0f));
    GetSceneObject()->SetLayer(Layers::UICanvasSelector);
    targetCanvas = rootCanvas;
}

} // namespace ZUNT::VR
