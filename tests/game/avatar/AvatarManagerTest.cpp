/*
 * Exercises the manager that owns the avatars: members are registered by user id, while the
 * current user's avatar is held apart and listed after them. The tests follow avatars from loading
 * and generation to destruction, and check that an avatar's resources are released only when no
 * other avatar still wears them. The last group feeds in records as received from a peer and
 * expects each unusable part to be replaced by its default, so that a whole avatar can still be
 * built.
 */
#include <gtest/gtest.h>

#include "game/foundation/userdata/UserDataManager.h"
#include "platform/render/Material.h"
#include "tests/game/avatar/AvatarTestSupport.h"

using namespace AvatarTest;

namespace {

class AvatarManagerTest : public AvatarWorldTest {};

TEST_F(AvatarManagerTest, TheRegistryAddsReplacesAndRemovesByUserId) {
    EXPECT_FALSE(Manager().GetAvatar(5));
    // Destroying an unknown id must be harmless, so callers need not check the registry first.
    Manager().DestroyAvatar(5);  // never generated: nothing happens
    EXPECT_TRUE(Manager().GetAllAvatars().empty());

    Avatar* first = Generate(5, AvatarSettingsData::CreateDefault());
    Avatar* second = Generate(6, FullSettings());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Manager().GetAvatar(5), first);
    EXPECT_EQ(Manager().GetAllAvatars(), (std::vector<Avatar*>{first, second}));

    // A generation under a registered id rebuilds that very avatar.
    Avatar* again = Generate(5, FullSettings());
    // The pointer stays valid over a rebuild: holders of the first avatar see the new parts, and
    // the registry does not grow.
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->Parts(), AvatarParts::FromSettings(FullSettings()));
    EXPECT_EQ(Manager().GetAllAvatars().size(), 2u);

    Manager().DestroyAvatar(5);
    // The lookup has to fail at once, before another frame runs; the full list is compared after
    // the step.
    EXPECT_FALSE(Manager().GetAvatar(5));
    world.Step();
    EXPECT_EQ(Manager().GetAllAvatars(), std::vector<Avatar*>{second});
}

TEST_F(AvatarManagerTest, TheLocalAvatarIsKeptApart) {
    UserDataManager::Instance()->Player().SetUserId(4242);
    LoadNow(UserDataManager::Instance()->Player().AvatarSettings());
    Avatar* local = Manager().GenerateCurrentUserAvatar();
    ASSERT_TRUE(local);
    EXPECT_EQ(Manager().CurrentUserAvatar(), local);
    EXPECT_EQ(local->UserId(), 4242);
    EXPECT_EQ(local->Owner().Name(), "Avatar4242");
    // The local avatar has user id 4242, yet a lookup by that id finds nothing, because only
    // members are in the id registry. It can be reached through CurrentUserAvatar and the full
    // list.
    EXPECT_FALSE(Manager().GetAvatar(4242));
    EXPECT_EQ(Manager().GetAllAvatars(), std::vector<Avatar*>{local});
    // Generating again reuses the existing local avatar, as it does for a member.
    EXPECT_EQ(Manager().GenerateCurrentUserAvatar(), local);

    Avatar* member = Generate(1, FullSettings());
    // Members come first and the local avatar last, even though the local one was generated
    // earlier.
    EXPECT_EQ(Manager().GetAllAvatars(), (std::vector<Avatar*>{member, local}));
    Manager().DestroyAllAvatarsExceptCurrentUser();
    world.Step();
    EXPECT_EQ(Manager().GetAllAvatars(), std::vector<Avatar*>{local});
    // Sparing the local avatar also means leaving its worn objects in place, so the cover is
    // checked as well as the pointer.
    EXPECT_TRUE(local->View()->Cover());

    // Destroying the local avatar destroys it, not a member that happens to share its id.
    Avatar* namesake = Generate(4242, FullSettings());
    Manager().DestroyCurrentUserAvatar();
    world.Step();
    EXPECT_FALSE(Manager().CurrentUserAvatar());
    EXPECT_EQ(Manager().GetAvatar(4242), namesake);
    // The one avatar left in the world is the namesake: member 1 went with the earlier call and
    // the local avatar with this one.
    EXPECT_EQ(world.FindObjectsOfType<Avatar>().size(), 1u);

    // Makes a new local avatar so that DestroyAllAvatars has both a member and a local avatar to
    // remove.
    Manager().GenerateCurrentUserAvatar();
    Manager().DestroyAllAvatars();
    world.Step();
    EXPECT_TRUE(Manager().GetAllAvatars().empty());
    EXPECT_TRUE(world.FindObjectsOfType<Avatar>().empty());
}

