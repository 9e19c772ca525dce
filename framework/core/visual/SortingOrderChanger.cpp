/*
 * Stamps one sorting order on a list of renderers once; a list filled in the scene wins, and the
 * search below the object runs only for an empty one.
 */
#include "framework/core/visual/SortingOrderChanger.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

void SortingOrderChanger::FindRenderer() {
    renderers.clear();
    for (Engine::Renderer* r : Owner().GetComponentsInChildren<Engine::Renderer>(false)) renderers.emplace_back(r);
}

void SortingOrderChanger::OnFirstFrame() {
    if (renderers.empty()) FindRenderer();
    for (const auto& ref : renderers)
        if (Engine::Renderer* r = ref.Get()) r->sortingOrder = sortingOrder;
}

} // namespace ZUNT::VR
