/*
 * Checks how renderers share, copy and drop materials, how materials store property values over
 * their shader's defaults, and how line and blend shape renderers treat bad indices. The fixture
 * builds a fresh world for each test, and objects made in it carry the renderers under test.
 * Materials and shaders are looked up without naming a world, so they resolve against whichever
 * world is current, which at the start of a test is the fixture's own. Tests that feed in bad
 * input capture that world's console and count the warnings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

using namespace Engine;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(MaterialTest, OwnMaterialIsACopyMadeOnceWhileTheSharedOneStaysUntouched) {
    auto shared = Material::Create("ZUNT/Unlit Texture Color");
    shared->name = "Rod";
    shared->SetMainColor(Color(1, 1, 1, 1));
    auto* a = world.CreateObject("A")->AddComponent<MeshRenderer>();
    auto* b = world.CreateObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call replaces the renderer's slot with a copy and returns it. That is why
    // SharedMaterial on the same renderer gives the copy from then on, while the other renderer
    // still points at the original.
    std::shared_ptr<Material> own = a->GetMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "Rod (Instance)");
    EXPECT_EQ(a->GetMaterial(), own) << "the copy is made on first access only";
    own->SetMainColor(Color(1, 0, 0, 1));
    EXPECT_EQ(shared->MainColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(b->SharedMaterial()->MainColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(a->SharedMaterial(), own);
    EXPECT_TRUE(a->IsOwnMaterial(0));
    EXPECT_FALSE(b->IsOwnMaterial(0));

    // SetMaterial marks the given material as the renderer's own, so the later GetMaterial returns
    // the same pointer and its name gains no instance suffix.
    auto given = Material::Create("Other");
    b->SetMaterial(given);
    EXPECT_EQ(b->GetMaterial(), given) << "a material handed over as the renderer's own is not copied again";
}

TEST_F(MaterialTest, MaterialsMakesOwnCopiesOfEverySlotAndDestroyedOnesReadAsNone) {
    auto body = Material::Create("Body");
    auto face = Material::Create("Face");
    auto* r = world.CreateObject("Avatar")->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({body, face});
    auto own = r->GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], face);
    // The vectors compare by pointer, so equality means the second call handed back the first
    // call's copies and made no new ones.
    EXPECT_EQ(r->GetMaterials(), own);

    // The test still holds a pointer to this copy, so the renderer must read the slot as null
    // because the material is marked destroyed, not because its memory is gone. The slot itself
    // stays, and the count remains 2.
    own[1]->Destroy();
    EXPECT_EQ(r->SharedMaterials()[1], nullptr);
    EXPECT_EQ(r->GetMaterials()[1], nullptr);
    EXPECT_EQ(r->MaterialCount(), 2);
}

TEST_F(MaterialTest, PropertiesExistWhenDeclaredOrSetAndReadTheirDefaults) {
    // A float property takes its default from the fourth field. The Color(1.0f) before it only
    // fills the colour position, and the read below gives 2, not 1.
    auto shader = RenderSystem::Of(world).RegisterShader(
        "Particles/Additive", {{"_TintColor", ShaderPropertyType::Color, Color(0.5f, 0.5f, 0.5f, 0.5f)},
                               {"_FalloffPower", ShaderPropertyType::Float, Color(1.0f), 2.0f}});
    EXPECT_EQ(Shader::Find("Particles/Additive"), shader);
    auto m = Material::Create(shader);
    EXPECT_TRUE(m->HasProperty("_TintColor"));
    EXPECT_TRUE(m->HasProperty(Shader::PropertyToID("_FalloffPower")));
    EXPECT_FALSE(m->HasProperty("_Color"));
    EXPECT_EQ(m->GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(m->GetFloat("_FalloffPower"), 2.0f);
    EXPECT_EQ(m->GetColor("_Color"), Color(0.0f)) << "a missing property reads as zero";
    // No texture was ever set here, yet the tiling reads as scale (1, 1) and offset (0, 0) rather
    // than the zero that other missing properties give.
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0, 0));

    // One name gives one id however often it is asked for, so callers may keep an id and mix it
    // with lookups by name, as the write by id and read by name below do.
    const int id = Shader::PropertyToID("_Rotation");
    EXPECT_EQ(id, Shader::PropertyToID("_Rotation"));
    EXPECT_NE(id, Shader::PropertyToID("_Tint"));
    // The shader does not declare this property. Setting it is enough to make it exist on the
    // material.
    m->SetFloat(id, 45.0f);
    EXPECT_TRUE(m->HasProperty("_Rotation"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Rotation"), 45.0f);

    auto texture = std::make_shared<Texture2D>(4, 4);
    m->SetTexture("_Layer1Tex", texture);
    m->SetTextureScale("_Layer1Tex", Vector2(2, 3));
    m->SetTextureOffset("_Layer1Tex", Vector2(0.1f, 0));
    EXPECT_EQ(m->GetTexture("_Layer1Tex"), texture);
    EXPECT_EQ(m->GetTextureScale("_Layer1Tex"), Vector2(2, 3));
    m->SetTexture("_Layer1Tex", nullptr);
    EXPECT_EQ(m->GetTexture("_Layer1Tex"), nullptr);
    EXPECT_EQ(m->GetTextureScale("_Layer1Tex"), Vector2(2, 3)) << "clearing the texture keeps its tiling";
}

TEST_F(MaterialTest, CopiesAreIndependentAndRevisionCountsWrites) {
    auto original = Material::Create("Sky");
    original->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto copy = Material::Copy(*original);
    copy->SetColor("_Tint", Color(1.0f));
    EXPECT_EQ(original->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(copy->GetShader(), original->GetShader());

    const auto before = copy->Revision();
    (void)copy->GetColor("_Tint");
    EXPECT_EQ(copy->Revision(), before);
    // This writes the value the copy already holds, and the revision still rises by one. It counts
    // writes, not changes, so an equal revision means nothing was written.
    copy->SetColor("_Tint", Color(1.0f));
    EXPECT_EQ(copy->Revision(), before + 1);

    copy->CopyPropertiesFromMaterial(*original);
    EXPECT_EQ(copy->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1.0f));

    copy->SetShader(Shader::Find("ZUNT/Unlit/Falloff color blend"));
    EXPECT_EQ(copy->GetShader()->Name(), "ZUNT/Unlit/Falloff color blend");
    EXPECT_EQ(copy->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1.0f)) << "a shader change keeps the values";
}

TEST_F(MaterialTest, ShadersBelongToTheirWorld) {
    RenderSystem::Of(world).RegisterShader("Custom", {{"_Color", ShaderPropertyType::Color}});
    // Constructing a second world makes it current, so the same shader name now resolves where no
    // properties were registered for it. MakeCurrent brings the first world's registration back
    // into reach.
    World other;
    EXPECT_FALSE(Material::Create("Custom")->HasProperty("_Color")) << "the newest world is current";
    world.MakeCurrent();
    EXPECT_TRUE(Material::Create("Custom")->HasProperty("_Color"));
}

TEST_F(MaterialTest, LinePositionsAndLength) {
    auto* line = world.CreateObject("Arc")->AddComponent<LineRenderer>();
    // Position 0 is never set and counts as the origin. The length is then 3 from (0,0,0) to
    // (3,0,0) plus 4 up to (3,4,0), which makes 7.
    line->SetPositionCount(3);
    line->SetPosition(1, Vector3(3, 0, 0));
    line->SetPosition(2, Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(line->Length(), 7.0f);
    {
        ConsoleCapture capture(world.console);
        // Index 3 is one past the end of three positions. The write is dropped with a warning and
        // does not grow the line.
        line->SetPosition(3, Vector3(9, 9, 9));
        EXPECT_EQ(capture.Count(LogSeverity::Warning), 1);
    }
    EXPECT_EQ(line->PositionCount(), 3);
    // A negative count is taken as zero, which empties the line.
    line->SetPositionCount(-2);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_FLOAT_EQ(line->Length(), 0.0f);
}

TEST_F(MaterialTest, BlendShapeWeightsByIndex) {
    auto* face = world.CreateObject("Face")->AddComponent<SkinnedMeshRenderer>();
    face->SetBlendShapes({"Blink", "MouthOpen"});
    EXPECT_EQ(face->GetBlendShapeIndex("MouthOpen"), 1);
    face->SetBlendShapeWeight(1, 80.0f);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(1), 80.0f);
    ConsoleCapture capture(world.console);
    // With two shapes, 2 is the first index past the end and -1 lies before the start. The third
    // call has a valid index but a weight that is not a number. Each gives one warning, and shape
    // 0 keeps its weight of 0.
    face->SetBlendShapeWeight(2, 10.0f);
    face->SetBlendShapeWeight(-1, 10.0f);
    face->SetBlendShapeWeight(0, std::nanf(""));
    EXPECT_EQ(capture.Count(LogSeverity::Warning), 3);
    EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 0.0f);
}

} // namespace
