/*
 * Follows avatar resources from a load request through the background routine into the loader's
 * own entries, and out again through the unload calls. Load requests an item's assets in the
 * shared ResourceLoader cache and keeps them by item id: two-asset items as sets, the others as
 * single entries. LoadsRequested tells that all requests have been issued, LoadsFinished that they
 * have also ended. The tests look at both the loader and the cache, because a release has to reach
 * the two of them.
 */
#include <gtest/gtest.h>

#include "framework/core/scene/ResourceLoader.h"
#include "platform/render/Texture.h"
#include "tests/game/avatar/AvatarTestSupport.h"

using namespace AvatarTest;
using ZUNT::VR::ResourceLoader;

namespace {

// Adds a view into the shared cache of temporary resources, so a test can see requests and
// releases that the avatar loader itself does not report.
class AvatarResourceLoaderTest : public AvatarWorldTest {
protected:
    const ResourceLoader::ResourceMap& Temporary() { return ResourceLoader::Instance()->TemporaryResources(); }
    // An entry exists from the moment of the request, before its asset has arrived, so this tells
    // that a path was requested and not that its load has ended.
    bool Cached(const std::string& path) { return Temporary().contains(path); }
};

TEST_F(AvatarResourceLoaderTest, AnEmptyListStillLoadsTheBaseTemplate) {
    // Even with no items there is work to do, so a background load must not count as finished
    // before a frame has run.
    Loader().Load({}, true, ResourceLoadType::Temporary);
    EXPECT_FALSE(Loader().LoadsFinished());
    world.RunFrames(5);
    EXPECT_TRUE(Loader().LoadsRequested());
    EXPECT_TRUE(Loader().LoadsFinished());
    EXPECT_TRUE(Loader().AvatarBaseTemplate());
    EXPECT_TRUE(Cached("Prefabs/Avatar/Avatar"));
}

TEST_F(AvatarResourceLoaderTest, BackgroundLoadsIssueOneItemPerFrame) {
    const AvatarSettingsData settings = FullSettings();
    Loader().Load(Ids(settings), true, ResourceLoadType::Temporary);
    // The first item's requests go out at once, then one item a frame.
    EXPECT_TRUE(Cached(AvatarResourceLoader::GetModelPath(settings.coverId)));
    // The items go in list order: the cover at once, the hands after one step, and the cover
    // accessory not before the next.
    EXPECT_FALSE(Cached(AvatarResourceLoader::GetHandPath(settings.handsId, true)));
    world.Step();
    EXPECT_TRUE(Cached(AvatarResourceLoader::GetHandPath(settings.handsId, true)));
    EXPECT_FALSE(Cached(AvatarResourceLoader::GetModelPath(settings.coverAccessoryId)));
    // Requests are still outstanding after two of the seven items, so the flag must not turn true
    // early.
    EXPECT_FALSE(Loader().LoadsRequested());
    world.RunFrames(10);
    EXPECT_TRUE(Loader().LoadsRequested());
    EXPECT_TRUE(Loader().LoadsFinished());
    EXPECT_TRUE(Loader().GetResource<Engine::SpriteAsset>(settings.flagId));
}

TEST_F(AvatarResourceLoaderTest, OverlappingLoadsFinishWhenTheLastHasEnded) {
    // The short load is started first and the long one joins it a frame later, so the first
    // routine ends while the second is still issuing requests.
    Loader().Load({100001}, true, ResourceLoadType::Temporary);
    world.Step();
    Loader().Load(Ids(FullSettings()), true, ResourceLoadType::Temporary);
    EXPECT_FALSE(Loader().LoadsRequested());
    int frames = 0;
    bool firstRequested = false;
    while (!Loader().LoadsFinished() && frames < 30) {
        world.Step();
        ++frames;
        // Remembers whether the requested state was seen in any frame, since the loop stops only
        // once the loads have finished.
        firstRequested = firstRequested || Loader().LoadsRequested();
    }
    EXPECT_TRUE(Loader().LoadsFinished());
    // Seven items a frame apart: the second routine ends well after the first.
    EXPECT_GE(frames, 7);
    EXPECT_TRUE(firstRequested);
}

TEST_F(AvatarResourceLoaderTest, ItemsAreStoredAsSetsOrSingleEntries) {
    const AvatarSettingsData settings = FullSettings();
    LoadNow(settings);
    ASSERT_TRUE(Loader().LoadsFinished());
    auto cover = Loader().GetResourceSet(settings.coverId);
    ASSERT_TRUE(cover);
    // Index 0 of a cover's set is the model and index 1 the thumbnail; code that reads sets
    // depends on these positions.
    EXPECT_EQ((*cover)[0]->path, AvatarResourceLoader::GetModelPath(settings.coverId));
    EXPECT_EQ((*cover)[1]->path, AvatarResourceLoader::GetThumbnailPath(settings.coverId));
    auto hair = Loader().GetResourceSet(settings.faceHairId);
    ASSERT_TRUE(hair);
    // Hair sets are indexed by the Hair enumerator, so the path at each position must belong to
    // that same layer.
    EXPECT_EQ((*hair)[static_cast<int>(AvatarFace::Hair::Back)]->path,
              AvatarResourceLoader::GetHairTexturePath(settings.faceHairId, AvatarFace::Hair::Back));
    EXPECT_EQ((*hair)[static_cast<int>(AvatarFace::Hair::Front)]->path,
              AvatarResourceLoader::GetHairTexturePath(settings.faceHairId, AvatarFace::Hair::Front));
    // Two-resource items are not single entries, and the other way round.
    EXPECT_FALSE(Loader().GetResource(settings.coverId));
    EXPECT_FALSE(Loader().GetResourceSet(settings.flagId));
    // A request for the wrong kind of asset answers none.
    EXPECT_FALSE(Loader().GetResource<Engine::Texture>(settings.flagId));
    auto asSprites = Loader().GetResourceSet<Engine::SpriteAsset>(settings.coverId);
    ASSERT_TRUE(asSprites);
    // A typed request for a set still returns the set, with an empty slot where the asset is of
    // another kind. Here the model is no sprite but the thumbnail is.
    EXPECT_FALSE((*asSprites)[0]);
    EXPECT_TRUE((*asSprites)[1]);
}

TEST_F(AvatarResourceLoaderTest, ASetIsHandedOutAsACopy) {
    LoadNow(FullSettings());
    auto set = Loader().GetResourceSet(100002);
    ASSERT_TRUE(set);
    (*set)[0].reset();
    // The reset above clears only the caller's copy; the set kept by the loader must still hold
    // its model.
    EXPECT_TRUE((*Loader().GetResourceSet(100002))[0]);
}

TEST_F(AvatarResourceLoaderTest, ReloadingRefillsSetsButKeepsSingleEntries) {
    LoadNow(FullSettings());
    auto flag = Loader().GetResource(160004);
    // Released in the cache behind the loader's back: a new load makes new entries.
    ResourceLoader::Instance()->UnloadTemporaryResources();
    LoadNow(FullSettings());
    auto cover = Loader().GetResourceSet(100002);
    ASSERT_TRUE(cover);
    // Shared pointers are compared: the refilled set holds the entry that the cache made for the
    // second load.
    EXPECT_EQ((*cover)[0], Temporary().at(AvatarResourceLoader::GetModelPath(100002)));
    // The flag still answers with the entry from before the cache was emptied, which therefore
    // differs from the cache's new one.
    EXPECT_EQ(Loader().GetResource(160004), flag);
    EXPECT_NE(Loader().GetResource(160004), Temporary().at(AvatarResourceLoader::GetFlagPath(160004)));
}

TEST_F(AvatarResourceLoaderTest, AFailedLoadStillCompletesWithoutAnAsset) {
    // In the item ranges, but with nothing packaged.
    Loader().Load({100999, 160999}, false, ResourceLoadType::Temporary);
    EXPECT_TRUE(Loader().LoadsFinished());
    // The cover asks for a model and a thumbnail and the flag for one sprite, which makes three
    // failures. The base template loads normally and adds none.
    EXPECT_EQ(Errors("Failed to load resource"), 3);
    auto cover = Loader().GetResourceSet<Engine::TemplateAsset>(100999);
    ASSERT_TRUE(cover);
    // A failed load leaves an entry without an asset, so callers must check the asset as well as
    // the set.
    EXPECT_FALSE((*cover)[0]);
    // The untyped lookup finds the entry itself, while the typed one below answers none because
    // there is no asset in it.
    ASSERT_TRUE(Loader().GetResource(160999));
    EXPECT_FALSE(Loader().GetResource<Engine::SpriteAsset>(160999));
}

TEST_F(AvatarResourceLoaderTest, AnImmediateLoadWaitsForAnEntryStillLoadingInTheBackground) {
    Loader().Load({}, true, ResourceLoadType::Temporary);
    // The base template's entry is pending; the immediate load meets it and must not spin.
    Loader().Load({160001}, false, ResourceLoadType::Temporary);
    // The immediate call has returned although the template is still pending; frames are needed to
    // complete it.
    EXPECT_FALSE(Loader().LoadsFinished());
    world.RunFrames(5);
    EXPECT_TRUE(Loader().LoadsFinished());
    EXPECT_TRUE(Loader().AvatarBaseTemplate());
}

TEST_F(AvatarResourceLoaderTest, UnloadReleasesTheItemsInTheCache) {
    const AvatarSettingsData settings = FullSettings();
    LoadNow(settings);
    // The cover is stored as a set and the flag as a single entry, so one call covers both ways of
    // releasing.
    Loader().Unload(std::vector<int>{settings.coverId, settings.flagId});
    EXPECT_FALSE(Loader().GetResourceSet(settings.coverId));
    EXPECT_FALSE(Loader().GetResource(settings.flagId));
    EXPECT_FALSE(Cached(AvatarResourceLoader::GetModelPath(settings.coverId)));
    EXPECT_FALSE(Cached(AvatarResourceLoader::GetThumbnailPath(settings.coverId)));
    EXPECT_FALSE(Cached(AvatarResourceLoader::GetFlagPath(settings.flagId)));
    // An item that was not in the list must be left alone.
    EXPECT_TRUE(Loader().GetResourceSet(settings.handsId));
}

TEST_F(AvatarResourceLoaderTest, UnloadExceptReleasesOnlyOtherFacesAndFlags) {
    const AvatarSettingsData local = AvatarSettingsData::CreateDefault();
    const AvatarSettingsData other = FullSettings();
    LoadNow(local);
    LoadNow(other);
    const std::vector<int> keep = Ids(local);
    // What is released matches the way items are stored: single entries outside the keep list go,
    // while sets stay even when their ids are not in it.
    Loader().UnloadExcept(keep);
    // The other player's face base, face accessory and flag go; the models and hair stay.
    EXPECT_FALSE(Loader().GetResource(other.faceBaseId));
    EXPECT_FALSE(Loader().GetResource(other.faceAccessoryId));
    EXPECT_FALSE(Loader().GetResource(other.flagId));
    for (int id : {other.coverId, other.handsId, other.coverAccessoryId, other.faceHairId}) EXPECT_TRUE(Loader().GetResourceSet(id)) << id;
    EXPECT_TRUE(Loader().GetResource(local.faceBaseId));
    EXPECT_TRUE(Loader().GetResource(local.flagId));

    // Unlike UnloadExcept, this also releases the sets, and the hand path shows that it reaches
    // their cache entries.
    Loader().UnloadAll();
    EXPECT_FALSE(Loader().GetResourceSet(local.coverId));
    EXPECT_FALSE(Loader().GetResource(local.flagId));
    EXPECT_FALSE(Cached(AvatarResourceLoader::GetHandPath(local.handsId, false)));
}

TEST_F(AvatarResourceLoaderTest, TheBaseTemplateMakesAnAvatar) {
    // Without a loaded template there is nothing to instantiate: the call answers null and logs
    // one error.
    EXPECT_FALSE(Loader().InstantiateAvatarBase());
    EXPECT_EQ(Errors("The avatar base template is not loaded"), 1);
    Loader().Load({}, false, ResourceLoadType::Temporary);
    Engine::SceneObject* avatar = Loader().InstantiateAvatarBase();
    ASSERT_TRUE(avatar);
    EXPECT_TRUE(avatar->GetComponent<Avatar>());
    // The avatar's view must already be there on the fresh instance, before any parts are put on.
    EXPECT_TRUE(avatar->GetComponent<Avatar>()->View());
}

} // namespace
