/*
 * Covers and uncovers the view with a coloured full-screen quad and, when an external camera
 * exists, fades an image on that camera too. The fader's routines change a per-world overlay state
 * frame by frame, and the post-render callback of Fade draws whatever that state holds. Public
 * fade calls set the colour first and then start a routine built from the cover and uncover steps.
 * The last used colour lives in the world, not in the fader, so it carries over to the next
 * scene's fader.
 */
#include "framework/core/scene/ScreenFader.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "framework/core/scene/ResourceLoader.h"
#include "framework/core/Utils.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR {

namespace {

/// lastUsedColor: kept for the run, so every new scene's fader starts in it.
struct LastUsedColorSlot {
    // Opaque black is what the first fader of a run starts in, before any colour has been set.
    Engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

Engine::Color WithAlpha(const Engine::Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }

void Invoke(const ScreenFader::Action& action) {
    // Calling an empty std::function throws, and the callbacks are optional.
    if (action) action();
}

} // namespace

// --- Fade -----------------------------------------------------------------------

void Fade::OnCreate() {
    mat = Engine::Material::Create(Engine::RenderSystem::Of(GetWorld()).FindShader(SHADER_NAME));
    // The name is resolved to an id once here, so drawing needs no lookup by name each frame.
    PROPERTY_FADE_COLOR = Engine::Shader::PropertyToID(FADE_COLOR_PROPERTY);
}

void Fade::OnPostRender(Engine::Camera& camera) {
    const State& state = Of(GetWorld());
    if (!state.IsEnabled || !mat) return;
    mat->SetColor(PROPERTY_FADE_COLOR, state.CurrentColor);
    camera.DrawFullScreenQuad(mat, 0);
}

// --- ScreenFader: state ---------------------------------------------------------

Engine::Color ScreenFader::LastUsedColor(Engine::World& world) { return world.Value<LastUsedColorSlot>().color; }

void ScreenFader::OnCreate() {
    // The colour comes first because setting it keeps the current alpha; the snap then makes it
    // opaque. A new scene therefore starts covered until something fades it in.
    SetColor(LastUsedColor(GetWorld()));
    SnapOut();
}

// The stored alpha is fade progress rather than part of the colour, so it is replaced by 1.
Engine::Color ScreenFader::CurrentColor() const { return WithAlpha(Overlay().CurrentColor, 1.0f); }

void ScreenFader::SetColor(const Engine::Color& color) {
    Fade::State& overlay = Overlay();
    // Keeps the alpha, so changing colour does not alter how much is covered: at alpha 0.4,
    // switching from black to white gives white at 0.4.
    overlay.CurrentColor = WithAlpha(color, overlay.CurrentColor.a);
    if (Engine::UI::Image* image = externalFadeImage.Get()) image->color = WithAlpha(color, overlay.CurrentColor.a);
    GetWorld().Value<LastUsedColorSlot>().color = color;
}

void ScreenFader::SnapOut() {
    Fade::State& overlay = Overlay();
    overlay.CurrentColor.a = 1.0f;
    overlay.IsEnabled = true;
}

void ScreenFader::SnapOut(const Engine::Color& color) {
    SetColor(color);
    SnapOut();
}

void ScreenFader::SnapIn() {
    Fade::State& overlay = Overlay();
    overlay.CurrentColor.a = 0.0f;
    // At alpha 0 the quad would be invisible, so drawing it is switched off altogether.
    overlay.IsEnabled = false;
}

// --- ScreenFader: fades -----------------------------------------------------------

void ScreenFader::FadeOut(float fadeSecs, const Engine::Color& color, bool returnToDefaultColor, Action onFinished) {
    // Set before the routine starts, because the alpha animation takes its colour from the overlay
    // when it begins.
    SetColor(color);
    StartRoutine(FadeOutRoutine(fadeSecs, returnToDefaultColor, std::move(onFinished)));
}

void ScreenFader::FadeOut(float fadeSecs, const Engine::Color& color, Action onFinished) {
    FadeOut(fadeSecs, color, false, std::move(onFinished));
}

void ScreenFader::FadeOut(float fadeSecs, Action onFinished) {
    FadeOut(fadeSecs, defaultColor, false, std::move(onFinished));
}

void ScreenFader::FadeIn(float fadeSecs, const Engine::Color& color, Action onFinished) {
    SetColor(color);
    StartRoutine(FadeInRoutine(fadeSecs, std::move(onFinished)));
}

void ScreenFader::FadeIn(float fadeSecs, Action onFinished) {
    // Uses the last colour rather than the default, so a new scene uncovers from the colour the
    // previous one ended in.
    FadeIn(fadeSecs, LastUsedColor(GetWorld()), std::move(onFinished));
}

void ScreenFader::FadeCycle(float fadeOutSecs, float fadeInSecs, float fadeOutWaitSecs, const Engine::Color& color,
                            Action onFadeOut, Action onFinished) {
    SetColor(color);
    StartRoutine(FadeCycleRoutine(fadeOutSecs, fadeInSecs, fadeOutWaitSecs, std::move(onFadeOut), std::move(onFinished)));
}

void ScreenFader::FadeCycle(float fadeOutSecs, float fadeInSecs, float fadeOutWaitSecs, Action onFadeOut,
                            Action onFinished) {
    FadeCycle(fadeOutSecs, fadeInSecs, fadeOutWaitSecs, defaultColor, std::move(onFadeOut), std::move(onFinished));
}

float ScreenFader::Advance(float t, float secs) const {
    // A zero, negative or missing duration would never reach the end (or
    // divide zero by zero); such an animation ends in its first step.
    if (!(secs > 0.0f)) return 1.0f;
    // Unscaled time keeps fades moving while the time scale is 0. A frame of 0.02 s in a 0.5 s
    // fade adds 0.04. The result may exceed 1, so callers clamp it before using it as an alpha.
    return t + GetWorld().time.unscaledDeltaTime / secs;
}

Engine::Routine ScreenFader::FadeOutRoutine(float secs, bool returnToDefaultColor, Action onFinished) {
    co_await CoverRoutine(secs);
    if (returnToDefaultColor) co_await ReturnToDefaultColorRoutine();
    // The callback runs after the optional colour return, while isFading is still set.
    Invoke(onFinished);
    isFading = false;
}

Engine::Routine ScreenFader::FadeInRoutine(float secs, Action onFinished) {
    isFading = true;
    co_await UncoverRoutine(secs);
    Invoke(onFinished);
    isFading = false;
}

Engine::Routine ScreenFader::FadeCycleRoutine(float fadeOutSecs, float fadeInSecs, float waitSecs, Action onFadeOut,
                                              Action onFinished) {
    co_await CoverRoutine(fadeOutSecs);
    // Runs while the screen is fully covered, before the wait begins, so changes made here are
    // hidden by the overlay.
    Invoke(onFadeOut);
    // This frame counts at once, so a wait of 0 takes no frame.
    float waited = GetWorld().time.unscaledDeltaTime;
    // With 0.02 s frames and a wait of 0.05 s, waited goes 0.02, 0.04, 0.06, so two more frames
    // pass.
    while (waited < waitSecs) {
        co_await Engine::NextFrame();
        waited += GetWorld().time.unscaledDeltaTime;
    }
    co_await UncoverRoutine(fadeInSecs);
    Invoke(onFinished);
    isFading = false;
}

Engine::Routine ScreenFader::CoverRoutine(float secs) {
    isFading = true;
    Fade::State& overlay = Overlay();
    // Alpha is cleared before the overlay is enabled, otherwise a screen left at alpha 1 would
    // stay covered while the external fade runs.
    overlay.CurrentColor.a = 0.0f;
    overlay.IsEnabled = true;
    // The external fade runs to its end before the main overlay starts to darken. Without an
    // external camera it finishes at once and costs no frame.
    co_await ExternalFadeOut();
    co_await AnimateOverlayAlpha(secs, true);
}

Engine::Routine ScreenFader::UncoverRoutine(float secs) {
    co_await AnimateOverlayAlpha(secs, false);
    // Disabled only after the animation has reached alpha 0, so the cover does not vanish midway;
    // the external image is uncovered afterwards.
    Overlay().IsEnabled = false;
    co_await ExternalFadeIn();
}

Engine::Routine ScreenFader::AnimateOverlayAlpha(float secs, bool toOpaque) {
    // Keeps the colour it began with: a SetColor meanwhile is overwritten at the next step.
    const Engine::Color from = Overlay().CurrentColor;
    float t = 0.0f;
    // The body runs at least once, so the end value is written even for a zero duration. With 0.2
    // s frames and a 0.5 s fade, t goes 0.4, 0.8, 1.2, and the clamp makes the last alpha exactly
    // 1, or 0 when uncovering.
    do {
        t = Advance(t, secs);
        const float progress = std::min(t, 1.0f);
        Overlay().CurrentColor = WithAlpha(from, toOpaque ? progress : 1.0f - progress);
        co_await Engine::NextFrame();
    } while (t < 1.0f);
}

Engine::Routine ScreenFader::ReturnToDefaultColorRoutine() {
    const Engine::Color from = Overlay().CurrentColor;
    Engine::Color reached = from;
    float blend = 0.0f;
    do {
        // The rate is blend per second, so the return takes 1 / RETURN_TO_DEFAULT_RATE seconds of
        // unscaled time, rounded up to a whole frame.
        blend += RETURN_TO_DEFAULT_RATE * GetWorld().time.unscaledDeltaTime;
        reached = Engine::Math::ColorLerp(from, defaultColor, blend);
        Overlay().CurrentColor = reached;
        if (Engine::UI::Image* image = externalFadeImage.Get()) image->color = reached;
        co_await Engine::NextFrame();
    } while (blend < 1.0f);
    // Stored only at the end, so that a later fade in without a colour starts from the colour
    // reached here.
    GetWorld().Value<LastUsedColorSlot>().color = reached;
}

// --- ScreenFader: the spectator overlay --------------------------------------------

Engine::Routine ScreenFader::ExternalFadeOut() {
    Engine::SceneObject* externalCamera = GetWorld().FindObject(EXTERNAL_CAMERA_NAME);
    if (!externalCamera) co_return;
    // An existing image is reused, and the canvas is built only when the reference is empty.
    if (!externalFadeImage && !CreateExternalFader(*externalCamera)) co_return;
    co_await AnimateExternalAlpha(Overlay().CurrentColor, true);
}

Engine::Routine ScreenFader::ExternalFadeIn() {
    // Uncovering does not build the canvas: without an image nothing was covered on the external
    // camera.
    if (!externalFadeImage) co_return;
    co_await AnimateExternalAlpha(Overlay().CurrentColor, false);
}

Engine::Routine ScreenFader::AnimateExternalAlpha(Engine::Color rgb, bool toOpaque) {
    float t = 0.0f;
    do {
        // Fetched again at each step, since the image can be destroyed while the routine waits for
        // the next frame.
        Engine::UI::Image* image = externalFadeImage.Get();
        if (!image) co_return;  // the canvas went with its camera
        t = Advance(t, EXTERNAL_FADE_SECS);
        const float progress = std::min(t, 1.0f);
        image->color = WithAlpha(rgb, toOpaque ? progress : 1.0f - progress);
        co_await Engine::NextFrame();
    } while (t < 1.0f);
}

// Returns true only with externalFadeImage set. The checks that need no new object come first, so
// most failures leave nothing to clean up.
bool ScreenFader::CreateExternalFader(Engine::SceneObject& externalCamera) {
    Engine::World& world = GetWorld();
    const std::string path(EXTERNAL_FADER_CANVAS_PATH);
    // Without its mount the canvas would float in the scene unseen; not made at all.
    Engine::SceneObject* mount = externalCamera.Find(EXTERNAL_CAMERA_MOUNT);
    if (!mount) {
        DEBUG_LOG_ERROR("External camera {0} has no child {1}; no external fade", externalCamera.Name(),
                        EXTERNAL_CAMERA_MOUNT);
        return false;
    }
    ResourceLoader* loader = ResourceLoader::Instance();
    if (!loader) return false;
    // A temporary lifetime is enough, because the template is needed only to make the canvas,
    // which is then kept across loads by itself.
    ResourceLoader::ResourcePtr entry =
        loader->Load<Engine::TemplateAsset>(path, ResourceLoader::ResourceLoadType::Temporary);
    std::shared_ptr<Engine::TemplateAsset> asset = entry ? entry->GetAsset<Engine::TemplateAsset>() : nullptr;
    if (!asset) return false;  // the cache has reported it
    Engine::SceneObject* canvas = world.Instantiate(*asset);
    if (!canvas) {
        DEBUG_LOG_ERROR("Template {0} made no object; no external fade", path);
        return false;
    }
    world.KeepAcrossLoads(canvas);
    Utils::AttachChild(canvas->GetTransform(), mount->GetTransform(), false);

    Engine::Transform* imageTransform = Utils::FindChild(canvas->GetTransform(), EXTERNAL_FADE_IMAGE_NAME);
    Engine::UI::Image* image = imageTransform ? imageTransform->Owner().GetComponent<Engine::UI::Image>() : nullptr;
    if (!image) {
        // Dropped, or every later fade out would make one more.
        DEBUG_LOG_ERROR("Template {0} has no image {1}; no external fade", path, EXTERNAL_FADE_IMAGE_NAME);
        world.Destroy(canvas);
        return false;
    }
    // Assigned only after the checks have passed, so a failed attempt leaves the reference empty
    // and the next fade out tries again.
    externalFadeImage = image;
    // Done after attaching, so the shift of one unit along z is relative to the mount.
    canvas->GetTransform().SetLocalPosition(canvas->GetTransform().LocalPosition() + Engine::Vector3(0.0f, 0.0f, 1.0f));

    if (Engine::Camera* camera = mount->GetComponent<Engine::Camera>()) {
        const uint32_t mask = static_cast<uint32_t>(camera->cullingMask);
        // Adds the fade layer to what this camera draws and removes the layer it must not show,
        // leaving the other bits alone. If those layers were 3 and 0, a mask of binary 0101 would
        // become 1100. The work is done unsigned so that bit 31 can be shifted without signed
        // overflow.
        camera->cullingMask = static_cast<int32_t>((mask | (1u << Layers::ExternalCameraFade)) & ~(1u << Layers::NoExternalCamera));
    }
    return true;
}

} // namespace ZUNT::VR
