/*
 * Builds avatars in a fresh test world and checks what they end up wearing: which object hangs on
 * which anchor, what colours and textures the materials carry, and what snapshots and gestures do
 * over simulated frames. Items are loaded before they are used, since building and swapping look
 * resources up in the loader and do not fetch them. Expected textures and sprites come from that
 * same loader, so a comparison asks for the same resource, not a similar one. Where destruction
 * matters, the world is stepped before the result is examined.
 */
#include <gtest/gtest.h>

#include "framework/core/Layers.h"
#include "game/avatar/AvatarCommonAnimation.h"
#include "game/avatar/AvatarSharedTintable.h"
#include "game/avatar/AvatarTintable.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "tests/game/avatar/AvatarTestSupport.h"

using namespace AvatarTest;
using ZUNT::VR::Layers;
using Engine::Color;

namespace {

// Scales bytes to the 0 to 1 range of material colours: 255 becomes 1.0 and 51 becomes 0.2. Alpha
// is scaled the same way.
Color ToColor(const Color32& c) { return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

class AvatarBuildTest : public AvatarWorldTest {
protected:
    std::shared_ptr<Engine::Texture> Texture(int id) { return Loader().GetResource<Engine::Texture>(id); }
    // A hair id stands for a set of textures, and the enum value is the index into it. The set is
    // dereferenced unchecked, so the hair must have been loaded first.
    std::shared_ptr<Engine::Texture> Hair(int id, AvatarFace::Hair side) {
        return (*Loader().GetResourceSet<Engine::Texture>(id))[static_cast<size_t>(side)];
    }
    /// A fresh instance of a loaded model, as the customiser prepares one to try on.
    Engine::SceneObject* Prepared(int itemId) {
        // The load has to come first, as the next line dereferences the set it makes available.
        // The first template of the set is the one instantiated.
        LoadNow(WithItem(itemId));
        return world.Instantiate(*(*Loader().GetResourceSet<Engine::TemplateAsset>(itemId))[0]);
    }
    // Puts the item into an otherwise default record so that the ordinary record loader can fetch
    // it: 100004 lands in coverId, 120004 in coverAccessoryId. An id of another category leaves
    // the defaults as they are, so Prepared does not load such an item.
    static AvatarSettingsData WithItem(int itemId) {
        AvatarSettingsData settings = AvatarSettingsData::CreateDefault();
        if (Avatar::CategoryFromId(itemId) == AvatarItemCategory::Cover) settings.coverId = itemId;
        if (Avatar::CategoryFromId(itemId) == AvatarItemCategory::CoverAccessory) settings.coverAccessoryId = itemId;
        return settings;
    }
};

TEST_F(AvatarBuildTest, BuildPutsThePartsOnTheirAnchors) {
    const AvatarSettingsData settings = FullSettings();
    Avatar* avatar = Generate(7, settings);
    ASSERT_TRUE(avatar);
    AvatarView* view = avatar->View();
    ASSERT_TRUE(view);
    // The user id given to Generate shows up twice, as the suffix of the object's name and as
    // UserId.
    EXPECT_EQ(avatar->Owner().Name(), "Avatar7");
    EXPECT_EQ(avatar->UserId(), 7);

    // The cover under the cover root, tinted with the record's colours; its face is not tinted.
    Engine::SceneObject* cover = view->Cover();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->Parent(), view->coverRoot.Get());
    const auto coverMaterials = view->CoverTintable()->GetTintableMaterials();
    // An ASSERT, because the loop pairs material i with tint colour i and the counts must be known
    // before indexing. The cover has four tintable materials for the record's first four colours.
    ASSERT_EQ(coverMaterials.size(), 4u);
    for (size_t i = 0; i < coverMaterials.size(); ++i)
        EXPECT_EQ(coverMaterials[i]->GetColor("_Color"), ToColor(settings.coverTintColors[i])) << i;
    // The view has no face material of its own but hands out the cover's, so a new cover brings a
    // new face material with it.
    EXPECT_EQ(view->FaceMaterial(), view->CoverTintable()->GetFaceMaterial());
    EXPECT_EQ(cover->GetComponentInChildren<Engine::Renderer>()->Owner().Layer(), Layers::AvatarSnapshot);

    // Both hands in "HandParent", posed on their anchors, sharing one set of tinted materials.
    Engine::SceneObject* hands = view->Hands();
    ASSERT_TRUE(hands);
    EXPECT_EQ(hands->Name(), "HandParent");
    EXPECT_EQ(hands->Parent(), view->handsRoot.Get());
    // Stops the test here if a hand is missing, as the lines below dereference both children. The
    // left hand is child 0 and the right hand child 1.
    ASSERT_EQ(hands->ChildCount(), 2);
    // The hands are children of HandParent and not of the anchors, so the pose is checked by
    // comparing positions.
    EXPECT_EQ(hands->GetChild(0)->GetTransform().Position(), view->leftHandAnchor->GetTransform().Position());
    EXPECT_EQ(hands->GetChild(1)->GetTransform().Position(), view->rightHandAnchor->GetTransform().Position());
    auto* left = hands->GetChild(0)->GetComponentInChildren<Engine::Renderer>();
    auto* right = hands->GetChild(1)->GetComponentInChildren<Engine::Renderer>();
    // Both hands point at the same material object, so a tint written once colours both. That is
    // why checking the left hand's colour is enough.
    EXPECT_EQ(left->SharedMaterials()[0], right->SharedMaterials()[0]);
    EXPECT_EQ(left->SharedMaterials()[0]->GetColor("_Color"), ToColor(settings.coverTintColors[0]));
    EXPECT_EQ(view->CommonAnimation()->LeftHandAnimator(), hands->GetChild(0)->GetComponent<Engine::Animator>());
    EXPECT_EQ(view->CommonAnimation()->RightHandAnimator(), hands->GetChild(1)->GetComponent<Engine::Animator>());

    // The accessory on the anchor the item table names, on the snapshot layer, untinted.
    Engine::SceneObject* accessory = view->CoverAccessory();
    ASSERT_TRUE(accessory);
    EXPECT_EQ(accessory->Parent()->Name(), "AccessoryAnchor1");
    // The anchor lies inside the cover's own hierarchy, so the accessory depends on the cover and
    // has to be moved when the cover is replaced.
    EXPECT_TRUE(accessory->Parent()->GetTransform().IsChildOf(cover->GetTransform()));
    EXPECT_EQ(accessory->GetComponentInChildren<Engine::Renderer>()->Owner().Layer(), Layers::AvatarSnapshot);

    // The face layers and the flag.
    const auto& face = view->FaceMaterial();
    EXPECT_EQ(face->GetTexture(AvatarFace::FACE_BASE_TEX), Texture(settings.faceBaseId));
    EXPECT_EQ(face->GetTexture(AvatarFace::HAIR_BACK_TEX), Hair(settings.faceHairId, AvatarFace::Hair::Back));
    EXPECT_EQ(face->GetTexture(AvatarFace::HAIR_FRONT_TEX), Hair(settings.faceHairId, AvatarFace::Hair::Front));
    EXPECT_EQ(face->GetTexture(AvatarFace::FACE_ACCESSORY_TEX), Texture(settings.faceAccessoryId));
    EXPECT_EQ(view->Flag(), Loader().GetResource<Engine::SpriteAsset>(settings.flagId));
    // A missing resource is logged and does not stop the build, so a clean error count is part of
    // the expected result.
    EXPECT_EQ(Errors(), 0);
}

TEST_F(AvatarBuildTest, OptionalPartsOfZeroAreLeftOut) {
    AvatarSettingsData settings = FullSettings();
    settings.coverAccessoryId = 0;
    // One hair id feeds two face layers, so zero here has to empty both the back and the front
    // texture.
    settings.faceHairId = 0;
    settings.faceAccessoryId = 0;
    Avatar* avatar = Generate(1, settings);
    ASSERT_TRUE(avatar);
    EXPECT_FALSE(avatar->View()->CoverAccessory());
    const auto& face = avatar->View()->FaceMaterial();
    // The face base keeps its id, which shows that the empty layers do not affect the others.
    EXPECT_TRUE(face->GetTexture(AvatarFace::FACE_BASE_TEX));
    EXPECT_FALSE(face->GetTexture(AvatarFace::HAIR_BACK_TEX));
    EXPECT_FALSE(face->GetTexture(AvatarFace::HAIR_FRONT_TEX));
    EXPECT_FALSE(face->GetTexture(AvatarFace::FACE_ACCESSORY_TEX));
    EXPECT_EQ(avatar->GetItemIdFromCategory(AvatarItemCategory::CoverAccessory), 0);
}

TEST_F(AvatarBuildTest, ARebuildReplacesTheEarlierParts) {
    Avatar* avatar = Generate(1, FullSettings());
    Engine::SceneObject* firstCover = avatar->View()->Cover();
    // Generating again for the same user id rebuilds the existing avatar in place and returns the
    // same pointer, so holders of it stay valid.
    ASSERT_EQ(Generate(1, AvatarSettingsData::CreateDefault()), avatar);
    // Lets the destruction of the earlier parts complete. Before the step they could still be
    // counted as children.
    world.Step();
    EXPECT_EQ(avatar->View()->coverRoot->ChildCount(), 1);
    EXPECT_EQ(avatar->View()->handsRoot->ChildCount(), 1);
    // The old cover may be gone by now, so its address is compared but not dereferenced.
    EXPECT_NE(avatar->View()->Cover(), firstCover);
    EXPECT_FALSE(avatar->View()->CoverAccessory());
}

TEST_F(AvatarBuildTest, MissingResourcesAreReportedNotFatal) {
    // Nothing loaded but the base template: the avatar stands without parts.
    Loader().Load({}, false, ResourceLoadType::Temporary);
    // Goes to the manager directly, because the Generate helper would load the record's items
    // first and defeat the test.
    Avatar* avatar = Manager().GenerateAvatar(3, FullSettings());
    ASSERT_TRUE(avatar);
    EXPECT_FALSE(avatar->View()->Cover());
    EXPECT_FALSE(avatar->View()->Hands());
    EXPECT_FALSE(avatar->View()->Flag());
    // Seven items are worn but three reports are expected, so a missing item does not always add
    // one. The accessory needs an anchor on the cover and the face layers need its material, and
    // there is no cover here.
    EXPECT_EQ(Errors("not loaded; the avatar is built without"), 3);
}

TEST_F(AvatarBuildTest, TintOneSlot) {
    Avatar* avatar = Generate(1, AvatarSettingsData::CreateDefault());
    const Color32 red{255, 0, 0, 255};
    avatar->TintCover(red, 1);
    // Tinting an existing slot replaces its colour and leaves the length at four.
    EXPECT_EQ(avatar->Parts().coverTintColors.size(), 4u);
    EXPECT_EQ(avatar->Parts().coverTintColors[1], red);
    EXPECT_EQ(avatar->View()->CoverTintable()->GetTintableMaterials()[1]->GetColor("_Color"), ToColor(red));
    // An index at the end appends a slot.
    avatar->TintCover(red, 4);
    EXPECT_EQ(avatar->Parts().coverTintColors.size(), 5u);
    // Ten slots are numbered 0 to 9, so 10 is the first index out of range. It is refused with an
    // error and the list stays at five colours.
    avatar->TintCover(red, 10);
    EXPECT_EQ(Errors("outside the avatar's 10 slots"), 1);
    EXPECT_EQ(avatar->Parts().coverTintColors.size(), 5u);
}

TEST_F(AvatarBuildTest, ATintWritesOnlyColoursThatChange) {
    Avatar* avatar = Generate(1, AvatarSettingsData::CreateDefault());
    const auto materials = avatar->View()->CoverTintable()->GetTintableMaterials();
    std::vector<int64_t> revisions;
    // The revision numbers are kept as a baseline, since comparing colours could not tell a
    // skipped write from a repeated one.
    for (const auto& m : materials) revisions.push_back(m->Revision());
    // Passes the avatar's current colours back in, so no slot differs and no material should be
    // written.
    avatar->TintCover(avatar->Parts().coverTintColors);
    for (size_t i = 0; i < materials.size(); ++i) EXPECT_EQ(materials[i]->Revision(), revisions[i]) << i;
}

TEST_F(AvatarBuildTest, TheAfternoonShadesEveryPart) {
    const AvatarSettingsData settings = FullSettings();
    Avatar* avatar = Generate(1, settings);
    AvatarView* view = avatar->View();
    const auto accessory = view->CoverAccessoryTintable()->GetTintableMaterials()[0];
    const Color before = accessory->GetColor("_Color");
    avatar->UpdateTimeOfDay(LobbyMap::TimeZone::Morning);
    EXPECT_EQ(accessory->GetColor("_Color"), before);

    avatar->UpdateTimeOfDay(LobbyMap::TimeZone::Afternoon);
    const Color shade = ToColor(avatar->nightTintColorShade);
    // The accessory has no tint from the record, so the shade alone is expected. Cover and hands
    // expect their tint multiplied by the shade, so a channel of 0.5 under a shade of 0.8 would
    // become 0.4.
    EXPECT_EQ(accessory->GetColor("_Color"), shade);
    EXPECT_EQ(view->CoverTintable()->GetTintableMaterials()[2]->GetColor("_Color"), ToColor(settings.coverTintColors[2]) * shade);
    // The hands take their colour from the cover's tint list, here slot 0.
    EXPECT_EQ(view->HandsTintable()->GetTintableMaterials()[0]->GetColor("_Color"), ToColor(settings.coverTintColors[0]) * shade);
}

TEST_F(AvatarBuildTest, SwappingInTheWornObjectChangesNothing) {
    Avatar* avatar = Generate(1, FullSettings());
    AvatarView* view = avatar->View();
    // A swap returns the object that was taken off. Returning null for the worn object matters, as
    // a caller that disposes of the result would otherwise destroy what the avatar is wearing.
    EXPECT_FALSE(view->SwapCover(view->Cover()));
    EXPECT_FALSE(view->SwapHands(view->Hands()));
    EXPECT_FALSE(view->SwapCoverAccessory(view->CoverAccessory(), 1));
    EXPECT_EQ(view->CoverAccessory()->Parent()->Name(), "AccessoryAnchor1");
}

TEST_F(AvatarBuildTest, ANewCoverTakesTheAccessoryAndTheFace) {
    const AvatarSettingsData settings = FullSettings();
    Avatar* avatar = Generate(1, settings);
    AvatarView* view = avatar->View();
    Engine::SceneObject* accessory = view->CoverAccessory();
    Engine::SceneObject* newCover = Prepared(100004);

    // The id updates the avatar's record while the object goes to the view, so the two must
    // describe the same item.
    Engine::SceneObject* old = avatar->SwapCover(100004, newCover);
    ASSERT_TRUE(old);
    // The old cover comes back detached from the avatar, and what happens to it next is up to the
    // caller.
    EXPECT_FALSE(old->Parent());
    EXPECT_EQ(view->Cover(), newCover);
    EXPECT_EQ(avatar->Parts().coverId, 100004);
    EXPECT_EQ(accessory->Parent()->Name(), "AccessoryAnchor1");
    // The anchor name is the same on both covers, so the name check alone would pass if the
    // accessory had stayed on the old one.
    EXPECT_TRUE(accessory->GetTransform().IsChildOf(newCover->GetTransform()));
    EXPECT_EQ(view->FaceMaterial(), newCover->GetComponent<AvatarTintable>()->GetFaceMaterial());
    // The face material now belongs to the new cover, so the face textures have to be applied
    // again. The tint below must likewise be carried over to the fresh instance.
    EXPECT_EQ(view->FaceMaterial()->GetTexture(AvatarFace::FACE_BASE_TEX), Texture(settings.faceBaseId));
    EXPECT_EQ(view->CoverTintable()->GetTintableMaterials()[0]->GetColor("_Color"), ToColor(settings.coverTintColors[0]));
}

TEST_F(AvatarBuildTest, SwappingAccessoriesUsesTheTablesAnchor) {
    Avatar* avatar = Generate(1, FullSettings());
    Engine::SceneObject* first = avatar->View()->CoverAccessory();
    Engine::SceneObject* belt = Prepared(120004);  // anchor 3
    // No anchor is passed here: the avatar finds it from the item id, while the view's own swap
    // takes the anchor number as an argument.
    EXPECT_EQ(avatar->SwapCoverAccessory(120004, belt), first);
    EXPECT_EQ(belt->Parent()->Name(), "AccessoryAnchor3");
    EXPECT_EQ(avatar->View()->CoverAccessoryTintable(), belt->GetComponent<AvatarTintable>());
    // Id zero with a null object takes the accessory off and still returns the one that was worn.
    // The view's tintable must be cleared along with it.
    EXPECT_EQ(avatar->SwapCoverAccessory(0, nullptr), belt);
    EXPECT_FALSE(avatar->View()->CoverAccessory());
    EXPECT_FALSE(avatar->View()->CoverAccessoryTintable());
}

TEST_F(AvatarBuildTest, RestoreToWearsTheRecordAllAtOnce) {
    const AvatarSettingsData base = FullSettings();
    Avatar* avatar = Generate(1, base);
    AvatarView* view = avatar->View();
    Engine::SceneObject* baseCover = view->Cover();
    Engine::SceneObject* baseHands = view->Hands();
    Engine::SceneObject* baseAccessory = view->CoverAccessory();
    // Try another cover on, then go back to the base state.
    Engine::SceneObject* tried = Prepared(100003);
    avatar->SwapCover(100003, tried);
    // Puts the base cover in the state of a part set aside, so that the restore has to switch it
    // on again.
    baseCover->SetActive(false);

    AvatarView::Swapped swapped = avatar->RestoreTo(AvatarParts::FromSettings(base), baseCover, baseHands, baseAccessory);
    EXPECT_EQ(swapped.oldCover, tried);
    // Hands and accessory were worn throughout, so nothing was taken off and both results are
    // null. Only the tried cover is left for the caller to deal with.
    EXPECT_FALSE(swapped.oldHands);
    EXPECT_FALSE(swapped.oldCoverAccessory);
    EXPECT_EQ(view->Cover(), baseCover);
    EXPECT_TRUE(baseCover->ActiveSelf());
    // The accessory moved to the tried cover during the swap, so restoring has to bring it back
    // even though it is not reported as swapped.
    EXPECT_TRUE(baseAccessory->GetTransform().IsChildOf(baseCover->GetTransform()));
    EXPECT_EQ(avatar->Parts(), AvatarParts::FromSettings(base));
}

TEST_F(AvatarBuildTest, FacePartsGoToTheirOwnLayer) {
    Avatar* avatar = Generate(1, FullSettings());
    // The full record contains neither 131001 nor 160001, so the default record's items are loaded
    // as well before the swaps.
    LoadNow(AvatarSettingsData::CreateDefault());
    const auto& face = avatar->View()->FaceMaterial();
    avatar->SwapFacePart(131001);
    EXPECT_EQ(avatar->Parts().faceBaseId, 131001);
    EXPECT_EQ(face->GetTexture(AvatarFace::FACE_BASE_TEX), Texture(131001));
    // A real id tells its own category, but zero does not, so the layer to empty has to be named.
    avatar->SwapFacePart(0, AvatarItemCategory::FaceHair);
    EXPECT_FALSE(face->GetTexture(AvatarFace::HAIR_FRONT_TEX));
    // Not a face category: nothing changes.
    avatar->SwapFacePart(160001);
    EXPECT_EQ(avatar->Parts().flagId, FullSettings().flagId);
    // The flag has its own call because it is a sprite held by the view and not a layer of the
    // face material.
    avatar->SwapFlag(160001);
    EXPECT_EQ(avatar->View()->Flag(), Loader().GetResource<Engine::SpriteAsset>(160001));
}

TEST_F(AvatarBuildTest, ItemIdsAndCategories) {
    const AvatarSettingsData settings = FullSettings();
    Avatar* avatar = Generate(1, settings);
    // The order is part of the contract: cover, cover accessory, hands, face base, hair, face
    // accessory, flag.
    EXPECT_EQ(avatar->AvatarItemIds(), (std::array<int, 7>{100002, 120001, 110002, 132002, 140003, 150002, 160004}));
    for (AvatarItemCategory category : {AvatarItemCategory::Cover, AvatarItemCategory::Hands, AvatarItemCategory::Flag})
        EXPECT_EQ(Avatar::CategoryFromId(avatar->GetItemIdFromCategory(category)), category);
    EXPECT_EQ(avatar->GetItemIdFromCategory(AvatarItemCategory::None), 0);
    // A category number that matches no worn slot gives 0, the same answer as None.
    EXPECT_EQ(avatar->GetItemIdFromCategory(static_cast<AvatarItemCategory>(17)), 0);
    EXPECT_EQ(avatar->GetSkinTone(), AvatarSkinTone::Tone2);
}

TEST_F(AvatarBuildTest, TheMannequinWearsItsOwnFaceWithoutAFaceBase) {
    LoadNow(AvatarSettingsData::CreateDefault());
    // The mannequin's face base is not part of the record just loaded, so it is requested by its
    // own id.
    Loader().Load({AvatarFace::MANNEQUIN_FACE_BASE_ID}, false, ResourceLoadType::Temporary);
    auto material = Engine::Material::Create(AvatarTemplates::FACE_SHADER);
    AvatarParts parts;
    parts.faceHairId = 140001;
    AvatarFace::BuildMannequin(parts, material.get());
    EXPECT_EQ(material->GetTexture(AvatarFace::FACE_BASE_TEX), Texture(AvatarFace::MANNEQUIN_FACE_BASE_ID));
    EXPECT_EQ(material->GetTexture(AvatarFace::HAIR_FRONT_TEX), Hair(140001, AvatarFace::Hair::Front));
    // Builds from the same parts into the same material. Without the mannequin fallback the
    // missing face base must clear the texture left by the previous call, not just skip it.
    AvatarFace::BuildFace(parts, material.get());
    EXPECT_FALSE(material->GetTexture(AvatarFace::FACE_BASE_TEX));
}

TEST_F(AvatarBuildTest, ChangeLayerMovesEveryRenderer) {
    Avatar* avatar = Generate(1, FullSettings());
    // Building put the parts on AvatarSnapshot, so finding PlayerOther below proves that the
    // change reached them.
    avatar->View()->ChangeLayer(Layers::PlayerOther);
    for (auto* renderer : avatar->Owner().GetComponentsInChildren<Engine::Renderer>(true))
        EXPECT_EQ(renderer->Owner().Layer(), Layers::PlayerOther) << renderer->Owner().Name();
    // Glowing takes the tintable materials, never the face.
    const auto glowable = avatar->View()->GetGlowableMaterials();
    // Four materials come from the cover and two each from the hands and the accessory, eight in
    // all. The hands' shared set counts once, not once per hand.
    EXPECT_EQ(glowable.size(), 4u + 2u + 2u);
    for (const auto& m : glowable) EXPECT_NE(m, avatar->View()->FaceMaterial());
}

TEST_F(AvatarBuildTest, DestroyingAPartDestroysItsMaterialCopies) {
    Avatar* avatar = Generate(1, FullSettings());
    // A copy of the list, whose pointers keep the material objects alive so that they can still be
    // asked whether they were destroyed.
    const auto materials = avatar->View()->CoverTintable()->GetTintableMaterials();
    avatar->DestroyAvatar();
    world.Step();
    for (const auto& m : materials) EXPECT_TRUE(m->IsDestroyed());
}

TEST_F(AvatarBuildTest, ShowHideAndHands) {
    Avatar* avatar = Generate(1, FullSettings());
    avatar->Hide();
    EXPECT_FALSE(avatar->View()->Owner().ActiveSelf());
    // The view has to be active again before the hands are checked, since an inactive parent would
    // make them inactive in the hierarchy whatever ShowHands does.
    avatar->Show();
    avatar->View()->HideHands();
    EXPECT_FALSE(avatar->View()->Hands()->ActiveInHierarchy());
    avatar->View()->ShowHands();
    EXPECT_TRUE(avatar->View()->Hands()->ActiveInHierarchy());
}

// --- snapshot ---------------------------------------------------------------------------------------

TEST_F(AvatarBuildTest, TheSnapshotRendersIntoATextureOfTheSnapshotSize) {
    Avatar* avatar = Generate(1, FullSettings());
    Engine::Camera* camera = avatar->snapshotCamera.Get();
    ASSERT_TRUE(camera);
    // Gives the camera ordinary frames in which it must not render, so the later count of 1 comes
    // from TakeSnapshot alone.
    world.RunFrames(3);
    EXPECT_EQ(camera->RenderCount(), 0) << "the snapshot camera renders on demand only";
    EXPECT_FALSE(avatar->SnapshotTexture());

    avatar->TakeSnapshot();
    auto texture = avatar->SnapshotTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 512);
    EXPECT_EQ(texture->Height(), 256);
    EXPECT_FALSE(texture->MipChain());
    EXPECT_EQ(texture->wrapMode, Engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->ApplyCount(), 1);
    EXPECT_EQ(camera->RenderCount(), 1);
    // The camera drew the avatar's parts, cleared to its background, and let go of its target.
    const auto drawn = camera->RenderedRenderers();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), avatar->View()->Cover()->GetComponentInChildren<Engine::Renderer>()), drawn.end());
    // This is the centre of the 512 by 256 texture, and it holds the clear colour. That the cover
    // was drawn is therefore checked through the list of renderers and not through pixels.
    EXPECT_EQ(texture->GetPixel32(256, 128), Engine::Rgba32::FromColor(camera->backgroundColor));
    // A target left on the camera, or left active, would send later rendering into the snapshot's
    // buffer.
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(Engine::RenderTexture::GetActive());

    // Later snapshots overwrite the same texture.
    camera->backgroundColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    avatar->TakeSnapshot();
    EXPECT_EQ(avatar->SnapshotTexture(), texture);
    EXPECT_EQ(texture->ApplyCount(), 2);
    EXPECT_EQ(texture->GetPixel32(0, 0), (Engine::Rgba32{0, 255, 0, 255}));
}

