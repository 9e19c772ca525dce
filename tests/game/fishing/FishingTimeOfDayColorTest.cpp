// Night colours on an afternoon stage and seat tints on the players' things.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/fishing/match/FishingMaterialColorChanger.h"
#include "game/fishing/match/FishingStageBuilder.h"
#include "game/fishing/match/FishingTimeOfDayColorModifier.h"
#include "game/foundation/MorvConstants.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEngine.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;

namespace {

// Checks two ways of recolouring renderers: a time-of-day modifier that gives its listed renderers
// night-coloured copies of their materials in the afternoon, and a seat colour changer that tints
// its targets' own materials. Most tests hang materials of one authored colour on renderers, run
// the recolouring, then compare the renderers' slots with the original material objects. Those
// originals are shared, so a recolouring that wrote through to them would show as a lost authored
// colour. The stage test loads built scenes instead and relies on the modifier each one brings
// along.
const Engine::Color AUTHORED{0.3f, 0.6f, 0.2f, 1.0f};

class FishingTimeOfDayColorTest : public GameDataTest::WorldTest {
protected:
    // The glossiness is a second property beside the colour, so a test can tell a true copy of the
    // material from a blank one that merely has the right colour.
    std::shared_ptr<Engine::Material> Authored(const char* name) {
        auto material = Engine::Material::Create("Morv/Stage");
        material->name = name;
        material->SetMainColor(AUTHORED);
        material->SetFloat("_Glossiness", 0.25f);
        return material;
    }
    // Takes one material per slot, in slot order; a null entry makes an empty slot. The renderer
    // belongs to its object in the world, so the returned pointer is good only until that object
    // is destroyed.
    Engine::MeshRenderer* Piece(const char* name, std::vector<std::shared_ptr<Engine::Material>> materials) {
        auto* renderer = world.CreateObject(name)->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }
};

TEST_F(FishingTimeOfDayColorTest, TheNightColourIsTheStagesDusk) {
    FishingTimeOfDayColorModifier modifier;
    // The three channels are 159, 165 and 202 out of 255 rounded to four places (159 / 255 =
    // 0.62353), hence the tolerance of 1e-4.
    EXPECT_NEAR(modifier.nightColor.r, 0.6235f, 1e-4f);
    EXPECT_NEAR(modifier.nightColor.g, 0.6471f, 1e-4f);
    EXPECT_NEAR(modifier.nightColor.b, 0.7922f, 1e-4f);
    EXPECT_FLOAT_EQ(modifier.nightColor.a, 1.0f);
}

// The afternoon gives each listed renderer copies in the night colour; the
// shared materials, and the renderers the modifier does not list, keep theirs.
TEST_F(FishingTimeOfDayColorTest, AfternoonTintsCopiesOfTheListedRenderers) {
    auto wood = Authored("Wood");
    auto sail = Authored("Sail");
    Engine::MeshRenderer* boat = Piece("Boat", {wood, sail});
    // Shares the wood material with the boat but is not listed, so tinting the material in place
    // instead of a copy would darken this one too.
    Engine::MeshRenderer* other = Piece("OtherBoat", {wood});
    auto* modifier = world.CreateObject("Scenery")->AddComponent<FishingTimeOfDayColorModifier>();
    modifier->renderers = {boat};
    modifier->UpdateTimeOfDay(LobbyMap::TimeZone::Afternoon);

    const auto materials = boat->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        SCOPED_TRACE(slot);
        // Compares pointers, not contents: the slot must hold a different material object from the
        // one put in.
        EXPECT_NE(materials[slot], slot == 0 ? wood : sail) << "a copy";
        EXPECT_EQ(materials[slot]->MainColor(), modifier->nightColor);
        EXPECT_FLOAT_EQ(materials[slot]->GetFloat("_Glossiness"), 0.25f) << "the rest of the material is kept";
    }
    EXPECT_EQ(wood->MainColor(), AUTHORED);
    EXPECT_EQ(sail->MainColor(), AUTHORED);
    EXPECT_EQ(other->SharedMaterial(), wood);
}

TEST_F(FishingTimeOfDayColorTest, MorningLeavesTheStageAsAuthored) {
    auto wood = Authored("Wood");
    Engine::MeshRenderer* boat = Piece("Boat", {wood});
    auto* modifier = world.CreateObject("Scenery")->AddComponent<FishingTimeOfDayColorModifier>();
    // The null entry checks that a morning call also gets by with an empty reference in the list.
    modifier->renderers = {boat, nullptr};
    // Read after the authored values are set, so the later comparison covers only UpdateTimeOfDay.
    // The pointer check alone would miss a write into the same material.
    const int64_t revision = wood->Revision();
    modifier->UpdateTimeOfDay(LobbyMap::TimeZone::Morning);
    EXPECT_EQ(boat->SharedMaterial(), wood);
    EXPECT_EQ(wood->Revision(), revision);
}

