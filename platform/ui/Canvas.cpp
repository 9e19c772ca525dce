/*
 * Answers which canvas an object belongs to and which graphics a canvas holds or draws, working it
 * out from the hierarchy on every call rather than from a kept list. Upward questions go through
 * Of; both graphic lists come from Walk, started at this canvas or at its root.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

namespace {

/// Depth-first walk below (and including) object; a subtree under another
/// canvas is entered only when enterNested says so.
template <class Visit>
void Walk(const SceneObject& object, const Canvas& owner, bool enterNested, Visit& visit) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c != &owner) {
        // When nested canvases are entered, a disabled one still hides its whole subtree, enabled
        // canvases further down included.
        if (!enterNested || !c->IsEnabled()) return;
    }
    // Visiting an object before its children gives its graphics the lower indices.
    visit(object);
    for (Transform* child : object.GetTransform().Children())
        Walk(child->Owner(), owner, enterNested, visit);
}

} // namespace

void Canvas::OnCreate() {
    RectTransform::Require(Owner());
}

Canvas* Canvas::Of(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>();
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = Owner().Parent();
    return !parent || !Of(*parent);
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Of also looks at the object it is given, so the search resumes at the parent of the canvas
    // found; resuming at the canvas itself would find it again forever.
    for (const SceneObject* parent = Owner().Parent(); parent;) {
        Canvas* above = Of(*parent);
        if (!above) break;
        root = above;
        parent = above->Owner().Parent();
    }
    return root;
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::Require(Owner());
}

std::vector<Graphic*> Canvas::GetGraphics() const {
    std::vector<Graphic*> out;
    auto visit = [&out](const SceneObject& o) {
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->IsActiveAndEnabled()) out.push_back(g);
    };
    Walk(Owner(), *this, false, visit);
    return out;
}

std::vector<Graphic*> Canvas::DrawOrder() const {
    std::vector<Graphic*> out;
    const Canvas* root = RootCanvas();
    if (!root->IsActiveAndEnabled()) return out;
    auto visit = [&out](const SceneObject& o) {
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->IsActiveAndEnabled()) out.push_back(g);
    };
    Walk(root->Owner(), *root, true, visit);
    return out;
}

} // namespace Engine::UI