// --- gestures -------------------------------------------------------------------------------------------

TEST_F(AvatarBuildTest, GesturesPlayEveryTypeOnceBeforeRepeating) {
    Avatar* avatar = Generate(1, FullSettings());
    AvatarCommonAnimation* animation = avatar->View()->CommonAnimation();
    ASSERT_TRUE(animation);
    Engine::Animator* cover = animation->CoverAnimator();
    Engine::Animator* left = animation->LeftHandAnimator();
    ASSERT_TRUE(cover && left && animation->RightHandAnimator());
    std::vector<int> seen;
    // Four rounds match the four gesture types, so a repeat within them would leave one type out.
    for (int i = 0; i < 4; ++i) {
        animation->NextGesture();
        const float type = cover->GetFloat(AvatarCommonAnimation::FLOAT_GESTURE_TYPE);
        // The hands must get the same type as the cover, or body and hands would play different
        // gestures.
        EXPECT_EQ(left->GetFloat(AvatarCommonAnimation::FLOAT_GESTURE_TYPE), type);
        EXPECT_TRUE(left->IsTriggerSet(AvatarCommonAnimation::TRIGGER_GESTURE));
        seen.push_back(static_cast<int>(type));
        // The interval is read after every gesture, so each newly chosen wait has to lie within
        // the limits.
        EXPECT_GE(animation->GestureIntervalSecs(), animation->minGestureIntervalSecs);
        EXPECT_LE(animation->GestureIntervalSecs(), animation->maxGestureIntervalSecs);
    }
    // The order of the gestures is not fixed, so it is sorted away: 2, 0, 3, 1 passes, while 2, 0,
    // 2, 1 fails.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    animation->AnimGoFish();
    EXPECT_TRUE(cover->IsTriggerSet(AvatarCommonAnimation::TRIGGER_GO_FISH));
}

