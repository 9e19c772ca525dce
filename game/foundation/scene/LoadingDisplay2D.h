#pragma once

#include <string_view>

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "framework/core/tween/ColorTweener.h"
#include "platform/engine/Ref.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The 2D loading display every game scene shows while it prepares itself in
/// the dark. Lives for the run, created hidden. While shown, its colour
/// animation drives the colour of the full-screen fade overlay, so the dark
/// screen pulses; once hidden, the overlay keeps the last colour it was given.
class LoadingDisplay2D : public PersistentSingletonComponent<LoadingDisplay2D> {
public:
    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/Singletons/LoadingDisplay2D";

    /// The colour animation on the display's object, found at creation.
    Engine::Ref<ColorTweener> colorTweener;

    bool Showing() const { return showing; }
    /// Activates the display's object and plays the colour animation forward.
    void Show();
    /// Deactivates the display's object and stops the animation (with its callback, if any).
    void Hide();

    /// The display's template: a pulsing dark colour and a "Now Loading" label with animated dots.
    static void RegisterTemplate(Engine::World& world);

protected:
    void OnCreate() override;
    void LateTick() override;

private:
    bool showing = false;
};

} // namespace ZUNT::VR::Morv