TEST_F(AvatarManagerTest, TintsReachTheSavedAvatarOnlyWhenWrittenBack) {
    PlayerData& player = UserDataManager::Instance()->Player();
    // A copy taken before the tint; a reference would change along with the record and the
    // comparison would prove nothing.
    const AvatarSettingsData saved = player.AvatarSettings();
    LoadNow(saved);
    Avatar* local = Manager().GenerateCurrentUserAvatar();
    local->TintCover(Color32{1, 2, 3, 255}, 0);
    EXPECT_EQ(player.AvatarSettings(), saved);
    // Parts can be passed as settings, and this explicit write is the only step that carries the
    // tint into the record.
    player.SetAvatarSettings(local->Parts());
    EXPECT_EQ(player.AvatarSettings().coverTintColors[0], (Color32{1, 2, 3, 255}));
    // A copy: later previews stay off the record again.
    local->TintCover(Color32{9, 9, 9, 255}, 0);
    EXPECT_EQ(player.AvatarSettings().coverTintColors[0], (Color32{1, 2, 3, 255}));
}

TEST_F(AvatarManagerTest, ReattachingPutsTheAvatarBackUnderTheManager) {
    Avatar* avatar = Generate(1, FullSettings());
    Engine::SceneObject* stand = world.CreateObject("Stand");
    // The stand is moved off the origin so that a position left over from it would show after the
    // reattachment.
    stand->GetTransform().SetPosition(Engine::Vector3(3.0f, 0.0f, 1.0f));
    avatar->GetTransform().SetParent(&stand->GetTransform(), false);
    avatar->ReattachToManager();
    EXPECT_EQ(avatar->Owner().Parent(), &Manager().Owner());
    // Changing the parent is not enough: the local offset must also be zero, so the avatar stands
    // exactly where the manager is.
    EXPECT_EQ(avatar->GetTransform().LocalPosition(), Engine::Vector3(0.0f));
}

TEST_F(AvatarManagerTest, LoadingWaitsForTheLoader) {
    auto* host = world.CreateObject("Host")->AddComponent<Engine::Component>();
    // LoadAvatarResources is static and only returns a routine, so any component can host it. With
    // background loading it has to be still running after the start.
    Engine::RoutineHandle handle = host->StartRoutine(AvatarManager::LoadAvatarResources(FullSettings(), true, ResourceLoadType::Temporary));
    EXPECT_TRUE(handle.IsRunning());
    int frames = 0;
    while (handle.IsRunning() && frames < 30) {
        world.Step();
        ++frames;
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Loader().LoadsFinished());
    // Generating an avatar with its accessory shows that the routine ended only after the items
    // had become usable.
    EXPECT_TRUE(Manager().GenerateAvatar(2, FullSettings())->View()->CoverAccessory());

    // The saved avatar's items, through the manager's own routine.
    handle = Manager().StartRoutine(Manager().LoadCurrentUserAvatarResources(false, ResourceLoadType::Temporary));
    // Without background loading the routine completes inside StartRoutine, so no frame is stepped
    // before this check.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Loader().GetResourceSet(AvatarSettingsData::CreateDefault().coverId));
}

// --- which items may be released ----------------------------------------------------------------------

