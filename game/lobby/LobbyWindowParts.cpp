/*
 * Assembles the lobby's world-space windows from scene objects and components, smallest pieces
 * first. Element places a rectangle, and Label and Picture put a text or an image on one.
 * ButtonWith combines a canvas, a label, sounds and two colliders into a 3D button, and Window
 * starts an inactive, tweened root for the parts. Sizes come in two units: buttons, colliders and
 * WindowCanvas take metres, while Element, Label and Picture take canvas units, a thousand to the
 * metre.
 */
#include "game/lobby/LobbyWindowParts.h"

#include <memory>
#include <utility>

#include "framework/core/Layers.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/localization/LocalizationUIText.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::LobbyWindowParts {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

// ButtonWith gives every button it builds this same pair, whatever class the factory makes.
const std::vector<Sound> BUTTON_SOUNDS = {{"PlayOnSelect", "PLAY_MV_SE_SELECTS"}, {"PlayOnSubmit", "PLAY_MV_SE_BUTTON"}};

/// The font every label is authored with; the scene's opening swaps it for the language's.
std::shared_ptr<Engine::FontAsset> AuthoredFont(World& world) {
    // The path always goes through the "ja/" folder, whatever language is in use.
    return world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) + "ja/" +
                                                    std::string(LocalizationUI::DEFAULT_FONT_NAME));
}

// Makes one named trigger box on its own child object. The layer is set on that child, so the
// pointing and hovering boxes of one control can sit on different layers. The caller still has to
// aim the returned collider at a selectable.
UI3DSelectableCollider* ButtonCollider(World& world, SceneObject* button, const char* name, int layer, const Vector3& size) {
    SceneObject* child = world.CreateObject(name, button);
    child->SetLayer(layer);
    auto* box = child->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    auto* collider = child->AddComponent<UI3DSelectableCollider>();
    collider->selectableCollider = box;
    return collider;
}

} // namespace

// Both boxes report to the same target and cover the same face. They differ in name, layer and
// depth: 0.02 m for pointing and 0.1 m for hovering, so the hover box is five times as deep.
void PointableColliders(World& world, SceneObject* object, const Vector2& size, UI3DSelectable* target) {
    ButtonCollider(world, object, UI3DSelectable::POINT_COLLIDER_NAME, Layers::UI3DPointableObject, Vector3(size.x, size.y, 0.02f))
        ->SetTargetSelectable(target);
    ButtonCollider(world, object, UI3DSelectable::HOVER_COLLIDER_NAME, Layers::UI3DHoverableObject, Vector3(size.x, size.y, 0.1f))
        ->SetTargetSelectable(target);
}

// Builds a "Sounds" object with one child per entry, named after its event. Sound holds bare
// pointers, so the strings must live at least as long as this call; the lists built in this
// program use literals. An empty list still yields a container.
SoundEventContainer* Sounds(World& world, SceneObject* parent, const std::vector<Sound>& sounds) {
    SceneObject* root = world.CreateObject("Sounds", parent);
    for (const Sound& sound : sounds) {
        SceneObject* event = world.CreateObject(sound.eventName, root);
        event->AddComponent<Platform::SoundObject>();
        event->AddComponent<Platform::SoundEventComponent>(std::string_view(sound.middlewareEvent));
        event->AddComponent<SoundEvent>()->eventName = sound.eventName;
    }
    // The container goes on last, when all the event children are in place under its object.
    return root->AddComponent<SoundEventContainer>();
}

