/*
 * Tests the ring shown at the hook during a fight: when it is visible, where it lies, how large it
 * is and which material takes its colours. The circle component sits on a root object and the ring
 * with its renderer on a child, so positioning acts on the root while hiding and scaling act on
 * the child. The fixture fills the component's fields and then calls Initialize; the tests drive
 * the circle's calls and read the outcome from the scene objects.
 */
#include "game/fishing/fish/FishingBattleCircle.h"

#include <gtest/gtest.h>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "framework/core/effect/EffectComponent.h"
#include "framework/core/effect/EffectContainer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

using namespace ZUNT::VR::Morv;

namespace {

class FishingBattleCircleTest : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        Engine::SceneObject* root = world.CreateObject("BattleCircle");
        ring = world.CreateObject("Ring", root);
        circle = root->AddComponent<FishingBattleCircle>();
        renderer = ring->AddComponent<Engine::MeshRenderer>();
        shared = Engine::Material::Create(std::shared_ptr<const Engine::Shader>());
        renderer->SetSharedMaterial(shared);
        // The references are filled by hand before Initialize, which needs the ring in order to
        // hide it: the first test finds it inactive without calling Hide.
        circle->circleObject = ring;
        circle->circleRenderer = renderer;
        circle->offsetY = 0.05f;
        circle->Initialize();
    }
    Engine::SceneObject* ring = nullptr;
    FishingBattleCircle* circle = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<Engine::Material> shared;
};

TEST_F(FishingBattleCircleTest, StartsHiddenAndShowsTheRing) {
    EXPECT_FALSE(ring->ActiveSelf());
    circle->Show();
    EXPECT_TRUE(ring->ActiveSelf());
    circle->Hide();
    EXPECT_FALSE(ring->ActiveSelf());
}

TEST_F(FishingBattleCircleTest, SitsAboveTheHookAtTheProcessorsScale) {
    // offsetY is added to the height alone: 2.0 + 0.05 gives 2.05, while x and z pass through.
    circle->SetPosition({1.0f, 2.0f, 3.0f});
    const Engine::Vector3 at = circle->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 2.05f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
    circle->SetScale(0.75f);
    EXPECT_EQ(ring->GetTransform().LocalScale(), Engine::Vector3(0.75f));
}

TEST_F(FishingBattleCircleTest, ColoursGoToTheRenderersOwnMaterial) {
    const Engine::Color primary(1.0f, 0.0f, 0.5f, 1.0f), secondary(0.0f, 0.25f, 1.0f, 0.5f);
    circle->SetColor(primary, secondary);
    // The colours are read from the renderer's own material, because writing them to the shared
    // one would recolour every renderer that uses it.
    auto own = renderer->GetMaterial();
    EXPECT_EQ(own->GetColor("_ColorPrimary"), primary);
    EXPECT_EQ(own->GetColor("_ColorSecondary"), secondary);
    EXPECT_NE(shared->GetColor("_ColorPrimary"), primary) << "the shared material keeps its colours";
    EXPECT_EQ(FishingBattleCircle::PRIMARY_COLOR_ID(), Engine::Shader::PropertyToID("_ColorPrimary"));
}

TEST_F(FishingBattleCircleTest, AGoneRingIsNoFault) {
    world.Destroy(ring);
    // A step runs after Destroy, so the calls below meet a circle that still refers to a destroyed
    // ring.
    world.Step();
    circle->Show();
    circle->SetScale(2.0f);
    circle->SetColor({1, 1, 1, 1}, {0, 0, 0, 1});
    EXPECT_EQ(Lines(), 0);
}

// The "Show" effect of the circle's container plays as the ring appears.
TEST_F(FishingBattleCircleTest, ShowPlaysTheContainersShowEffect) {
    struct CountingEffect : ZUNT::VR::EffectComponent {
        int plays = 0;
        bool playing = false;
        void Play() override {
            ++plays;
            playing = true;
        }
        void Stop() override { playing = false; }
        bool IsPlaying() override { return playing; }
    };
    world.resources.RegisterTemplate("Effects/CircleShow", [](Engine::World& w) {
        Engine::SceneObject* root = w.CreateObject("CircleShowFx");
        root->AddComponent<CountingEffect>();
        return root;
    });
    Engine::SceneObject* holder = world.CreateObject("Effects", circle->GetSceneObject());
    // The holder stays inactive until rootObject and effectList are filled, so whatever the
    // container does on activation finds both.
    holder->SetActive(false);
    auto* container = holder->AddComponent<ZUNT::VR::EffectContainer>();
    container->rootObject = circle->GetSceneObject();
    ZUNT::VR::EffectParams show;
    show.name = "Show";
    show.template_ = world.resources.Load<Engine::TemplateAsset>("Effects/CircleShow");
    container->effectList.push_back(show);
    holder->SetActive(true);
    // This is set after Initialize has run, so Show has to read the field when it is called.
    circle->effectContainer = container;

    auto* effect = dynamic_cast<CountingEffect*>((*container)["Show"]);
    ASSERT_NE(effect, nullptr);
    circle->Show();
    EXPECT_EQ(effect->plays, 1);
    EXPECT_TRUE(ring->ActiveSelf());
}

} // namespace
