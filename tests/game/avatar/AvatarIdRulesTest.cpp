/*
 * Checks the pure id arithmetic that the avatar code rests on: an item id alone decides its
 * category, its resource paths, its face category and its skin tone. Each table row is fed to all
 * the lookups of its test, so a lookup that does not apply to a category must answer an empty path
 * rather than a wrong one. No scene, loader instance or master data is needed, as all the
 * functions are static.
 */
#include <gtest/gtest.h>

#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarResourceLoader.h"

using namespace ZUNT::VR::Morv;
using Loader = AvatarResourceLoader;

namespace {

TEST(AvatarIdRules, CategoryAndPathsOfEveryCategory) {
    // One row holds the expected answer of every path lookup for one id; an empty string means
    // that this category has no such resource.
    struct Case {
        int id;
        AvatarItemCategory category;
        const char* model;
        const char* thumbnail;
        const char* leftHand;
        const char* rightHand;
        const char* face;
        const char* hairFront;
        const char* hairBack;
        const char* flag;
    };
    // The leading digits pick the category: 100001 has 10 and is a cover, 110001 has 11 and is
    // hands, up to 16 for flags. Hands have two models but no thumbnail, and hair has separate
    // front and back textures, so both are asked for with an extra argument.
    const Case cases[] = {
        {100001, AvatarItemCategory::Cover, "Prefabs/Avatar/Cover/Cover100001", "Images/Avatar/Thumbnails/Cover100001", "", "", "", "", "", ""},
        {110001, AvatarItemCategory::Hands, "", "", "Prefabs/Avatar/Hands/Hands110001/HandL", "Prefabs/Avatar/Hands/Hands110001/HandR", "",
         "", "", ""},
        {120001, AvatarItemCategory::CoverAccessory, "Prefabs/Avatar/CoverAccessory/CoverAccessory120001",
         "Images/Avatar/Thumbnails/CoverAccessory120001", "", "", "", "", "", ""},
        {131001, AvatarItemCategory::FaceBase, "", "", "", "", "Images/Avatar/Face/Base/Base131001", "", "", ""},
        {140001, AvatarItemCategory::FaceHair, "", "", "", "", "", "Images/Avatar/Face/Hair/Hair140001_Front",
         "Images/Avatar/Face/Hair/Hair140001_Back", ""},
        {150001, AvatarItemCategory::FaceAccessory, "", "", "", "", "Images/Avatar/Face/Accessory/Accessory150001", "", "", ""},
        {160001, AvatarItemCategory::Flag, "", "", "", "", "", "", "", "Images/Avatar/Flag/Flag160001"},
        // No item: below 10000, zero, negative, and past the last category.
        {9999, AvatarItemCategory::None, "", "", "", "", "", "", "", ""},
        {0, AvatarItemCategory::None, "", "", "", "", "", "", "", ""},
        {-100001, AvatarItemCategory::None, "", "", "", "", "", "", "", ""},
        {170001, AvatarItemCategory::None, "", "", "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Names the id in a failure message, since the expectations are shared by all rows.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Avatar::CategoryFromId(c.id), c.category);
        EXPECT_EQ(Loader::GetModelPath(c.id), c.model);
        EXPECT_EQ(Loader::GetThumbnailPath(c.id), c.thumbnail);
        EXPECT_EQ(Loader::GetHandPath(c.id, true), c.leftHand);
        EXPECT_EQ(Loader::GetHandPath(c.id, false), c.rightHand);
        EXPECT_EQ(Loader::GetFaceTexturePath(c.id), c.face);
        EXPECT_EQ(Loader::GetHairTexturePath(c.id, AvatarFace::Hair::Front), c.hairFront);
        EXPECT_EQ(Loader::GetHairTexturePath(c.id, AvatarFace::Hair::Back), c.hairBack);
        EXPECT_EQ(Loader::GetFlagPath(c.id), c.flag);
    }
    EXPECT_EQ(Loader::GetAvatarBaseTemplatePath(), "Prefabs/Avatar/Avatar");
}

// Within face bases the thousands digit carries the skin tone: 132003 is item 3 in Tone2, and
// 139001 uses 9 for the mannequin.
TEST(AvatarIdRules, FaceCategoryAndSkinTone) {
    struct Case {
        int id;
        AvatarFaceCategory face;
        AvatarSkinTone tone;
    };
    // Only face bases have a tone. Hair and accessories answer the value 0, which is cast here
    // because it is compared as an enumerator.
    const Case cases[] = {
        {131001, AvatarFaceCategory::Base, AvatarSkinTone::Tone1}, {132003, AvatarFaceCategory::Base, AvatarSkinTone::Tone2},
        {133002, AvatarFaceCategory::Base, AvatarSkinTone::Tone3}, {134001, AvatarFaceCategory::Base, AvatarSkinTone::Tone4},
        {139001, AvatarFaceCategory::Base, AvatarSkinTone::Mannequin}, {140002, AvatarFaceCategory::Hair, static_cast<AvatarSkinTone>(0)},
        {150003, AvatarFaceCategory::Accessory, static_cast<AvatarSkinTone>(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Avatar::FaceCategoryFromId(c.id), c.face);
        EXPECT_EQ(Avatar::FaceSkinToneFromId(c.id), c.tone);
    }
    EXPECT_EQ(Avatar::FaceSkinToneFromId(AvatarFace::MANNEQUIN_FACE_BASE_ID), AvatarSkinTone::Mannequin);
    // Only the thousands digit changes.
    EXPECT_EQ(Avatar::FaceBaseIdForSkinTone(134003, AvatarSkinTone::Tone2), 132003);
    // The item number survives the change of tone: 131002 becomes 139002, with the digit 1
    // replaced by 9 and the final 2 kept.
    EXPECT_EQ(Avatar::FaceBaseIdForSkinTone(131002, AvatarSkinTone::Mannequin), 139002);
    // Hands belong to a cover by a fixed offset of 10000, so 100005 gives 110005.
    EXPECT_EQ(Avatar::GetHandsIdFromCoverId(100005), 110005);
}

} // namespace
