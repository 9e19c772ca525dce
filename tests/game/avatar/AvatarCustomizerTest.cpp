// Trying avatar items on: the page's previews made ahead and hidden, a try
// that only swaps objects, restoring the committed look, committing a try,
// and saving — a try that was not committed and saved never reaches the
// player's data.

#include "game/avatar/AvatarCustomizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests//game/avatar/AvatarTestSupport.h"

using namespace AvatarTest;

namespace {

constexpr int OTHER_COVER = 100003;
constexpr int THIRD_COVER = 100004;
constexpr int OTHER_HANDS = 110003;
constexpr int BELT = 120004;  // a cover accessory on anchor 3
constexpr int HAIR = 140002;

// Runs each test against a real avatar of the current user, generated from FullSettings, with that
// look already committed as the base. Tests try items through the customizer and then compare the
// avatar's worn objects, its part ids, the player's record in memory and the stored JSON, since a
// try may touch the first two but not the last two.
class AvatarCustomizerTest : public AvatarWorldTest {
protected:
    // The order matters: the record is set and its items are loaded before the avatar is generated
    // from them, and the look is committed last. Without that final SetCurrentAsBase a restore
    // would have no known FullSettings look to return to.
    void SetUp() override {
        world.MakeCurrent();
        UserDataManager::Instance()->Player().SetAvatarSettings(FullSettings());
        LoadNow(FullSettings());
        avatar = Manager().GenerateCurrentUserAvatar();
        ASSERT_TRUE(avatar);
        customizer = AvatarCustomizer::Instance();
        // The customizer is given no avatar here; it must find the current user's avatar by
        // itself.
        ASSERT_EQ(customizer->TargetAvatar(), avatar);
        customizer->SetCurrentAsBase();
    }
    /// Loads a page of previews and runs frames until it is done; the frames it took.
    int LoadPage(std::vector<int> ids) {
        bool done = false;
        customizer->LoadPreviewableItems(std::move(ids), [&done] { done = true; });
        // The cap of 600 frames turns a callback that does not come into a failed expectation
        // instead of an endless loop.
        int frames = 0;
        while (!done && frames < 600) {
            world.Step();
            world.MakeCurrent();
            ++frames;
        }
        EXPECT_TRUE(done);
        return frames;
    }
    void UnloadPage() {
        bool done = false;
        customizer->UnloadPreviewableItems([&done] { done = true; });
        for (int f = 0; f < 600 && !done; ++f) {
            world.Step();
            world.MakeCurrent();
        }
        EXPECT_TRUE(done);
    }
    // A preview is put away when it is switched off itself, not just through a parent, and hangs
    // under the customizer's own object. Null counts as not stowed, so a missing preview fails the
    // check.
    bool Stowed(Engine::SceneObject* instance) const {
        return instance && !instance->ActiveSelf() && instance->Parent() == customizer->GetSceneObject();
    }
    // Parses the stored JSON rather than asking UserDataManager, so it sees what was written to
    // the store and not what is merely held in memory.
    AvatarSettingsData Saved() { return UserData::CreateFromJson(world.Store().GetString("UserData")).Player().AvatarSettings(); }

