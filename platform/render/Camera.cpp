/*
 * Registers cameras with the render system and runs a camera's render pass: clear the target
 * texture, list the renderers it draws in order, then call the after-render hooks. Hooks are
 * components on the camera's object first, handlers added by id second. Render() empties the
 * renderer and overlay lists at its start, so what hooks add with DrawQuad stays until the next
 * pass. The rendering flag guards those lists and defers the erasing of handlers while a pass
 * runs.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <exception>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace Engine {

// The registered flag pairs this with OnTeardown, so repeated calls neither add the camera twice
// nor remove it twice.
void Camera::OnCreate() {
    if (!registered) {
        RenderSystem::Of(GetWorld()).RegisterCamera(this);
        registered = true;
    }
}

void Camera::OnTeardown() {
    if (registered) {
        if (auto* system = GetWorld().FindService<RenderSystem>()) system->UnregisterCamera(this);
        registered = false;
    }
}

// With several active main cameras, the first in the render system's order wins.
Camera* Camera::Main(World& world) {
    for (Camera* c : RenderSystem::Of(world).Cameras())
        if (c->isMainCamera && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

Camera* Camera::Main() {
    World* world = World::Current();
    return world ? Main(*world) : nullptr;
}

std::vector<Camera*> Camera::AllCameras(World& world) {
    std::vector<Camera*> out;
    for (Camera* c : RenderSystem::Of(world).Cameras())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::AddAfterRenderHandler(AfterRenderHandler handler) {
    // Ids count upwards and are not reused, so removing with an old id cannot hit a later handler.
    const int id = nextHandlerId++;
    handlers.emplace_back(id, std::move(handler));
    return id;
}

void Camera::RemoveAfterRenderHandler(int id) {
    for (auto& h : handlers)
        if (h.first == id) h.second = nullptr;
    // During a pass the entry is only blanked, since erasing would shift the list under Render()'s
    // index and skip a handler. Render() erases the blanks when its loop is done.
    if (!rendering) std::erase_if(handlers, [](const auto& h) { return !h.second; });
}

void Camera::DrawQuad(std::shared_ptr<Material> material, const std::array<Vector3, 4>& corners, int pass) {
    OverlayDraw draw;
    // Copies the material as it is now, so later changes to it do not alter what this draw
    // recorded. It must come before the move below, which empties the pointer.
    if (material) draw.materialAtDraw = std::make_shared<Material>(*material);
    draw.material = std::move(material);
    draw.pass = pass;
    draw.corners = corners;
    overlays.push_back(std::move(draw));
}

void Camera::DrawFullScreenQuad(std::shared_ptr<Material> material, int pass) {
    DrawQuad(std::move(material), {Vector3(-1, -1, 0), Vector3(1, -1, 0), Vector3(1, 1, 0), Vector3(-1, 1, 0)}, pass);
}

std::vector<Renderer*> Camera::RenderedRenderers() const {
    std::vector<Renderer*> out;
    for (const Ref<Renderer>& r : rendered)
        if (Renderer* p = r.Get()) out.push_back(p);
    return out;
}

void Camera::Render() {
    if (!GetSceneObject()) return;
    World& world = GetWorld();
    // A hook can call Render() on the camera that is running it; a nested pass would clear the
    // lists the outer one is still using.
    if (rendering) {
        world.console.LogWarning("Camera '" + Owner().Name() + "' was asked to render while rendering; ignored");
        return;
    }
    rendering = true;
    ++renderCount;
    lastRenderFrame = world.time.frameCount;
    rendered.clear();
    overlays.clear();

    // Without a usable target only the clearing is skipped; the renderer list and hooks still run.
    // Clear flags other than these two leave the texture's contents alone.
    if (targetTexture && targetTexture->Create()) {
        if (clearFlags == CameraClearFlags::SolidColor) {
            targetTexture->Clear(backgroundColor);
        } else if (clearFlags == CameraClearFlags::Skybox) {
            // Headless, the sky is its tint, else the background colour.
            const std::shared_ptr<Material>& sky = RenderSystem::Of(world).settings.skybox;
            Color clear = backgroundColor;
            if (sky && !sky->IsDestroyed()) {
                if (sky->HasProperty("_Tint")) clear = sky->GetColor("_Tint");
                else if (sky->HasProperty("_Color")) clear = sky->GetColor("_Color");
            }
            targetTexture->Clear(clear);
        }
    }

    // The world keeps its renderers apart, so the pass never looks at the other components.
    std::vector<Renderer*>& drawn = drawScratch;
    // clear() keeps the vector's capacity, so repeated passes can reuse its storage.
    drawn.clear();
    const World::ComponentList<Renderer> renderers = world.ComponentsOfType<Renderer>();
    drawn.reserve(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (!r || !r->IsEnabled()) continue;
        const SceneObject& o = r->Owner();
        if (o.ActiveInHierarchy() && DrawsLayer(o.Layer())) drawn.push_back(r);
    }
    // Sorting order, then object creation order, then order on the object: instance ids grow
    // with creation, and an object's components are kept in the order they were added.
    std::sort(drawn.begin(), drawn.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const int64_t oa = a->Owner().GetInstanceID(), ob = b->Owner().GetInstanceID();
        return oa != ob ? oa < ob : a->GetInstanceID() < b->GetInstanceID();
    });
    rendered.reserve(drawn.size());
    // Held as references from here on, because a hook may destroy a renderer; RenderedRenderers()
    // then skips it.
    for (Renderer* r : drawn) rendered.emplace_back(r);

    // Gathered before any hook runs, since a hook may add or remove components and upset a walk
    // over the live list.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : Owner().Components())
        if (dynamic_cast<PostRenderReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        // Checked just before the call, so a hook that destroys or disables a later receiver stops
        // it in this same pass.
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            dynamic_cast<PostRenderReceiver*>(c)->OnPostRender(*this);
        } catch (const std::exception& ex) {
            world.console.LogError("Camera '" + Owner().Name() + "': an after-render hook failed: " + ex.what());
        } catch (...) {
            world.console.LogError("Camera '" + Owner().Name() + "': an after-render hook failed");
        }
    }
    // The size is read again each time round, so a handler added by another one still runs in this
    // pass. Exceptions are logged and swallowed, letting the rest run and the rendering flag be
    // reset below.
    for (size_t i = 0; i < handlers.size(); ++i) {
        AfterRenderHandler handler = handlers[i].second;  // a handler may add or remove handlers
        if (!handler) continue;
        try {
            handler(*this);
        } catch (const std::exception& ex) {
            world.console.LogError("Camera '" + Owner().Name() + "': an after-render handler failed: " + ex.what());
        } catch (...) {
            world.console.LogError("Camera '" + Owner().Name() + "': an after-render handler failed");
        }
    }
    std::erase_if(handlers, [](const auto& h) { return !h.second; });
    rendering = false;
}

} // namespace Engine