TEST_F(AvatarManagerTest, FilterLeavesTheUnusedIdsInDescendingOrder) {
    struct Case {
        std::vector<int> ids;
        std::vector<int> used;
        std::vector<int> left;
    };
    // The rows pin down that zeros and duplicates are kept, that used ids missing from the list do
    // no harm, and that the result is sorted: {100001, 0, 110001, 160001} without 110001 becomes
    // {160001, 100001, 0}.
    const Case cases[] = {
        {{100001, 0, 110001, 160001}, {110001}, {160001, 100001, 0}},
        {{100001, 100001, 120002}, {}, {120002, 100001, 100001}},
        {{100001, 110001}, {100001, 110001, 999}, {}},
        // None-ids below -1 stay, and are not confused with removed ones.
        {{-5, 100001}, {100001}, {-5}},
        {{-1, 0, 160001}, {160001}, {0, -1}},
    };
    for (const Case& c : cases) {
        // The filter edits its argument in place, so each row works on a copy.
        std::vector<int> ids = c.ids;
        AvatarManager::FilterItemIdsForUsed(ids, c.used);
        EXPECT_EQ(ids, c.left);
    }
}

TEST_F(AvatarManagerTest, ItemsTwoAvatarsWearStayLoadedUntilBothAreGone) {
    // The two looks overlap in the flag and the cover only as far as the checks need, so shared
    // and unshared items can be told apart after one unload.
    AvatarSettingsData a = FullSettings();
    AvatarSettingsData b = AvatarSettingsData::CreateDefault();
    b.flagId = a.flagId;  // both wear one flag
    b.coverId = a.coverId;
    Avatar* first = Generate(1, a);
    Avatar* second = Generate(2, b);

    std::vector<int> ids = Ids(a);
    // The second argument is the user whose avatar is about to release its items. What that avatar
    // wears itself does not count as use, so its own face accessory stays in the list while the
    // shared flag and cover drop out.
    Manager().FilterItemIdsForLoaded(ids, 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), a.flagId), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), a.coverId), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), a.faceAccessoryId), 1);

    // Five ids show the rule: the shared flag and cover stay loaded, while the face accessory,
    // cover accessory and hands worn by this avatar alone are released.
    first->UnloadResources();
    EXPECT_TRUE(Loader().GetResource(a.flagId));
    EXPECT_TRUE(Loader().GetResourceSet(a.coverId));
    EXPECT_FALSE(Loader().GetResource(a.faceAccessoryId));
    EXPECT_FALSE(Loader().GetResourceSet(a.coverAccessoryId));
    EXPECT_FALSE(Loader().GetResourceSet(a.handsId));

    // Once the first avatar is gone, the second releases what they shared.
    Manager().DestroyAvatar(1);
    // The destruction has to come first, since the second avatar may release a shared item only
    // when no other avatar wears it.
    second->UnloadResources();
    EXPECT_FALSE(Loader().GetResource(a.flagId));
    EXPECT_FALSE(Loader().GetResourceSet(a.coverId));
}

TEST_F(AvatarManagerTest, AMemberReleasesNothingTheLocalAvatarWears) {
    const AvatarSettingsData mine = UserDataManager::Instance()->Player().AvatarSettings();
    LoadNow(mine);
    Manager().GenerateCurrentUserAvatar();
    // The member wears exactly the local player's look, so its unload has nothing it may release.
    Avatar* member = Generate(9, mine);
    member->UnloadResources();
    for (int id : Ids(mine))
        if (id > 0) {
            // Depending on its category an item is stored either as a single entry or as a set, so
            // finding it in one of the two is enough. Ids of 0 are empty slots and have no
            // resource.
            EXPECT_TRUE(Loader().GetResource(id) || Loader().GetResourceSet(id)) << id;
        }

    std::vector<int> ids = Ids(FullSettings());
    ids.push_back(mine.coverId);
    Manager().FilterItemIdsForCurrentUser(ids);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), mine.coverId), 0);
    // Seven items of FullSettings plus the appended cover make eight; only the one the local
    // avatar wears is removed, which leaves seven.
    EXPECT_EQ(ids.size(), 7u);
}

// --- a peer's record ------------------------------------------------------------------------------------------

