/*
 * Checks what cameras do when they render: which ones run in a frame and in what order, which
 * renderers a pass takes in, what overlay draws it records, and how pixels travel from a render
 * target to a texture. Enabled cameras render through the world's step, while a direct Render call
 * works on demand; the tests then read back the counts, lists and pixels left behind. ReadPixels
 * takes its source from the active render texture, which is set by a static call and not on a
 * camera, so a target must be made active first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

using namespace Engine;

namespace {

/// Draws a full-screen quad in one colour after its camera has rendered, as a screen fade does.
class FadeOverlay : public Component, public PostRenderReceiver {
public:
    std::shared_ptr<Material> material;
    Color color{0, 0, 0, 1};
    bool drawn = true;

    void OnPostRender(Camera& camera) override {
        if (!drawn || !material) return;
        // The colour is written again at each draw, so a value set straight on the material
        // between frames does not last.
        material->SetColor("fadeColor", color);
        camera.DrawFullScreenQuad(material);
    }

protected:
    void OnCreate() override { material = Material::Create("Fade"); }
};

class CameraTest : public ::testing::Test {
protected:
    Camera* MakeCamera(const char* name) { return world.CreateObject(name)->AddComponent<Camera>(); }
    World world;
};

TEST_F(CameraTest, EnabledCamerasRenderEveryFrameAndRunTheirAfterRenderHooks) {
    Camera* view = MakeCamera("Main Camera");
    view->isMainCamera = true;
    auto* fade = view->Owner().AddComponent<FadeOverlay>();
    fade->color = Color(0, 0, 0, 0.5f);
    world.Step();
    EXPECT_EQ(Camera::Main(world), view);
    EXPECT_EQ(view->RenderCount(), 1);
    ASSERT_EQ(view->OverlayDraws().size(), 1u);
    const OverlayDraw& draw = view->OverlayDraws()[0];
    EXPECT_EQ(draw.material, fade->material);
    // The draw keeps the material as it was when drawn, apart from the shared live one, so later
    // colour changes do not alter the record.
    EXPECT_EQ(draw.materialAtDraw->GetColor("fadeColor"), Color(0, 0, 0, 0.5f));
    EXPECT_EQ(draw.corners[0], Vector3(-1, -1, 0));
    // Corners 0 and 2 are opposite ends of the -1 to 1 range, which spans the whole view whatever
    // the target's size.
    EXPECT_EQ(draw.corners[2], Vector3(1, 1, 0));

    fade->color = Color(0, 0, 0, 1);
    // White is overwritten by the overlay's own black during the next render, which is the colour
    // the record must show.
    fade->material->SetColor("fadeColor", Color(1, 1, 1, 1));
    world.Step();
    EXPECT_EQ(view->OverlayDraws()[0].materialAtDraw->GetColor("fadeColor"), Color(0, 0, 0, 1))
        << "each frame records what was drawn then";

    fade->drawn = false;
    world.Step();
    EXPECT_TRUE(view->OverlayDraws().empty());

    view->SetEnabled(false);
    world.Step();
    // Three steps ran with the camera enabled; the fourth, with it off, adds nothing.
    EXPECT_EQ(view->RenderCount(), 3);
    // The main camera flag is still set, but a disabled camera is not returned as the main one.
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(CameraTest, CamerasRenderInDepthOrderAndHandlersCanBeRemoved) {
    Camera* back = MakeCamera("Back");
    Camera* front = MakeCamera("Front");
    back->depth = -1.0f;
    front->depth = 2.0f;
    std::vector<std::string> order;
    const int id = front->AddAfterRenderHandler([&order](Camera& c) { order.push_back(c.Name()); });
    back->AddAfterRenderHandler([&order](Camera& c) { order.push_back(c.Name()); });
    // After the swap Front has depth -1 and Back has 2, so Front renders first although it was
    // created second. The order follows the depths at render time, not those held when the
    // handlers were added.
    std::swap(front->depth, back->depth);
    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Front", "Back"}));
    front->RemoveAfterRenderHandler(id);
    world.Step();
    EXPECT_EQ(order.back(), "Back");
    // Two entries come from the first frame and one from the second, where only Back still has a
    // handler.
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(CameraTest, CullingMaskChoosesTheRenderersDrawn) {
    Camera* snapshot = MakeCamera("Snapshot");
    // One bit per layer: bit 9 admits layer 9 alone, so Head passes and Floor, left on its default
    // layer, does not.
    snapshot->cullingMask = 1 << 9;
    SceneObject* head = world.CreateObject("Head");
    head->SetLayer(9);
    auto* headRenderer = head->AddComponent<MeshRenderer>();
    SceneObject* floor = world.CreateObject("Floor");
    floor->AddComponent<MeshRenderer>();
    SceneObject* hidden = world.CreateObject("Hidden");
    hidden->SetLayer(9);
    hidden->AddComponent<MeshRenderer>()->SetEnabled(false);
    snapshot->Render();
    EXPECT_EQ(snapshot->RenderedRenderers(), (std::vector<Renderer*>{headRenderer}));
}

TEST_F(CameraTest, DrawingOrderIsSortingOrderThenObjectThenComponentOrder) {
    Camera* camera = MakeCamera("Main");
    SceneObject* older = world.CreateObject("Older");
    auto* olderFirst = older->AddComponent<MeshRenderer>();
    SceneObject* newer = world.CreateObject("Newer");
    auto* newerOnly = newer->AddComponent<MeshRenderer>();
    // Added last, but on the older object: it draws before the newer object's renderer.
    auto* olderSecond = older->AddComponent<MeshRenderer>();
    auto* front = newer->AddComponent<MeshRenderer>();
    // Brings the renderer that was added last to the front; the other three share the default
    // order and fall back to object, then component order.
    front->sortingOrder = -1;
    camera->Render();
    EXPECT_EQ(camera->RenderedRenderers(), (std::vector<Renderer*>{front, olderFirst, olderSecond, newerOnly}));

    // A destroyed renderer leaves the pass; one made afterwards joins it.
    world.Destroy(olderFirst);
    // The destroyed renderer is gone from the pass once the world has stepped.
    world.Step();
    SceneObject* late = world.CreateObject("Late");
    late->SetActive(false);
    // A renderer on an inactive object stays out of the pass until the object is switched on.
    auto* lateRenderer = late->AddComponent<MeshRenderer>();
    camera->Render();
    EXPECT_EQ(camera->RenderedRenderers(), (std::vector<Renderer*>{front, olderSecond, newerOnly}));
    late->SetActive(true);
    camera->Render();
    EXPECT_EQ(camera->RenderedRenderers(), (std::vector<Renderer*>{front, olderSecond, newerOnly, lateRenderer}));
}

TEST_F(CameraTest, SnapshotRendersIntoATargetAndCopiesItsPixels) {
    Camera* snapshot = MakeCamera("SnapshotCamera");
    snapshot->SetEnabled(false);  // rendered on demand only
    snapshot->clearFlags = CameraClearFlags::SolidColor;
    snapshot->backgroundColor = Color(0, 1, 0, 1);
    auto target = std::make_shared<RenderTexture>(512, 256, 24);
    snapshot->targetTexture = target;
    world.Step();
    EXPECT_EQ(snapshot->RenderCount(), 0);

    snapshot->Render();
    // Rendering into the target does not by itself choose what ReadPixels copies from, so the
    // target is made active here.
    RenderTexture::SetActive(target);
    auto picture = std::make_shared<Texture2D>(512, 256, TextureFormat::RGBA32, false);
    picture->wrapMode = TextureWrapMode::Clamp;
    ASSERT_TRUE(picture->ReadPixels(0, 0, 512, 256, 0, 0));
    picture->Apply();
    snapshot->targetTexture = nullptr;
    // The active target is shared static state; clearing it keeps it from reaching code that
    // expects none to be set.
    RenderTexture::SetActive(nullptr);

    EXPECT_EQ(snapshot->RenderCount(), 1);
    EXPECT_EQ(picture->GetPixel32(0, 0), (Rgba32{0, 255, 0, 255}));
    // Opposite corners are checked, so a copy that covered only part of the 512 by 256 area would
    // show.
    EXPECT_EQ(picture->GetPixel32(511, 255), (Rgba32{0, 255, 0, 255}));
    EXPECT_EQ(picture->ApplyCount(), 1);
    EXPECT_EQ(picture->Width(), 512);
    EXPECT_EQ(picture->format, "RGBA32");
}

TEST_F(CameraTest, ReadPixelsClipsToBothTexturesAndNeedsAnActiveTarget) {
    auto picture = std::make_shared<Texture2D>(4, 4);
    {
        ConsoleCapture capture(world.console);
        EXPECT_FALSE(picture->ReadPixels(0, 0, 4, 4, 0, 0));
        EXPECT_EQ(capture.Count(LogSeverity::Error, "no render texture"), 1);
    }
    auto source = std::make_shared<RenderTexture>(2, 2);
    source->Clear(Color(1, 0, 0, 1));
    RenderTexture::SetActive(source);
    // Source columns -1 to 2 map to picture columns 3 to 6. Only column 3 exists in the picture,
    // and its source column is outside the target, so nothing is copied; the call still returns
    // true.
    EXPECT_TRUE(picture->ReadPixels(-1, 0, 4, 4, 3, 0));
    EXPECT_EQ(picture->GetPixel32(3, 0), (Rgba32{}));  // source column -1 does not exist
    EXPECT_EQ(picture->GetPixel32(3, 1), (Rgba32{}));
    EXPECT_EQ(picture->GetPixel32(2, 0), (Rgba32{}));
    picture->Fill(Color(0, 0, 0, 0));
    // Only source pixel (0, 0) lands inside the 4 by 4 picture, at (3, 3); the rest would fall on
    // column or row 4 and are clipped.
    EXPECT_TRUE(picture->ReadPixels(0, 0, 2, 2, 3, 3));
    EXPECT_EQ(picture->GetPixel32(3, 3), (Rgba32{255, 0, 0, 255}));
    EXPECT_EQ(picture->GetPixel32(2, 2), (Rgba32{}));
}

TEST_F(CameraTest, TextureSizesOutsideTheLimitsAreRefused) {
    ConsoleCapture capture(world.console);
    Texture2D empty(0, 10);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_TRUE(empty.GetPixels32().empty());
    RenderTexture huge(1 << 20, 4);
    EXPECT_FALSE(huge.Create());
    EXPECT_FALSE(empty.SetPixels32(std::vector<Rgba32>(3)));
    // The count covers the whole test, so a refusal that logged a second time would fail it.
    EXPECT_EQ(capture.Count(LogSeverity::Error), 3);
}

TEST_F(CameraTest, SkyboxIsPerWorldAndClearsASkyboxCamera) {
    auto sky = Material::Create("Skybox/Cubemap");
    sky->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 1.0f));
    RenderSettings::Of(world).skybox = sky;
    {
        World other;
        // Creating a second world makes it the current one, and its settings start without a
        // skybox.
        EXPECT_EQ(RenderSettings::Current().skybox, nullptr);
    }
    // The other world has been destroyed by now, so the fixture's world is made current again
    // before Current is used.
    world.MakeCurrent();
    EXPECT_EQ(RenderSettings::Current().skybox, sky);

    Camera* view = MakeCamera("View");
    view->targetTexture = std::make_shared<RenderTexture>(2, 2);
    view->Render();
    // With no sky image set, the tint alone gives the colour: 0.5 of 255 is 127.5, stored as 128.
    EXPECT_EQ(view->targetTexture->GetPixel32(1, 1), (Rgba32{128, 128, 128, 255}));
}

TEST_F(CameraTest, TextureDescriptorsLoadAsImages) {
    const std::string previousRoot = Resources::Root();
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("morv-render-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Images");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(dir / "Images" / "Flag.texture.json") << R"({"width": 64, "height": 32, "format": "RGB24"})";
    Resources::SetRoot(dir.string());
    // No RenderSystem has been made in this world yet.
    auto texture = world.resources.Load<Texture2D>("Images/Flag");
    // The root is static, so it is restored, and the directory removed, before the first assertion
    // that could leave the test early.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Format(), TextureFormat::RGB24);
    texture->SetPixel(0, 0, Color(1, 0, 0, 0));
    // The pixel was set with alpha 0 but reads back as 255, since a format without alpha counts as
    // opaque.
    EXPECT_EQ(texture->GetPixel32(0, 0), (Rgba32{255, 0, 0, 255})) << "RGB24 holds no alpha";
}

} // namespace
