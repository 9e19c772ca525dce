#include "game/lobby/LobbyWindowParts.h"

#include <algorithm>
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
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::LobbyWindowParts {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

const std::vector<Sound> BUTTON_SOUNDS = {{"PlayOnSelect", "PLAY_MV_SE_SELECTS"}, {"PlayOnSubmit", "PLAY_MV_SE_BUTTON"}};

/// The font every label is authored with; the scene's opening swaps it for the language's.
std::shared_ptr<Engine::FontAsset> AuthoredFont(World& world) {
    return world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) + "ja/" +
                                                    std::string(LocalizationUI::DEFAULT_FONT_NAME));
}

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

void PointableColliders(World& world, SceneObject* object, const Vector2& size, UI3DSelectable* target) {
    ButtonCollider(world, object, UI3DSelectable::POINT_COLLIDER_NAME, Layers::UI3DPointableObject, Vector3(size.x, size.y, 0.02f))
        ->SetTargetSelectable(target);
    ButtonCollider(world, object, UI3DSelectable::HOVER_COLLIDER_NAME, Layers::UI3DHoverableObject, Vector3(size.x, size.y, 0.1f))
        ->SetTargetSelectable(target);
}

SoundEventContainer* Sounds(World& world, SceneObject* parent, const std::vector<Sound>& sounds) {
    SceneObject* root = world.CreateObject("Sounds", parent);
    for (const Sound& sound : sounds) {
        SceneObject* event = world.CreateObject(sound.eventName, root);
        event->AddComponent<Platform::SoundObject>();
        event->AddComponent<Platform::SoundEventComponent>(std::string_view(sound.middlewareEvent));
        event->AddComponent<SoundEvent>()->eventName = sound.eventName;
    }
    return root->AddComponent<SoundEventContainer>();
}

Engine::UI::RectTransform& Element(World& world, SceneObject* parent, const std::string& name, const Vector2& size,
                                   const Vector2& position, SceneObject** made) {
    SceneObject* object = world.CreateObject(name, parent);
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Require(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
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
    if (textId != 0) object->AddComponent<LocalizationUIText>()->id = textId;
    return text;
}

SceneObject* WindowCanvas(World& world, SceneObject* parent, const Vector2& metres) {
    SceneObject* object = world.CreateObject("Canvas", parent);
    auto* canvas = object->AddComponent<Engine::UI::Canvas>();
    canvas->GetRectTransform().SetSizeDelta(metres * CANVAS_UNITS_PER_METRE);
    object->GetTransform().SetLocalScale(Vector3(1.0f / CANVAS_UNITS_PER_METRE));
    return object;
}

SceneObject* Window(World& world, SceneObject* parent, const std::string& name, const Vector3& localPosition) {
    SceneObject* object = world.CreateObject(name, parent);
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(localPosition);
    auto* pop = object->AddComponent<ScaleTweener>();
    pop->SetFromToValues(Vector3(0.8f), Vector3(1.0f));
    pop->SetDurationSecs(WINDOW_TWEEN_SECS);
    auto* tweens = object->AddComponent<UITweenerContainer>();
    tweens->tweeners.emplace_back("Show", pop, false);
    tweens->tweeners.emplace_back("Hide", pop, true);
    return object;
}

ButtonBody MakeButtonBody(World& world, SceneObject* parent, const std::string& name, const Vector3& position, int textId,
                          const Vector3& colliderSize) {
    ButtonBody body;
    body.object = world.CreateObject(name, parent);
    body.object->SetActive(false);
    body.object->GetTransform().SetLocalPosition(position);
    body.point = ButtonCollider(world, body.object, UI3DSelectable::POINT_COLLIDER_NAME, Layers::UI3DPointableObject,
                                colliderSize);
    body.hover = ButtonCollider(world, body.object, UI3DSelectable::HOVER_COLLIDER_NAME, Layers::UI3DHoverableObject,
                                Vector3(colliderSize.x, colliderSize.y, std::max(colliderSize.z, 0.1f)));
    const Vector2 face(colliderSize.x, colliderSize.y);
    SceneObject* canvas = WindowCanvas(world, body.object, face);
    Label(world, canvas, "Label", face * CANVAS_UNITS_PER_METRE, Vector2(0.0f), textId, 48);
    body.sounds = Sounds(world, body.object, BUTTON_SOUNDS);
    return body;
}

void FinishButtonBody(const ButtonBody& body, UI3DButton& button) {
    button.allowPointing = true;
    button.allowHovering = true;
    button.soundEventContainer = body.sounds;
    body.point->SetTargetSelectable(&button);
    body.hover->SetTargetSelectable(&button);
    body.object->SetActive(true);
}

UI3DButton* Button(World& world, SceneObject* window, const std::string& name, const Vector3& position, int textId,
                   std::function<void()> onClick, const Vector2& size) {
    const ButtonBody body = MakeButtonBody(world, window, name, position, textId, Vector3(size.x, size.y, 0.02f));
    auto* button = body.object->AddComponent<UI3DButton>();
    button->OnClick.AddListener(std::move(onClick));
    FinishButtonBody(body, *button);
    return button;
}

} // namespace LobbyWindowParts