TEST_F(AvatarManagerTest, APeersRecordFallsBackPartByPart) {
    const AvatarSettingsData fallback = AvatarSettingsData::CreateDefault();
    const AvatarSettingsData good = FullSettings();
    // Builds a record that differs from the good one in just the change passed in, so that each
    // row tests one fault. The settings are copied on each call and the good record stays
    // untouched.
    auto with = [&good](auto change) {
        AvatarSettingsData settings = good;
        change(settings);
        return settings.ToJSON();
    };
    struct Case {
        const char* name;
        std::string json;
        AvatarSettingsData expected;
        int warnings;
    };
    // Expected results are written out slot by slot: only the faulty part takes the default, and
    // the rest of the peer's look is kept.
    AvatarSettingsData unknownCover = good;
    unknownCover.coverId = fallback.coverId;
    AvatarSettingsData handsAsFlag = good;
    handsAsFlag.flagId = fallback.flagId;
    AvatarSettingsData noOptional = good;
    noOptional.coverAccessoryId = noOptional.faceHairId = noOptional.faceAccessoryId = 0;
    AvatarSettingsData badOptional = good;
    badOptional.faceHairId = fallback.faceHairId;
    badOptional.faceAccessoryId = fallback.faceAccessoryId;
    AvatarSettingsData defaultColours = good;
    defaultColours.coverTintColors = fallback.coverTintColors;
    AvatarSettingsData padded = good;
    // One valid colour is kept in slot 0 and the defaults fill slots 1 to 3. Too many colours are
    // treated differently: the whole list falls back instead of being cut short.
    padded.coverTintColors = {{1, 2, 3, 255}, fallback.coverTintColors[1], fallback.coverTintColors[2], fallback.coverTintColors[3]};

    const Case cases[] = {
        {"good", good.ToJSON(), good, 0},
        {"not json", "{\"coverId\":", fallback, 1},
        {"not an avatar", R"({"coverId":"jacket"})", fallback, 1},
        {"unknown cover", with([](AvatarSettingsData& s) { s.coverId = 100999; }), unknownCover, 1},
        {"hands in the flag slot", with([](AvatarSettingsData& s) { s.flagId = 110001; }), handsAsFlag, 1},
        {"optional parts none", with([](AvatarSettingsData& s) { s.coverAccessoryId = s.faceHairId = s.faceAccessoryId = 0; }),
         noOptional, 0},
        {"unknown optional parts, one warning",
         with([](AvatarSettingsData& s) {
             // 149999 lies in the hair range but is not an item, and 131001 is an item but a face
             // base. Both slots fall back, and together they give a single warning.
             s.faceHairId = 149999;
             s.faceAccessoryId = 131001;
         }),
         badOptional, 1},
        {"more colours than the cover has", with([](AvatarSettingsData& s) { s.coverTintColors.resize(5, Color32{9, 9, 9, 255}); }),
         defaultColours, 1},
        {"twelve colours", with([](AvatarSettingsData& s) { s.coverTintColors.resize(12); }), defaultColours, 1},
        {"fewer colours than the cover has", with([](AvatarSettingsData& s) { s.coverTintColors = {{1, 2, 3, 255}}; }), padded, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Warnings are counted per row, so those of the previous row must be gone first.
        console.Clear();
        const AvatarSettingsData read = AvatarManager::ReadPeerAvatarSettings(c.json);
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Errors(), 0);
    }
}

TEST_F(AvatarManagerTest, APeersBadRecordStillGivesAWholeAvatar) {
    // Nearly every slot is wrong here: hands as the cover, a negative id, hair as the accessory,
    // and no face base. Only the flag is a usable item, and the empty face accessory is allowed.
    const AvatarSettingsData settings = AvatarManager::ReadPeerAvatarSettings(
        R"({"coverId":110001,"coverTintColors":[],"handsId":-3,"coverAccessoryId":140001,"faceBaseId":0,"faceHairId":7,"faceAccessoryId":0,"flagId":160001})");
    Avatar* avatar = Generate(3, settings);
    ASSERT_TRUE(avatar);
    // Cover, hands and face base are the parts an avatar cannot do without, so these must have
    // been filled in from the defaults.
    EXPECT_TRUE(avatar->View()->Cover());
    EXPECT_TRUE(avatar->View()->Hands());
    EXPECT_TRUE(avatar->View()->FaceMaterial()->GetTexture(AvatarFace::FACE_BASE_TEX));
    EXPECT_EQ(Errors(), 0);
}

} // namespace