TEST_F(FishingTimeOfDayColorTest, GoneRenderersAndEmptySlotsAreSkipped) {
    Engine::MeshRenderer* gone = Piece("Gone", {Authored("A")});
    Engine::MeshRenderer* holed = Piece("Holed", {nullptr, Authored("B")});
    auto* modifier = world.CreateObject("Scenery")->AddComponent<FishingTimeOfDayColorModifier>();
    modifier->renderers = {gone, holed};
    // Destroyed after it was listed, so the list still has an entry for it when SetColor walks the
    // renderers a frame later.
    world.Destroy(&gone->Owner());
    world.Step();
    modifier->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    const auto materials = holed->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    // The empty slot stays where it was; if it were dropped, the second material would move to
    // slot 0 and land on the wrong part of the mesh.
    EXPECT_EQ(materials[0], nullptr);
    EXPECT_EQ(materials[1]->MainColor(), Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(Errors(), 0);
}

// The fishing scene's pass reaches every active modifier of the loaded scenes; an inactive one keeps its colours.
TEST_F(FishingTimeOfDayColorTest, TheScenesPassSkipsInactiveModifiers) {
    auto lit = Piece("Lit", {Authored("A")});
    auto unlit = Piece("Unlit", {Authored("B")});
    auto* on = world.CreateObject("On")->AddComponent<FishingTimeOfDayColorModifier>();
    on->renderers = {lit};
    Engine::SceneObject* offObject = world.CreateObject("Off");
    offObject->AddComponent<FishingTimeOfDayColorModifier>()->renderers = {unlit};
    offObject->SetActive(false);
    FishingTimeOfDayColorModifier::UpdateTimeOfDayInLoadedScenes(world, LobbyMap::TimeZone::Afternoon);
    EXPECT_EQ(lit->SharedMaterial()->MainColor(), on->nightColor);
    EXPECT_EQ(unlit->SharedMaterial()->MainColor(), AUTHORED);
    // Runs on a renderer that is already tinted: a morning pass does not bring the authored
    // colours back.
    FishingTimeOfDayColorModifier::UpdateTimeOfDayInLoadedScenes(world, LobbyMap::TimeZone::Morning);
    EXPECT_EQ(lit->SharedMaterial()->MainColor(), on->nightColor) << "morning changes nothing";
}

// A whole stage: in the afternoon the water, the boats and the scenery darken; in the morning nothing changes.
TEST_F(FishingTimeOfDayColorTest, AnAfternoonStageDarkensAndAMorningStageDoesNot) {
    Platform::SoundEngine::Of(world).Initialize();
    Platform::BankId bank = 0;
    Platform::SoundEngine::Of(world).LoadBank("Streaming", bank);
    // Stages have to be registered before the loop can load them by name.
    FishingStageBuilder::RegisterStages(world);
    for (const char* scene : {"Stage_Estuary_Afternoon", "Stage_Estuary_Morning"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.LoadScene(scene));
        world.Step();
        const bool afternoon = std::string(scene).ends_with("Afternoon");
        FishingTimeOfDayColorModifier::UpdateTimeOfDayInLoadedScenes(
            world, afternoon ? LobbyMap::TimeZone::Afternoon : LobbyMap::TimeZone::Morning);
        auto modifiers = world.FindObjectsOfType<FishingTimeOfDayColorModifier>();
        // A count of one in the second round also shows that the first stage's modifier went away
        // with its scene.
        ASSERT_EQ(modifiers.size(), 1u);
        std::vector<std::string> pieces;
        for (const Engine::Ref<Engine::Renderer>& renderer : modifiers[0]->renderers) {
            pieces.push_back(renderer->Owner().Name());
            // In the morning each listed piece must differ from the night colour, so a stage
            // authored in that very colour would fail here.
            const bool night = renderer->SharedMaterial()->MainColor() == modifiers[0]->nightColor;
            EXPECT_EQ(night, afternoon) << pieces.back();
        }
        EXPECT_EQ(pieces.front(), "Water");
        EXPECT_EQ(std::count(pieces.begin(), pieces.end(), "Boat"), 6);
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(FishingTimeOfDayColorTest, SeatColoursTintTheTargetsOwnMaterials) {
    auto shared = Authored("CoolerBox");
    Engine::MeshRenderer* lid = Piece("Lid", {shared});
    Engine::MeshRenderer* body = Piece("Body", {shared});
    auto* changer = world.CreateObject("CoolerBox")->AddComponent<FishingMaterialColorChanger>();
    changer->targetRenderers = {lid, body};
    // One changer goes through the seats in turn, so each call has to replace the tint of the seat
    // before rather than blend with it.
    for (int seat = 0; seat < MorvConstants::PLAYER_COLOR_COUNT; ++seat) {
        SCOPED_TRACE(seat);
        changer->SetPlayerIndex(seat);
        const auto& rgb = MorvConstants::PLAYER_COLOR_DICTIONARY[static_cast<size_t>(seat)];
        // The table holds channels from 0 to 255 and the material wants 0 to 1; alpha is not taken
        // from the table but set to opaque.
        const Engine::Color expected(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
        EXPECT_EQ(lid->GetMaterial()->GetColor("_Color"), expected);
        EXPECT_EQ(body->GetMaterial()->GetColor("_Color"), expected);
    }
    EXPECT_EQ(shared->MainColor(), AUTHORED) << "the template's material keeps its colour";
    // Comes after the loop on purpose: white has to overwrite the last seat's tint, not just be
    // what an untouched material shows.
    changer->SetPlayerIndex(6);
    EXPECT_EQ(lid->GetMaterial()->GetColor("_Color"), Engine::Color(1.0f)) << "no seat: white";
}

} // namespace
