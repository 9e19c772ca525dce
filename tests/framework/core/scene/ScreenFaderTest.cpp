/*
 * Checks screen fades frame by frame on a simulated clock, reading the overlay's colour, opacity
 * and enabled flag after each step. A fade takes its first step inside the call, reaches its end
 * value some frames later, and calls back in the frame after that; the expected numbers rest on
 * this pattern. The colour last used is kept apart from the overlay and carries over to the next
 * scene and to fades in. Later fixtures add a 64-frame clock for the teleport blink and a second
 * camera whose own overlay darkens before the main one and clears after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/core/scene/ResourceLoader.h"
#include "framework/core/scene/ScreenFader.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

using namespace ZUNT::VR;
using Engine::Color;
using Engine::ConsoleCapture;
using Engine::LogSeverity;

namespace {

constexpr float STEP = 0.125f;  // exact in binary, so progress sums are exact

// A simulated clock advances by a fixed step per frame, so the results do not depend on how fast
// the test runs.
Engine::WorldOptions Options(float step) {
    Engine::WorldOptions options;
    options.clock = Engine::Clock::Simulated(step);
    return options;
}

const Color RED{1.0f, 0.0f, 0.0f, 1.0f};
const Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
const Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// Leaves alpha out, for use in the middle of a fade where opacity is checked separately.
void ExpectRgb(const Color& expected, const Color& actual) {
    EXPECT_FLOAT_EQ(expected.r, actual.r);
    EXPECT_FLOAT_EQ(expected.g, actual.g);
    EXPECT_FLOAT_EQ(expected.b, actual.b);
}

class ScreenFaderTest : public ::testing::Test {
protected:
    // The step is a parameter because the clock is settled when the world is built, so a derived
    // fixture has to choose it here. The fader is fetched only after Stage is loaded.
    explicit ScreenFaderTest(float step = STEP) : world(Options(step)) {
        world.RegisterScene("Stage", [](Engine::World& w) { w.CreateObject("StageRoot"); });
        world.RegisterScene("Next", [](Engine::World& w) { w.CreateObject("NextRoot"); });
        world.LoadScene("Stage");
        world.Step();  // from here on every frame's unscaled delta is the step
        fader = ScreenFader::Instance();
    }

    Fade::State& Overlay() { return Fade::Of(world); }
    float Alpha() { return Overlay().CurrentColor.a; }

    /// Steps frames and records the overlay's alpha after each.
    std::vector<float> AlphasOver(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            out.push_back(Alpha());
        }
        return out;
    }

    Engine::World world;
    ConsoleCapture capture{world.console};
    ScreenFader* fader = nullptr;
};

// Color and opacity go separate ways. SetColor stores the whole colour with its 0.5 alpha, and the
// next scene starts with that colour made opaque, even though the old one ended clear. The fader
// is fetched again after the load, and the old pointer is not used from there on.
TEST_F(ScreenFaderTest, EverySceneBeginsCoveredInTheLastUsedColour) {
    // The first fader of a run starts in black.
    EXPECT_EQ(BLACK, ScreenFader::LastUsedColor(world));
    EXPECT_EQ(BLACK, Overlay().CurrentColor);
    EXPECT_TRUE(Overlay().IsEnabled);

    fader->SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
    fader->SnapIn();
    world.LoadScene("Next");
    ScreenFader* next = ScreenFader::Instance();
    ASSERT_NE(nullptr, next);
    // Alpha included: the whole colour was stored, and the snap makes it opaque.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 1.0f), Overlay().CurrentColor);
    EXPECT_TRUE(Overlay().IsEnabled);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.5f), ScreenFader::LastUsedColor(world));
}

// SetColor changes the tint but leaves the overlay as clear as it was: alpha 0.4 goes in and 0
// stays. SnapOut writes colour and opacity together and also updates the last used colour.
TEST_F(ScreenFaderTest, SnapsAndColoursKeepOpacityApart) {
    fader->SnapIn();
    EXPECT_FLOAT_EQ(0.0f, Alpha());
    EXPECT_FALSE(Overlay().IsEnabled);

    fader->SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.0f), Overlay().CurrentColor) << "SetColor keeps the opacity";
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 1.0f), fader->CurrentColor()) << "answered opaque even while clear";

    fader->SnapOut(GREEN);
    EXPECT_EQ(GREEN, Overlay().CurrentColor);
    EXPECT_TRUE(Overlay().IsEnabled);
    EXPECT_EQ(GREEN, ScreenFader::LastUsedColor(world));
}

// With a step of 0.125 and a duration of 1, the call itself gives 0.125 and seven frames bring
// 0.25 up to 1. The callback waits for the eighth frame, so a caller who acts on it knows the full
// cover has already stood for a frame.
TEST_F(ScreenFaderTest, FadeOutRisesOverItsDurationOnUnscaledTimeAndFinishesOnce) {
    fader->SnapIn();
    world.time.timeScale = 0.0f;  // a paused game still fades
    int finished = 0;
    fader->FadeOut(1.0f, [&finished] { ++finished; });
    EXPECT_TRUE(fader->IsFading());
    EXPECT_TRUE(Overlay().IsEnabled) << "drawn from the start";
    EXPECT_FLOAT_EQ(0.125f, Alpha()) << "the first step is taken at once";
    ExpectRgb(BLACK, Overlay().CurrentColor);

    const std::vector<float> alphas = AlphasOver(7);
    EXPECT_EQ((std::vector<float>{0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}), alphas);
    EXPECT_EQ(0, finished) << "ends in the frame after full cover";
    EXPECT_TRUE(fader->IsFading());

    world.Step();
    EXPECT_EQ(1, finished);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_TRUE(Overlay().IsEnabled);
    EXPECT_FLOAT_EQ(1.0f, Alpha());

    world.RunFrames(5);
    EXPECT_EQ(1, finished);
}

// A fade in starts from full cover whatever the overlay shows: 0.125 of 0.5 s is a quarter, so
// alpha jumps from 0 to 0.75 and then falls. It does not enable the overlay, so after a snap in
// nothing of this is drawn, but the callback still comes.
TEST_F(ScreenFaderTest, FadeInAfterSnapInAnimatesUnseenAndStillFinishes) {
    fader->SnapIn();
    int finished = 0;
    fader->FadeIn(0.5f, [&finished] { ++finished; });
    EXPECT_FALSE(Overlay().IsEnabled);
    EXPECT_FLOAT_EQ(0.75f, Alpha());
    EXPECT_EQ((std::vector<float>{0.5f, 0.25f, 0.0f}), AlphasOver(3));
    EXPECT_FALSE(Overlay().IsEnabled);
    EXPECT_EQ(0, finished);
    world.Step();
    EXPECT_EQ(1, finished);
    EXPECT_FALSE(Overlay().IsEnabled);
    EXPECT_FALSE(fader->IsFading());
}

// Each step is half of the 0.25 s, so alpha is 0.5 in the call and 0 one frame later. The overlay
// stays enabled at alpha 0 for that frame and is switched off together with the callback.
TEST_F(ScreenFaderTest, FadeInStartsFromTheLastUsedColourAndSwitchesTheOverlayOffAtTheEnd) {
    fader->SnapOut(BLUE);
    fader->SetColor(RED);  // the overlay and the last used colour are red now
    int finished = 0;
    fader->FadeIn(0.25f, [&finished] { ++finished; });
    ExpectRgb(RED, Overlay().CurrentColor);
    EXPECT_FLOAT_EQ(0.5f, Alpha());
    world.Step();
    EXPECT_FLOAT_EQ(0.0f, Alpha());
    EXPECT_TRUE(Overlay().IsEnabled) << "switched off only once the animation is over";
    world.Step();
    EXPECT_FALSE(Overlay().IsEnabled);
    EXPECT_EQ(1, finished);
}

// A running fade writes its own colour at each step, so BLUE lasts on the overlay for less than a
// frame. It does remain the last used colour, which the next fade in would take up.
TEST_F(ScreenFaderTest, ColourSetDuringAFadeIsOverwrittenAtItsNextStep) {
    fader->SnapIn();
    fader->FadeOut(1.0f, RED, {});
    world.Step();
    fader->SetColor(BLUE);
    ExpectRgb(BLUE, Overlay().CurrentColor);
    world.Step();
    ExpectRgb(RED, Overlay().CurrentColor);
    EXPECT_EQ(BLUE, ScreenFader::LastUsedColor(world));
}

// Fades are not cancelled by later ones. The short fade reaches 1 after one frame and ends in the
// second; the long one stands at 0.375 by then and pulls the overlay down to 0.5 in the third.
// IsFading is a single flag for both, so false does not prove that no fade is running.
TEST_F(ScreenFaderTest, OverlappingFadesBothWriteAndTheFirstToEndClearsIsFading) {
    fader->SnapIn();
    int longFinished = 0;
    int shortFinished = 0;
    fader->FadeOut(1.0f, [&longFinished] { ++longFinished; });
    fader->FadeOut(0.25f, [&shortFinished] { ++shortFinished; });
    world.RunFrames(2);
    EXPECT_EQ(1, shortFinished);
    EXPECT_FALSE(fader->IsFading()) << "cleared by the short fade";
    EXPECT_EQ(0, longFinished);
    // The long fade goes on writing its own, lower progress.
    world.Step();
    EXPECT_FLOAT_EQ(0.5f, Alpha());
    world.RunFrames(5);
    EXPECT_EQ(1, longFinished);
    EXPECT_FLOAT_EQ(1.0f, Alpha());
}

// Once red covers the view, a blend of 0.5 s leads to the default colour. Its first step is a
// quarter, which lifts green and blue from 0 to 0.25, and three more frames reach white. The
// callback waits for the blend as well, not only for the cover.
TEST_F(ScreenFaderTest, ReturnToDefaultColourBlendsOverHalfASecondAndFadeInUsesIt) {
    fader->defaultColor = WHITE;
    fader->SnapIn();
    int finished = 0;
    fader->FadeOut(0.25f, RED, true, [&finished] { ++finished; });
    world.RunFrames(2);  // covered in red, then the blend's first step
    EXPECT_EQ(Color(1.0f, 0.25f, 0.25f, 1.0f), Overlay().CurrentColor);
    world.RunFrames(3);
    EXPECT_EQ(WHITE, Overlay().CurrentColor);
    EXPECT_EQ(0, finished);
    EXPECT_EQ(RED, ScreenFader::LastUsedColor(world)) << "stored only when the blend is over";
    world.Step();
    EXPECT_EQ(1, finished);
    EXPECT_EQ(WHITE, ScreenFader::LastUsedColor(world));

    fader->FadeIn(0.5f);
    ExpectRgb(WHITE, Overlay().CurrentColor);
    EXPECT_FLOAT_EQ(0.75f, Alpha());
}

// A duration that cannot be divided by, with the name its case is listed under.
struct BadDuration {
    const char* name;
    float secs;
};
// Found by the test library through the argument's type, so a failing case prints its name instead
// of raw bytes.
void PrintTo(const BadDuration& c, std::ostream* os) { *os << c.name; }

class ScreenFaderDurationTest : public ScreenFaderTest, public ::testing::WithParamInterface<BadDuration> {};

// Zero, negative and NaN durations jump to the end value inside the call instead of leaving a fade
// that never completes. The callback still arrives one frame later, so callers see the same order
// as with a normal fade.
TEST_P(ScreenFaderDurationTest, NonPositiveDurationEndsInTheFirstStep) {
    fader->SnapIn();
    int finished = 0;
    fader->FadeOut(GetParam().secs, [&finished] { ++finished; });
    EXPECT_FLOAT_EQ(1.0f, Alpha());
    world.Step();
    EXPECT_EQ(1, finished);
    EXPECT_FALSE(fader->IsFading());

    fader->FadeIn(GetParam().secs, [&finished] { ++finished; });
    EXPECT_FLOAT_EQ(0.0f, Alpha());
    world.Step();
    EXPECT_EQ(2, finished);
    EXPECT_FALSE(Overlay().IsEnabled);
}

INSTANTIATE_TEST_SUITE_P(Durations, ScreenFaderDurationTest,
                         ::testing::Values(BadDuration{"Zero", 0.0f}, BadDuration{"Negative", -1.0f},
                                           BadDuration{"NotANumber", std::numeric_limits<float>::quiet_NaN()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The teleport blink at 64 frames a second, so the frame of each moment is exact.
class ScreenFaderBlinkTest : public ScreenFaderTest {
protected:
    // 1/64 is a power of two, so adding up frame times brings no rounding of its own.
    ScreenFaderBlinkTest() : ScreenFaderTest(1.0f / 64.0f) {}
};

// Plays a whole cycle and records alpha and the enabled flag for frames 0 to 14, frame 0 being the
// call itself. Cover is full at frame 4, the first callback comes at 5, clearing starts at 8 and
// reaches 0 at 12, and the cycle ends at 13.
TEST_F(ScreenFaderBlinkTest, TeleportBlinkCoversWaitsAndClears) {
    fader->SnapIn();
    int fadeOutFrame = -1;
    int finishedFrame = -1;
    float alphaAtFadeOut = -1.0f;
    int frame = 0;
    fader->FadeCycle(
        0.075f, 0.075f, 0.05f,
        [&] {
            fadeOutFrame = frame;
            alphaAtFadeOut = Alpha();
        },
        [&] { finishedFrame = frame; });
    std::vector<float> alphas{Alpha()};
    std::vector<bool> drawn{Overlay().IsEnabled};
    // The callbacks read this same variable by reference, so it has to be advanced before the step
    // for them to note the right frame.
    for (frame = 1; frame <= 14; ++frame) {
        world.Step();
        alphas.push_back(Alpha());
        drawn.push_back(Overlay().IsEnabled);
    }
    // Five steps of 1/64 s cover 0.075 s; four frames of 1/64 s exceed the 0.05 s wait.
    const float s = (1.0f / 64.0f) / 0.075f;
    // One step is 0.015625 / 0.075, about 0.208. Four give about 0.833 and the fifth would pass 1,
    // so it is held at 1; the way down mirrors this and stops at 0. Three waiting frames make only
    // 0.046875 s, so a fourth is needed.
    const std::vector<float> expected{s, 2 * s, 3 * s, 4 * s, 1, 1, 1, 1, 1 - s, 1 - 2 * s, 1 - 3 * s, 1 - 4 * s, 0, 0, 0};
    ASSERT_EQ(expected.size(), alphas.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(expected[i], alphas[i], 1e-5f) << "frame " << i;
    EXPECT_EQ(5, fadeOutFrame);
    EXPECT_FLOAT_EQ(1.0f, alphaAtFadeOut) << "the view is fully covered for the callback";
    EXPECT_EQ(13, finishedFrame);
    // Alpha is already 0 at frame 12 but the overlay is still enabled; it goes off with the
    // callback one frame later.
    EXPECT_TRUE(drawn[12]);
    EXPECT_FALSE(drawn[13]);
    EXPECT_FALSE(fader->IsFading());
}

// The fade in reads the last used colour when it starts, after the first callback, so a colour set
// there replaces the red the cycle was given.
TEST_F(ScreenFaderTest, CycleFadeInTakesUpAColourSetWhileCovered) {
    fader->SnapIn();
    fader->FadeCycle(0.25f, 0.25f, 0.0f, RED, [this] { fader->SetColor(GREEN); }, {});
    world.RunFrames(2);  // covered, then onFadeOut and (a wait of 0 takes no frame) the fade in's first step
    ExpectRgb(GREEN, Overlay().CurrentColor);
    EXPECT_FLOAT_EQ(0.5f, Alpha());
}

// The overlay state belongs to the world, while the component on a camera's object turns it into
// draws. Alpha is written straight into the state here, so 0.6 in the draw shows that it is read
// when drawing and not taken from the last snap.
TEST_F(ScreenFaderTest, FadeComponentDrawsTheOverlayOnlyWhileEnabled) {
    Engine::SceneObject* eye = world.CreateObject("Eye");
    Engine::Camera* camera = eye->AddComponent<Engine::Camera>();
    eye->AddComponent<Fade>();

    fader->SnapOut(Color(0.3f, 0.2f, 0.1f, 1.0f));
    Overlay().CurrentColor.a = 0.6f;  // as the loading display writes it
    world.Step();
    ASSERT_EQ(1u, camera->OverlayDraws().size());
    const Engine::OverlayDraw& draw = camera->OverlayDraws()[0];
    EXPECT_EQ(Color(0.3f, 0.2f, 0.1f, 0.6f), draw.materialAtDraw->GetColor(Fade::FADE_COLOR_PROPERTY));
    EXPECT_EQ(0, draw.pass);
    const std::array<Engine::Vector3, 4> corners{Engine::Vector3(-1, -1, 0), Engine::Vector3(1, -1, 0),
                                                 Engine::Vector3(1, 1, 0), Engine::Vector3(-1, 1, 0)};
    EXPECT_EQ(corners, draw.corners);

    fader->SnapIn();
    world.Step();
    EXPECT_TRUE(camera->OverlayDraws().empty());
}

// --- the spectator overlay ------------------------------------------------------

class ScreenFaderExternalTest : public ScreenFaderTest {
protected:
    // Object names matter, as the spectator camera is looked up by the path "Controller
    // (third)/camera". The mount stands away from the origin, so a canvas placed by world position
    // would show in the check of its local position. The mask starts with only the layer that the
    // fader is expected to remove.
    ScreenFaderExternalTest() {
        Engine::SceneObject* external = world.CreateObject("External Camera");
        Engine::SceneObject* controller = world.CreateObject("Controller (third)", external);
        mount = world.CreateObject("camera", controller);
        mount->GetTransform().SetLocalPosition(Engine::Vector3(3.0f, 0.0f, 0.0f));
        spectator = mount->AddComponent<Engine::Camera>();
        spectator->cullingMask = 1 << Layers::NoExternalCamera;
    }

    // Must run before the first fade, which is when the canvas is loaded. The image sits two
    // levels below the root, so it can be found only by a search that goes deeper than direct
    // children.
    void RegisterCanvas(bool withImage) {
        world.resources.RegisterTemplate(std::string(ScreenFader::EXTERNAL_FADER_CANVAS_PATH),
                                         [withImage](Engine::World& w) {
                                             Engine::SceneObject* root = w.CreateObject("External Fader Canvas");
                                             root->AddComponent<Engine::UI::Canvas>();
                                             Engine::SceneObject* panel = w.CreateObject("Panel", root);
                                             Engine::SceneObject* image = w.CreateObject("FadeImage", panel);
                                             if (withImage) image->AddComponent<Engine::UI::Image>();
                                             return root;
                                         });
    }

    // Usable only after a fade has created the canvas; before that there may be no image to read.
    float ImageAlpha() { return fader->ExternalFadeImage()->color.a; }

    Engine::SceneObject* mount = nullptr;
    Engine::Camera* spectator = nullptr;
};

// The spectator overlay takes 0.4 s, so a step adds 0.3125: 0.625, 0.9375 and then 1 after three
// frames. Only the fourth frame starts the main overlay, at 0.5. Fading in runs the other way
// round, with the main overlay clear and switched off before the image begins to fall, and the
// callback waits for both.
TEST_F(ScreenFaderExternalTest, SpectatorOverlayGoesFirstOutAndLastIn) {
    RegisterCanvas(true);
    fader->SnapIn();
    int finished = 0;
    fader->FadeOut(0.25f, [&finished] { ++finished; });
    ASSERT_NE(nullptr, fader->ExternalFadeImage());
    Engine::SceneObject* canvas = mount->GetChild(0);
    ASSERT_NE(nullptr, canvas);
    EXPECT_EQ("External Fader Canvas", canvas->Name());
    EXPECT_EQ(Engine::Vector3(0.0f, 0.0f, 1.0f), canvas->GetTransform().LocalPosition());
    EXPECT_TRUE(spectator->DrawsLayer(Layers::ExternalCameraFade));
    EXPECT_FALSE(spectator->DrawsLayer(Layers::NoExternalCamera));
    EXPECT_EQ(1u, ResourceLoader::Instance()->TemporaryResources().count(std::string(ScreenFader::EXTERNAL_FADER_CANVAS_PATH)));

    // 0.4 s of spectator overlay in black (the default), the main overlay clear but drawn.
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f, 0.3125f), fader->ExternalFadeImage()->color);
    EXPECT_FLOAT_EQ(0.0f, Alpha());
    EXPECT_TRUE(Overlay().IsEnabled);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(1.0f, ImageAlpha());
    EXPECT_FLOAT_EQ(0.0f, Alpha());
    world.Step();  // the main overlay's first step
    EXPECT_FLOAT_EQ(0.5f, Alpha());
    world.RunFrames(2);
    EXPECT_EQ(1, finished);

    fader->FadeIn(0.25f, [&finished] { ++finished; });
    world.Step();
    EXPECT_FLOAT_EQ(0.0f, Alpha());
    EXPECT_FLOAT_EQ(1.0f, ImageAlpha()) << "the spectator overlay clears last";
    world.Step();
    EXPECT_FALSE(Overlay().IsEnabled);
    // 1 minus 0.3125, taken in the very frame that ends the main fade; three more steps give
    // 0.375, 0.0625 and 0.
    EXPECT_FLOAT_EQ(0.6875f, ImageAlpha());
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(0.0f, ImageAlpha());
    EXPECT_EQ(1, finished);
    world.Step();
    EXPECT_EQ(2, finished);

    // Later fades reuse the canvas.
    fader->FadeOut(0.25f);
    EXPECT_EQ(1, mount->ChildCount());
    EXPECT_TRUE(capture.Lines().empty());
}

// After the call and one frame the image stands at 0.625, while the main overlay is still clear.
// SetColor writes the main overlay's colour to both, so the image takes over its alpha of 0; the
// value read beforehand shows that the image had been visible.
TEST_F(ScreenFaderExternalTest, SetColorTintsTheSpectatorOverlayAtItsPresentOpacity) {
    RegisterCanvas(true);
    fader->SnapIn();
    fader->FadeOut(0.25f);
    world.Step();
    const float alpha = ImageAlpha();
    fader->SetColor(RED);
    EXPECT_EQ(Color(1.0f, 0.0f, 0.0f, 0.0f), fader->ExternalFadeImage()->color) << "the main overlay's opacity, still 0";
    EXPECT_GT(alpha, 0.0f);
}

// One way for the spectator set-up to fail. The first three flags choose which part is missing,
// and the last field is a piece of the error that must be logged once.
struct BrokenSpectator {
    const char* name;
    bool registerTemplate;
    bool withImage;
    bool removeMount;
    const char* error;
};
void PrintTo(const BrokenSpectator& c, std::ostream* os) { *os << c.name; }

class ScreenFaderBrokenSpectatorTest : public ScreenFaderExternalTest,
                                       public ::testing::WithParamInterface<BrokenSpectator> {};

// A spectator overlay that cannot be set up must not hold up the game. The main overlay stands at
// 0.5 straight after the call, so the 0.4 s phase is left out, and both directions still call back
// after two frames.
TEST_P(ScreenFaderBrokenSpectatorTest, ReportsAndFadesTheMainOverlayAlone) {
    const BrokenSpectator& c = GetParam();
    if (c.registerTemplate) RegisterCanvas(c.withImage);
    // Renaming the object is enough to break the lookup by path, while the camera itself stays in
    // the world.
    if (c.removeMount) mount->SetName("lens");
    fader->SnapIn();
    int finished = 0;
    fader->FadeOut(0.25f, [&finished] { ++finished; });
    EXPECT_EQ(nullptr, fader->ExternalFadeImage());
    EXPECT_FLOAT_EQ(0.5f, Alpha()) << "no spectator time added";
    world.RunFrames(2);
    EXPECT_EQ(1, finished);
    EXPECT_EQ(1, capture.Count(LogSeverity::Error, c.error));
    // Destruction takes effect when the world steps, so a canvas without its image can still hang
    // on the mount until then.
    world.Step();  // the broken canvas is gone
    EXPECT_EQ(0, mount->ChildCount());

    int finishedIn = 0;
    fader->FadeIn(0.25f, [&finishedIn] { ++finishedIn; });
    world.RunFrames(2);
    EXPECT_EQ(1, finishedIn);
}

// The cases stop at different points: no canvas to load, a canvas without its image, and a
// complete canvas with nowhere to hang it. Their names become test names, which have to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenFaderBrokenSpectatorTest,
    ::testing::Values(
        BrokenSpectator{"NoTemplate", false, false, false, "Failed to load resource (sync)! ZUNT/Prefabs/External Fader Canvas"},
        BrokenSpectator{"NoFadeImage", true, false, false, "has no image FadeImage"},
        BrokenSpectator{"NoMount", true, true, true, "has no child Controller (third)/camera"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
