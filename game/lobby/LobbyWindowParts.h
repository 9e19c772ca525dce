#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/sound/SoundEventContainer.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class World;
namespace UI {
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Engine

namespace ZUNT::VR {
class UI3DButton;
class UI3DSelectable;
}

namespace ZUNT::VR::Morv {

/// The pieces the lobby's window builders share: world-space canvases,
/// labels localised from the interface strings, pointable 3D buttons, the
/// windows' pop-in tween and their sounds. Every window is built inactive
/// and wakes once its parts are in place (FinishWindow).
namespace LobbyWindowParts {

/// Canvas units per metre of the windows' world-space canvases.
inline constexpr float CANVAS_UNITS_PER_METRE = 1000.0f;
/// Seconds of a window's show and hide animations.
inline constexpr float WINDOW_TWEEN_SECS = 0.25f;
/// The size of a window's 3D button, in metres.
inline const Engine::Vector2 BUTTON_SIZE{0.3f, 0.12f};

/// One sound event of a container: its name and the middleware event it posts.
struct Sound {
    const char* eventName;
    const char* middlewareEvent;
};

/// A container of named sound events under parent.
SoundEventContainer* Sounds(Engine::World& world, Engine::SceneObject* parent, const std::vector<Sound>& sounds);

/// A canvas element with its rectangle.
Engine::UI::RectTransform& Element(Engine::World& world, Engine::SceneObject* parent, const std::string& name,
                                   const Engine::Vector2& size, const Engine::Vector2& position = Engine::Vector2(0.0f),
                                   Engine::SceneObject** made = nullptr);

/// A label in the authored font; with a text id other than 0 it is localised from the interface strings.
Engine::UI::Text* Label(Engine::World& world, Engine::SceneObject* parent, const std::string& name,
                        const Engine::Vector2& size, const Engine::Vector2& position, int textId, int fontSize);

/// A picture element of a canvas.
Engine::UI::Image* Picture(Engine::World& world, Engine::SceneObject* parent, const std::string& name, const Engine::Vector2& size,
                           const Engine::Vector2& position = Engine::Vector2(0.0f));

/// A world-space canvas of the given size in metres.
Engine::SceneObject* WindowCanvas(Engine::World& world, Engine::SceneObject* parent, const Engine::Vector2& metres);

/// A window object, inactive while its parts go in, that pops in and out by scale.
Engine::SceneObject* Window(Engine::World& world, Engine::SceneObject* parent, const std::string& name,
                            const Engine::Vector3& localPosition);

/// The window's sounds (it appears; cancel closes it) and its group of class
/// Group; the window wakes. Extra sounds go in the same container.
template <class Group>
Group* FinishWindow(Engine::World& world, Engine::SceneObject* window, std::vector<Sound> extraSounds = {}) {
    std::vector<Sound> sounds = {{"PlayOnShow", "PLAY_MV_SE_WINDOWAPPEAR"}, {"PlayOnCancel", "PLAY_MV_SE_CANCEL"}};
    sounds.insert(sounds.end(), extraSounds.begin(), extraSounds.end());
    SoundEventContainer* container = Sounds(world, window, sounds);
    auto* group = window->AddComponent<Group>();
    group->soundEventContainer = container;
    window->SetActive(true);
    return group;
}

/// A window action for a button of a window still being built: bound to a
/// reference that is set once the window exists, and doing nothing after the
/// window is gone.
template <class W>
struct Later {
    std::shared_ptr<Engine::Ref<W>> target = std::make_shared<Engine::Ref<W>>();
    std::function<void()> operator()(void (W::*action)()) const {
        return [target = target, action] {
            if (W* w = target->Get()) (w->*action)();
        };
    }
};

/// The pointing and hovering colliders of a 3D control of that size, under object, aimed at target.
void PointableColliders(Engine::World& world, Engine::SceneObject* object, const Engine::Vector2& size, UI3DSelectable* target);

/// A pointable 3D button of the window with its label (a text id, 0 for none) on a small canvas.
UI3DButton* Button(Engine::World& world, Engine::SceneObject* window, const std::string& name,
                   const Engine::Vector3& position, int textId, std::function<void()> onClick,
                   const Engine::Vector2& size = BUTTON_SIZE);

/// The same with a button of class T, a kind of 3D button, made by makeButton on the button's object.
UI3DButton* ButtonWith(Engine::World& world, Engine::SceneObject* window, const std::string& name,
                       const Engine::Vector3& position, int textId, std::function<void()> onClick,
                       const Engine::Vector2& size, const std::function<UI3DButton*(Engine::SceneObject&)>& makeButton);
template <class T>
T* ButtonOf(Engine::World& world, Engine::SceneObject* window, const std::string& name, const Engine::Vector3& position,
            int textId, std::function<void()> onClick, const Engine::Vector2& size = BUTTON_SIZE) {
    T* made = nullptr;
    ButtonWith(world, window, name, position, textId, std::move(onClick), size, [&made](Engine::SceneObject& object) {
        made = object.AddComponent<T>();
        return made;
    });
    return made;
}

} // namespace LobbyWindowParts

} // namespace ZUNT::VR::Morv
