// Every avatar item of the master data resolves to its packaged resources, of the
// right kind and shape for the avatar builders.
#include <gtest/gtest.h>

#include "game/avatar/AvatarTintable.h"
#include "game/avatar/AvatarView.h"
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "tests/game/avatar/AvatarTestSupport.h"

using namespace AvatarTest;

namespace {

// Checks the master data against the packaged resources, so that a missing file or a misbuilt
// model shows up here rather than when an avatar is built.
class AvatarResourcesValidator : public AvatarWorldTest {
protected:
    // Answers null for a missing asset. The callers assert the asset first and then use the result
    // without a further check.
    Engine::SceneObject* Instance(const std::shared_ptr<Engine::TemplateAsset>& asset) {
        return asset ? world.Instantiate(*asset) : nullptr;
    }
};

// Loads the whole table in one go and then tests each item by its category. Conditions that later
// lines depend on are asserted, the rest are only expected, so that one run can report several
// faults of an item.
TEST_F(AvatarResourcesValidator, EveryItemOfTheTableResolvesToItsResources) {
    auto items = MasterAvatarItemCollection::GetAllList();
    ASSERT_TRUE(items);
    ASSERT_FALSE(items->empty());
    std::vector<int> ids;
    for (const auto& item : *items) ids.push_back(item->id);
    // Every accessory anchor the table names, for the covers to carry.
    std::vector<int> anchors;
    // The anchors are collected over the whole table before any cover is looked at, because every
    // cover has to carry the anchor of every accessory. Repeated numbers only repeat a check.
    for (const auto& item : *items)
        if (Avatar::CategoryFromId(item->id) == AvatarItemCategory::CoverAccessory) anchors.push_back(item->accessoryAnchor);

    // An immediate load, so the results can be checked without running frames.
    Loader().Load(ids, false, ResourceLoadType::Temporary);
    ASSERT_TRUE(Loader().LoadsFinished());
    ASSERT_TRUE(Loader().AvatarBaseTemplate());
    EXPECT_EQ(Errors(), 0) << "a resource failed to load";

    for (const auto& item : *items) {
        const int id = item->id;
        SCOPED_TRACE(id);
        const AvatarItemCategory category = Avatar::CategoryFromId(id);
        ASSERT_NE(category, AvatarItemCategory::None) << "no item category";
        // The category is stored in the table and also follows from the id; the two must agree,
        // since the avatar code goes by the id.
        EXPECT_EQ(item->category, category) << "stored category differs from the id's";
        switch (category) {
        case AvatarItemCategory::Cover: {
            // Choosing a cover implies hands at the id plus 10000, so cover 100003 needs an item
            // 110003.
            ASSERT_TRUE(MasterAvatarItemCollection::Get(Avatar::GetHandsIdFromCoverId(id))) << "no hands for the cover";
            // The same set is asked for twice, once per asset kind: index 0 is filled only in the
            // template view and index 1 only in the sprite view.
            auto model = Loader().GetResourceSet<Engine::TemplateAsset>(id);
            auto thumbnail = Loader().GetResourceSet<Engine::SpriteAsset>(id);
            ASSERT_TRUE(model && (*model)[0]);
            ASSERT_TRUE(thumbnail && (*thumbnail)[1]);
            // A sprite asset only names its texture, so a loaded sprite does not yet prove that
            // the atlas file exists.
            EXPECT_TRUE(Engine::Resources::FileExists((*thumbnail)[1]->texture)) << "thumbnail atlas missing";
            Engine::SceneObject* cover = Instance((*model)[0]);
            auto* renderer = cover->GetComponentInChildren<Engine::Renderer>(true);
            ASSERT_TRUE(renderer);
            const auto materials = renderer->SharedMaterials();
            // A cover has one material per tint slot and one more for the face, so a cover with
            // four slots needs five materials.
            ASSERT_EQ(static_cast<int>(materials.size()), AvatarTemplates::CoverTintSlotCount(id) + 1);
            // The face is recognised by its texture property and must be last; in another position
            // it would take up one of the tint slots.
            EXPECT_TRUE(materials.back()->HasProperty(AvatarFace::FACE_BASE_TEX)) << "the last material is not the face";
            // The starter colours have to fit every cover, leaving out the face material.
            EXPECT_LE(AvatarSettingsData::CreateDefault().coverTintColors.size(), materials.size() - 1);
            for (int anchor : anchors)
                EXPECT_TRUE(cover->GetTransform().FindDeep(AvatarView::AccessoryAnchorName(anchor))) << "no anchor " << anchor;
            break;
        }
        case AvatarItemCategory::Hands: {
            auto hands = Loader().GetResourceSet<Engine::TemplateAsset>(id);
            ASSERT_TRUE(hands && (*hands)[0] && (*hands)[1]);
            for (const auto& hand : *hands) {
                Engine::SceneObject* instance = Instance(hand);
                EXPECT_TRUE(instance->GetComponentInChildren<Engine::Animator>(true));
                auto* renderer = instance->GetComponentInChildren<Engine::Renderer>(true);
                ASSERT_TRUE(renderer);
                // The hands share the cover's leading tint slots.
                EXPECT_GE(renderer->MaterialCount(), 1);
                // Taking 10000 off gives the matching cover, 110003 to 100003. Hands may have
                // fewer materials than the cover has slots, but not more, or some would have no
                // colour.
                EXPECT_LE(renderer->MaterialCount(), AvatarTemplates::CoverTintSlotCount(id - 10000));
            }
            break;
        }
        case AvatarItemCategory::CoverAccessory: {
            auto model = Loader().GetResourceSet<Engine::TemplateAsset>(id);
            auto thumbnail = Loader().GetResourceSet<Engine::SpriteAsset>(id);
            ASSERT_TRUE(model && (*model)[0]);
            ASSERT_TRUE(thumbnail && (*thumbnail)[1]);
            // Anchors are numbered from 1, so 0 is as wrong as a number above the count.
            EXPECT_GE(item->accessoryAnchor, 1);
            EXPECT_LE(item->accessoryAnchor, AvatarTemplates::ACCESSORY_ANCHOR_COUNT);
            auto* renderer = Instance((*model)[0])->GetComponentInChildren<Engine::Renderer>(true);
            ASSERT_TRUE(renderer);
            EXPECT_GE(renderer->MaterialCount(), 1);
            break;
        }
        case AvatarItemCategory::FaceBase:
        case AvatarItemCategory::FaceAccessory:
            // Bases and face accessories are one texture each, so they are read as single entries
            // and not as sets.
            EXPECT_TRUE(Loader().GetResource<Engine::Texture>(id));
            break;
        case AvatarItemCategory::FaceHair: {
            auto hair = Loader().GetResourceSet<Engine::Texture>(id);
            ASSERT_TRUE(hair);
            // The back layer is at index 0 and the front at index 1; each is checked, as a hair
            // style needs both.
            EXPECT_TRUE((*hair)[0]) << "no back texture";
            EXPECT_TRUE((*hair)[1]) << "no front texture";
            break;
        }
        case AvatarItemCategory::Flag: {
            auto flag = Loader().GetResource<Engine::SpriteAsset>(id);
            ASSERT_TRUE(flag);
            EXPECT_TRUE(Engine::Resources::FileExists(flag->texture)) << "flag atlas missing";
            break;
        }
        // Already ruled out by the assertion above; the case keeps the switch complete over the
        // enumerators.
        case AvatarItemCategory::None: break;
        }
    }
    // The starter avatar and the mannequin face are items of the table.
    for (int id : AvatarSettingsData::CreateDefault().ItemIds()) {
        if (id > 0) {
            // Empty optional slots have the id 0 and are skipped; every other starter item has to
            // be in the table, as the defaults stand in for unusable parts.
            EXPECT_TRUE(MasterAvatarItemCollection::Get(id)) << id;
        }
    }
    EXPECT_TRUE(MasterAvatarItemCollection::Get(AvatarFace::MANNEQUIN_FACE_BASE_ID));
}

TEST_F(AvatarResourcesValidator, EveryPackagedModelIsAnItemOfTheTable) {
    // The opposite direction to the test above: a packaged model without a table entry could not
    // be found by walking the table.
    for (int id : AvatarTemplates::PackagedModelIds()) EXPECT_TRUE(MasterAvatarItemCollection::Get(id)) << id;
}

} // namespace
