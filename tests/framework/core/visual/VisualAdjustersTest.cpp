/*
 * Checks components that change how things are drawn: turning and tinting the sky, setting the
 * sorting order of renderers, and fitting texture tiling to an object's scale or a line's length.
 * The sky and tiling tests keep a shared source material beside the component's working copy, so
 * they can show that writes reach only the copy. Objects are mostly built inactive, configured and
 * then activated, because the components take their renderer, sky or list when they wake or start.
 * Expected values are then compared after whole frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/visual/LineRendererTextureScaleAdjuster.h"
#include "framework/core/visual/SkyboxAnimator.h"
#include "framework/core/visual/SortingOrderChanger.h"
#include "framework/core/visual/TextureScaleAdjuster.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

using namespace ZUNT::VR;
using Engine::Color;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Material;
using Engine::SceneObject;
using Engine::ShaderPropertyType;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Compares with a small tolerance, because products such as 0.6 * 0.5 need not match the written
// decimal bit for bit. Alpha is compared as well.
void ExpectColorNear(const Color& actual, const Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "channel " << i;
}

// --- SkyboxAnimator ----------------------------------------------------------------------

class SkyboxAnimatorTest : public testing::Test {
protected:
    // The sky gets a rotation of 20 and a tint that differ from the shader's defaults of 0 and
    // grey. An animator that read defaults instead of the material's own values would therefore be
    // noticed.
    void SetUp() override {
        auto shader = Engine::RenderSystem::Of(world).RegisterShader(
            "Skybox/Cubemap", {{"_Rotation", ShaderPropertyType::Float, Color(1.0f), 0.0f},
                               {"_Tint", ShaderPropertyType::Color, Color(0.5f, 0.5f, 0.5f, 0.5f)}});
        sky = Material::Create(shader);
        sky->SetColor("_Tint", tint);
        sky->SetFloat("_Rotation", 20.0f);
    }

    // Assign the scene's sky before calling this: with initializeOnAwake set, the animator takes
    // its copy during SetActive(true), before any frame has run. The fields are filled while the
    // object is inactive for the same reason.
    SkyboxAnimator* AddAnimator(float speed, bool initializeOnAwake = true) {
        SceneObject* o = world.CreateObject("Sky");
        o->SetActive(false);
        auto* a = o->AddComponent<SkyboxAnimator>();
        a->speedPerSecond = speed;
        a->initializeOnAwake = initializeOnAwake;
        o->SetActive(true);
        return a;
    }

    Engine::RenderSettings& Settings() { return Engine::RenderSettings::Of(world); }

    Engine::World world;
    std::shared_ptr<Material> sky;
    const Color tint{0.8f, 0.6f, 0.4f, 1.0f};
};

TEST_F(SkyboxAnimatorTest, WorksOnAPrivateCopyOfTheSky) {
    // 30 frames at 10 degrees per second add 5 to the starting 20, giving 25 on the copy. The
    // source material has to stay at 20, since other users of the asset would otherwise see it
    // turn.
    Settings().skybox = sky;
    SkyboxAnimator* a = AddAnimator(10.0f);
    ASSERT_NE(a->material, nullptr);
    EXPECT_NE(a->material, sky);
    EXPECT_EQ(Settings().skybox, a->material) << "the copy becomes the scene's sky";
    EXPECT_FLOAT_EQ(a->currentRotation, 20.0f);
    EXPECT_EQ(a->originalColor, tint);

    world.RunFrames(30);
    EXPECT_NEAR(a->material->GetFloat("_Rotation"), 25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 20.0f) << "the shared sky asset is untouched";
    EXPECT_EQ(sky->GetColor("_Tint"), tint);
}

TEST_F(SkyboxAnimatorTest, RotationWrapsKeepingTheSignOfTheSpeed) {
    struct Case {
        float start;
        float speed;
        int seconds;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 37, 10.0f},      // 370 wraps to 10
        {20.0f, -10.0f, 5, -30.0f},    // negative values stay negative
        {20.0f, -100.0f, 5, -120.0f},  // -480 is kept in (-360, 0]
    };
    // The start angle goes onto the source before the animator is added, because the animator
    // reads it while initializing. Wrapping keeps the remainder's sign: 20 - 500 = -480 becomes
    // -120, not 240.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        sky->SetFloat("_Rotation", c.start);
        Settings().skybox = sky;
        SkyboxAnimator* a = AddAnimator(c.speed);
        world.RunFrames(c.seconds * 60);
        EXPECT_NEAR(a->currentRotation, c.expected, 0.01f);
        EXPECT_FLOAT_EQ(a->material->GetFloat("_Rotation"), a->currentRotation);
        // Removes the animator before the next case, so that no two of them drive the sky at once.
        world.Destroy(&a->Owner());
        world.Step();
    }
}

TEST_F(SkyboxAnimatorTest, ColorMultiplierScalesEveryChannelWithoutAccumulating) {
    // Speed 0 keeps the rotation out of this test. The tint is always computed from the original
    // colour: scaling the current one instead would leave an eighth of it after three frames at
    // 0.5, and a multiplier of 1 could not bring it back.
    Settings().skybox = sky;
    SkyboxAnimator* a = AddAnimator(0.0f);
    a->SetColorMultiply(0.5f);
    EXPECT_FLOAT_EQ(a->ColorMultiply(), 0.5f);
    world.RunFrames(3);
    ExpectColorNear(a->material->GetColor("_Tint"), Color(0.4f, 0.3f, 0.2f, 0.5f));
    a->SetColorMultiply(1.0f);
    world.Step();
    ExpectColorNear(a->material->GetColor("_Tint"), tint);
    EXPECT_EQ(a->currentColor, tint);
}

TEST_F(SkyboxAnimatorTest, SwitchedOffAnimationsLeaveTheirPropertyAlone) {
    Settings().skybox = sky;
    // Ten frames at 30 degrees per second would turn the sky by 5 if the switch were ignored. Once
    // switched on again, rotation goes on from 20 without making up the missed frames, so six
    // frames give 23. The tint keeps its last written value, half, although the multiplier is now
    // 0.25.
    SkyboxAnimator* a = AddAnimator(30.0f);
    a->useRotateAnimation = false;
    a->SetColorMultiply(0.5f);
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(a->material->GetFloat("_Rotation"), 20.0f);
    ExpectColorNear(a->material->GetColor("_Tint"), tint * 0.5f);
    a->useRotateAnimation = true;
    a->useColorAnimation = false;
    a->SetColorMultiply(0.25f);
    world.RunFrames(6);
    EXPECT_NEAR(a->material->GetFloat("_Rotation"), 23.0f, 1e-3f);
    ExpectColorNear(a->material->GetColor("_Tint"), tint * 0.5f);
}

TEST_F(SkyboxAnimatorTest, WithoutASkyNothingChanges) {
    SkyboxAnimator* a = AddAnimator(10.0f);
    EXPECT_EQ(a->material, nullptr);
    Settings().skybox = sky;  // a sky arriving later is not picked up
    // Taken after the sky was set up, so the comparison covers just the ten frames in which the
    // animator must not write to it.
    const int64_t revision = sky->Revision();
    world.RunFrames(10);
    EXPECT_EQ(a->material, nullptr);
    EXPECT_EQ(Settings().skybox, sky);
    EXPECT_EQ(sky->Revision(), revision);
}

TEST_F(SkyboxAnimatorTest, InitializeByHandAndAgainRestartsFromTheWorkingCopy) {
    Settings().skybox = sky;
    SkyboxAnimator* a = AddAnimator(60.0f, false);
    EXPECT_EQ(a->material, nullptr) << "not at creation when asked not to";
    a->Initialize();
    const std::shared_ptr<Material> first = a->material;
    ASSERT_NE(first, nullptr);
    a->SetColorMultiply(0.5f);
    world.RunFrames(60);  // 20 + 60

    // The scene's sky is by now the first working copy, so the second call copies that one, with
    // rotation 80 and the halved tint. The multiplier of 0.5 is kept and applied to the new
    // original, which gives a quarter of the first tint: calling Initialize again does not reset
    // the colour.
    a->Initialize();
    EXPECT_NE(a->material, first);
    EXPECT_EQ(Settings().skybox, a->material);
    EXPECT_NEAR(a->currentRotation, 80.0f, 1e-3f);
    ExpectColorNear(a->originalColor, tint * 0.5f);  // the halved tint is the new original
    world.Step();
    ExpectColorNear(a->material->GetColor("_Tint"), tint * 0.25f);
}

// --- SortingOrderChanger -----------------------------------------------------------------

TEST(SortingOrderChangerTest, EmptyListTakesRenderersOfActiveDescendantsBeforeTheFirstFrame) {
    Engine::World world;
    SceneObject* root = world.CreateObject("Sign");
    auto* own = root->AddComponent<Engine::MeshRenderer>();
    SceneObject* child = world.CreateObject("Text", root);
    auto* childRenderer = child->AddComponent<Engine::MeshRenderer>();
    // Two levels below the root and with another renderer type, to show that the search covers the
    // whole subtree and is not tied to mesh renderers.
    SceneObject* grandchild = world.CreateObject("Icon", child);
    auto* deep = grandchild->AddComponent<Engine::LineRenderer>();
    SceneObject* hidden = world.CreateObject("Hidden", root);
    auto* hiddenRenderer = hidden->AddComponent<Engine::MeshRenderer>();
    hidden->SetActive(false);

    // Added after the hierarchy is complete, though the search itself waits for the first frame.
    // The renderers found are stored in the changer's own list, hence the size of 3 below.
    auto* changer = root->AddComponent<SortingOrderChanger>();
    changer->sortingOrder = 7;
    EXPECT_EQ(own->sortingOrder, 0) << "nothing before the first frame";
    world.Step();

    EXPECT_EQ(own->sortingOrder, 7);
    EXPECT_EQ(childRenderer->sortingOrder, 7);
    EXPECT_EQ(deep->sortingOrder, 7);
    EXPECT_EQ(hiddenRenderer->sortingOrder, 0) << "inactive descendants are not collected";
    EXPECT_EQ(changer->renderers.size(), 3u);
}

TEST(SortingOrderChangerTest, ListedRenderersOnlyAndDeadOnesSkipped) {
    Engine::World world;
    SceneObject* root = world.CreateObject("Sign");
    auto* unlisted = root->AddComponent<Engine::MeshRenderer>();
    SceneObject* a = world.CreateObject("A");
    auto* listed = a->AddComponent<Engine::MeshRenderer>();
    SceneObject* b = world.CreateObject("B");
    auto* gone = b->AddComponent<Engine::MeshRenderer>();

    // The root stays inactive while the list is filled and B is destroyed, so the changer starts
    // with an entry whose renderer is already gone. It must skip that entry and still reach the
    // one after it; the entry itself is left in the list, so the size stays 2.
    root->SetActive(false);
    auto* changer = root->AddComponent<SortingOrderChanger>();
    changer->sortingOrder = -3;
    changer->renderers = {gone, listed};
    world.Destroy(b);
    world.Step();
    root->SetActive(true);
    world.Step();

    EXPECT_EQ(listed->sortingOrder, -3);
    EXPECT_EQ(unlisted->sortingOrder, 0) << "a given list is not searched again";
    EXPECT_EQ(changer->renderers.size(), 2u);
}

// --- TextureScaleAdjuster ----------------------------------------------------------------

class TextureScaleAdjusterTest : public testing::Test {
protected:
    void SetUp() override {
        // A tiling of (4, 4) matches no expected result, so a stray write to the shared material,
        // or a missing write to the copy, shows up.
        shared = Material::Create("Unlit/Texture");
        shared->SetMainTextureScale(Vector2(4, 4));
    }

    // The type of renderer follows from the pointer passed in, which is also set to the new
    // component. The adjuster gets its renderer and base while the object is inactive, as it takes
    // its private material on activation.
    template <class Adjuster, class R>
    Adjuster* Build(R*& renderer, Vector2 base) {
        object = world.CreateObject("Rope");
        object->SetActive(false);
        renderer = object->template AddComponent<R>();
        renderer->SetSharedMaterial(shared);
        auto* adjuster = object->template AddComponent<Adjuster>();
        adjuster->rndr = renderer;
        adjuster->textureScaleBase = base;
        object->SetActive(true);
        return adjuster;
    }

    Engine::World world;
    // The object from the latest Build call, which replaces the earlier one; a test that builds in
    // a loop destroys it before the next round.
    SceneObject* object = nullptr;
    std::shared_ptr<Material> shared;
};

TEST_F(TextureScaleAdjusterTest, TilingFollowsTheLocalScaleOnTheRenderersOwnMaterial) {
    Engine::MeshRenderer* renderer = nullptr;
    auto* adjuster = Build<TextureScaleAdjuster>(renderer, Vector2(0.5f, 0.5f));
    ASSERT_NE(adjuster->mat, nullptr);
    EXPECT_NE(adjuster->mat, shared);
    EXPECT_EQ(renderer->SharedMaterial(), adjuster->mat) << "the renderer draws the private copy";

    // Tiling is base times local scale, x with x and y with y: 0.5 * (2, 3) gives (1, 1.5), and z
    // plays no part. The second scale is multiplied with the base again, not with the last result.
    object->GetTransform().SetLocalScale(Vector3(2, 3, 1));
    world.Step();
    EXPECT_EQ(adjuster->mat->MainTextureScale(), Vector2(1.0f, 1.5f));
    EXPECT_EQ(shared->MainTextureScale(), Vector2(4, 4)) << "others sharing the material keep their tiling";

    object->GetTransform().SetLocalScale(Vector3(4, 1, 9));
    world.Step();
    EXPECT_EQ(adjuster->mat->MainTextureScale(), Vector2(2.0f, 0.5f));
}

TEST_F(TextureScaleAdjusterTest, SetMaterialRedirectsAndTeardownDestroysTheMaterial) {
    Engine::MeshRenderer* renderer = nullptr;
    auto* adjuster = Build<TextureScaleAdjuster>(renderer, Vector2(1, 2));
    const std::shared_ptr<Material> own = adjuster->mat;
    auto other = Material::Create("Unlit/Texture");
    // Called before any frame has run, so the material it replaces must still have its copied
    // tiling of (4, 4) at the end.
    adjuster->SetMaterial(other);
    object->GetTransform().SetLocalScale(Vector3(3, 3, 3));
    world.Step();
    EXPECT_EQ(other->MainTextureScale(), Vector2(3, 6));
    EXPECT_EQ(own->MainTextureScale(), Vector2(4, 4));

    // Teardown destroys the material the adjuster holds at that time, even one handed in through
    // SetMaterial. Do not pass a material that others still use. The local pointer keeps the
    // object alive so that its state can be read here.
    world.Destroy(object);
    world.Step();
    EXPECT_TRUE(other->IsDestroyed());
}

TEST_F(TextureScaleAdjusterTest, WithoutARendererItWarnsAndDoesNothing) {
    // The capture is opened before the component exists, so a warning given on creation is
    // included. Two frames run to show that it is not repeated.
    ConsoleCapture capture{world.console};
    SceneObject* o = world.CreateObject("Bare");
    auto* adjuster = o->AddComponent<TextureScaleAdjuster>();
    world.RunFrames(2);
    EXPECT_EQ(adjuster->mat, nullptr);
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "No renderer set on Bare"), 1);
}

TEST_F(TextureScaleAdjusterTest, LineTilingFollowsTheLineLength) {
    struct Case {
        std::vector<Vector3> points;
        bool useY;
        Vector2 expected;
    };
    // The length is the sum of the segments: 3 + 4 = 7 for the bent line, not the 5 between its
    // ends. Fewer than two points count as length 0. useY picks the axis that takes the length,
    // and the other axis keeps its base value.
    const Case cases[] = {
        {{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, false, {7, 1}},
        {{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, true, {1, 7}},
        {{{5, 5, 5}}, false, {0, 1}},
        {{}, true, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points.size() << " points, useY " << c.useY);
        Engine::LineRenderer* line = nullptr;
        auto* adjuster = Build<LineRendererTextureScaleAdjuster>(line, Vector2(1, 1));
        EXPECT_EQ(adjuster->lineRenderer.Get(), line);
        adjuster->useY = c.useY;
        object->GetTransform().SetLocalScale(Vector3(5, 5, 5));  // the object's scale plays no part
        line->SetPositions(c.points);
        world.Step();
        EXPECT_EQ(adjuster->mat->MainTextureScale(), c.expected);
        world.Destroy(object);
        world.Step();
    }
}

TEST_F(TextureScaleAdjusterTest, LineLengthIsReadEveryFrameInTheLinesOwnCoordinates) {
    Engine::LineRenderer* line = nullptr;
    auto* adjuster = Build<LineRendererTextureScaleAdjuster>(line, Vector2(0.5f, 2));
    // The points are in the object's local space here, so a world length would be ten times
    // larger. The adjuster must use the points as stored: 2 * 0.5 = 1, then 6 * 0.5 = 3 after one
    // point is moved, with no call to tell it so.
    line->useWorldSpace = false;
    line->SetPositions({{0, 0, 0}, {0, 0, 2}});
    object->GetTransform().SetLocalScale(Vector3(10, 10, 10));
    world.Step();
    EXPECT_EQ(adjuster->mat->MainTextureScale(), Vector2(1, 2));
    line->SetPosition(1, Vector3(0, 0, 6));
    world.Step();
    EXPECT_EQ(adjuster->mat->MainTextureScale(), Vector2(3, 2));
}

TEST_F(TextureScaleAdjusterTest, LineAdjusterOnAnotherRendererWarnsAndKeepsTheBaseTiling) {
    ConsoleCapture capture{world.console};
    Engine::MeshRenderer* mesh = nullptr;
    // A mesh renderer is accepted as the renderer but cannot serve as a line. The private material
    // still gets the base tiling, which replaces the copied (4, 4), and the object's scale of 3 is
    // not used in place of a length.
    auto* adjuster = Build<LineRendererTextureScaleAdjuster>(mesh, Vector2(0.5f, 2));
    object->GetTransform().SetLocalScale(Vector3(3, 3, 3));
    world.Step();
    EXPECT_EQ(adjuster->lineRenderer.Get(), nullptr);
    EXPECT_EQ(adjuster->mat->MainTextureScale(), Vector2(0.5f, 2));
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "not a line renderer"), 1);
}

} // namespace