    Avatar* avatar = nullptr;
    AvatarCustomizer* customizer = nullptr;
};

TEST_F(AvatarCustomizerTest, APageIsMadeAheadAsHiddenPreviewsAndFaceItemsNeedNone) {
    // Five ids give three previews: 0 is skipped, and hair is drawn into the face, so it needs no
    // object of its own.
    LoadPage({OTHER_COVER, 0, OTHER_HANDS, BELT, HAIR});
    EXPECT_EQ(customizer->PreviewCount(), 3u) << "a cover, hands and an accessory; nothing for 0 or a face item";
    for (int id : {OTHER_COVER, OTHER_HANDS, BELT}) EXPECT_TRUE(Stowed(customizer->PreviewInstance(id))) << id;
    // Hands consist of a left and a right model, so their preview is one parent object holding
    // both, which can be swapped as a unit.
    EXPECT_EQ(customizer->PreviewInstance(OTHER_HANDS)->Name(), "HandParent");
    EXPECT_EQ(customizer->PreviewInstance(OTHER_HANDS)->ChildCount(), 2u);
    EXPECT_FALSE(customizer->PreviewInstance(HAIR));
    EXPECT_EQ(avatar->Parts(), AvatarParts::FromSettings(FullSettings())) << "loading tries nothing on";

    // A page of face items only: no instances, a frame each once the loads are done.
    const size_t before = customizer->PreviewCount();
    // Three ids at one frame each give the lower bound of 3; face items take their turn even
    // though they leave no instance behind.
    EXPECT_GE(LoadPage({HAIR, 131002, 150001}), 3);
    EXPECT_EQ(customizer->PreviewCount(), before);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(AvatarCustomizerTest, ATryOnSwapsThePreviewInAndRestoringPutsItAwayForTheNextTry) {
    // Taken before the try, because afterwards the view answers with the preview and the base
    // cover could no longer be identified.
    Engine::SceneObject* baseCover = avatar->View()->Cover();
    LoadPage({OTHER_COVER});
    Engine::SceneObject* preview = customizer->PreviewInstance(OTHER_COVER);

    customizer->SwapAvatarItem(OTHER_COVER);
    EXPECT_EQ(avatar->View()->Cover(), preview);
    EXPECT_TRUE(preview->ActiveSelf());
    EXPECT_EQ(avatar->Parts().coverId, OTHER_COVER);
    EXPECT_EQ(avatar->Parts().handsId, FullSettings().handsId) << "a cover does not change the hands";
    EXPECT_TRUE(Stowed(baseCover)) << "the replaced cover waits under the customiser";

    // Restoring must bring back the very object that was replaced, not a new copy, so pointers are
    // compared and not only ids.
    customizer->RestoreAvatarToBaseState();
    EXPECT_EQ(avatar->View()->Cover(), baseCover);
    EXPECT_EQ(avatar->Parts(), AvatarParts::FromSettings(FullSettings()));
    EXPECT_TRUE(Stowed(preview));

    customizer->SwapAvatarItem(OTHER_COVER);
    EXPECT_EQ(avatar->View()->Cover(), preview) << "the second try reuses the same preview";
    customizer->RestoreAvatarToBaseState();
    // Both places are checked: the record in memory still has the old cover, and the store has no
    // entry at all.
    EXPECT_EQ(UserDataManager::Instance()->Player().AvatarSettings().coverId, FullSettings().coverId);
    EXPECT_FALSE(world.Store().HasKey("UserData")) << "a try is never saved";
}

TEST_F(AvatarCustomizerTest, TakingTheAccessoryOffAndRestoringHangsItBackOnItsAnchor) {
    Engine::SceneObject* accessory = avatar->View()->CoverAccessory();
    ASSERT_TRUE(accessory);
    // The id 0 means no item and carries no category, so the slot to be emptied has to be named
    // separately.
    customizer->SwapAvatarItem(0, AvatarItemCategory::CoverAccessory);
    EXPECT_FALSE(avatar->View()->CoverAccessory());
    EXPECT_EQ(avatar->Parts().coverAccessoryId, 0);
    EXPECT_TRUE(Stowed(accessory));

    customizer->RestoreAvatarToBaseState();
    EXPECT_EQ(avatar->View()->CoverAccessory(), accessory);
    // The accessory was parked under the customizer, so the restore has to find its anchor on the
    // cover again; for the FullSettings accessory that is anchor 1.
    EXPECT_EQ(accessory->Parent()->Name(), "AccessoryAnchor1");
    EXPECT_TRUE(accessory->ActiveSelf());
}

TEST_F(AvatarCustomizerTest, FaceAndFlagTriesRewriteTheFaceAndRestoreWithTheBase) {
    // No page is loaded first: hair and flags are tried on without a preview object, unlike
    // covers, hands and accessories.
    customizer->SwapAvatarItem(HAIR);
    customizer->SwapAvatarItem(160002);
    EXPECT_EQ(avatar->Parts().faceHairId, HAIR);
    EXPECT_EQ(avatar->Parts().flagId, 160002);
    customizer->RestoreAvatarToBaseState();
    EXPECT_EQ(avatar->Parts().faceHairId, FullSettings().faceHairId);
    EXPECT_EQ(avatar->Parts().flagId, FullSettings().flagId);
}

TEST_F(AvatarCustomizerTest, ACommittedTryIsKeptByTheUnloadAndSavedWhileOtherPreviewsGo) {
    LoadPage({OTHER_COVER, THIRD_COVER, BELT});
    Engine::SceneObject* chosen = customizer->PreviewInstance(OTHER_COVER);
    // These two are expected to be destroyed, so they are held through Ref, whose Get answers null
    // once the object is gone. The chosen cover must survive the unload, so a plain pointer is
    // enough for it.
    Engine::Ref<Engine::SceneObject> other = customizer->PreviewInstance(THIRD_COVER);
    Engine::Ref<Engine::SceneObject> belt = customizer->PreviewInstance(BELT);
    customizer->SwapAvatarItem(OTHER_COVER);
    // The commit has to come before the unload: it makes the preview part of the base look, which
    // is what keeps it out of the cleanup.
    customizer->SetCurrentAsBase();  // the player confirms the cover
    EXPECT_EQ(customizer->BaseParts().coverId, OTHER_COVER);

    UnloadPage();
    EXPECT_EQ(customizer->PreviewCount(), 0u);
    EXPECT_FALSE(other.Get());
    EXPECT_FALSE(belt.Get());
    EXPECT_EQ(avatar->View()->Cover(), chosen) << "the committed preview stays worn";
    EXPECT_TRUE(chosen->ActiveSelf());

    customizer->SaveBase();
    // Saving writes both the store and the live record, so each is read separately.
    EXPECT_EQ(Saved().coverId, OTHER_COVER);
    EXPECT_EQ(UserDataManager::Instance()->Player().AvatarSettings().coverId, OTHER_COVER);
}

TEST_F(AvatarCustomizerTest, SavingAfterARestoreSavesTheCommittedLook) {
    LoadPage({OTHER_COVER});
    customizer->SwapAvatarItem(OTHER_COVER);
    // The tint is put on the tried cover, so the restore has to undo an item and a colour together
    // before the save.
    customizer->ChangeTint(Color32{1, 2, 3, 255}, 0);
    customizer->RestoreAvatarToBaseState();
    customizer->SaveBase();
    EXPECT_EQ(Saved().coverId, FullSettings().coverId);
    EXPECT_EQ(Saved().coverTintColors, FullSettings().coverTintColors) << "the tried tint went with the restore";
}

TEST_F(AvatarCustomizerTest, AnItemWithoutItsPreviewIsReportedAndChangesNothing) {
    // No page was loaded, so THIRD_COVER has no preview. The swap must stop before it changes the
    // part ids and log exactly one error.
    customizer->SwapAvatarItem(THIRD_COVER);
    EXPECT_EQ(avatar->Parts().coverId, FullSettings().coverId);
    EXPECT_EQ(Errors("no preview"), 1);
}

} // namespace