/// Notes the times at which a trigger is pending between the frame's Tick and its animators.
class TriggerWatcher : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    std::vector<double> times;
    // Runs for as long as the routine lives and looks once per frame. The animators consume the
    // trigger later in the frame, so one gesture adds one time.
    Engine::Routine Watch() {
        while (true) {
            if (animator && animator->IsTriggerSet(AvatarCommonAnimation::TRIGGER_GESTURE)) times.push_back(GetWorld().time.time);
            co_await Engine::NextFrame();
        }
    }
};

TEST_F(AvatarBuildTest, EnabledGesturesComeAtTheirInterval) {
    Avatar* avatar = Generate(1, FullSettings());
    AvatarCommonAnimation* animation = avatar->View()->CommonAnimation();
    // Equal limits leave a single possible interval of one second, which makes the number of
    // gestures predictable.
    animation->minGestureIntervalSecs = 1.0f;
    animation->maxGestureIntervalSecs = 1.0f;
    auto* watcher = world.CreateObject("Watcher")->AddComponent<TriggerWatcher>();
    watcher->animator = animation->CoverAnimator();
    watcher->StartRoutine(watcher->Watch());
    world.RunSeconds(2.0);
    EXPECT_TRUE(watcher->times.empty()) << "no flow enables them by default";

    animation->EnableGestures();
    world.RunSeconds(3.5);
    // The first gesture comes as soon as they are enabled and the others about 1, 2 and 3 seconds
    // later, which makes four in 3.5 seconds. Waiting out an interval first would give three.
    ASSERT_EQ(watcher->times.size(), 4u);
    // Gestures start on frame boundaries, so the gaps may differ slightly from one second.
    for (size_t i = 1; i < watcher->times.size(); ++i) EXPECT_NEAR(watcher->times[i] - watcher->times[i - 1], 1.0, 0.05) << i;

    animation->DisableGestures();
    world.RunSeconds(2.0);
    // Two more seconds would have brought about two more gestures, so an unchanged count shows
    // that the running wait was stopped too.
    EXPECT_EQ(watcher->times.size(), 4u);
}

} // namespace
