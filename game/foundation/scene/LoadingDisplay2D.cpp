#include "game/foundation/scene/LoadingDisplay2D.h"

#include <string>

#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/LoadingDisplay2DTextAnim.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

namespace {

/// The dark the screen pulses between while a scene prepares; opaque, so nothing of the scene shows through.
constexpr Engine::Color PULSE_FROM{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Color PULSE_TO{0.1f, 0.1f, 0.14f, 1.0f};
constexpr float PULSE_SECS = 1.5f;
constexpr const char* MESSAGE = "Now Loading";

Engine::SceneObject* BuildDisplay(Engine::World& world) {
    Engine::SceneObject* root = world.CreateObject("LoadingDisplay2D");
    // Inactive while the data goes in, so the creation hooks see it.
    root->SetActive(false);
    auto* canvas = root->AddComponent<Engine::UI::Canvas>();
    canvas->renderMode = Engine::UI::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 32000;

    auto* pulse = root->AddComponent<ColorTweener>();
    pulse->from = PULSE_FROM;
    pulse->to = PULSE_TO;
    pulse->durationSecs = PULSE_SECS;
    pulse->tweenType = Tweener::TweenType::BackAndForth;
    // The dark opening runs whatever the game's time scale.
    pulse->useUnscaledTime = true;
    // After the animation, so that its colour of the frame is the one copied.
    root->AddComponent<LoadingDisplay2D>();

    Engine::SceneObject* message = world.CreateObject("Message", root);
    auto* label = message->AddComponent<Engine::UI::Text>();
    label->text = MESSAGE;
    label->alignment = Engine::UI::TextAnchor::MiddleCenter;
    message->AddComponent<LoadingDisplay2DTextAnim>()->baseMessage = MESSAGE;

    root->SetActive(true);
    return root;
}

} // namespace

void LoadingDisplay2D::RegisterTemplate(Engine::World& world) {
    world.resources.RegisterTemplate(std::string(TEMPLATE_PATH), BuildDisplay);
}

void LoadingDisplay2D::OnCreate() {
    colorTweener = GetComponent<ColorTweener>();
    Hide();
}

void LoadingDisplay2D::Show() {
    showing = true;
    Owner().SetActive(true);
    if (ColorTweener* tweener = colorTweener.Get()) tweener->PlayForward();
}

void LoadingDisplay2D::Hide() {
    showing = false;
    Owner().SetActive(false);
    if (ColorTweener* tweener = colorTweener.Get()) tweener->Stop(true);
}

void LoadingDisplay2D::LateTick() {
    if (!showing) return;
    if (const ColorTweener* tweener = colorTweener.Get()) Fade::Of(GetWorld()).CurrentColor = tweener->Current();
}

} // namespace ZUNT::VR::Morv
