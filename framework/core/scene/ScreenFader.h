#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "framework/core/scene/SingletonComponent.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace Engine::UI {
class Image;
}

namespace ZUNT::VR {

/// Draws the one-colour overlay over the whole view after its camera has
/// rendered. Goes on the object of every camera that renders the view; the
/// colour and whether it is drawn are shared by all of them and live for the
/// run (per world), so any code may write them.
class Fade : public Engine::Component, public Engine::PostRenderReceiver {
public:
    /// The overlay's shared state.
    struct State {
        /// The overlay colour including its opacity, channels 0 to 1.
        Engine::Color CurrentColor{0.0f, 0.0f, 0.0f, 0.0f};
        /// The overlay is drawn.
        bool IsEnabled = false;
    };
    /// The state of the world's overlay.
    static State& Of(Engine::World& world) { return world.Value<State>(); }

    static constexpr std::string_view SHADER_NAME = "ZUNT/ScreenFade";
    static constexpr std::string_view FADE_COLOR_PROPERTY = "fadeColor";

    /// The material drawing the overlay; made at creation.
    std::shared_ptr<Engine::Material> mat;
    /// The id of the material's colour property.
    int PROPERTY_FADE_COLOR = 0;

    void OnPostRender(Engine::Camera& camera) override;

protected:
    void OnCreate() override;
};

/// The scene's fader: animates the shared overlay of Fade on unscaled time
/// (so it runs while the game is paused). Fade out goes clear to opaque,
/// fade in opaque to clear, a cycle out, wait, in. When a spectator camera
/// named "External Camera" is in the scene, a second overlay in front of it
/// goes first on the way out and last on the way in.
///
/// Starting a fade never stops one already running: both write the overlay
/// each frame, and the first to end clears IsFading.
class ScreenFader : public SingletonComponent<ScreenFader> {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view EXTERNAL_CAMERA_NAME = "External Camera";
    static constexpr std::string_view EXTERNAL_CAMERA_MOUNT = "Controller (third)/camera";
    static constexpr std::string_view EXTERNAL_FADER_CANVAS_PATH = "ZUNT/Prefabs/External Fader Canvas";
    static constexpr std::string_view EXTERNAL_FADE_IMAGE_NAME = "FadeImage";
    static constexpr float EXTERNAL_FADE_SECS = 0.4f;
    /// The blend to the default colour after a fade out takes 1 / this many seconds.
    static constexpr float RETURN_TO_DEFAULT_RATE = 2.0f;

    /// The colour of fades that name none; scene data may change it.
    Engine::Color defaultColor{0.0f, 0.0f, 0.0f, 1.0f};

    bool IsFading() const { return isFading; }
    /// The present overlay colour made fully opaque.
    Engine::Color CurrentColor() const;
    const Engine::Color& DefaultColor() const { return defaultColor; }
    /// The external spectator overlay, null until the first fade out that needed it.
    Engine::UI::Image* ExternalFadeImage() const { return externalFadeImage.Get(); }

    /// Sets the overlay's RGB (its opacity stays) and the external overlay's
    /// alike; remembers the whole colour as the last used one.
    void SetColor(const Engine::Color& color);

    // All durations are seconds of unscaled time; callbacks may be empty.
    void FadeOut(float fadeSecs, const Engine::Color& color, bool returnToDefaultColor, Action onFinished);
    void FadeOut(float fadeSecs, const Engine::Color& color, Action onFinished = {});
    /// Fades out to the default colour.
    void FadeOut(float fadeSecs, Action onFinished = {});
    void FadeIn(float fadeSecs, const Engine::Color& color, Action onFinished = {});
    /// Fades in from the last used colour.
    void FadeIn(float fadeSecs, Action onFinished = {});
    /// Out, onFadeOut while fully covered, a wait, in, onFinished.
    void FadeCycle(float fadeOutSecs, float fadeInSecs, float fadeOutWaitSecs, const Engine::Color& color,
                   Action onFadeOut = {}, Action onFinished = {});
    /// The same in the default colour.
    void FadeCycle(float fadeOutSecs, float fadeInSecs, float fadeOutWaitSecs, Action onFadeOut = {},
                   Action onFinished = {});

    /// The overlay at once opaque and drawn.
    void SnapOut();
    void SnapOut(const Engine::Color& color);
    /// The overlay at once clear and not drawn.
    void SnapIn();

    /// The colour given to the last SetColor in this world (black at first); kept across scenes.
    static Engine::Color LastUsedColor(Engine::World& world);

protected:
    /// Every scene begins fully covered in the colour last used.
    void OnCreate() override;

private:
    Fade::State& Overlay() const { return Fade::Of(GetWorld()); }
    /// The progress t after one more frame of an animation lasting secs.
    float Advance(float t, float secs) const;

    Engine::Routine FadeOutRoutine(float secs, bool returnToDefaultColor, Action onFinished);
    Engine::Routine FadeInRoutine(float secs, Action onFinished);
    Engine::Routine FadeCycleRoutine(float fadeOutSecs, float fadeInSecs, float waitSecs, Action onFadeOut,
                                     Action onFinished);
    /// Fade-out steps shared by the fade out and the cycle: covers the view.
    Engine::Routine CoverRoutine(float secs);
    /// Fade-in steps shared by the fade in and the cycle: uncovers the view.
    Engine::Routine UncoverRoutine(float secs);
    /// The overlay's alpha to 1 (toOpaque) or to 0 in the colour it has when this begins.
    Engine::Routine AnimateOverlayAlpha(float secs, bool toOpaque);
    Engine::Routine ReturnToDefaultColorRoutine();
    Engine::Routine ExternalFadeOut();
    Engine::Routine ExternalFadeIn();
    Engine::Routine AnimateExternalAlpha(Engine::Color rgb, bool toOpaque);
    /// Makes the spectator overlay under the external camera; false (reported) when it cannot.
    bool CreateExternalFader(Engine::SceneObject& externalCamera);

    Engine::Ref<Engine::UI::Image> externalFadeImage;
    bool isFading = false;
};

} // namespace ZUNT::VR