Engine::UI::RectTransform& Element(World& world, SceneObject* parent, const std::string& name, const Vector2& size,
                                   const Vector2& position, SceneObject** made) {
    SceneObject* object = world.CreateObject(name, parent);
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Require(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    // The out parameter is optional; callers that must add components to the element pass it,
    // since the return value is only the rectangle.
    if (made) *made = object;
    return rect;
}

Engine::UI::Text* Label(World& world, SceneObject* parent, const std::string& name, const Vector2& size,
                        const Vector2& position, int textId, int fontSize) {
    SceneObject* object = nullptr;
    Element(world, parent, name, size, position, &object);
    auto* text = object->AddComponent<Engine::UI::Text>();
    text->font = AuthoredFont(world);
    text->fontSize = fontSize;
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    // An id of 0 leaves the localisation component off, so the text stays whatever the caller or
    // later code writes. Prices and slider values use this.
    if (textId != 0) object->AddComponent<LocalizationUIText>()->id = textId;
    return text;
}

Engine::UI::Image* Picture(World& world, SceneObject* parent, const std::string& name, const Vector2& size, const Vector2& position) {
    SceneObject* object = nullptr;
    Element(world, parent, name, size, position, &object);
    return object->AddComponent<Engine::UI::Image>();
}

// The rectangle is scaled up and the object scaled down by the same factor, so children are laid
// out in handy units while the canvas keeps its real size. A 0.3 by 0.12 m button gets a 300 by
// 120 unit canvas at scale 0.001.
SceneObject* WindowCanvas(World& world, SceneObject* parent, const Vector2& metres) {
    SceneObject* object = world.CreateObject("Canvas", parent);
    auto* canvas = object->AddComponent<Engine::UI::Canvas>();
    canvas->GetRectTransform().SetSizeDelta(metres * CANVAS_UNITS_PER_METRE);
    object->GetTransform().SetLocalScale(Vector3(1.0f / CANVAS_UNITS_PER_METRE));
    return object;
}

SceneObject* Window(World& world, SceneObject* parent, const std::string& name, const Vector3& localPosition) {
    SceneObject* object = world.CreateObject(name, parent);
    // Nothing on the window should wake before its parts exist; FinishWindow switches it back on.
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(localPosition);
    auto* pop = object->AddComponent<ScaleTweener>();
    pop->SetFromToValues(Vector3(0.8f), Vector3(1.0f));
    pop->SetDurationSecs(WINDOW_TWEEN_SECS);
    auto* tweens = object->AddComponent<UITweenerContainer>();
    // Both entries share one tweener, running between 0.8 and full scale. Only the name and the
    // final flag tell showing from hiding, so a change to the tweener affects both.
    tweens->tweeners.emplace_back("Show", pop, false);
    tweens->tweeners.emplace_back("Hide", pop, true);
    return object;
}

// The plain case of ButtonWith: only the factory is filled in here.
UI3DButton* Button(World& world, SceneObject* window, const std::string& name, const Vector3& position, int textId,
                   std::function<void()> onClick, const Vector2& size) {
    return ButtonWith(world, window, name, position, textId, std::move(onClick), size,
                      [](SceneObject& object) { return object.AddComponent<UI3DButton>(); });
}

// Does the assembly for Button and ButtonOf. The factory must add its component to the object it
// is given and return it, because the result is used at once without a null check.
UI3DButton* ButtonWith(World& world, SceneObject* window, const std::string& name, const Vector3& position, int textId,
                       std::function<void()> onClick, const Vector2& size,
                       const std::function<UI3DButton*(SceneObject&)>& makeButton) {
    SceneObject* object = world.CreateObject(name, window);
    // The button stays off while its flags, sounds and colliders are set, so its component is not
    // live half configured.
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(position);
    SceneObject* canvas = WindowCanvas(world, object, size);
    Label(world, canvas, "Label", size * CANVAS_UNITS_PER_METRE, Vector2(0.0f), textId, 48);
    SoundEventContainer* sounds = Sounds(world, object, BUTTON_SOUNDS);
    UI3DButton* button = makeButton(*object);
    button->allowPointing = true;
    button->allowHovering = true;
    button->soundEventContainer = sounds;
    PointableColliders(world, object, size, button);
    // An empty callback is skipped rather than registered. Callers that need the button itself in
    // their handler pass an empty one and add a listener afterwards.
    if (onClick) button->OnClick.AddListener(std::move(onClick));
    // This sets only the button's own flag. Under a window still being built, the button wakes
    // together with that window.
    object->SetActive(true);
    return button;
}

} // namespace LobbyWindowParts
